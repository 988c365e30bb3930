// Input state per frame: key and button edges, axes, touches, the back key, focus and pause.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"

namespace inputtest {
namespace {

using namespace engine;

// Feeds made-up device events into an Input subsystem and checks what it reports after the engine
// has run a frame. Injected events are queued and take effect in the next Frame, so the tests
// inject first, then call Frame, then read. The button bindings are resolved while the Input is
// being added, which is why the settings must be loaded before that. Edges such as GetKeyDown are
// gone after one more Frame, so the number of Frame calls between two checks is part of each test.
class InputTest : public ::testing::Test {
 protected:
  // The game's project settings bind the named buttons ("Jump" = Space, ...).
  InputTest() : engine({.dataRoot = BRASS_SOURCE_DIR "/data"}) {
    input = &engine.AddSubsystem(std::make_unique<Input>());
  }
  // Axis ramps grow with dt, so the axis tests pass their own value. The others only need a frame
  // to go by.
  void Frame(double dt = 0.02) { engine.Frame(dt); }
  Engine engine;
  Input* input;
};

// The named buttons and their keys come from the settings' bindings; the engine names none.
TEST(InputBindings, NamedButtonsComeFromTheProjectSettings) {
  // The data root is the same as in the fixture, but with the project settings left out no button
  // is bound.
  Engine bare({.dataRoot = BRASS_SOURCE_DIR "/data", .loadProjectSettings = false});
  Input& none = bare.AddSubsystem(std::make_unique<Input>());
  none.InjectKey(KeyCode::Space, true);
  bare.Frame(0.02);
  EXPECT_FALSE(none.GetButton("Jump")) << "no binding, no button";

  Engine custom({.dataRoot = BRASS_SOURCE_DIR "/data", .loadProjectSettings = false});
  std::vector<std::string> errors;
  std::string file = ::testing::TempDir() + "/bindings_project.json";
  {
    // The inner block closes the stream, so the whole JSON is on disk before LoadFile reads it.
    std::ofstream out(file);
    out << R"({"inputButtons": [{"name": "Dash", "keys": ["LeftShift", "k"], "gamepad": ["Y"]},
                                {"name": "Odd", "keys": ["NoSuchKey"], "gamepad": ["Z"]}, {"keys": ["A"]}]})";
  }
  EXPECT_FALSE(custom.settings().LoadFile(file, &errors));  // the binding without a name
  // LoadFile reports failure and still keeps the two named bindings. "Odd" counts as well, because
  // its key and pad names are not checked until the Input is added.
  ASSERT_EQ(custom.settings().inputButtons.size(), 2u);
  // The capture has to exist before the Input is added, since the unknown names are logged at that
  // point.
  LogCapture log;
  Input& in = custom.AddSubsystem(std::make_unique<Input>());
  EXPECT_EQ(log.Count("Input button \"Odd\": unknown key \"NoSuchKey\""), 1);
  EXPECT_EQ(log.Count("Input button \"Odd\": unknown gamepad button \"Z\""), 1);
  // The binding spells this key "k" in lower case, and it still matches.
  in.InjectKey(KeyCode::K, true);
  custom.Frame(0.02);
  EXPECT_TRUE(in.GetButtonDown("Dash"));
  in.InjectKey(KeyCode::K, false);
  // The second key of the binding takes over in the same frame in which the first is released.
  in.InjectKey(KeyCode::LeftShift, true);
  custom.Frame(0.02);
  EXPECT_TRUE(in.GetButton("Dash"));
  EXPECT_FALSE(in.GetButton("Jump"));
}

TEST_F(InputTest, KeyEdgesHoldForExactlyOneFrame) {
  input->InjectKey(KeyCode::Space, true);
  EXPECT_FALSE(input->GetKey(KeyCode::Space));  // fixed at the next frame
  Frame();
  EXPECT_TRUE(input->GetKey(KeyCode::Space));
  EXPECT_TRUE(input->GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input->GetButtonDown("Jump"));  // Space is bound to "Jump"
  // With no new event the key stays held, but the down edge is cleared.
  Frame();
  EXPECT_TRUE(input->GetKey(KeyCode::Space));
  EXPECT_FALSE(input->GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(input->GetButton("Jump"));
  input->InjectKey(KeyCode::Space, false);
  Frame();
  EXPECT_FALSE(input->GetKey(KeyCode::Space));
  EXPECT_TRUE(input->GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(input->GetButtonUp("Jump"));
  Frame();
  EXPECT_FALSE(input->GetKeyUp(KeyCode::Space));
  // A tap between two frames shows both edges in one frame.
  input->InjectKey(KeyCode::X, true);
  input->InjectKey(KeyCode::X, false);
  Frame();
  EXPECT_TRUE(input->GetKeyDown(KeyCode::X));
  EXPECT_TRUE(input->GetKeyUp(KeyCode::X));
  EXPECT_FALSE(input->GetKey(KeyCode::X));
}

TEST_F(InputTest, KeyNamesRoundTrip) {
  // Each code from 1 up to Count must come back from its own name, so a new key whose name is
  // missing or already taken fails here.
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i) {
    KeyCode k = static_cast<KeyCode>(i);
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(k)), k) << KeyCodeName(k);
  }
  // Lookup ignores case and takes short forms: "Esc" for Escape, a bare digit for the number row.
  EXPECT_EQ(KeyCodeFromName("space"), KeyCode::Space);
  EXPECT_EQ(KeyCodeFromName("Esc"), KeyCode::Escape);
  EXPECT_EQ(KeyCodeFromName("7"), KeyCode::Alpha7);
  EXPECT_EQ(KeyCodeFromName("Nope"), KeyCode::None);
  EXPECT_STREQ(KeyCodeName(static_cast<KeyCode>(999)), "None");
}

TEST_F(InputTest, AxesRampOnKeysAndFollowAnalogSourcesDirectly) {
  input->InjectKey(KeyCode::RightArrow, true);
  Frame(0.1);
  EXPECT_NEAR(input->GetAxis("Horizontal"), 0.3f, 1e-5f);  // 3 units per second
  // The raw axis skips the ramp and reads 1 as soon as the key is down.
  EXPECT_EQ(input->GetAxisRaw("Horizontal"), 1);
  // The ramp would reach 0.3 + 3 * 0.5 = 1.8, so it is cut off at exactly 1.
  Frame(0.5);
  EXPECT_EQ(input->GetAxis("Horizontal"), 1);
  // The opposite key snaps through 0.
  input->InjectKey(KeyCode::RightArrow, false);
  input->InjectKey(KeyCode::A, true);
  // The axis stood at 1. Dropping to 0 first and then ramping for 0.1 s gives -0.3; without the
  // drop it would be 0.7.
  Frame(0.1);
  EXPECT_NEAR(input->GetAxis("Horizontal"), -0.3f, 1e-5f);
  input->InjectKey(KeyCode::A, false);
  Frame(1);
  EXPECT_EQ(input->GetAxis("Horizontal"), 0);
  // The on-screen joystick is direct and holds its value; the strongest source wins.
  input->SetVirtualAxis("Vertical", -0.4f);
  Frame();
  EXPECT_FLOAT_EQ(input->GetAxis("Vertical"), -0.4f);
  EXPECT_FLOAT_EQ(input->GetAxisRaw("Vertical"), -0.4f);
  input->InjectKey(KeyCode::W, true);
  // A full second lets the key ramp up to 1, which outweighs the joystick's -0.4, still set at
  // this point.
  Frame(1);
  EXPECT_EQ(input->GetAxis("Vertical"), 1);
  input->InjectKey(KeyCode::W, false);
  input->SetVirtualAxis("Vertical", 0);
  // A gamepad inside the dead zone reads 0.
  input->InjectGamepadAxis("Horizontal", 0.1f);
  Frame(1);
  EXPECT_EQ(input->GetAxis("Horizontal"), 0);
  input->InjectGamepadAxis("Horizontal", -0.7f);
  Frame();
  // Beyond the dead zone the stick value comes through unscaled and without a ramp.
  EXPECT_FLOAT_EQ(input->GetAxis("Horizontal"), -0.7f);
  EXPECT_EQ(input->GetAxis("Unknown"), 0);
}

TEST_F(InputTest, NamedButtonsCombineTheirSources) {
  input->SetVirtualButton("Fire", true);
  Frame();
  EXPECT_TRUE(input->GetButtonDown("Fire"));
  // A second source pressing while held is no new edge; the button is up only when all are.
  input->InjectKey(KeyCode::LeftControl, true);
  input->InjectGamepadButton("Fire", true);
  Frame();
  EXPECT_FALSE(input->GetButtonDown("Fire"));
  // Two of the three sources let go here. The pad alone keeps the button held, so there is no up
  // edge yet.
  input->SetVirtualButton("Fire", false);
  input->InjectKey(KeyCode::LeftControl, false);
  Frame();
  EXPECT_TRUE(input->GetButton("Fire"));
  EXPECT_FALSE(input->GetButtonUp("Fire"));
  input->InjectGamepadButton("Fire", false);
  Frame();
  EXPECT_TRUE(input->GetButtonUp("Fire"));
  EXPECT_FALSE(input->GetButton("Never"));
}

TEST_F(InputTest, BackKeyIsEscapeOrBackAndMenuKey) {
  input->InjectKey(KeyCode::Back, true);
  Frame();
  EXPECT_TRUE(input->backKeyDown());
  // Back is folded into Escape, so code that asks only for Escape sees it too.
  EXPECT_TRUE(input->GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input->GetKey(KeyCode::Escape));
  // Escape pressed while Back is held is no second press.
  input->InjectKey(KeyCode::Escape, true);
  Frame();
  EXPECT_FALSE(input->backKeyDown());
  input->InjectKey(KeyCode::Back, false);
  input->InjectKey(KeyCode::Escape, false);
  input->InjectKey(KeyCode::Menu, true);
  Frame();
  // Escape's up edge comes in the frame in which both Back and Escape are released.
  EXPECT_TRUE(input->GetKeyUp(KeyCode::Escape));
  EXPECT_TRUE(input->menuKeyDown());
  // Menu has its own query and does not count as the back key.
  EXPECT_FALSE(input->backKey());
}

TEST_F(InputTest, TouchPhasesAndMouseFromTheFirstFinger) {
  input->InjectTouch(0, {10, 20}, TouchPhase::Began);
  input->InjectTouch(1, {300, 40}, TouchPhase::Began);
  Frame();
  ASSERT_EQ(input->touchCount(), 2);
  EXPECT_EQ(input->touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(input->touches()[1].fingerId, 1);
  EXPECT_TRUE(input->GetMouseButtonDown(0));
  // The mouse follows finger 0 and ignores finger 1 at (300, 40).
  EXPECT_EQ(input->mousePosition(), (Vec2{10, 20}));
  input->InjectTouch(0, {15, 22}, TouchPhase::Moved);
  Frame();
  EXPECT_EQ(input->FindTouch(0)->phase, TouchPhase::Moved);
  // The delta is measured from the last frame's position: 15 - 10 = 5 and 22 - 20 = 2.
  EXPECT_EQ(input->FindTouch(0)->deltaPosition, (Vec2{5, 2}));
  // A finger that got no event since the last frame turns Stationary by itself.
  EXPECT_EQ(input->FindTouch(1)->phase, TouchPhase::Stationary);
  input->InjectTouch(0, {15, 22}, TouchPhase::Ended);
  Frame();
  // An ended touch stays listed for this one frame so that its end can be seen. The next Frame
  // removes it.
  EXPECT_EQ(input->FindTouch(0)->phase, TouchPhase::Ended);
  EXPECT_TRUE(input->GetMouseButtonUp(0));
  Frame();
  EXPECT_EQ(input->FindTouch(0), nullptr);
  EXPECT_EQ(input->touchCount(), 1);
  // A touch that begins and ends between two frames is seen began, then ended.
  input->InjectTouch(2, {1, 1}, TouchPhase::Began);
  input->InjectTouch(2, {1, 1}, TouchPhase::Ended);
  // The end is held back for the following frame, unlike a key tap, whose two edges share one
  // frame.
  Frame();
  EXPECT_EQ(input->FindTouch(2)->phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(input->FindTouch(2)->phase, TouchPhase::Ended);
}

TEST_F(InputTest, MouseButtonsAndPosition) {
  input->InjectMousePosition({100, 50});
  input->InjectMouseButton(1, true);
  Frame();
  EXPECT_EQ(input->mousePosition(), (Vec2{100, 50}));
  EXPECT_TRUE(input->GetMouseButtonDown(1));
  EXPECT_FALSE(input->GetMouseButton(0));
  // An index with no button behind it reads as not held.
  EXPECT_FALSE(input->GetMouseButton(7));
  input->InjectMouseButton(1, false);
  Frame();
  EXPECT_TRUE(input->GetMouseButtonUp(1));
}

// Writes each callback down as a word, so that one comparison checks both the order and the number
// of calls.
class FocusWatcher : public Component {
 public:
  std::vector<std::string> seen;
  void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
};

TEST_F(InputTest, FocusAndPauseReachComponentsOnChangeOnly) {
  auto* w = engine.NewObject("w")->AddComponent<FocusWatcher>();
  input->InjectFocus(false);
  // The focus is already lost, so this repeat must not add a second "blur".
  input->InjectFocus(false);
  input->InjectPause(true);
  Frame();
  EXPECT_FALSE(input->hasFocus());
  EXPECT_TRUE(input->paused());
  input->InjectPause(false);
  input->InjectFocus(true);
  Frame();
  // Five injected changes give four callbacks, in the order they were injected.
  EXPECT_EQ(w->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

}  // namespace
}  // namespace inputtest
