/*
 * Gives screen tests a world that is built on the first World() call, lives until NewWorld() or
 * TearDown(), and moves in fixed steps of 1/60 s. World() has to run before the stepping and key
 * helpers, because they dereference the world pointer without a check.
 */
#pragma once
// A headless world for the popup boxes and the level screens: the shell's world with tweens and
// physics, and the boxes' process-wide state cleared around each test.
#include "engine/physics/physics2d.h"
#include "engine/tween/tweens.h"
#include "game/level/screens/level_screen_ads.h"
#include "game/shell/popups/base_box.h"
#include "game/shell/popups/confirm_box.h"
#include "game/shell/popups/popup_controller.h"
#include "game/shell/popups/setting_box.h"
#include "tests/shell/shell_fixture.h"

namespace brassfang::testing {

inline WorldOptions ScreensWorldOptions() {
  WorldOptions o;
  o.beforeRegister = [](engine::Engine& e) {
    e.AddSubsystem(std::make_unique<engine::Tweens>());
    e.AddSubsystem(std::make_unique<engine::Physics2D>());
  };
  return o;
}

class ScreensTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ResetBoxes();
  }
  void TearDown() override {
    // The world goes before the reset, so whatever its objects do to the static box state while
    // being destroyed is cleared too.
    world.reset();
    ResetBoxes();
    ShellTest::TearDown();
  }
  static void ResetBoxes() {
    BaseBox::ResetForTests();
    PopupController::ResetForTests();
    LevelReports::ResetForTests();
  }
  ShellWorld& World() {
    if (!world) world = std::make_unique<ShellWorld>(PrefsPath(), ScreensWorldOptions());
    return *world;
  }
  void NewWorld() {
    world.reset();
    ResetBoxes();
    Context::isShowingPopUp = false;
  }
  void Step(int frames = 1) { world->engine->RunFrames(frames, 1.0 / 60); }
  // Rounds to the nearest whole frame: 3.1 s becomes 186 frames.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  void TapKey(engine::KeyCode key) {
    auto& input = *world->engine->Get<engine::Input>();
    // Press and release each get a frame of their own, so one Back() advances the world by two
    // frames.
    input.InjectKey(key, true);
    Step();
    input.InjectKey(key, false);
    Step();
  }
  void Back() { TapKey(engine::KeyCode::Escape); }

  std::unique_ptr<ShellWorld> world;
};

}  // namespace brassfang::testing
