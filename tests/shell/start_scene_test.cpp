// The start screen's start-up: language rule per build, first start, ownership texts, the second
// visit, the connectivity probe.
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/core/log.h"
#include "game/shell/analytics.h"
#include "game/shell/my_game_data_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/start_scene.h"
#include "shell_fixture.h"

namespace brassfang::testing {
namespace {

using engine::SystemLanguage;
using Entries = MyGameDataManager::Entries;

struct LanguageCase {
  BuildTarget target;
  std::optional<SystemLanguage> system;
  int initial;
  int expected;
};

class LanguageRuleTest : public ShellTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageRuleTest, StartSetsLanguageBySystemLanguageOutsideTheEditor) {
  const LanguageCase& c = GetParam();
  PlatUtils::SetTarget(c.target);
  MyGamemanager::language = c.initial;
  MyGamemanager::isOpenAd = false;
  ShellWorld w(PrefsPath(), {.language = c.system});
  w.Run("Start", 2);
  EXPECT_EQ(MyGamemanager::language, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Builds, LanguageRuleTest,
    ::testing::Values(
        // Phones: Chinese of any script -> 0; English or unrecognised -> 1; others unchanged.
        LanguageCase{BuildTarget::Android, SystemLanguage::French, 0, 0},
        LanguageCase{BuildTarget::Android, SystemLanguage::French, 1, 1},
        LanguageCase{BuildTarget::Android, SystemLanguage::Unknown, 0, 1},
        LanguageCase{BuildTarget::Android, SystemLanguage::English, 0, 1},
        LanguageCase{BuildTarget::Android, SystemLanguage::ChineseTraditional, 1, 0},
        LanguageCase{BuildTarget::Wechat, SystemLanguage::ChineseSimplified, 1, 0},
        LanguageCase{BuildTarget::Wechat, SystemLanguage::Japanese, 0, 0},
        // The editor never touches the language.
        LanguageCase{BuildTarget::Editor, SystemLanguage::English, 0, 0},
        LanguageCase{BuildTarget::Editor, SystemLanguage::Unknown, 0, 0},
        LanguageCase{BuildTarget::Editor, SystemLanguage::Chinese, 1, 1}));

TEST_F(ShellTest, ForcedLanguageWinsOverTheSystemLanguage) {
  PlatUtils::SetTarget(BuildTarget::Android);
  ASSERT_TRUE(ApplyCommandLine(std::vector<std::string>{"--lang", "0"}));
  ShellWorld w(PrefsPath(), {.language = SystemLanguage::English});
  w.Run("Start", 2);
  EXPECT_EQ(MyGamemanager::language, 0);
}

TEST_F(ShellTest, FirstStartStateOfTheStore) {
  ShellWorld w(PrefsPath());
  w.Run("Start", 30);
  auto& p = *w.prefs;
  EXPECT_EQ(p.GetString("isFirstPlayGame"), "false");
  EXPECT_EQ(p.GetInt("sound", -5), 1);
  EXPECT_EQ(p.GetInt("NEW_USER", -5), 90);
  // Character 1 is owned in memory; nothing is written until another character is obtained.
  Entries& own = MyGameDataManager::Instance(*w.engine).OwnCharacters();
  EXPECT_EQ(own, (Entries{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(p.HasKey("OwnCharaCters"));
  EXPECT_FALSE(p.HasKey("CURRENT_PAGE"));
  // Index 0 (character number 1) is the selection.
  EXPECT_EQ(Context::Id, "condor");
  EXPECT_EQ(Context::skinState, "condor");

  MyGameDataManager::Instance(*w.engine).GetNewCharacter(3);
  EXPECT_EQ(p.GetString("OwnCharaCters"), "0_1_0_1_0_0_0_0_0_0_0_0");
  MyGameDataManager::Instance(*w.engine).AddShopCharacterHasWatchVedio(5);
  MyGameDataManager::Instance(*w.engine).AddShopCharacterHasWatchVedio(5);
  EXPECT_EQ(p.GetString("shopCharacterHasWatchVedio"), "0_0_0_0_0_2_0_0_0_0_0_0");

  // The store reaches the disk: a new world on the same file sees it.
  w.engine.reset();
  engine::Preferences reread(PrefsPath());
  EXPECT_EQ(reread.GetString("OwnCharaCters"), "0_1_0_1_0_0_0_0_0_0_0_0");
  EXPECT_EQ(reread.GetInt("NEW_USER"), 90);
}

TEST_F(ShellTest, SelectedCharacterIsCopiedAndAnOutOfRangePageCopiesNothing) {
  {
    ShellWorld w(PrefsPath());
    w.prefs->SetInt("CURRENT_PAGE", 6);
    w.Run("Start", 2);
    EXPECT_EQ(Context::Id, "liara");
    EXPECT_EQ(Context::shieldAmount, 3);
    EXPECT_EQ(Context::bulletType, BulletType::CType);
  }
  ResetProcessState();
  ShellWorld w(PrefsPath());
  w.prefs->SetInt("CURRENT_PAGE", 11);
  w.Run("Start", 2);
  EXPECT_EQ(Context::Id, "");
  EXPECT_EQ(Context::shieldAmount, 0);
}

struct TextCase {
  const char* stored;
  Entries own;    // what "OwnCharaCters" = stored reads as
  Entries watch;  // what "shopCharacterHasWatchVedio" = stored reads as
  bool damaged;
};

class OwnershipTextTest : public ShellTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(OwnershipTextTest, ReadsFieldsOneToElevenAndMendsDamage) {
  const TextCase& c = GetParam();
  engine::LogCapture log;
  ShellWorld w(PrefsPath());
  w.prefs->SetString("OwnCharaCters", c.stored);
  w.prefs->SetString("shopCharacterHasWatchVedio", c.stored);
  w.Run("Start", 2);
  MyGameDataManager& m = MyGameDataManager::Instance(*w.engine);
  EXPECT_EQ(m.OwnCharacters(), c.own);
  EXPECT_EQ(m.ShopCharacterHasWatchVedio(), c.watch);
  EXPECT_EQ(log.Count("is damaged"), c.damaged ? 2 : 0);

  // The next change stores the 12-field form.
  m.GetNewCharacter(10);
  m.AddShopCharacterHasWatchVedio(10);
  Entries own = c.own, watch = c.watch;
  own[10] = 1;
  watch[10] += 1;
  EXPECT_EQ(w.prefs->GetString("OwnCharaCters"), MyGameDataManager::Join(own));
  EXPECT_EQ(w.prefs->GetString("shopCharacterHasWatchVedio"), MyGameDataManager::Join(watch));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OwnershipTextTest,
    ::testing::Values(
        // Field 0 is never read, even when it says 1.
        TextCase{"1_1_0_1_0_0_0_0_0_0_0_1", {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1},
                 {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1}, false},
        TextCase{"0_0_2_0_0_0_0_0_0_0_0_3", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 3},
                 {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 3}, false},
        // Too few fields: the missing ones read as at first start (character 1 owned).
        TextCase{"0_0_1", {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        TextCase{"0", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        // Non-numbers read as at first start; the good fields stay.
        TextCase{"0_x_1_1_ _0_0_0_0_0_0_7", {0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 7},
                 {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 7}, true},
        TextCase{"0_1_2abc_0_0_0_0_0_0_0_0_0", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true},
        // Extra fields are dropped (and reported).
        TextCase{"0_1_1_0_0_0_0_0_0_0_0_0_9", {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                 {0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true}));

// The SDK object of the start scene: a stand-in that counts its activations.
class ActivationCounter : public engine::Component {
 public:
  static inline int enables = 0;
  void OnEnable() override { ++enables; }
};

TEST_F(ShellTest, SecondVisitDoesNotStartTheSdkOrRecordTheFirstPlayAgain) {
  ActivationCounter::enables = 0;
  ShellWorld w(PrefsPath(), {.beforeRegister = [](engine::Engine& e) {
    e.RegisterScene({"Start", "scenes/Start.json", [](engine::Scene& s) {
                       engine::Engine& en = s.engine();
                       if (en.persistentScene().FindRoot("TqUtilsPar")) return;
                       engine::GameObject* par = en.NewObject("TqUtilsPar");
                       engine::GameObject* sdk = en.NewObject("TqUtils", par);
                       sdk->AddComponent<ActivationCounter>();
                       sdk->SetActive(false);
                     }});
  }});
  w.Run("Start", 5);
  EXPECT_TRUE(MyGamemanager::hasInitAdCompent);
  EXPECT_EQ(ActivationCounter::enables, 1);
  ASSERT_NE(w.engine->persistentScene().FindRoot("TqUtilsPar"), nullptr);
  EXPECT_EQ(w.prefs->GetInt("NEW_USER"), 90);

  w.prefs->DeleteKey("NEW_USER");
  w.Run("MainMenu", 2);
  w.Run("Start", 5);
  EXPECT_EQ(ActivationCounter::enables, 1);
  EXPECT_EQ(w.prefs->GetInt("NEW_USER", -1), -1);
  // The creation steps did run again: the store was re-read.
  EXPECT_EQ(MyGameDataManager::Instance(*w.engine).OwnCharacters()[1], 1);
}

TEST_F(ShellTest, AdvertsOffNeverStartTheSdk) {
  MyGamemanager::isOpenAd = false;
  ShellWorld w(PrefsPath());
  w.Run("Start", 2);
  EXPECT_FALSE(MyGamemanager::hasInitAdCompent);
}

// A local page for the connectivity probe.
class ProbeServer {
 public:
  ProbeServer() {
    server.Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
      ++hits;
      res.set_content("ok", "text/plain");
    });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ProbeServer() {
    server.stop();
    thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/probe"; }
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::atomic<int> hits{0};
};

TEST_F(ShellTest, ConnectivityProbeRunsOncePerRunAndAnyAnswerCounts) {
  ProbeServer page;
  LaunchOptions::probeUrlOverride = page.Url();
  ShellWorld w(PrefsPath(), {.http = true});
  w.Run("Start", 1);
  EXPECT_EQ(w.prefs->GetInt("CheckInternet"), 0);
  w.http->PollUntilIdle(5);
  w.engine->RunFrames(2, 1.0 / 60);
  EXPECT_EQ(w.prefs->GetInt("CheckInternet"), 1);
  EXPECT_EQ(page.hits.load(), 1);

  // Back at the start screen in the same run: no second probe.
  w.Run("MainMenu", 1);
  w.Run("Start", 5);
  w.http->PollUntilIdle(1);
  EXPECT_EQ(page.hits.load(), 1);

  // A failed request (nothing listens there) also ends the probe; leaving the screen before
  // the answer does not lose it.
  w.prefs->SetInt("CheckInternet", 0);
  LaunchOptions::probeUrlOverride = "http://127.0.0.1:1/none";
  w.Run("Start", 1);
  w.Run("MainMenu", 1);
  w.http->PollUntilIdle(5);
  w.engine->RunFrames(2, 1.0 / 60);
  EXPECT_EQ(w.prefs->GetInt("CheckInternet"), 1);
}

}  // namespace
}  // namespace brassfang::testing
