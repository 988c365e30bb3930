// The pilot in the whole game, headless: it takes the defeat board's continues by clicking
// them, two at most, and a third fall ends the run as lost with its line. Offline the video
// continue never comes, so the pilot goes on to the coin continue the save can pay for.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/runtime.h"
#include "game/autoplay/autoplay.h"
#include "game/level/game_controller.h"
#include "game/player/player_health.h"
#include "game/shell/launch_options.h"
#include "game/shell/register_game.h"

namespace brassfang {
namespace {

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _saves = std::filesystem::temp_directory_path() / ("autoplay_test_" + std::to_string(getpid()));
    std::filesystem::remove_all(_saves);
    engine::RuntimeOptions o;
    o.headless = true;
    o.silent = true;
    o.dataFolder = _saves.string();
    o.dataRoot = BRASS_SOURCE_DIR "/data";
    LaunchOptions::ResetForTests();
    AutoplayPilot::enabled = true;
    _engine = engine::CreateRuntime(o);
    RegisterGame(*_engine);
    _engine->Get<engine::Preferences>()->SetInt("USER_DATA_DOLLAR", 10000);
    _engine->LoadScene("MainGame");
  }
  void TearDown() override {
    _engine->Shutdown();
    _engine.reset();
    LaunchOptions::ResetForTests();
    std::filesystem::remove_all(_saves);
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 20) && !_engine->quitRequested(); ++i) _engine->Frame(0.05);
  }
  AutoplayPilot& Pilot() {
    auto pilots = _engine->FindObjectsOfType<AutoplayPilot>();
    EXPECT_EQ(pilots.size(), 1u);
    return *pilots.front();
  }
  PlayerHealth* Health() {
    GameController* gc = GameController::instance.Get();
    return gc && gc->player() ? gc->player()->GetComponent<PlayerHealth>() : nullptr;
  }

  std::filesystem::path _saves;
  std::unique_ptr<engine::Engine> _engine;
};

TEST_F(AutoplayTest, TakesTwoContinuesThenLosesWithItsLine) {
  Seconds(6);  // the fade-in, and a first stretch of play
  ASSERT_NE(Health(), nullptr);
  float startX = GameController::instance->player()->transform().position().x;
  Seconds(4);
  EXPECT_GT(GameController::instance->player()->transform().position().x, startX + 5);  // it walks on
  for (int fall = 1; fall <= 3; ++fall) {
    ASSERT_FALSE(Health()->isDied);
    Seconds(4);  // past the immunity of a continue
    Health()->KillImediate();
    Seconds(12);  // the fall, the board, a click, the continue (or the countdown running out)
    EXPECT_EQ(Pilot().deaths, fall);
  }
  AutoplayPilot& pilot = Pilot();
  EXPECT_EQ(pilot.continues, 2);
  // Paid with coins: the two continues' price is gone, what the kills paid is added.
  EXPECT_EQ(GameController::GetDollar(*_engine), 10000 - 2 * 2500 + pilot.coins);
  EXPECT_TRUE(pilot.finished);
  EXPECT_EQ(pilot.outcome, "lost");
  EXPECT_TRUE(_engine->quitRequested());
  EXPECT_EQ(pilot.Line().rfind("autoplay: zone zone1, outcome lost, play time ", 0), 0u) << pilot.Line();
}

}  // namespace
}  // namespace brassfang
