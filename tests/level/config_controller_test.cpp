// The on-screen control layout on the shipped level: the default layout a fresh install gets,
// the stored layout applied at the next start, the fallback to the default for a control off
// screen or a string that is not a layout, the once-per-install version check, and editing on
// the panel (dragging within the lower half, the size sliders, Done and Default).
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/slider.h"
#include "game/level/config_controller.h"
#include "level_fixture.h"

namespace brassfang::testing {
namespace {

constexpr float W = 1920, H = 1080;

/// The default places on the reference screen (bottom-left origin): the buttons leftward from
/// the bottom-right corner, the joystick near the bottom-left.
const std::array<engine::Vec2, 4> kDefaults = {
    engine::Vec2{150 + 0.02f * W, 150 + 0.02f * H},                        // joystick 300
    engine::Vec2{W - 85 - 0.01f * W - 85 - 110 - 110 - 70 - 0.01f * W, 70 + 0.005f * H},  // grenade 140
    engine::Vec2{W - 85 - 0.01f * W - 85 - 110, 110 + 0.05f * H},          // fire 220
    engine::Vec2{W - 85 - 0.01f * W, 85 + 0.005f * H},                     // jump 170
};
const char* const kControls[] = {"Canvas/Controls/Joystick", "Canvas/Controls/GrenadeButton",
                                 "Canvas/Controls/FireButton", "Canvas/Controls/JumpButton"};

class ConfigControllerTest : public LevelTest {
 protected:
  /// The test course as shipped, with a stand-in soldier so no real one is made.
  GameController* Load() {
    const std::string name = "TestCourse_layout" + std::to_string(++_loads);
    E().RegisterScene({name, "scenes/TestCourse.json", [](engine::Scene& s) {
                         engine::GameObject* body = s.engine().NewObject("Soldier");
                         body->tag = "Player";
                         body->AddComponent<FakeSoldier>();
                         body->AddComponent<engine::Rigidbody2D>();
                       }});
    E().LoadScene(name);
    Step(2);
    gc = GameController::instance.Get();
    config = gc ? gc->settingControlPanel->GetComponent<ConfigController>() : nullptr;
    return gc;
  }
  engine::RectTransform* Control(int i) {
    return gc->gameObject().Find(kControls[i])->GetComponent<engine::RectTransform>();
  }
  engine::Vec2 At(int i) { return ScreenPosition(*Control(i)); }
  float Scale(int i) { return Control(i)->transform().localScale().x; }
  engine::Vec2 HandleAt(int i) { return ScreenPosition(*config->handle(i)->GetComponent<engine::RectTransform>()); }
  void ExpectNear(engine::Vec2 a, engine::Vec2 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 0.05f) << what;
    EXPECT_NEAR(a.y, b.y, 0.05f) << what;
  }
  /// A new world on an empty data folder (the store's backup goes too).
  void Fresh() {
    world.reset();
    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
  }
  std::string Stored(const std::string& key) { return P().GetString(key, "<none>"); }
  /// The mouse (window pixels: y down, the window of the reference size headless) at a canvas point.
  void Pointer(engine::Vec2 canvas, bool down) {
    auto* input = E().Get<engine::Input>();
    input->InjectMousePosition({canvas.x, H - canvas.y});
    input->InjectMouseButton(0, down);
    Step();
  }

  GameController* gc = nullptr;
  ConfigController* config = nullptr;
  int _loads = 0;
};

TEST(ControlLayoutStringsTest, WriteAndReadTheStoredForms) {
  EXPECT_EQ(ConfigController::LayoutString({engine::Vec2{188.4f, 171.6f}, {1421.6f, 75.4f}, {1620.8f, 164}, {0, -3.5f}}),
            "188.4|171.6|-10/1421.6|75.4|-10/1620.8|164|-10/0|-3.5|-10");
  auto parsed = ConfigController::ParseLayout("1|2|-10/3|4|-10/5.5|6|-10/7|8|-10");
  ASSERT_TRUE(parsed);
  EXPECT_EQ((*parsed)[2], (engine::Vec2{5.5f, 6}));
  EXPECT_TRUE(ConfigController::ParseLayout("1|2/3|4|9|9/5|6|-10/7|8|-10/extra"));  // extra numbers and groups are not read
  for (const char* bad : {"", "1|2|-10/3|4|-10/5|6|-10", "1|2|-10/3|x|-10/5|6|-10/7|8|-10",
                          "1|2|-10/3|4|-10/5/7|8|-10", "nan|2|-10/3|4|-10/5|6|-10/7|8|-10",
                          "1|inf|-10/3|4|-10/5|6|-10/7|8|-10", "1e40|2|-10/3|4|-10/5|6|-10/7|8|-10"})
    EXPECT_FALSE(ConfigController::ParseLayout(bad)) << bad;
  EXPECT_EQ(ConfigController::ParseSizes("0.6/0/0.45/0.3"), (std::array<float, 4>{0.6f, 0, 0.45f, 0.3f}));
  EXPECT_EQ(ConfigController::ParseSizes("9/-1/x"), (std::array<float, 4>{0.6f, 0, 0.3f, 0.3f}));
  for (auto [version, v] : {std::pair{"1.2.12", 12}, {"1.90", 90}, {"7", 7}, {"1.0.beta", 0}, {"", 0}})
    EXPECT_EQ(ConfigController::VersionLastNumber(version), v) << version;
}

TEST_F(ConfigControllerTest, FreshInstallGetsTheDefaultLayout) {
  ASSERT_NE(Load(), nullptr);
  ASSERT_NE(config, nullptr);
  EXPECT_FALSE(config->gameObject().activeSelf()) << "the panel hides itself once the layout is applied";
  for (int i = 0; i < 4; ++i) {
    ExpectNear(At(i), kDefaults[i], kControls[i]);
    EXPECT_FLOAT_EQ(Scale(i), 1.0f) << kControls[i];
    EXPECT_TRUE(Control(i)->gameObject().activeSelf());
  }
  const std::string defaults = ConfigController::LayoutString(kDefaults);
  EXPECT_EQ(Stored("CONFIG_CONTROLLER_DEFAULT_POS_NEW"), defaults);
  // No first-play version: the version check resets once, so the defaults are the player's too.
  EXPECT_EQ(P().GetInt("reconfig", 0), 1);
  EXPECT_EQ(Stored("CONFIG_CONTROLLER_POS"), defaults);
  EXPECT_EQ(Stored("CONFIG_CONTROLLER_SIZE"), "0.3/0.3/0.3/0.3");
}

TEST_F(ConfigControllerTest, StoredLayoutIsAppliedUnlessItCannotBe) {
  const std::string defaults = ConfigController::LayoutString(kDefaults);
  const std::string mine = "400|300|-10/1200|120|-10/1500|400|-10/1800|90|-10";
  struct Case {
    const char* name;
    std::string pos;
    bool applied;       // the stored layout shows; otherwise the defaults do
    std::string after;  // the player's stored layout afterwards
  };
  const Case cases[] = {
      {"a layout on screen", mine, true, mine},
      {"a control off screen", "400|300|-10/1200|120|-10/2500|400|-10/1800|90|-10", false, defaults},
      {"a control below the screen", "400|-5|-10/1200|120|-10/1500|400|-10/1800|90|-10", false, defaults},
      {"not a layout", "garbage", false, "garbage"},
      {"three groups", "400|300|-10/1200|120|-10/1500|400|-10", false, "400|300|-10/1200|120|-10/1500|400|-10"},
  };
  for (const Case& c : cases) {
    Fresh();
    P().SetInt("reconfig", 1);
    P().SetString("CONFIG_CONTROLLER_POS", c.pos);
    P().SetString("CONFIG_CONTROLLER_SIZE", "0.6/0/0.3/0.45");
    ASSERT_NE(Load(), nullptr) << c.name;
    auto stored = ConfigController::ParseLayout(mine);
    for (int i = 0; i < 4; ++i) ExpectNear(At(i), c.applied ? (*stored)[i] : kDefaults[i], std::string(c.name) + " " + kControls[i]);
    EXPECT_EQ(Stored("CONFIG_CONTROLLER_POS"), c.after) << c.name;
    // Off screen sends the sizes back too; a string that is not a layout leaves them alone.
    bool reset = c.after == defaults && c.pos != defaults;
    std::array<float, 4> scales = reset ? std::array<float, 4>{1, 1, 1, 1} : std::array<float, 4>{1.3f, 0.7f, 1.0f, 1.15f};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Scale(i), scales[i], 1e-5f) << c.name << " " << kControls[i];
  }
}

TEST_F(ConfigControllerTest, VersionCheckResetsOncePerInstall) {
  const std::string mine = "400|300|-10/1200|120|-10/1500|400|-10/1800|90|-10";
  // The device's version is "1.0.0" here: its last number is 0.
  struct Case {
    int newUser;  // -2: the key is absent
    bool reconfigDone;
    bool reset;
  };
  for (const Case& c : {Case{-2, false, true}, Case{-1, false, true}, Case{0, false, false}, Case{90, false, false},
                        Case{-2, true, false}}) {
    Fresh();
    if (c.newUser != -2) P().SetInt("NEW_USER", c.newUser);
    if (c.reconfigDone) P().SetInt("reconfig", 1);
    P().SetString("CONFIG_CONTROLLER_POS", mine);
    ASSERT_NE(Load(), nullptr);
    EXPECT_EQ(P().GetInt("reconfig", 0), 1);
    ExpectNear(At(0), c.reset ? kDefaults[0] : engine::Vec2{400, 300}, "NEW_USER " + std::to_string(c.newUser));
    // The next start leaves the player's layout alone.
    if (c.reset) {
      P().SetString("CONFIG_CONTROLLER_POS", mine);
      ASSERT_NE(Load(), nullptr);
      ExpectNear(At(0), {400, 300}, "second start");
    }
  }
}

TEST_F(ConfigControllerTest, EditingMovesWithinTheLowerHalfAndDoneStoresIt) {
  ASSERT_NE(Load(), nullptr);
  engine::GameObject* pause = gc->pausePanel.Get();
  gc->OnClickPause();
  Step();
  gc->OnClickConfigController();
  Step();
  ASSERT_TRUE(config->gameObject().activeSelf());
  EXPECT_FALSE(pause->activeSelf());
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Control(i)->gameObject().activeSelf()) << kControls[i];

  config->OnSelectedControl(2);
  for (auto& s : config->sliders)
    EXPECT_EQ(s->gameObject().activeSelf(), s->gameObject().name == "FireSize") << s->gameObject().name;
  Pointer({1000, 400}, true);
  Pointer({1100, 420}, true);
  ExpectNear(HandleAt(2), {1100, 420}, "follows the pointer");
  Pointer({1200, H / 2 + 1}, true);
  ExpectNear(HandleAt(2), {1100, 420}, "stops at half the screen");
  Pointer({1200, H / 2 + 1}, false);
  config->DeselectedControl();
  Pointer({900, 200}, true);
  ExpectNear(HandleAt(2), {1100, 420}, "nothing selected");
  Pointer({900, 200}, false);

  // Slider at 1: size 0.6, scale 1.3; at 0: size 0, scale 0.7. Any number past 2 is the jump.
  config->sliders[2]->SetValue(1);
  config->sliders[3]->SetValue(0);
  config->OnChangeControlSize(7);
  Step();
  EXPECT_FLOAT_EQ(config->fireSize, 0.6f);
  EXPECT_FLOAT_EQ(config->jumpSize, 0);
  EXPECT_NEAR(config->fireObj->transform().localScale().x, 1.3f, 1e-5f);

  config->OnClickDone();
  EXPECT_FALSE(config->gameObject().activeSelf());
  EXPECT_TRUE(pause->activeSelf());
  ExpectNear(At(2), {1100, 420}, "the fire button took the handle's place");
  EXPECT_NEAR(Scale(2), 1.3f, 1e-5f);
  EXPECT_NEAR(Scale(3), 0.7f, 1e-5f);
  EXPECT_EQ(Stored("CONFIG_CONTROLLER_SIZE"), "0.3/0.3/0.6/0");
  auto pos = ConfigController::ParseLayout(Stored("CONFIG_CONTROLLER_POS"));
  ASSERT_TRUE(pos);
  ExpectNear((*pos)[2], {1100, 420}, "stored");
  ExpectNear((*pos)[0], kDefaults[0], "the others stay");

  // The next level start shows the same layout.
  ASSERT_NE(Load(), nullptr);
  ExpectNear(At(2), {1100, 420}, "after a restart");
  EXPECT_NEAR(Scale(2), 1.3f, 1e-5f);

  // Default (a button on the open panel): sizes 0.3, sliders in the middle, the default
  // places, stored as the player's.
  gc->OnClickConfigController();
  Step();
  config->ResetDefault();
  config->OnClickDone();
  for (int i = 0; i < 4; ++i) {
    ExpectNear(At(i), kDefaults[i], kControls[i]);
    EXPECT_FLOAT_EQ(Scale(i), 1.0f);
    EXPECT_FLOAT_EQ(config->sliders[static_cast<size_t>(i)]->value, 0.5f);
  }
  EXPECT_EQ(Stored("CONFIG_CONTROLLER_POS"), ConfigController::LayoutString(kDefaults));
  EXPECT_EQ(Stored("CONFIG_CONTROLLER_SIZE"), "0.3/0.3/0.3/0.3");
}

}  // namespace
}  // namespace brassfang::testing
