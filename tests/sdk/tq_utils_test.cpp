// Starting the SDK for each target, readiness, the console log rules and the on-screen helpers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "tests/sdk/sdk_fixture.h"

namespace brassfang {
namespace {

using nlohmann::json;
using testing::LocalFile;
using testing::SdkWorld;
using testing::WechatSection;

// The editor target needs no login answer: the asserts after Start read a finished SDK straight
// away.
TEST(SdkStart, EditorBecomesReadyAndLateCallbacksRunInsideRegistration) {
  SdkWorld w(TqBuildTarget::Editor, LocalFile({{"show_log_to_console", true}}));
  // The capture has to exist before Start, because the lines counted below are written while the
  // SDK starts.
  engine::LogCapture log;
  w.Start();
  EXPECT_TRUE(TqUtils::commonIsInit);
  ASSERT_NE(TqUtils::adManager, nullptr);
  EXPECT_EQ(log.Count("[TqCommon]:Tq广告组件， 版本：1.0.5 init"), 1);
  EXPECT_EQ(log.Count("[TqCommon]:当前平台为：编辑器"), 1);
  EXPECT_EQ(log.Count("[TqCommon]:组件配置初始化完成，执行广告配置初始化！"), 1);
  EXPECT_TRUE(TqUtils::show_log_to_console);
  EXPECT_EQ(TqUtils::config.otherConfig.rn_app_id, "rn-test");

  bool ran = false;
  // Once the SDK is ready, registering runs the callback before the call returns. A caller must
  // therefore have everything the callback uses set up before it registers.
  TqUtils::registerServerInitEvent([&] { ran = true; });
  EXPECT_TRUE(ran);

  // The launch time is compared before Run moves the clock. Two steps of one second then add 2000,
  // which shows that both values are in milliseconds.
  EXPECT_EQ(TqUtils::luanch_time, w.clock->utcMs);
  w.Run(2, 1);
  EXPECT_EQ(TqUtils::ConvertDateTimeToLong(), TqUtils::luanch_time + 2000);
  std::string uuid = TqUtils::agenerteUUID();
  // The id is 32 lower-case hex digits without dashes, so code that stores or compares it must not
  // expect the dashed form.
  EXPECT_EQ(uuid.size(), 32u);
  EXPECT_EQ(uuid.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_NE(uuid, TqUtils::agenerteUUID());

  // A second SDK component in the same run starts nothing.
  TqUtils* first = TqUtils::instance;
  // Activating the child is what starts an SDK component. With an instance already present, the
  // new one leaves the static pointer alone and logs no second version line.
  CreateTqUtilsObjects(*w.engine)->Find("TqUtils")->SetActive(true);
  EXPECT_EQ(TqUtils::instance, first);
  EXPECT_EQ(log.Count("版本：1.0.5 init"), 1);
}

// Validation names the absent field in one line and reports the failure in a second. The ad
// manager is created after validation, so it stays null here.
TEST(SdkStart, InvalidConfigurationNeverBecomesReadyAndDropsCallbacks) {
  json section = WechatSection();
  section.erase("version");
  SdkWorld w(TqBuildTarget::Wechat, LocalFile(section));
  engine::LogCapture log;
  w.Start();
  EXPECT_EQ(log.Count("本地配置数据不包含‘version’字段，联系运营获取并配置"), 1);
  EXPECT_EQ(log.Count("[TqCommon]:本地配置验证失败，请先检查本地配置！"), 1);
  EXPECT_EQ(TqUtils::adManager, nullptr);
  bool ran = false;
  // A callback registered after a failed start is not run by the registration, nor by the five
  // one-second steps that follow.
  TqUtils::registerServerInitEvent([&] { ran = true; });
  w.Run(5, 1);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(TqUtils::checkCommonIsInit());
}

TEST(SdkStart, MissingAppIdStopsTheStart) {
  // This configuration is passed without LocalFile, so it has a target section but no rn_app_id.
  // The start ends before the platform tool is created, which is why tqTool is null.
  SdkWorld w(TqBuildTarget::Editor, json{{"test", json::object()}});
  engine::LogCapture log;
  w.Start();
  EXPECT_EQ(log.Count("rn_app_id 未配置！组件不执行初始化！"), 1);
  EXPECT_EQ(TqUtils::tqTool, nullptr);
}

TEST(SdkStart, WechatWaitsForTheLoginAndRunsCallbacksInRegistrationOrder) {
  SdkWorld w(TqBuildTarget::Wechat, LocalFile(WechatSection()));
  // Holding on to the completion callback lets the test choose the moment the login ends, and so
  // look at the SDK while it is still waiting.
  std::function<void(bool)> answer;
  // The handler must be in place before Start, which calls it. It captures a local by reference,
  // so it may only be called while this test is running.
  TqUtils::loginHandler = [&](std::function<void(bool)> done) { answer = std::move(done); };
  w.Start();
  ASSERT_TRUE(answer);
  EXPECT_FALSE(TqUtils::commonIsInit);
  std::vector<int> order;
  // Both callbacks arrive between Start and the login answer, so they have to be queued. The
  // numbers they push record the order in which the queue is emptied.
  TqUtils::registerServerInitEvent([&] { order.push_back(1); });
  TqUtils::registerServerInitEvent([&] { order.push_back(2); });
  EXPECT_TRUE(order.empty());
  engine::LogCapture log;
  answer(false);  // a failed login still makes the SDK ready with the local configuration
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(log.Count("[TqCommon]:微信拉取服务器配置失败"), 1);
  EXPECT_TRUE(TqUtils::commonIsInit);
}

// The configuration allows console output from the beginning, but it takes effect only when the
// login answer completes the start. Until then a release build lets the error through and holds
// back the info and warning lines.
TEST(SdkLog, ReleaseBuildsWriteOnlyErrorsUntilTheConfigurationAllowsMore) {
  SdkWorld w(TqBuildTarget::Wechat, LocalFile(WechatSection({{"show_log_to_console", true}})), nullptr,
             /*debugBuild=*/false);
  std::function<void(bool)> answer;
  TqUtils::loginHandler = [&](std::function<void(bool)> done) { answer = std::move(done); };
  w.Start();
  // Capturing begins after Start, so the expected size of 1 counts nothing but the three showLog
  // calls below.
  engine::LogCapture log;
  TqUtils::showLog("info line");
  TqUtils::showLog("warn line", TqLogType::Warn);
  TqUtils::showLog("x", TqLogType::Error);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "[TqCommon]:x");
  EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
  answer(true);
  // Completing the start may write lines of its own. Clearing the capture leaves just the repeated
  // info line to be counted.
  log.Clear();
  TqUtils::showLog("info line");
  EXPECT_EQ(log.Count("[TqCommon]:info line"), 1);
}

// Android takes its configuration from the native side: the local file is null here and the JSON
// is what the bridge returns for getLocalConfig.
TEST(SdkStart, AndroidReadsTheNativeConfigurationAndReportsTheChannel) {
  SdkWorld w(TqBuildTarget::Android, nullptr,
             json{{"app_id", "a-1"}, {"version", "2.0"}, {"channel", "store-x"}, {"banner_refresh_time", 30}});
  std::string channel;
  TqUtils::nativeChannelChanged = [&](const std::string& c) { channel = c; };
  engine::LogCapture log;
  w.Start();
  // The hook is static and its lambda refers to the local channel, so it is removed before that
  // string goes out of scope.
  TqUtils::nativeChannelChanged = nullptr;
  EXPECT_TRUE(TqUtils::commonIsInit);
  EXPECT_EQ(channel, "store-x");
  EXPECT_EQ(TqUtils::config.androidConfig->version, "2.0");
  EXPECT_EQ(w.native->CountCalls("getLocalConfig"), 1);
  // Count matches part of a line, so ending the text at the opening brace avoids depending on how
  // the rest of the JSON is printed.
  EXPECT_EQ(log.Count("[TqCommon]:获取到原生端服务器配置:{"), 1);
  EXPECT_EQ(TqUtils::getConfigIntValue("banner_refresh_time"), 30);
}

// A failed class lookup is logged and leaves no usable configuration. The start then ends in the
// same validation failure as a bad local file, without an exception reaching the caller.
TEST(SdkStart, AndroidWithoutTheJavaClassLogsAndStaysNotReady) {
  SdkWorld w(TqBuildTarget::Android, nullptr, json{{"app_id", "a-1"}});
  w.native->classNotFound = true;
  engine::LogCapture log;
  w.Start();
  EXPECT_EQ(log.Count("[TqCommon]:erro JNI类没有找到！ #msg=ClassNotFoundException: aa.b.c.a"), 1);
  EXPECT_EQ(log.Count("本地配置验证失败"), 1);
  EXPECT_FALSE(TqUtils::commonIsInit);
}

TEST(SdkStart, DataConfigurationsStartEveryTarget) {
  // The shipped sample files (data/resources/TqConfig) start the SDK on each target.
  for (TqBuildTarget target : {TqBuildTarget::Editor, TqBuildTarget::Android}) {
    SCOPED_TRACE(TqBuildTargetName(target));
    // The SDK keeps its state in statics, and a component that finds an instance starts nothing.
    // Without this reset the second target would be skipped.
    TqUtils::ResetForTests();
    TqUtils::SetTarget(target, true);
    // The engine is built directly on the repository's data folder, so the shipped files are read
    // in place and not through a test world's copies.
    engine::Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
    // The bridge must be added before the component is activated, because the Android start asks
    // it for the configuration.
    e.AddSubsystem(std::make_unique<NativeSdkStandIn>());
    CreateTqUtilsObjects(e)->Find("TqUtils")->SetActive(true);
    EXPECT_TRUE(TqUtils::commonIsInit);
    EXPECT_EQ(TqUtils::getConfigStrValue("isInterstitial_home"), "true");
  }
  // The engine of the last pass is already destroyed here, so the statics are cleared before
  // another test can see them.
  TqUtils::ResetForTests();
}

// The margins are left, top, right and bottom, and -1 means not set, while 0 is a real margin.
// Positions are those of the node's centre, measured from the parent's centre with y upwards. The
// first case gives y = 960 - 250 - 50 = 660 and x = 540 - 100 = 440.
TEST(SdkPlacement, MarginsAndMockUpScale) {
  TqAdParame p(nullptr, -1, 250, 0, -1);
  engine::Vec2 at = TqUtils::NodePosition({1080, 1920}, {200, 100}, p);
  EXPECT_FLOAT_EQ(at.y + 50, 1920 / 2.0f - 250);  // top edge 250 below the parent's top
  EXPECT_FLOAT_EQ(at.x + 100, 1080 / 2.0f);       // right edge on the parent's right edge
  // Scale 2 turns the 200 x 100 node into 400 x 200, so its half sizes are 200 and 100. That gives
  // x = 10 + 200 - 540 = -330 and y = -(960 - 100 - 20) = -840.
  TqAdParame leftBottom(nullptr, 10, -1, 0, 20, 2);
  at = TqUtils::NodePosition({1080, 1920}, {200, 100}, leftBottom);
  EXPECT_FLOAT_EQ(at.x, 10 + 200 - 540);  // left wins over right, scaled size
  EXPECT_FLOAT_EQ(at.y, -(960 - 100 - 20));
  // The scale does not simply grow with the width: the landscape 2400 gets 0.7 where 1280 gets 1,
  // and the portrait 2160 gets 2.
  EXPECT_FLOAT_EQ(TqUtils::NativeScale(1280, 720), 1);
  EXPECT_FLOAT_EQ(TqUtils::NativeScale(2400, 1080), 0.7f);
  EXPECT_FLOAT_EQ(TqUtils::NativeScale(2160, 3840), 2);
}

TEST(SdkToast, ABarUnderTheCanvasForThreeSeconds) {
  SdkWorld w(TqBuildTarget::Editor, LocalFile(json::object()));
  w.engine->NewObject("Canvas")->AddComponent<engine::Canvas>();
  w.Start();
  TqUtils::showMsg("金币不足！");
  EXPECT_EQ(TqUtils::lastToast, "金币不足！");
  // The bar is looked up by name for every check. A kept pointer would dangle once the toast has
  // been removed.
  engine::GameObject* bar = w.engine->Find("Canvas")->Find("TqToast");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Find("Text")->GetComponent<engine::Label>()->text, "金币不足！");
  // The bar is still there after two seconds and gone after four, which brackets its lifetime
  // without depending on the exact frame.
  w.Run(2, 1);
  EXPECT_NE(w.engine->Find("Canvas")->Find("TqToast"), nullptr);
  w.Run(2, 1);
  EXPECT_EQ(w.engine->Find("Canvas")->Find("TqToast"), nullptr);
}

}  // namespace
}  // namespace brassfang

namespace brassfang {
namespace {

TEST(SdkTemplate, ThePersistentPairLoadsFromDataAndStartsWhenActivated) {
  testing::SdkWorld w(TqBuildTarget::Editor, testing::LocalFile(nlohmann::json::object()));
  // The component types must be registered before Instantiate, which builds the objects from the
  // type names in the template.
  RegisterSdkComponents(w.engine->registry());
  w.CopyFromData("resources/TqConfig/TqUtilsPar.json");
  engine::GameObject* par = w.engine->Instantiate("TqConfig/TqUtilsPar");
  ASSERT_NE(par, nullptr);
  engine::GameObject* child = par->Find("TqUtils");
  ASSERT_NE(child, nullptr);
  // The template ships with this child inactive. Loading it therefore starts nothing, and the
  // instance stays null until SetActive.
  EXPECT_FALSE(child->activeSelf());
  EXPECT_EQ(TqUtils::instance, nullptr);
  child->SetActive(true);
  EXPECT_TRUE(TqUtils::commonIsInit);
}

}  // namespace
}  // namespace brassfang

#include "engine/ui/selectable.h"
#include "engine/ui/ui_components.h"

namespace brassfang {
namespace {

// Shared set-up for the widget and mock-up tests. Start is called from the test body, not from
// SetUp, because the configurations differ.
class SdkWidgets : public ::testing::Test {
 protected:
  // The order matters: component types, template files and the canvas have to be there before the
  // SDK starts and widgets are requested.
  void Start(const nlohmann::json& config) {
    world = std::make_unique<testing::SdkWorld>(TqBuildTarget::Editor, testing::LocalFile(config));
    engine::RegisterUiComponents(world->engine->registry());
    RegisterSdkComponents(world->engine->registry());
    for (const char* t : {"MoreGamesWidget", "PrivacyWidget", "NativeBanner", "NativeIntersitial", "NativeIcon"})
      world->CopyFromData(std::string("resources/TqConfig/") + t + ".json");
    canvas = world->engine->NewObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    world->Start();
  }
  std::unique_ptr<testing::SdkWorld> world;
  // Owned by the world's engine, and valid from Start until the world is destroyed.
  engine::GameObject* canvas = nullptr;
};

TEST_F(SdkWidgets, MoreGamesWidgetIsPlacedByMarginsAndOpensThePage) {
  Start({{"is_more_game", true}});
  engine::LogCapture log;
  TqAdParame where(nullptr, 20, 30, -1, -1);
  TqUtils::showMoreGamesWidget(&where);
  engine::GameObject* widget = TqUtils::moreGamesWidget.Get();
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->parent(), canvas);
  // Canvas 1920 x 1080, widget 160 x 160: left edge 20 in, top edge 30 down.
  EXPECT_FLOAT_EQ(widget->transform().localPosition().x, 20 + 80 - 960);
  // The margins give x = 20 + 80 - 960 = -860 and y = 540 - 80 - 30 = 430, as the 160 x 160 widget
  // is placed by its centre.
  EXPECT_FLOAT_EQ(widget->transform().localPosition().y, 540 - 80 - 30);
  widget->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(log.Count("[TqCommon]:点击了更多游戏挂件"), 1);
  TqUtils::hideMoreGamesWidget();
  // The frame lets the engine carry out the removal before the handle is read; afterwards the
  // handle gives null, not a stale pointer.
  world->Run(1, 0.1);
  EXPECT_EQ(TqUtils::moreGamesWidget.Get(), nullptr);

  log.Clear();
  TqUtils::showPrivacyWidget(nullptr);
  EXPECT_EQ(log.Count("[TqCommon]:erro , 传入节点的参数异常"), 1);
  TqUtils::showPrivacyWidget(&where);  // "is_privacy" absent: off
  EXPECT_EQ(log.Count("[TqCommon]:warn:用户协议挂件组件不显示！"), 1);
}

TEST_F(SdkWidgets, EditorMockUpsShowAndCloseByTheirButtons) {
  Start({{"ad_location_configs", nlohmann::json::array()}});
  engine::LogCapture log;
  TqUtils::adManager->showBannerAd(1);
  engine::GameObject* banner = TqUtils::instance->nativeBannerAd.Get();
  ASSERT_NE(banner, nullptr);
  // Flush with the bottom edge of the 1080-high canvas, at scale 0.7 on a 1920-wide landscape.
  EXPECT_FLOAT_EQ(banner->transform().localScale().x, 0.7f);
  // The unscaled banner is 160 high, so at scale 0.7 its half height is 56 and its centre sits at
  // -484.
  EXPECT_FLOAT_EQ(banner->transform().localPosition().y, -(540 - 0.7f * 80));
  // Pressing the download button logs the button's name and the click but leaves the banner up, so
  // the close button can still be found on it.
  banner->Find("BtnDownLoad")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(log.Count("NativeBanner btnName >>>BtnDownLoad"), 1);
  EXPECT_EQ(log.Count("[TqCommon]:点击了原生Banner广告"), 1);
  banner->Find("BtnClose")->GetComponent<engine::Button>()->Press();
  world->Run(1, 0.1);
  EXPECT_EQ(TqUtils::instance->nativeBannerAd.Get(), nullptr);

  TqUtils::adManager->showIntersititialAd(2);
  ASSERT_NE(TqUtils::instance->nativeIntersitialAd.Get(), nullptr);
  EXPECT_FLOAT_EQ(TqUtils::instance->nativeIntersitialAd->transform().localPosition().y, 0);
}

}  // namespace
}  // namespace brassfang

namespace brassfang {
namespace {

TEST(WechatTool, DeviceInfoAndTheLoginCode) {
  // The release is the part after the system's name; a text without a space comes back whole.
  EXPECT_EQ(OsVersionRelease("iOS 10.0.1"), "10.0.1");
  EXPECT_EQ(OsVersionRelease("Windows"), "Windows");

  testing::SdkWorld w(TqBuildTarget::Wechat, testing::LocalFile(testing::WechatSection()));
  w.Start();
  w.wechat->systemInfo.system = "iOS 10.0.1";
  // A stored uid of 0 means that no user is known yet, so a login is made and its code added to
  // the request. With 12 stored, both are left out.
  for (int storedUid : {0, 12}) {
    SCOPED_TRACE(storedUid);
    w.prefs->SetInt(TqConstant::ST_KEY_UID, storedUid);
    int logins = w.wechat->CountCalls("login");
    nlohmann::json request = nlohmann::json::object();
    std::optional<std::string> answer;
    // The tool fills the request by reference and answers later. The request must stay alive until
    // the frames below have delivered the answer.
    TqUtils::tqTool->getDeviceInfo(request, [&](bool ok, const std::string& text) {
      EXPECT_TRUE(ok);
      answer = text;
    });
    w.Run(3, 0.1);
    EXPECT_EQ(answer, "微信获取设备信息完成");
    EXPECT_EQ(request["os_version_release"], "10.0.1");
    EXPECT_EQ(request["screen_width"], 1080);
    EXPECT_EQ(request.contains("wx_code"), storedUid == 0);
    EXPECT_EQ(w.wechat->CountCalls("login") - logins, storedUid == 0 ? 1 : 0);
  }
  TqUtils::vibrate(VibrateType::Long);
  EXPECT_EQ(w.wechat->CountCalls("vibrateLong"), 1);
}

TEST(AndroidTool, PagesVibrationAndExitGoOverTheBridge) {
  testing::SdkWorld w(TqBuildTarget::Android, nullptr, nlohmann::json{{"app_id", "a"}});
  w.Start();
  TqUtils::tqTool->jumpMoreGame();
  TqUtils::tqTool->jumpPravicy();
  TqUtils::vibrate();
  TqUtils::vibrate(VibrateType::Long);
  TqUtils::exitGame();
  // Comparing the whole list checks order and number as well as names. It begins with the
  // configuration read made by Start, and a plain vibrate() goes out as the short one.
  std::vector<std::string> methods;
  for (const auto& c : w.native->calls()) methods.push_back(c.method);
  EXPECT_EQ(methods, (std::vector<std::string>{"getLocalConfig", "showNativeMoreGame", "showPrivacyAgreement",
                                               "vibrateShort", "vibrateLong", "gameExit"}));
}

}  // namespace
}  // namespace brassfang
