// The data store's keys and helpers: per-zone keys, defaults, the heart key, coins, the
// first-play version, the cross-promotion cache, the command line.
#include "engine/anim/animator.h"
#include "game/shell/analytics.h"
#include "game/shell/data_manager.h"
#include "game/shell/key_string_utils.h"
#include "game/shell/player_pref_manager.h"
#include "game/shell/pref_keys.h"
#include "shell_fixture.h"

namespace brassfang::testing {
namespace {

// Zone 1 uses the bare key; the other zones append an underscore and the zone name in capitals, so
// "zone2" turns MISSIONPROGRESS into MISSIONPROGRESS_ZONE2. Changing this rule would orphan
// progress already stored.
TEST(KeyStringUtilsTest, PerZoneKeys) {
  struct Case {
    const char* zone;
    const char* progress;
    const char* checkpoint;
  };
  for (const Case& c : {Case{"zone1", "MISSIONPROGRESS", "CHECKPOINT_NUMBER"},
                        Case{"zone2", "MISSIONPROGRESS_ZONE2", "CHECKPOINT_NUMBER_ZONE2"},
                        Case{"zone3", "MISSIONPROGRESS_ZONE3", "CHECKPOINT_NUMBER_ZONE3"},
                        Case{"zone5", "MISSIONPROGRESS_ZONE5", "CHECKPOINT_NUMBER_ZONE5"}}) {
    EXPECT_EQ(KeyStringUtils::ForZone(KeyStringUtils::MISSIONPROGRESS, c.zone), c.progress);
    EXPECT_EQ(KeyStringUtils::ForZone(KeyStringUtils::CHECKPOINT_NUMBER, c.zone), c.checkpoint);
  }
}

// Works on a bare Preferences over a file that does not exist yet, so each value read is the
// default and not something a scene wrote at start-up.
TEST_F(ShellTest, AbsentKeysReadTheirDefaults) {
  engine::Preferences p(PrefsPath());
  EXPECT_EQ(prefs::Get(p, prefs::CHECKPOINT_NUMBER), -1);
  EXPECT_EQ(KeyStringUtils::GetCheckpointNumber(p, "zone1"), -1);
  EXPECT_EQ(KeyStringUtils::GetCheckpointNumber(p, "zone4"), -1);
  EXPECT_EQ(KeyStringUtils::GetMissionProgress(p, "zone2"), 0.0f);
  EXPECT_EQ(prefs::Get(p, prefs::NEW_USER), -1);
  EXPECT_EQ(prefs::Get(p, prefs::dailyDay), 1);
  // The two readings of the sound switch have opposite defaults, 1 here and 0 for the global
  // pause. The start screen's case with an absent "sound" depends on this difference.
  EXPECT_EQ(prefs::Get(p, prefs::sound), 1);
  EXPECT_EQ(prefs::Get(p, prefs::soundForGlobalPause), 0);
  EXPECT_EQ(prefs::Get(p, prefs::CONFIG_CONTROLLER_SIZE), "0.3/0.3/0.3/0.3");

  // Writing zone 3 must leave zone 1 at its default of -1, which shows that the zones do not share
  // a key.
  KeyStringUtils::SetCheckpointNumber(p, "zone3", 2);
  EXPECT_EQ(p.GetInt("CHECKPOINT_NUMBER_ZONE3"), 2);
  EXPECT_EQ(KeyStringUtils::GetCheckpointNumber(p, "zone1"), -1);
}

// The constant is spelled with a final S but its text has none. A value under the plural key is
// neither read nor overwritten: 7 stays there while 3 is stored under the singular one.
TEST_F(ShellTest, HeartsLiveUnderTheSingularKey) {
  engine::Preferences p(PrefsPath());
  p.SetInt("USER_DATA_HEARTS", 7);
  EXPECT_EQ(KeyStringUtils::USER_DATA_HEARTS, "USER_DATA_HEART");
  EXPECT_EQ(p.GetInt(KeyStringUtils::USER_DATA_HEARTS), 0);
  EXPECT_EQ(prefs::Get(p, prefs::USER_DATA_HEART), 0);
  prefs::Set(p, prefs::USER_DATA_HEART, 3);
  EXPECT_EQ(p.GetInt("USER_DATA_HEART"), 3);
  EXPECT_EQ(p.GetInt("USER_DATA_HEARTS"), 7);
}

// 30 plus -50 gives -20, and the negative balance is kept, so a caller that needs a floor of zero
// must check before spending.
TEST_F(ShellTest, CoinsAreNotClampedAndAreSaved) {
  ShellWorld w(PrefsPath());
  PlayerPrefManager::SetCoin(*w.engine, 30);
  PlayerPrefManager::AddCoin(*w.engine, -50);
  EXPECT_EQ(PlayerPrefManager::GetCoin(*w.engine), -20);
  // A second Preferences on the same path sees only what has reached the file. The world is still
  // alive, so its destruction cannot be what saved the value.
  engine::Preferences reread(PrefsPath());  // every setter saved
  EXPECT_EQ(reread.GetInt("USER_DATA_DOLLAR"), -20);
}

// The first call stores 90 and the later 91 is ignored. A store that already has "TutorialShow"
// set gets no version at all, and reading it then gives the default of -1.
TEST_F(ShellTest, FirstPlayVersionIsRecordedOnceAndNotAfterTheTutorials) {
  ShellWorld w(PrefsPath());
  Analytics::SetFirstPlay_Version(*w.engine, 90);
  Analytics::SetFirstPlay_Version(*w.engine, 91);
  EXPECT_EQ(Analytics::FirstPlay_Version(*w.engine), 90);

  // Without this the stored 90 would block the second recording by itself, and the tutorial
  // condition would go untested.
  w.prefs->DeleteAll();
  w.prefs->SetInt("TutorialShow", 1);
  Analytics::SetFirstPlay_Version(*w.engine, 90);
  EXPECT_EQ(Analytics::FirstPlay_Version(*w.engine), -1);
  EXPECT_FALSE(w.prefs->HasKey("NEW_USER"));
}

TEST_F(ShellTest, CrossPromotionCache) {
  ShellWorld w(PrefsPath());
  EXPECT_TRUE(DataManager::GetCachedAds(*w.engine).empty());
  // Numbers arrive as text, so "3" and "150" must be converted. The second app lacks several
  // fields and has a zorder that is no number, yet it stays in the list with its other values
  // intact.
  DataManager::SetCachedAds(*w.engine, R"({"_embedded":{"apps":[
      {"id":"7","appId":"a7","packageName":"com.studio.one","description":"d","icon":"http://i/1.png",
       "name":"One","url":"http://u/1","displayApp":"true","zorder":"3","gold":"150"},
      {"id":"8","packageName":"com.studio.two","zorder":"x","gold":"20"}]}})");
  auto apps = DataManager::GetCachedAds(*w.engine);
  ASSERT_EQ(apps.size(), 2u);
  EXPECT_EQ(apps[0].Id, "7");
  EXPECT_EQ(apps[0].AppId, "a7");
  EXPECT_EQ(apps[0].PackageName, "com.studio.one");
  EXPECT_EQ(apps[0].IconURL, "http://i/1.png");
  EXPECT_EQ(apps[0].Display_App, "true");
  EXPECT_EQ(apps[0].zOrder, 3);
  EXPECT_EQ(apps[0].Gold, 150);
  EXPECT_EQ(apps[1].zOrder, 0);  // not a number
  EXPECT_EQ(apps[1].Gold, 20);

  // Bad text replaces the good cache: the read gives an empty list, and the two earlier apps do
  // not come back.
  DataManager::SetCachedAds(*w.engine, "{not json");
  EXPECT_TRUE(DataManager::GetCachedAds(*w.engine).empty());

  // The state is stored per package, under "DOWNLOAD_" followed by the package name, and reads as
  // 0 until it is set.
  EXPECT_EQ(DataManager::GetAppState(*w.engine, "com.studio.one"), 0);
  DataManager::SetAppState(*w.engine, "com.studio.one", 2);
  EXPECT_EQ(w.prefs->GetInt("DOWNLOAD_com.studio.one"), 2);
}

// The calls build on one another, because each writes to statics that last for the whole test. The
// order therefore matters to the later checks.
TEST_F(ShellTest, CommandLine) {
  EXPECT_TRUE(ApplyCommandLine(std::vector<std::string>{"--target", "android", "--lang", "1", "--frames", "3"}));
  EXPECT_TRUE(PlatUtils::isAndroid());
  EXPECT_FALSE(PlatUtils::isDebug());
  EXPECT_EQ(LaunchOptions::forcedLanguage, 1);

  // A new target replaces the old one, so Android is no longer reported; WeChat also counts as a
  // WebGL player.
  EXPECT_TRUE(ApplyCommandLine(std::vector<std::string>{"--target", "wechat"}));
  EXPECT_TRUE(PlatUtils::isWechat);
  EXPECT_TRUE(PlatUtils::isWebGLPlayer());
  EXPECT_FALSE(PlatUtils::isAndroid());

  // Bad values are refused and change nothing.
  EXPECT_FALSE(ApplyCommandLine(std::vector<std::string>{"--target", "ios"}));
  // This and the language check below rely on the values accepted earlier, WeChat and 1, still
  // being in place after a refusal.
  EXPECT_TRUE(PlatUtils::isWechat);
  EXPECT_FALSE(ApplyCommandLine(std::vector<std::string>{"--lang", "2"}));
  EXPECT_EQ(LaunchOptions::forcedLanguage, 1);
  EXPECT_FALSE(ApplyCommandLine(std::vector<std::string>{"--probe-url", "file:///etc/passwd"}));
  EXPECT_TRUE(LaunchOptions::probeUrlOverride.empty());
  // An option that ends the list without its value is refused too.
  EXPECT_FALSE(ApplyCommandLine(std::vector<std::string>{"--lang"}));
}

// No fixture runs here, so the test resets LaunchOptions itself, first against leftovers and last
// so its override does not leak into other tests.
TEST(ProbeUrlTest, ComesFromTheShellSettings) {
  LaunchOptions::ResetForTests();
  std::string settings = R"({"sdk":{"x":1},"shell":{"connectivityProbeUrl":"https://probe.example/"}})";
  // The address is taken from the "shell" section; without settings the result is empty, and an
  // override wins even when the settings hold an address.
  EXPECT_EQ(ConnectivityProbeUrl(&settings), "https://probe.example/");
  EXPECT_EQ(ConnectivityProbeUrl(nullptr), "");
  LaunchOptions::probeUrlOverride = "http://127.0.0.1:9/p";
  EXPECT_EQ(ConnectivityProbeUrl(&settings), "http://127.0.0.1:9/p");
  LaunchOptions::ResetForTests();
}

}  // namespace
}  // namespace brassfang::testing

namespace brassfang::testing {
namespace {

// Two clips are named "die", with lengths 0.5 and 0.8, and the later one counts. The search goes
// through clips and not states: "die" has no state here and is still found. A null animator, a
// missing controller and an unknown name all give 0, so a caller cannot tell these apart by the
// result.
TEST_F(ShellTest, AnimationTimeIsTheLastClipOfThatName) {
  ShellWorld w(PrefsPath());
  auto controller = engine::AnimatorController::FromJson(
      engine::Json::parse(R"({"clips":[{"name":"die","length":0.5},{"name":"run","length":0.4},
                                       {"name":"die","length":0.8}],
                              "states":[{"name":"run","clip":"run"}]})"),
      "test controller");
  ASSERT_NE(controller, nullptr);
  engine::GameObject* o = w.engine->NewObject("Soldier");
  auto* anim = o->AddComponent<engine::Animator>();
  EXPECT_EQ(Context::GetAnimationTime(anim, "die"), 0.0f);  // no controller yet
  anim->SetController(controller);
  EXPECT_FLOAT_EQ(Context::GetAnimationTime(anim, "die"), 0.8f);
  EXPECT_FLOAT_EQ(Context::GetAnimationTime(anim, "run"), 0.4f);
  EXPECT_EQ(Context::GetAnimationTime(anim, "jump"), 0.0f);
  EXPECT_EQ(Context::GetAnimationTime(nullptr, "die"), 0.0f);
}

}  // namespace
}  // namespace brassfang::testing
