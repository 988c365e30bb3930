// The start screen's sound set-up, the global sound switch, the debug switches, the back key.
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "game/shell/base_scene.h"
#include "game/shell/start_scene.h"
#include "shell_fixture.h"

namespace brassfang::testing {
namespace {

// One pair of stored switches and the outcome expected from it. With music 0 and sound 1 the music
// volume is -80 dB, the sound volume 0 dB and nothing is paused; a stored sound of 0 also pauses
// the audio as a whole.
struct SoundCase {
  int music;  // -1: absent
  int sound;
  float musicDb;
  float soundDb;
  bool paused;
};

class SoundSetUpTest : public ShellTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundSetUpTest, MixerAndPauseFollowTheStoredSwitches) {
  const SoundCase& c = GetParam();
  ShellWorld w(PrefsPath());
  w.prefs->SetString("isFirstPlayGame", "false");  // not a first start: "sound" stays as stored
  if (c.music >= 0) w.prefs->SetInt("music", c.music);
  if (c.sound >= 0) w.prefs->SetInt("sound", c.sound);
  auto& audio = *w.engine->Get<engine::Audio>();
  // 7 matches neither expected level, 0 or -80, so a volume the start screen failed to set would
  // show up below.
  audio.mixer().SetFloat("MusicVolume", 7);
  audio.mixer().SetFloat("SoundVolume", 7);

  // Zero frames: only the work done on loading has happened, before either delay has run out.
  w.Run("Start", 0);
  auto* bgm = w.engine->FindObjectOfType<StartScene>()->bgmSource.Get();
  ASSERT_NE(bgm, nullptr);
  EXPECT_TRUE(bgm->mute);  // muted while the mixer is set up
  EXPECT_EQ(audio.paused(), c.paused);
  // Three frames are 0.05 s, past the first delay but well short of the second, so the music must
  // still be silent.
  w.engine->RunFrames(3, 1.0 / 60);  // past 0.01 s: volumes set
  float db = 0;
  audio.mixer().GetFloat("MusicVolume", db);
  EXPECT_EQ(db, c.musicDb);
  audio.mixer().GetFloat("SoundVolume", db);
  EXPECT_EQ(db, c.soundDb);
  EXPECT_TRUE(bgm->mute);
  EXPECT_FALSE(bgm->isPlaying());
  // 18 frames in total make 0.3 s.
  w.engine->RunFrames(15, 1.0 / 60);  // past 0.21 s: music started and un-muted
  EXPECT_FALSE(bgm->mute);
  EXPECT_TRUE(bgm->isPlaying());
  EXPECT_EQ(bgm->clipName, "MenuTheme");
}

// In the last case the mixer reads the absent "sound" as on while the pause reads it as off, hence
// 0 dB together with a paused audio.
INSTANTIATE_TEST_SUITE_P(Switches, SoundSetUpTest,
                         ::testing::Values(SoundCase{-1, 1, 0, 0, false}, SoundCase{0, 1, -80, 0, false},
                                           SoundCase{1, 0, 0, -80, true}, SoundCase{0, 0, -80, -80, true},
                                           // The global pause reads an absent "sound" as off.
                                           SoundCase{1, -1, 0, 0, true}));

// The inner scope destroys the first world before the second opens the same file. With both
// switches on, "Czone" is wiped and 500 coins become 20; with them off again, 500 stays 500.
TEST_F(ShellTest, DebugSwitchesClearTheStoreAndSetTheCoins) {
  {
    ShellWorld w(PrefsPath());
    w.prefs->SetInt("USER_DATA_DOLLAR", 500);
    w.prefs->SetInt("Czone", 3);
    MyGamemanager::isTest_ClearGameData = true;
    MyGamemanager::isTest_Set_OwnMoney = true;
    w.Run("Start", 2);
    EXPECT_FALSE(w.prefs->HasKey("Czone"));
    EXPECT_EQ(w.prefs->GetInt("USER_DATA_DOLLAR"), 20);
  }
  // The fixture resets only before and after the test, so the switches have to be turned off by
  // hand here.
  ResetProcessState();
  ShellWorld w(PrefsPath());
  w.prefs->SetInt("USER_DATA_DOLLAR", 500);
  w.Run("Start", 2);
  EXPECT_EQ(w.prefs->GetInt("USER_DATA_DOLLAR"), 500);
}

// Counts the key presses that get through to a scene, so a count of 0 shows that something else
// consumed the key.
class CountingScene : public BaseScene {
 public:
  int escapes = 0;
  int menus = 0;
  void OnPressEscape() override { ++escapes; }
  void OnPressMenu() override { ++menus; }
};

TEST_F(ShellTest, BackKeyClosesTheTopBoxFirstThenReachesTheScene) {
  ShellWorld w(PrefsPath());
  w.Run("MainMenu", 0);
  auto* scene = w.engine->NewObject("Scene")->AddComponent<CountingScene>();
  auto& input = *w.engine->Get<engine::Input>();
  int openBoxes = 1;
  // Returning true means a box was closed and the key is used up. With one box open, the first
  // Escape takes openBoxes to 0 and the scene hears nothing; the second gets false and reaches the
  // scene. The lambda holds openBoxes by reference and closeTopBox is static, so it must be
  // cleared before the test returns.
  BaseScene::closeTopBox = [&](engine::Engine&) {
    if (openBoxes == 0) return false;
    --openBoxes;
    return true;
  };
  // The release gets a frame of its own, so that a second tap of the same key counts as a new
  // press.
  auto tap = [&](engine::KeyCode key) {
    input.InjectKey(key, true);
    w.engine->RunFrames(1, 1.0 / 60);
    input.InjectKey(key, false);
    w.engine->RunFrames(1, 1.0 / 60);
  };
  tap(engine::KeyCode::Escape);
  EXPECT_EQ(openBoxes, 0);
  EXPECT_EQ(scene->escapes, 0);
  tap(engine::KeyCode::Escape);
  EXPECT_EQ(scene->escapes, 1);
  tap(engine::KeyCode::Menu);
  EXPECT_EQ(scene->menus, 1);
  BaseScene::closeTopBox = nullptr;

  // Focus is given back before the last step, so isPaused is false again and the final check can
  // only pass through SetApplicationPaused.
  w.engine->SetApplicationFocus(false);
  EXPECT_TRUE(scene->isPaused);
  w.engine->SetApplicationFocus(true);
  EXPECT_FALSE(scene->isPaused);
  w.engine->SetApplicationPaused(true);
  EXPECT_TRUE(scene->isPaused);
}

// The unknown name must be logged once, not on every one of the 40 frames.
TEST_F(ShellTest, LoadingWithoutAKnownDestinationFallsBackToTheZoneMap) {
  engine::LogCapture log;
  ShellWorld w(PrefsPath());
  // SetUp cleared this static, so the bad name has to be set before the loading scene starts.
  LoadingController::destinationSceneName = "Nowhere";
  w.Run("Loading", 40);
  EXPECT_EQ(w.Scene(), "MainMenu");
  EXPECT_EQ(log.Count("no scene named \"Nowhere\""), 1);
}

}  // namespace
}  // namespace brassfang::testing
