// The platform pump: SDL events (dummy video driver) become input state; gamepads come and go.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace inputtest {
namespace {

using namespace engine;

/// SDL lives longer than the engine (declared first), so the gamepads close before SDL quits.
struct SdlVideo {
  // The result is kept rather than checked here, so that each test can assert it and print SDL's
  // error.
  SdlVideo() : ok(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) == 0) {}
  ~SdlVideo() { SDL_Quit(); }
  bool ok;
};

// Lets the Input read SDL's own event queue, so the tests push SDL events where others inject. The
// members are destroyed in reverse order, so sdl must stay above engine.
class SdlPumpTest : public ::testing::Test {
 protected:
  SdlPumpTest() : engine({.dataRoot = BRASS_SOURCE_DIR "/data"}) {  // the game's button bindings
    input = &engine.AddSubsystem(std::make_unique<Input>());
    input->pumpSdlEvents = true;
    // Drops whatever SDL queued while starting up, so that it cannot mix with the events a test
    // pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  // Only the scancode is filled in, so the key must be recognised by that and not by its keysym.
  // SDL copies the event, so a local one is enough.
  static void PushKey(SDL_Scancode sc, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = sc;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  SdlVideo sdl;
  bool& ok = sdl.ok;
  Engine engine;
  Input* input;
};

TEST_F(SdlPumpTest, KeysMouseFocusQuitAndListeners) {
  ASSERT_TRUE(ok) << SDL_GetError();
  int seen = 0;
  int id = input->AddSdlEventListener([&](const SDL_Event&) { ++seen; });
  PushKey(SDL_SCANCODE_D, true);
  PushKey(SDL_SCANCODE_AC_BACK, true);
  SDL_Event m{};
  m.type = SDL_MOUSEBUTTONDOWN;
  // SDL numbers the right button 3, while Input reports it as 1.
  m.button.button = SDL_BUTTON_RIGHT;
  m.button.x = 30;
  m.button.y = 40;
  SDL_PushEvent(&m);
  engine.Frame(0.1);
  EXPECT_TRUE(input->GetKeyDown(KeyCode::D));
  EXPECT_NEAR(input->GetAxis("Horizontal"), 0.3f, 1e-5f);
  EXPECT_TRUE(input->backKeyDown());
  EXPECT_TRUE(input->GetMouseButtonDown(1));
  EXPECT_EQ(input->mousePosition(), (Vec2{30, 40}));
  // A lower bound, since SDL may add events of its own to the three pushed here.
  EXPECT_GE(seen, 3);
  input->RemoveSdlEventListener(id);

  SDL_Event f{};
  f.type = SDL_WINDOWEVENT;
  f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&f);
  SDL_Event q{};
  q.type = SDL_QUIT;
  SDL_PushEvent(&q);
  int before = seen;
  engine.Frame(0.02);
  EXPECT_FALSE(input->hasFocus());
  EXPECT_TRUE(engine.quitRequested());
  // The removed listener must not see the two events of the second frame.
  EXPECT_EQ(seen, before);
}

TEST_F(SdlPumpTest, GamepadsArePluggedInAndOut) {
  ASSERT_TRUE(ok) << SDL_GetError();
  int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                        SDL_CONTROLLER_BUTTON_MAX, 0);
  ASSERT_GE(index, 0) << SDL_GetError();
  engine.Frame(0.02);
  ASSERT_EQ(input->gamepadCount(), 1);
  // The test needs a handle of its own to press buttons on the virtual pad. It is closed again
  // before the pad is detached.
  SDL_Joystick* stick = SDL_JoystickOpen(index);
  ASSERT_NE(stick, nullptr);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_BACK, SDL_PRESSED);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
  // SDL's stick y grows downwards, so the lowest value becomes +1 on the Vertical axis.
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // stick up
  engine.Frame(0.02);
  EXPECT_TRUE(input->GetButtonDown("Jump"));
  EXPECT_TRUE(input->backKeyDown());
  EXPECT_EQ(input->GetAxis("Horizontal"), -1);
  EXPECT_EQ(input->GetAxis("Vertical"), 1);
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(index);
  engine.Frame(0.02);
  EXPECT_EQ(input->gamepadCount(), 0);
  EXPECT_EQ(input->GetAxis("Horizontal"), 0);
  EXPECT_TRUE(input->GetButtonUp("Jump"));  // nothing stays held on a pad that is gone
  EXPECT_FALSE(input->backKey());
}

// A listener that throws is logged; the event still reaches the input state and later listeners.
TEST_F(SdlPumpTest, AThrowingListenerIsLoggedAndTheEventStillCounts) {
  ASSERT_TRUE(ok) << SDL_GetError();
  int id = input->AddSdlEventListener([](const SDL_Event&) { throw std::runtime_error("listener broke"); });
  int seen = 0;
  // Added after the throwing listener, so it is reached only if the exception is caught for each
  // listener on its own.
  input->AddSdlEventListener([&](const SDL_Event&) { ++seen; });
  PushKey(SDL_SCANCODE_D, true);
  LogCapture log;
  EXPECT_NO_THROW(engine.Frame(0.1));
  EXPECT_TRUE(input->GetKeyDown(KeyCode::D));
  EXPECT_GE(seen, 1);
  EXPECT_GE(log.Count("Exception in SDL event listener " + std::to_string(id) + ": listener broke"), 1);
}

}  // namespace
}  // namespace inputtest
