/*
 * Checks easing curves as plain functions, then runs tweens in a headless engine and compares
 * values, callback counts and handle states with figures worked out by hand. A factory on Tween
 * takes the engine or a target, registers the tween with the engine's Tweens subsystem and returns
 * a handle whose setters chain. Nothing moves until a frame runs, except when Complete or
 * Kill(true) jumps to the end. The subsystem must therefore be added before a tween is made; one
 * test shows what happens otherwise. Steps of 0.25 s are common because they add up exactly in
 * binary.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;
using engine::Vec2;

// Every curve starts at 0 and ends at 1, and the shape in between is the named one.
TEST(Ease, EveryCurveMeetsItsEndPointsAndShape) {
  // One sample of a curve: the input time and the value expected there, to within 1e-4.
  struct Mid {
    Ease ease;
    float at;
    float expected;
  };
  // The values come from the curves' formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
  // InExpo at 0.5 is 2 to the power -5, or 1/32, and OutBounce first touches 1 at 1 / 2.75, with
  // InBounce as its mirror image.
  const Mid mids[] = {
      {Ease::Linear, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},  {Ease::OutQuint, 0.5f, 0.96875f}, {Ease::InSine, 1.0f / 3, 1 - std::cos(engine::kPi / 6)},
      {Ease::OutSine, 1.0f / 3, 0.5f},  {Ease::InExpo, 0.5f, 1.0f / 32},  {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
      {Ease::InOutSine, 0.5f, 0.5f},    {Ease::InOutQuad, 0.5f, 0.5f},    {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::InOutQuart, 0.5f, 0.5f},   {Ease::InOutQuint, 0.5f, 0.5f},   {Ease::InOutExpo, 0.5f, 0.5f},
      {Ease::InOutBack, 0.5f, 0.5f},    {Ease::InOutBounce, 0.5f, 0.5f},  {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::OutBounce, 1 / 2.75f, 1.0f}, {Ease::InBounce, 1 - 1 / 2.75f, 0.0f},
      {Ease::InOutQuad, 0.25f, 0.125f},
  };
  // Casting the index works because the enum's values run from 0 to kEaseCount - 1. A curve added
  // inside that range is tested here without further changes.
  for (int i = 0; i < engine::kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    SCOPED_TRACE(engine::EaseName(e));
    // The ends are compared exactly, not within a tolerance, because a finished tween has to land
    // on its target value itself.
    EXPECT_EQ(engine::EaseValue(e, 0), 0.0f);
    EXPECT_EQ(engine::EaseValue(e, 1), 1.0f);
    // Outside the range clamps.
    EXPECT_EQ(engine::EaseValue(e, -0.5f), 0.0f);
    EXPECT_EQ(engine::EaseValue(e, 2.0f), 1.0f);
    // Names round-trip, with or without the "ease" prefix.
    Ease parsed = Ease::Linear;
    EXPECT_TRUE(engine::ParseEase(engine::EaseName(e), parsed));
    EXPECT_EQ(parsed, e);
    EXPECT_TRUE(engine::ParseEase(std::string("ease") + engine::EaseName(e), parsed));
    EXPECT_EQ(parsed, e);
    // No curve jumps: small steps give small changes (elastic and back move fastest).
    float prev = 0;
    // A change below 0.05 in a step of 0.001 allows slopes up to 50, enough for the steepest
    // curves, yet still catches a break between two pieces of a curve.
    for (int k = 1; k <= 1000; ++k) {
      float v = engine::EaseValue(e, k / 1000.0f);
      EXPECT_LT(std::fabs(v - prev), 0.05f) << "at " << k / 1000.0f;
      prev = v;
    }
  }
  for (const Mid& m : mids) {
    SCOPED_TRACE(engine::EaseName(m.ease));
    EXPECT_NEAR(engine::EaseValue(m.ease, m.at), m.expected, 1e-4f);
  }
  // Starting from a value other than Linear shows that a failed parse leaves the output argument
  // untouched.
  Ease unused = Ease::OutQuad;
  EXPECT_FALSE(engine::ParseEase("wobble", unused));
  EXPECT_EQ(unused, Ease::OutQuad);
  // Back overshoots, elastic swings below zero, polynomial curves stay within [0, 1].
  EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(engine::EaseValue(Ease::InBack, 0.2f), 0.0f);
  EXPECT_LT(engine::EaseValue(Ease::InElastic, 0.85f), 0.0f);
  EXPECT_GT(engine::EaseValue(Ease::OutElastic, 0.15f), 1.0f);
}

// Each test starts with its own engine, an empty tween list and one object. The engine owns both
// the subsystem and the object, so the two pointers are plain views, and obj must not be used once
// a test has destroyed it and run a frame.
class TweenTest : public ::testing::Test {
 protected:
  TweenTest() : e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false}) {
    tweens = &e.AddSubsystem(std::make_unique<engine::Tweens>());
    obj = e.NewObject("Mover");
  }
  engine::Engine e;
  engine::Tweens* tweens = nullptr;
  engine::GameObject* obj = nullptr;
};

TEST_F(TweenTest, MoveReachesTargetOnTimeAndCompletesOnce) {
  obj->transform().SetPosition({1, 1});
  int completed = 0;
  // After 0.5 s of a linear 1 s move, half the way is done: x is 1 + 0.5 * 2 = 2 and y is 1 - 0.5
  // * 2 = 0.
  Tween t = Tween::Move(obj, {3, -1}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  e.RunFrames(2, 0.25);
  EXPECT_NEAR(obj->transform().position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(obj->transform().position().y, 0.0f, 1e-4f);
  EXPECT_TRUE(t.IsActive());
  e.RunFrames(2, 0.25);
  EXPECT_EQ(obj->transform().position(), (Vec2{3, -1}));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  // Another full second shows that the callback is not repeated and that the finished tween has
  // left the list.
  e.RunFrames(4, 0.25);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(tweens->count(), 0u);
}

TEST_F(TweenTest, LoopTypesTable) {
  struct Case {
    LoopType type;
    int loops;
    // The value a quarter into the second run. Restart begins again and gives 0.25, Yoyo runs
    // backwards and gives 1 - 0.25 = 0.75, and Incremental builds on the first run and gives 1 +
    // 0.25.
    float atOneAndAQuarter;
    float atEnd;
  };
  const Case cases[] = {
      {LoopType::Restart, 3, 0.25f, 1.0f},
      {LoopType::Yoyo, 3, 0.75f, 1.0f},
      {LoopType::Yoyo, 2, 0.75f, 0.0f},  // an even number of yoyo runs ends back at the start
      {LoopType::Incremental, 3, 1.25f, 3.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    float value = -1;
    int steps = 0, completes = 0;
    Tween t = Tween::Float(e, 0, 1, 1.0f, [&](float v) { value = v; })
                  .SetEase(Ease::Linear)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    e.RunFrames(5, 0.25);
    EXPECT_NEAR(value, c.atOneAndAQuarter, 1e-5f);
    EXPECT_EQ(steps, 1);
    // With the five frames already run, this goes 1.25 s past the end of the last loop, so a step
    // or completion counted too often would show.
    e.RunFrames(4 * c.loops, 0.25);
    EXPECT_NEAR(value, c.atEnd, 1e-5f);
    // The last loop counts as a step too, so OnStepComplete fires as often as there are loops, and
    // OnComplete fires once besides.
    EXPECT_EQ(steps, c.loops);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilledAndKillSkipsOnComplete) {
  int completes = 0, kills = 0;
  Tween spin = Tween::RotateBy(obj, 360, 1.0f)
                   .SetEase(Ease::Linear)
                   .SetLoops(-1, LoopType::Incremental)
                   .OnComplete([&] { ++completes; })
                   .OnKill([&] { ++kills; });
  // Ten full loops and half of the next give 10 * 360 + 180 = 3780 degrees. The rotation is not
  // wrapped to one turn.
  e.RunFrames(42, 0.25);  // 10.5 s
  EXPECT_TRUE(spin.IsActive());
  EXPECT_EQ(spin.CompletedLoops(), 10);
  EXPECT_NEAR(obj->transform().localRotation(), 3780.0f, 1e-2f);
  // Kill stops the tween where it is: the rotation stays at 3780, OnKill runs and OnComplete does
  // not.
  spin.Kill();
  e.RunFrames(4, 0.25);
  EXPECT_NEAR(obj->transform().localRotation(), 3780.0f, 1e-2f);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  // Calls on a finished handle do nothing.
  spin.Complete();
  // Setters on a finished handle still return a handle, so a chain can go on without a check.
  spin.SetDelay(3).Kill();
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, GameTimeTweensFreezeAtTimeScaleZeroWhileRealTimeOnesRun) {
  float game = 0, real = 0;
  Tween::Float(e, 0, 1, 1.0f, [&](float v) { game = v; }).SetEase(Ease::Linear);
  int realDone = 0;
  Tween::Float(e, 0, 1, 1.0f, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUpdate(true).OnComplete([&] {
    ++realDone;
  });
  // A real-time delay runs too.
  float delayed = 0;
  // The delay of 0.5 s and the run of 0.5 s together take the four frames below, so the value
  // reaches 1 only if the delay also counts real time.
  Tween::Float(e, 0, 1, 0.5f, [&](float v) { delayed = v; }).SetUpdate(true).SetDelay(0.5f);
  // The scale is set before the first frame, so the game-time tween receives no time at all until
  // it is raised again.
  e.time().timeScale = 0;
  e.RunFrames(2, 0.25);
  EXPECT_EQ(game, 0.0f);
  EXPECT_NEAR(real, 0.5f, 1e-5f);
  e.RunFrames(2, 0.25);
  EXPECT_EQ(game, 0.0f);
  EXPECT_EQ(real, 1.0f);
  EXPECT_EQ(delayed, 1.0f);
  EXPECT_EQ(realDone, 1);
  e.time().timeScale = 0.5f;
  // Two frames of 0.25 s at half speed give 0.25 s of game time, and the frozen tween carries on
  // from 0.
  e.RunFrames(2, 0.25);
  EXPECT_NEAR(game, 0.25f, 1e-5f);
}

TEST_F(TweenTest, DelayWaitsAndStartValueIsReadWhenTheTweenStarts) {
  obj->transform().SetPosition({0, 0});
  Tween::MoveX(obj, 10, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
  e.RunFrames(1, 0.25);
  obj->transform().SetPosition({4, 2});  // moved during the delay
  e.RunFrames(1, 0.25);
  // The delay has just run out and the object is still at 4, where it was put by hand. Had the
  // start been read when the tween was made, it would have been 0.
  EXPECT_EQ(obj->transform().position().x, 4.0f);
  e.RunFrames(2, 0.25);  // 0.5 s into the run
  // The target stays the absolute 10, so half the run gives 4 + 0.5 * (10 - 4) = 7. The y moved by
  // hand is kept, as MoveX drives x alone.
  EXPECT_NEAR(obj->transform().position().x, 7.0f, 1e-4f);
  EXPECT_EQ(obj->transform().position().y, 2.0f);
  // Relative values add to the start.
  Tween::MoveY(obj, 3, 0.5f).SetRelative();
  e.RunFrames(4, 0.25);
  EXPECT_NEAR(obj->transform().position().y, 5.0f, 1e-4f);
}

TEST_F(TweenTest, ChainedTweenStartedFromOnCompleteBeginsWhereTheFirstEnded) {
  obj->transform().SetLocalScale({1, 1});
  bool second = false;
  Tween::Scale(obj, 2.0f, 0.5f).OnComplete([&] {
    // ScaleBy multiplies the scale it finds when it starts: (2, 2) times (0.5, 0.25) is (1, 0.5).
    // Starting from the original (1, 1) would end at (0.5, 0.25) instead.
    Tween::ScaleBy(obj, {0.5f, 0.25f}, 0.5f).OnComplete([&] { second = true; });
  });
  e.RunFrames(2, 0.25);
  EXPECT_EQ(obj->transform().localScale(), (Vec2{2, 2}));
  e.RunFrames(2, 0.25);
  EXPECT_TRUE(second);
  EXPECT_EQ(obj->transform().localScale(), (Vec2{1, 0.5f}));
}

TEST_F(TweenTest, TweenEndsSilentlyWithItsTargetObject) {
  int completes = 0, kills = 0;
  Tween t = Tween::Move(obj, {5, 5}, 1.0f).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Tween other = Tween::Rotate(obj, 90, 1.0f);
  e.RunFrames(1, 0.25);
  e.Destroy(obj);
  // Two seconds is longer than either tween, so OnComplete would have run by now if the tweens had
  // outlived their target. OnKill still reports the end.
  e.RunFrames(8, 0.25);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);
  EXPECT_EQ(tweens->count(), 0u);
}

TEST_F(TweenTest, CompleteJumpsToTheEndOfTheLastLoop) {
  obj->transform().SetPosition({0, 0});
  int completes = 0;
  // Three yoyo runs go 0 to 4, back to 0 and to 4 again, so the end of the last loop is 4. With an
  // even number it would be 0.
  Tween t = Tween::MoveX(obj, 4, 2.0f).SetLoops(3, LoopType::Yoyo).SetDelay(1).OnComplete([&] { ++completes; });
  // Complete acts at once, skips the delay and calls OnComplete before it returns; no frame runs
  // before the checks.
  t.Complete();  // before it even started
  EXPECT_EQ(obj->transform().position().x, 4.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.IsActive());
  // Kill(true) completes; KillAll on a target reaches every tween of that target.
  Tween a = Tween::MoveX(obj, 8, 1.0f);
  Tween b = Tween::Rotate(obj, 45, 1.0f);
  Tween c = Tween::Scale(obj, 3.0f, 1.0f);
  e.RunFrames(1, 0.25);
  c.Kill(true);
  EXPECT_EQ(obj->transform().localScale(), (Vec2{3, 3}));
  // The result counts the tweens that were ended. It is 2, not 3, because the scale tween had
  // already finished.
  EXPECT_EQ(Tween::KillAll(obj, true), 2);
  EXPECT_EQ(obj->transform().position().x, 8.0f);
  EXPECT_EQ(obj->transform().localRotation(), 45.0f);
  EXPECT_FALSE(a.IsActive() || b.IsActive() || c.IsActive());
}

TEST_F(TweenTest, PunchAndShakeReturnToTheStartAndStayWithinStrength) {
  obj->transform().SetLocalRotation(15);
  float maxOffset = 0;
  // The offset is measured from the starting 15 degrees on each update, and its largest size must
  // stay within the strength of 10.
  Tween::ShakeRotation(obj, 1.0f, 10, 10, 90).OnUpdate([&] {
    maxOffset = std::max(maxOffset, std::fabs(obj->transform().localRotation() - 15));
  });
  Tween::PunchPosition(obj, {0, 1}, 0.5f, 6, 0.5f);
  std::vector<float> ys;
  // Sixty frames cover the shake's full second; the punch ends halfway through. Recording y after
  // each frame keeps the swing, which the final position alone would not show.
  for (int i = 0; i < 60; ++i) {
    e.Frame(1.0 / 60);
    ys.push_back(obj->transform().localPosition().y);
  }
  EXPECT_NEAR(obj->transform().localRotation(), 15.0f, 1e-4f);
  EXPECT_GT(maxOffset, 5.0f);
  EXPECT_LE(maxOffset, 10.0f + 1e-4f);
  EXPECT_EQ(obj->transform().localPosition().y, 0.0f);
  EXPECT_GT(*std::max_element(ys.begin(), ys.end()), 0.5f);
  EXPECT_LT(*std::min_element(ys.begin(), ys.end()), 0.0f);  // swings back past the start
}

TEST_F(TweenTest, ShakeIsRepeatableWithTheSameSeed) {
  // Every run builds a new engine, so the seed is the only difference between two runs. Thirty
  // frames cover half of the 1 s shake, so the samples come from its motion and not from its
  // resting end.
  auto run = [](uint64_t seed) {
    engine::Engine e2({.dataRoot = BRASS_SOURCE_DIR "/data", .seed = seed, .headless = true,
                       .loadProjectSettings = false});
    e2.AddSubsystem(std::make_unique<engine::Tweens>());
    engine::GameObject* o = e2.NewObject("Chest");
    Tween::ShakeRotation(o, 1.0f, 10, 60, 180);
    std::vector<float> out;
    for (int i = 0; i < 30; ++i) {
      e2.Frame(1.0 / 60);
      out.push_back(o->transform().localRotation());
    }
    return out;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

// Fade reads and writes through IFadeable, so a component needs just these two methods to be
// faded.
class FadingThing : public engine::Component, public engine::IFadeable {
 public:
  float alpha = 1;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

TEST_F(TweenTest, FadeDrivesAnythingWithAlphaAndEndsWithTheComponent) {
  auto* thing = obj->AddComponent<FadingThing>();
  Tween t = Tween::Fade(thing, 0, 1.0f).SetEase(Ease::Linear);
  e.RunFrames(2, 0.25);
  EXPECT_NEAR(thing->alpha, 0.5f, 1e-5f);
  // Only the component is destroyed while its object lives on, so the tween must be tied to the
  // component itself.
  e.Destroy(thing);
  e.RunFrames(2, 0.25);
  EXPECT_FALSE(t.IsActive());
  // Colour through a getter and setter.
  engine::Color c = engine::Color::White();
  // The getter supplies the start colour and the setter receives each step. From white to red,
  // green falls from 1 to 0 and is 0.5 halfway. Both lambdas refer to the local c, which has to
  // outlive the tween.
  Tween::ColorTo(e, [&] { return c; }, [&](engine::Color v) { c = v; }, engine::Color::Red(), 0.5f)
      .SetEase(Ease::Linear);
  e.RunFrames(1, 0.25);
  EXPECT_NEAR(c.g, 0.5f, 1e-5f);
  e.RunFrames(1, 0.25);
  EXPECT_EQ(c, engine::Color::Red());
}

TEST_F(TweenTest, AnchoredMovesDriveTheRectAndEndWithIt) {
  engine::GameObject* canvasChild = e.NewObject("Chest");
  auto* rt = canvasChild->AddComponent<engine::RectTransform>();
  rt->SetAnchoredPosition({10, 20});
  // The relative move takes y from 20 to 20 + 13 = 33 in one second, and the yoyo brings it back
  // in the next.
  Tween t = Tween::MoveAnchored(rt, {0, 13}, 1.0f).SetRelative().SetEase(Ease::InBounce).SetLoops(-1, LoopType::Yoyo);
  e.RunFrames(4, 0.25);
  EXPECT_NEAR(rt->anchoredPosition().y, 33.0f, 1e-3f);
  e.RunFrames(4, 0.25);
  EXPECT_NEAR(rt->anchoredPosition().y, 20.0f, 1e-3f);  // back down on the yoyo
  e.Destroy(canvasChild);
  e.RunFrames(2, 0.25);  // destroyed at the end of the first frame, noticed in the next
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweensDuringTheStep) {
  // Five seconds is far longer than the test's first frames, so only the callback's Kill can end
  // this tween.
  Tween victim = Tween::Float(e, 0, 1, 5.0f, [](float) {});
  int started = 0;
  Tween::Delay(e, 0.25f).OnComplete([&] {
    victim.Kill();
    // Made inside the step: its first step is the next frame.
    Tween::Float(e, 0, 1, 0.25f, [&](float v) { started += v > 0 ? 1 : 0; });
  });
  e.RunFrames(1, 0.25);
  EXPECT_FALSE(victim.IsActive());
  EXPECT_EQ(started, 0);
  // The new tween is as long as this one frame, so it reaches 1 in a single update and is counted
  // once.
  e.RunFrames(1, 0.25);
  EXPECT_EQ(started, 1);
  // Made in a step in which no tween ends: it too starts the next frame.
  int second = 0;
  bool made = false;
  Tween::Float(e, 0, 1, 5.0f, [](float) {}).SetLoops(-1).OnUpdate([&] {
    // OnUpdate runs every frame; without this guard each frame would make one more tween and the
    // final count would be too high.
    if (made) return;
    made = true;
    Tween::Float(e, 0, 1, 1.0f, [&](float v) { second += v > 0 ? 1 : 0; });
  });
  e.RunFrames(1, 0.25);
  EXPECT_EQ(second, 0);
  // The two frames take the inner tween to 0.25 s and 0.5 s, both above zero, so the count is 2.
  e.RunFrames(2, 0.25);
  EXPECT_EQ(second, 2);
}

TEST(TweenWithoutSubsystem, FactoriesReturnInactiveHandles) {
  engine::Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
  engine::GameObject* o = e.NewObject("Lonely");
  engine::LogCapture log;
  // With no subsystem there is nothing to run the tween, so the handle is inactive from the start
  // and the chained setters do nothing. The two frames below would have finished a real 1 s move.
  Tween t = Tween::Move(o, {1, 1}, 1).SetEase(Ease::InBack).OnComplete([] {});
  EXPECT_FALSE(t.IsActive());
  e.RunFrames(2, 0.5);
  EXPECT_EQ(o->transform().position(), (Vec2{0, 0}));
}

}  // namespace

// A callback that throws is logged with the tween and its target; the frame and the other tweens
// carry on, and the throwing tween still finishes.
TEST_F(TweenTest, ThrowingCallbacksAreLoggedAndTheFrameCarriesOn) {
  engine::LogCapture log;
  int otherDone = 0;
  // The two throws differ on purpose in kind: runtime_error carries a message, while the int has
  // none and is no std::exception, so both ways of catching are exercised.
  Tween::Move(obj, {1, 0}, 0.5f).OnUpdate([] { throw std::runtime_error("update broke"); }).OnComplete([] {
    throw 7;
  });
  Tween::Float(e, 0, 1, 0.5f, [](float) {}).OnComplete([&] { ++otherDone; });
  EXPECT_NO_THROW(e.RunFrames(3, 0.25));
  EXPECT_EQ(otherDone, 1);
  EXPECT_EQ(obj->transform().position(), (Vec2{1, 0}));
  // How often the update error is logged is left open, since OnUpdate can throw on several frames.
  // OnComplete runs once, so its line must appear exactly once.
  EXPECT_GE(log.Count("Exception in tween OnUpdate"), 1);
  EXPECT_GE(log.Count("on 'Mover'): update broke"), 1);
  EXPECT_EQ(log.Count("Exception in tween OnComplete"), 1);
  EXPECT_EQ(tweens->count(), 0u);
}
