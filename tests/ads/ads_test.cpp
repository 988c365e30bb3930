// The game-side advert entry points on top of the SDK.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/ui/label.h"
#include "game/ads/admob_ads.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/ads/register_ads.h"
#include "game/ads/vendor_video_ads.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/plat_utils.h"
#include "game/shell/screen_ads.h"
#include "tests/sdk/sdk_fixture.h"

namespace brassfang {
namespace {

using nlohmann::json;
using testing::LocalFile;
using testing::SdkWorld;

// The manager's switches and the build target are static and outlive a test, so both are reset
// before and after each one. A test that needs the engine, the sound or the recorder must call
// StartWith first; until then these pointers are null and e() must not be used.
class AdsTest : public ::testing::Test {
 protected:
  AdsTest() {
    MyGamemanager::ResetForTests();
    PlatUtils::SetTarget(BuildTarget::Editor);
  }
  ~AdsTest() override {
    MyGamemanager::ResetForTests();
    PlatUtils::SetTarget(BuildTarget::Editor);
  }

  /// An SDK on `target` with `config` as its active section and a recorder as its agent (when
  /// `record`), plus the Audio subsystem.
  void StartWith(const json& config, TqBuildTarget target = TqBuildTarget::Editor, bool record = true) {
    // On Android the same config is passed a second time as the last argument; the other targets
    // get a null json there.
    world = std::make_unique<SdkWorld>(target, LocalFile(config), target == TqBuildTarget::Android ? config : json());
    audio = &world->engine->AddSubsystem(std::make_unique<engine::Audio>());
    if (record) {
      // Set before Start, so that the agent made during start-up is the recorder. The factory
      // gives ownership away and the fixture keeps a plain pointer for reading the calls.
      TqAdManager::agentFactory = [this](TqBuildTarget) {
        auto r = std::make_unique<TqAdAgentRecorder>();
        recorder = r.get();
        return r;
      };
    }
    world->Start();
  }
  engine::Engine& e() { return *world->engine; }

  std::unique_ptr<SdkWorld> world;
  engine::Audio* audio = nullptr;
  // Stays null when StartWith is called with record false.
  TqAdAgentRecorder* recorder = nullptr;
};

TEST_F(AdsTest, ConfigGatedInterstitialNeedsExactlyTheTextTrue) {
  // The same word in three shapes: the exact text, a capitalised text and a JSON boolean. Only the
  // first may show an advert.
  StartWith({{"on", "true"}, {"capital", "True"}, {"json_true", true}, {"off", "false"}, {"empty", ""}});
  engine::LogCapture log;
  MyGamemanager::ShowIntersititialAdByConfig(e(), "on", 3);
  EXPECT_EQ(recorder->Count("showIntersititialAd"), 1);
  EXPECT_EQ(log.Count("插屏配置参数 on 为true,展示插屏"), 1);
  // The log line contains the key, so each round checks its own refusal, including that of a key
  // the config does not have.
  for (const char* key : {"capital", "json_true", "off", "empty", "absent"}) {
    SCOPED_TRACE(key);
    MyGamemanager::ShowIntersititialAdByConfig(e(), key, 3);
    EXPECT_EQ(log.Count(std::string("插屏配置参数 ") + key + " 为false,不展示插屏"), 1);
  }
  // Still the one call from "on": none of the five refused keys reached the agent.
  EXPECT_EQ(recorder->Count("showIntersititialAd"), 1);
}

TEST_F(AdsTest, VideoWithAdvertsOffGrantsAtOnceAndRestoresSoundOnlyWhenOn) {
  StartWith(json::object());
  MyGamemanager::isOpenAd = false;
  for (int sound : {1, 0}) {
    SCOPED_TRACE(sound);
    world->prefs->SetInt("sound", sound);
    // Cleared in each round so that the final state comes from ShowVideoAd alone: sound 1 must end
    // unpaused, sound 0 paused.
    audio->SetPaused(false);
    bool granted = false;
    MyGamemanager::ShowVideoAd(e(), [&] { granted = true; });
    EXPECT_TRUE(granted);
    EXPECT_EQ(audio->paused(), sound != 1);
  }
}

TEST_F(AdsTest, VideoThroughTheSdkRewardsOnlyOnSuccessAndToastsFailures) {
  StartWith(json{{"app_id", "a"}}, TqBuildTarget::Android, /*record=*/false);
  world->prefs->SetInt("sound", 1);
  using Result = NativeSdkStandIn::VideoResult;
  // One result per video, taken in order: the first call fails with this message, the second
  // succeeds.
  world->native->videoScript = {Result::Failure(0, "暂无广告"), Result::Success()};
  int granted = 0;
  MyGamemanager::ShowVideoAd(e(), [&] { ++granted; });
  EXPECT_TRUE(audio->paused());  // paused while the video plays
  // The outcome is read after a frame has run; before that, the pause is what shows that a video
  // is in progress.
  world->Run(1, 0.1);
  EXPECT_EQ(granted, 0);
  EXPECT_EQ(TqUtils::lastToast, "暂无广告");
  EXPECT_FALSE(audio->paused());
  // Sound was restored by the failure, so this call starts from the same state as the first and
  // shows that a failure does not block the next video.
  MyGamemanager::ShowVideoAd(e(), [&] { ++granted; });
  world->Run(1, 0.1);
  EXPECT_EQ(granted, 1);
  EXPECT_FALSE(audio->paused());
}

TEST_F(AdsTest, AReplacedVideoFailsItsScreenAndRestoresItsSound) {
  StartWith(json{{"app_id", "a"}}, TqBuildTarget::Android, /*record=*/false);
  world->prefs->SetInt("sound", 1);
  using Result = NativeSdkStandIn::VideoResult;
  // The first video gets no answer, so it is still pending after three frames when the second one
  // is requested.
  world->native->videoScript = {Result::Missing(), Result::Success()};
  int first = 0, second = 0;
  MyGamemanager::ShowVideoAd(e(), [&] { ++first; });
  world->Run(3, 0.1);
  MyGamemanager::ShowVideoAd(e(), [&] { ++second; });
  // Checked before another frame runs: the replaced video is failed inside the second ShowVideoAd
  // call.
  EXPECT_EQ(TqUtils::lastToast, TqAdManager::kVideoReplaced);
  // The order matters here. Failing the first video restores the sound, so the pause for the
  // second must come afterwards.
  EXPECT_TRUE(audio->paused());  // the new video plays without sound
  world->Run(2, 0.1);
  // The replaced video must not pay out late, even though the one that took its place succeeds.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(audio->paused());
}

TEST_F(AdsTest, VideoWithoutAStartedSdkFailsWithTheLoadMessage) {
  StartWith(json::object());
  // Comes after StartWith because that call starts the SDK; the reset takes the started state away
  // again while the engine stays usable.
  TqUtils::ResetForTests();  // as if the configuration had been refused
  bool granted = false;
  MyGamemanager::ShowVideoAd(e(), [&] { granted = true; });
  EXPECT_FALSE(granted);
  EXPECT_EQ(TqUtils::lastToast, "激励视频加载失败！");
}

TEST_F(AdsTest, RunPlatformFunPicksOneActionByTarget) {
  struct Case {
    BuildTarget target;
    int testRunPlatform;
    bool withPc;
    std::string ran;
  };
  // On a real target testRunPlatform is ignored: Wechat with 0 still runs "wechat", although 0
  // means "android" in the editor. In the editor 1 picks wechat and 2 picks pc, which falls back
  // to android when no pc action is given; 7 matches nothing.
  const std::vector<Case> cases = {
      {BuildTarget::Wechat, 0, true, "wechat"},  {BuildTarget::Android, 1, true, "android"},
      {BuildTarget::Editor, 1, true, "wechat"},  {BuildTarget::Editor, 0, true, "android"},
      {BuildTarget::Editor, 2, true, "pc"},      {BuildTarget::Editor, 2, false, "android"},
      {BuildTarget::Editor, 7, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ran + std::to_string(c.testRunPlatform));
    PlatUtils::SetTarget(c.target);
    MyGamemanager::testRunPlatform = c.testRunPlatform;
    std::string ran;
    std::function<void()> pc = [&] { ran += "pc"; };
    // The actions append to `ran`, so running two of them would give a joined text and fail the
    // comparison.
    MyGamemanager::RunPlatformFun([&] { ran += "wechat"; }, [&] { ran += "android"; }, c.withPc ? pc : nullptr);
    EXPECT_EQ(ran, c.ran);
  }
}

TEST_F(AdsTest, ScreenAdvertRoutineFollowsTargetAndSwitches) {
  struct Case {
    bool openAd;
    BuildTarget target;
    int testRunPlatform;
    std::string ran;
  };
  // Unlike RunPlatformFun, value 2 in the editor runs nothing here, as there is no pc action to
  // pick. The last row shows that isOpenAd false stops the routine even on a real Android target.
  const std::vector<Case> cases = {
      {true, BuildTarget::Android, 2, "android"}, {true, BuildTarget::Wechat, 0, "wechat"},
      {true, BuildTarget::Editor, 0, "android"},  {true, BuildTarget::Editor, 1, "wechat"},
      {true, BuildTarget::Editor, 2, ""},         {false, BuildTarget::Android, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ran + std::to_string(c.testRunPlatform));
    MyGamemanager::isOpenAd = c.openAd;
    PlatUtils::SetTarget(c.target);
    MyGamemanager::testRunPlatform = c.testRunPlatform;
    std::string ran;
    showAd([&] { ran += "android"; }, [&] { ran += "wechat"; });
    EXPECT_EQ(ran, c.ran);
  }
}

TEST_F(AdsTest, AndroidScreenRoutineByLanguage) {
  StartWith({{"isInterstitial_shop", "true"}});
  // The same call is repeated for three languages, and the recorder gathers the adverts of all
  // three into one sequence.
  MyGamemanager::language = 0;
  showAndroidScreenAd(e(), "isInterstitial_shop", 3);
  MyGamemanager::language = 1;
  showAndroidScreenAd(e(), "isInterstitial_shop", 3);
  MyGamemanager::language = 2;
  showAndroidScreenAd(e(), "isInterstitial_shop", 3);
  std::vector<std::string> calls;
  // Start-up calls are filtered out, leaving the adverts. Four entries from three calls mean that
  // at least one language asks for two adverts.
  for (const auto& entry : recorder->entries)
    if (entry.call != "init" && entry.call != "initAdConfig") calls.push_back(entry.call);
  EXPECT_EQ(calls, (std::vector<std::string>{"showBannerAd", "showIntersititialAd", "showIntersititialAd",
                                             "showBannerAd"}));
}

TEST_F(AdsTest, DropInComponentsAskOnEnableAndHideOnDisable) {
  StartWith(json::object());
  engine::GameObject* screen = e().NewObject("Screen");
  // Switched off before the components are added, so that their enable step waits until `pos` has
  // been set.
  screen->SetActive(false);
  screen->AddComponent<bannerad>()->pos = 5;
  screen->AddComponent<insterad>()->pos = 6;
  screen->SetActive(true);
  screen->SetActive(false);
  std::vector<std::pair<std::string, int>> calls;
  for (const auto& entry : recorder->entries)
    if (entry.call != "init" && entry.call != "initAdConfig") calls.emplace_back(entry.call, entry.location);
  // Requests follow the order in which the components were added. Disabling adds a hide for the
  // banner but nothing for the interstitial.
  EXPECT_EQ(calls, (std::vector<std::pair<std::string, int>>{
                       {"showBannerAd", 5}, {"showIntersititialAd", 6}, {"hideBannerAd", 0}}));
}

TEST_F(AdsTest, RewardFacadeAnswersFinishedBeforeShowReturns) {
  StartWith(json::object());
  KestrelRewardAds& ads = KestrelRewardAds::Instance(e());
  std::vector<ShowResult> results;
  ads.Show([&](ShowResult r) { results.push_back(r); }, VideoReason::boost);
  // No frame runs between Show and this check, so the callback must have been called inside Show.
  EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Finished}));
  EXPECT_TRUE(ads.IsReady());
  // A second lookup must give the same component, not build another one.
  EXPECT_EQ(&KestrelRewardAds::Instance(e()), &ads);
}

TEST_F(AdsTest, InterstitialFacadeRequestsEveryFifteenRealSecondsAndCountsShows) {
  StartWith(json::object());
  AdmobAds& admob = AdmobAds::Instance(e());
  e().time().timeScale = 0;  // real time still runs
  world->Run(1, 0.5);
  EXPECT_EQ(admob.requestCount, 1);
  EXPECT_TRUE(admob.isLoading);
  world->Run(30, 1);
  // By now 30.5 s have passed: the first request came within the first half second, and two more
  // periods of 15 s fit into the rest.
  EXPECT_EQ(admob.requestCount, 3);
  EXPECT_TRUE(admob.IsLoaded());
  EXPECT_TRUE(admob.ShowInterstitial());
  EXPECT_EQ(admob.adsCounter, 0);
}

// A reward source that never has a video. Show drops its callback, so a caller that skipped
// IsReady would wait for an answer that does not come.
class NeverReady : public IAdsReward {
 public:
  void Init(std::function<void()>, std::function<void()>) override {}
  void Request() override { ++requests; }
  bool IsReady() override { return false; }
  void Show(std::function<void(ShowResult)>, VideoReason) override {}
  void ApplicationPause(bool) override {}
  int requests = 0;
};

TEST_F(AdsTest, VideoContinueGivesUpAfterTwoAttempts) {
  StartWith(json::object());
  MyGamemanager::isOpenAd = false;
  KestrelRewardAds& facade = KestrelRewardAds::Instance(e());
  // The stub and the init flag are set by hand before the panel's component exists, so that its
  // first frame already meets a source without a video.
  facade.ironsourceRewardAds = std::make_unique<NeverReady>();
  facade.isInit = true;
  engine::GameObject* screen = e().NewObject("LosePanel");
  engine::GameObject* labelObject = e().NewObject("NetworkError", screen);
  auto* label = labelObject->AddComponent<engine::Label>();
  labelObject->SetActive(false);
  auto* video = screen->AddComponent<VendorVideoAds>();
  video->netWorkErrorText = label;
  int continueCount = 0;
  video->_panel.ContinueCount = [&] { ++continueCount; };
  world->Run(1, 0.1);
  // After the first frame the message is already written, but its object stays hidden until a
  // press fails.
  EXPECT_EQ(label->text, VendorVideoAds::kNoVideo);
  EXPECT_FALSE(labelObject->activeSelf());

  std::vector<std::string> texts;
  for (int press = 0; press < 3; ++press) {
    video->ShowRewardedAd();
    texts.push_back(label->text);
  }
  // The first two failed presses leave the normal message; the third changes it to the final one.
  EXPECT_EQ(texts, (std::vector<std::string>{VendorVideoAds::kNoVideo, VendorVideoAds::kNoVideo,
                                             VendorVideoAds::kNoMoreVideo}));
  // ContinueCount is called for each of the three failures, so the panel's countdown goes on after
  // the last one too.
  EXPECT_EQ(continueCount, 3);
  EXPECT_TRUE(labelObject->activeSelf());
}

TEST_F(AdsTest, VideoContinueRespawnsAndCountsTheLevelVideo) {
  StartWith(json::object());
  MyGamemanager::isOpenAd = false;
  auto* video = e().NewObject("LosePanel")->AddComponent<VendorVideoAds>();
  std::vector<std::string> order;
  video->respawnPlayer = [&] { order.push_back("respawn"); };
  video->_panel.CancelFail = [&] { order.push_back("cancelFail"); };
  video->logSpawn = [&] { order.push_back("logSpawn"); };
  world->Run(1, 0.1);
  // The default reward source answers before Show returns, so the whole chain has finished when
  // this call comes back and no frame is needed.
  video->ShowRewardedAd();
  // The countdown is stopped before the video plays, so a close could resume it.
  EXPECT_EQ(order, (std::vector<std::string>{"cancelFail", "respawn", "logSpawn"}));
  // The stored counter starts from 0 in this world, so 1 means that the video was counted once.
  EXPECT_EQ(world->prefs->GetInt("Ads", 0), 1);
  video->ShowRewardedAd();  // still showing: nothing more
  EXPECT_EQ(order.size(), 3u);
}

}  // namespace
}  // namespace brassfang
