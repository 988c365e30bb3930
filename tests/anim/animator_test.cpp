/*
 * Tests the animator from its state machine down to the values it writes: sprites, events,
 * transforms and alpha. Controllers are parsed from JSON, in most tests from text in this file,
 * and a headless engine is advanced by frames of 0.05 s, so each expected value can be worked out
 * from the number of frames. The engine needs the Animations subsystem before frames can move an
 * animator. The fixture shares one controller and records what it sends; the later tests build
 * their own set-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animations.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"

namespace {

using engine::Animator;
using engine::AnimatorController;

// Holds the special cases the tests rely on: two clips named "attack" with different lengths, a
// clip timed by fps, an event at the very end of "land" and one whose function has no receiver.
// Speed above 0.1 leads to Run and below 0.1 back to Idle, so exactly 0.1 changes neither.
const char* kController = R"({
  "parameters": [
    {"name": "speed", "type": "float"},
    {"name": "jump", "type": "trigger"},
    {"name": "grounded", "type": "bool", "default": true},
    {"name": "weapon", "type": "int"}
  ],
  "clips": [
    {"name": "idle", "frames": ["i0", "i1"], "length": 0.5, "loop": true},
    {"name": "run", "frames": ["r0", "r1", "r2", "r3"], "length": 0.4, "loop": true,
     "events": [{"time": 0.1, "function": "Footstep", "argument": "left"},
                {"time": 0.3, "function": "Footstep", "argument": "right"}]},
    {"name": "jump", "frames": ["j0", "j1"], "fps": 5},
    {"name": "land", "frames": ["l0"], "length": 0.2,
     "events": [{"time": 0.2, "function": "Landed"}, {"time": 0.05, "function": "Nobody"}]},
    {"name": "attack", "frames": ["a0"], "length": 0.3},
    {"name": "attack", "frames": ["a1"], "length": 0.6}
  ],
  "states": [
    {"name": "Idle", "clip": "idle"},
    {"name": "Run", "clip": "run"},
    {"name": "Jump", "clip": "jump"},
    {"name": "Land", "clip": "land"},
    {"name": "Shoot", "clip": "attack", "speed": 2}
  ],
  "defaultState": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "speed", "mode": "greater", "value": 0.1}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "speed", "mode": "less", "value": 0.1}]},
    {"from": "Any", "to": "Jump", "conditions": [{"parameter": "jump", "mode": "if"},
                                               {"parameter": "grounded", "mode": "if"}]},
    {"from": "Jump", "to": "Land", "hasExitTime": true, "exitTime": 1},
    {"from": "Land", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "weapon", "mode": "equals", "value": 3}]}
  ]
})";

/// Records animation events sent to its object.
class Listener : public engine::Component {
 public:
  std::vector<std::string> calls;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override {
    // False tells the sender that this component has no such method, which is how "Nobody" comes
    // to be reported as having no receiver.
    if (method != "Footstep" && method != "Landed") return false;
    // An event without an argument leaves nothing after the colon, as in "Landed:".
    calls.push_back(method + ":" + argument);
    return true;
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() : e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false}) {
    e.AddSubsystem(std::make_unique<engine::Animations>());
    obj = e.NewObject("Soldier");
    listener = obj->AddComponent<Listener>();
    anim = obj->AddComponent<Animator>();
    // The controller comes from text, so the file name given here serves only as a label for
    // messages.
    anim->SetController(AnimatorController::FromJson(engine::Json::parse(kController), "test.json"));
    anim->SetSpriteSetter([this](const std::string& s) { sprites.push_back(s); });
    // Drops whatever was sent during set-up, so that a test sees just the changes caused by its
    // own steps.
    sprites.clear();
  }
  void Step(int frames) { e.RunFrames(frames, 0.05); }
  engine::Engine e;
  // These three pointers are borrowed: the objects belong to the engine above and must not be
  // deleted here.
  engine::GameObject* obj;
  Listener* listener;
  Animator* anim;
  std::vector<std::string> sprites;
};

TEST_F(AnimatorTest, PlaysTheDefaultStateAndShowsFramesOverTheClip) {
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_EQ(anim->currentSprite(), "i0");
  // Each of the two frames lasts 0.25 s, so the fifth step lands exactly on the start of the
  // second.
  Step(5);  // 0.25 s: the second of two frames in 0.5 s
  EXPECT_EQ(anim->currentSprite(), "i1");
  Step(5);  // loops back
  EXPECT_EQ(anim->currentSprite(), "i0");
  EXPECT_EQ(sprites, (std::vector<std::string>{"i1", "i0"}));  // only changes are sent
}

TEST_F(AnimatorTest, ConditionsTriggersAndExitTimesDriveTransitions) {
  anim->SetFloat("speed", 0.5f);
  Step(1);
  EXPECT_EQ(anim->currentStateName(), "Run");
  // Speed 0 lies below the 0.1 limit of the way back, so one frame is enough to leave Run.
  anim->SetFloat("speed", 0);
  Step(1);
  EXPECT_EQ(anim->currentStateName(), "Idle");

  // A trigger needs its other conditions too, and waits set until they hold.
  anim->SetBool("grounded", false);
  anim->SetTrigger("jump");
  // The trigger stays pending through these two frames because "grounded" is false.
  Step(2);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  anim->SetBool("grounded", true);
  Step(1);
  EXPECT_EQ(anim->currentStateName(), "Jump");
  // Consumed: the jump does not restart on the next frame.
  Step(1);
  EXPECT_EQ(anim->currentStateName(), "Jump");
  // The frame that enters a state leaves its clock at 0; the one after it adds 0.05.
  EXPECT_NEAR(anim->stateTime(), 0.05f, 1e-5f);
  // Jump (2 frames at 5 fps = 0.4 s) then Land (0.2 s) by exit time, then Idle.
  Step(7);
  // The clock stood at 0.05, and seven steps bring it to 0.4, the full length of the clip, where
  // the exit time of 1 is reached.
  EXPECT_EQ(anim->currentStateName(), "Land");
  // Land lasts 0.2 s, which is four steps from its start at 0.
  Step(4);
  EXPECT_EQ(anim->currentStateName(), "Idle");

  // A reset trigger never fires.
  anim->SetTrigger("jump");
  anim->ResetTrigger("jump");
  Step(2);
  EXPECT_EQ(anim->currentStateName(), "Idle");

  // Integers; the state speed scales its clock.
  anim->SetInteger("weapon", 3);
  Step(1);
  EXPECT_EQ(anim->currentStateName(), "Shoot");
  Step(1);
  // One step of 0.05 s at state speed 2 advances the clock by 0.1; the step before it was spent on
  // entering the state.
  EXPECT_NEAR(anim->stateTime(), 0.1f, 1e-5f);
  EXPECT_EQ(anim->GetInteger("weapon"), 3);
}

TEST_F(AnimatorTest, ClipLengthsByNameTakeTheLastClipOfThatName) {
  EXPECT_FLOAT_EQ(anim->GetClipLength("attack"), 0.6f);
  EXPECT_FLOAT_EQ(anim->GetClipLength("jump"), 0.4f);  // from fps
  EXPECT_FLOAT_EQ(anim->GetClipLength("idle"), 0.5f);
  // An unknown clip name gives length 0.
  EXPECT_EQ(anim->GetClipLength("fly"), 0.0f);
  // The state still plays the first clip of the name.
  anim->Play("Shoot");
  // Sprite a0 belongs to the 0.3 s clip, while the length asked for above was that of the 0.6 s
  // one, so the two lookups differ on purpose.
  EXPECT_EQ(anim->currentSprite(), "a0");
}

TEST_F(AnimatorTest, EventsCallComponentMethodsByNameOncePerPass) {
  engine::LogCapture log;
  // Needed to stay in Run: with the default speed of 0 the transition back to Idle would end the
  // state at once.
  anim->SetFloat("speed", 1);
  anim->Play("Run");
  Step(16);  // 0.8 s: two loops of 0.4 s
  // The events fall at 0.1, 0.3, 0.5 and 0.7 s, which makes one left and one right step per loop.
  EXPECT_EQ(listener->calls,
            (std::vector<std::string>{"Footstep:left", "Footstep:right", "Footstep:left", "Footstep:right"}));
  listener->calls.clear();
  // Back to 0 so that the animator rests in Idle after Land instead of going on to Run.
  anim->SetFloat("speed", 0);
  // An event at the very end of a one-shot clip fires; a method nobody has is reported once.
  anim->Play("Land");
  // Eight steps are 0.4 s, twice the length of Land, so the clip has surely ended before it is
  // played again.
  Step(8);
  anim->Play("Land");
  Step(8);
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"Landed:", "Landed:"}));
  EXPECT_EQ(log.Count("\"Nobody\" has no receiver"), 1);
}

TEST_F(AnimatorTest, PlayByNameDisableAndReenable) {
  engine::LogCapture log;
  anim->Play("Run", 0.5f);
  // The 0.5 is a share of the clip: half of four frames is r2. Read as seconds it would wrap to
  // 0.1 s and show r1.
  EXPECT_EQ(anim->currentSprite(), "r2");
  anim->Play("Fly");
  anim->Play("Fly");
  // Asking for an unknown state leaves the current one playing.
  EXPECT_EQ(anim->currentStateName(), "Run");
  EXPECT_EQ(log.Count("no state \"Fly\""), 1);  // once, however often it is asked
  anim->SetFloat("nope", 1);
  anim->SetFloat("nope", 2);
  EXPECT_EQ(log.Count("no parameter \"nope\""), 1);

  // Moved away from its default, so that the reset on enabling can be seen below.
  anim->SetFloat("speed", 1);
  anim->SetEnabled(false);
  float t = anim->stateTime();
  Step(4);
  // Exact equality is right here, since a disabled animator must not touch its clock at all.
  EXPECT_EQ(anim->stateTime(), t);
  // Enabling starts over from the default state with default parameters.
  anim->SetEnabled(true);
  EXPECT_EQ(anim->currentStateName(), "Idle");
  EXPECT_EQ(anim->GetFloat("speed"), 0.0f);
  EXPECT_TRUE(anim->GetBool("grounded"));
}

TEST_F(AnimatorTest, GameTimeFreezesAtTimeScaleZeroUnlessUnscaled) {
  e.time().timeScale = 0;
  Step(3);
  EXPECT_EQ(anim->stateTime(), 0.0f);
  anim->unscaledTime = true;
  Step(3);
  // Three frames of 0.05 s count in full once the animator ignores the time scale; the three
  // before added nothing.
  EXPECT_NEAR(anim->stateTime(), 0.15f, 1e-5f);
}

/// Something with alpha, as an image or a fading group has.
class Fader : public engine::Component, public engine::IFadeable {
 public:
  // Starts opaque, so the 0 expected right after SetController can come only from the curve's
  // first key.
  float alpha = 1;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

// A popup's show and hide animations: curves on a child's scale and the popup's alpha, running on
// real time while the game is paused.
TEST(AnimatorCurves, AnimateTransformsAndAlphaOfTheObjectAndItsChildren) {
  engine::Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
  e.AddSubsystem(std::make_unique<engine::Animations>());
  engine::GameObject* popup = e.NewObject("Popup");
  engine::GameObject* board = e.NewObject("Board", popup);
  auto* fader = popup->AddComponent<Fader>();
  auto* anim = popup->AddComponent<Animator>();
  // Needed because the test sets the time scale to 0 and still expects the curves to move.
  anim->unscaledTime = true;
  engine::LogCapture log;
  // A curve with a path acts on the named child, one without a path on the animator's own object.
  // "Missing" names no child, and the other curves must still run.
  anim->SetController(AnimatorController::FromJson(engine::Json::parse(R"({
    "parameters": [{"name": "hide", "type": "trigger"}],
    "clips": [
      {"name": "Show", "curves": [
        {"path": "Board", "property": "scale", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.4, "value": [1, 1]}]},
        {"path": "Board", "property": "rotation", "keys": [{"time": 0, "value": 0, "curve": "stepped"}, {"time": 0.2, "value": 90, "curve": "stepped"},
                                                           {"time": 0.4, "value": 0}]},
        {"property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": 1}]},
        {"path": "Missing", "property": "position", "keys": [{"time": 0, "value": [1, 1]}]}]},
      {"name": "Hide", "curves": [
        {"path": "Board", "property": "position", "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.5, "value": [0, -10]}]}]}
    ],
    "states": [{"name": "Show", "clip": "Show"}, {"name": "Hide", "clip": "Hide"}],
    "transitions": [{"from": "Any", "to": "Hide", "conditions": [{"parameter": "hide", "mode": "if"}]}]
  })"),
                                                   "popup.json"));
  EXPECT_FLOAT_EQ(anim->GetClipLength("Show"), 0.4f);  // from the last key
  // No frame has run yet: setting the controller already applies the first pose.
  EXPECT_EQ(board->transform().localScale(), (engine::Vec2{0, 0}));
  EXPECT_EQ(fader->alpha, 0.0f);
  e.time().timeScale = 0;
  e.RunFrames(2, 0.05);
  // After 0.1 s the scale is a quarter through its 0.4 s and the alpha half through its 0.2 s. The
  // rotation still holds its first key.
  EXPECT_NEAR(board->transform().localScale().x, 0.25f, 1e-5f);
  EXPECT_NEAR(fader->alpha, 0.5f, 1e-5f);
  EXPECT_EQ(board->transform().localRotation(), 0.0f);
  e.RunFrames(2, 0.05);
  EXPECT_EQ(board->transform().localRotation(), 90.0f);  // stepped: holds until the next key
  // Brings the clock to 0.5 s, past the last key at 0.4 s, to show that the final values stay.
  e.RunFrames(6, 0.05);
  EXPECT_EQ(board->transform().localScale(), (engine::Vec2{1, 1}));  // held at the end
  EXPECT_EQ(fader->alpha, 1.0f);
  EXPECT_EQ(log.Count("animates \"Missing\""), 1);
  anim->SetTrigger("hide");
  e.RunFrames(6, 0.05);
  EXPECT_EQ(anim->currentStateName(), "Hide");
  // The first of the six frames enters Hide and the other five make 0.25 s, half of the 0.5 s
  // curve, so y is half of -10.
  EXPECT_NEAR(board->transform().localPosition().y, -5.0f, 1e-4f);
}

TEST(AnimatorData, LoadsControllersFromDataAndSetsTheSpriteRenderer) {
  engine::Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
  e.AddSubsystem(std::make_unique<engine::Animations>());
  engine::GameObject* o = e.NewObject("Chest");
  auto* sr = o->AddComponent<engine::SpriteRenderer>();
  auto* anim = o->AddComponent<Animator>();
  anim->controller = "anim/demo/Blinker.json";
  // The path was set after the component had been added, so it is switched off and on to load the
  // controller when enabled.
  anim->SetEnabled(false);
  anim->SetEnabled(true);
  ASSERT_TRUE(anim->hasController());
  EXPECT_EQ(anim->currentStateName(), "Closed");
  EXPECT_EQ(sr->sprite, "anim/demo/torso.svg");
  anim->SetBool("open", true);
  e.RunFrames(1, 0.05);
  EXPECT_EQ(anim->currentStateName(), "Opening");
  // Six frames make 0.3 s, the length of the "opening" clip, after which the state moves on by
  // itself.
  e.RunFrames(6, 0.05);
  EXPECT_EQ(anim->currentStateName(), "Open");
  EXPECT_EQ(sr->sprite, "anim/demo/flash.svg");
  EXPECT_FLOAT_EQ(anim->GetClipLength("opening"), 0.3f);
}

TEST(AnimatorData, BadControllersNameTheFileAndPlaceAndKeepWhatParsed) {
  engine::LogCapture log;
  auto c = AnimatorController::FromJson(engine::Json::parse(R"({
    "parameters": [{"name": "p", "type": "colour"}],
    "clips": [{"name": "a", "length": -1}, {"frames": []}],
    "states": [{"name": "A", "clip": "a"}, {"name": "B", "clip": "missing"}],
    "transitions": [{"from": "A", "to": "Z", "conditions": []}, {"from": "A", "to": "B"}]
  })"),
                                        "anim/bad.json");
  ASSERT_NE(c, nullptr);
  // State B is kept although its clip does not exist; the fault is only reported.
  EXPECT_EQ(c->states.size(), 2u);
  // Both transitions are dropped: the first leads to an unknown state, the second has neither
  // conditions nor an exit time.
  EXPECT_TRUE(c->transitions.empty());
  EXPECT_EQ(log.Count("anim/bad.json: $.parameters[0].type: unknown parameter type"), 1);
  EXPECT_EQ(log.Count("anim/bad.json: $.clips[0].length: negative length"), 1);
  EXPECT_EQ(log.Count("anim/bad.json: $.states[1].clip: no clip \"missing\""), 1);
  EXPECT_EQ(log.Count("anim/bad.json: $.transitions[0].to: no state \"Z\""), 1);
  EXPECT_EQ(log.Count("$.transitions[1]: a transition needs conditions or an exit time"), 1);
  // A root that is not an object leaves nothing to keep, so the result is null instead of an empty
  // controller.
  EXPECT_EQ(AnimatorController::FromJson(engine::Json::array(), "x.json"), nullptr);
}

}  // namespace
