/*
 * Turns requests such as moving, fading or shaking something into driver closures for the Tweens
 * subsystem, and lets a small handle adjust or stop the result. Each factory only registers its
 * driver with Tweens::Start; values change later, when Tweens steps the record. A driver's setup
 * runs once, when the delay is over or on an early Complete, and its apply runs on every step
 * after that, so the two share a heap state. Settings and controls look the record up by id on
 * each call, so a handle that is empty or whose tween has ended does nothing. Delay and relative
 * mode must be set before the start, because they are used up there.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"

namespace engine {
namespace {

// Null comes back for a null target or an engine without Tweens, which Tweens::Of logs once. The
// factories turn it into an empty handle, so a fluent chain on it still runs without effect.
Tweens* TweensOf(GameObject* target) {
  if (!target) return nullptr;
  return Tweens::Of(target->engine());
}

// Held by shared_ptr because setup and apply are separate closures that must see the same values.
template <class V>
struct FromTo {
  V from{};
  // Holds the caller's raw argument until setup, which may replace it with the final end value,
  // for example after adding an offset.
  V to{};
};

/// A tween of one value of a transform: read at start, lerped on every step.
template <class V>
Tween TransformTween(GameObject* target, V to, float seconds, std::function<V(Transform&)> get,
                     std::function<void(Transform&, V)> set, std::function<V(V from, V to, bool relative)> end) {
  Tweens* tweens = TweensOf(target);
  if (!tweens) return {};
  auto state = std::make_shared<FromTo<V>>();
  state->to = to;
  // The closures keep this raw pointer, so the tween must stay bound to the same object: Tweens
  // checks the target handle before it runs setup or apply.
  Transform* t = &target->transform();
  Tweens::Driver d;
  d.setup = [state, t, get, end](bool relative) {
    state->from = get(*t);
    // The end is worked out here and not in the factory, because it can depend on the start value
    // and on a SetRelative made after the factory returned.
    state->to = end(state->from, state->to, relative);
  };
  // The eased value is not held to 0..1. An overshooting ease or an Incremental loop goes past the
  // end: from 2 to 6 at 1.25 gives 7.
  d.apply = [state, t, set](float eased, float) { set(*t, state->from + (state->to - state->from) * eased); };
  return tweens->Start(std::move(d), seconds, target);
}

// From 2 with an argument of 3, the end is 5 when relative and 3 otherwise.
Vec2 PlainEnd(Vec2 from, Vec2 to, bool relative) { return relative ? from + to : to; }
float PlainEndF(float from, float to, bool relative) { return relative ? from + to : to; }

/// Offsets of a punch at linear time t: a quick kick that swings back with falling strength.
float PunchWave(float t, int vibrato, float elasticity) {
  // Gives an exact zero at the end, so the target lands on its start value without a rounding
  // remainder from the sine.
  if (t >= 1) return 0;
  // The time covers vibrato + 1 half waves. With vibrato 1 the phase runs to two pi: t = 0.25
  // gives 1 * 0.75 = 0.75, and t = 0.75 gives -1 * 0.25 = -0.25 at full elasticity.
  float phase = t * static_cast<float>(std::max(vibrato, 1) + 1) * kPi;
  float w = std::sin(phase);
  // Only the swings past the start are scaled, so elasticity 0 leaves kicks in the punch direction
  // with rests between them.
  if (w < 0) w *= std::clamp(elasticity, 0.0f, 1.0f);
  return w * (1 - t);
}

/// A piecewise-linear path through precomputed shake points, ending at zero.
template <class V>
V SamplePath(const std::vector<V>& points, float t) {
  if (points.empty() || t >= 1) return V{};
  // Each point owns an equal share of the time, and the path enters the first one from zero. With
  // 4 points, t = 0.625 gives pos 2.5, halfway between points[1] and points[2].
  float pos = t * static_cast<float>(points.size());
  size_t i = static_cast<size_t>(pos);
  float f = pos - static_cast<float>(i);
  V a = i == 0 ? V{} : points[i - 1];
  V b = i < points.size() ? points[i] : V{};
  return a + (b - a) * f;
}

}  // namespace

Tween Tween::Move(GameObject* target, Vec2 to, float seconds) {
  return TransformTween<Vec2>(
      target, to, seconds, [](Transform& t) { return t.position(); },
      [](Transform& t, Vec2 v) { t.SetPosition(v); }, PlainEnd);
}

Tween Tween::MoveX(GameObject* target, float toX, float seconds) {
  // The setter takes the other axis from the current position on every step, so a MoveX and a
  // MoveY can run together on one object.
  return TransformTween<float>(
      target, toX, seconds, [](Transform& t) { return t.position().x; },
      [](Transform& t, float x) { t.SetPosition({x, t.position().y}); }, PlainEndF);
}

Tween Tween::MoveY(GameObject* target, float toY, float seconds) {
  return TransformTween<float>(
      target, toY, seconds, [](Transform& t) { return t.position().y; },
      [](Transform& t, float y) { t.SetPosition({t.position().x, y}); }, PlainEndF);
}

Tween Tween::MoveLocal(GameObject* target, Vec2 to, float seconds) {
  return TransformTween<Vec2>(
      target, to, seconds, [](Transform& t) { return t.localPosition(); },
      [](Transform& t, Vec2 v) { t.SetLocalPosition(v); }, PlainEnd);
}

Tween Tween::Scale(GameObject* target, Vec2 to, float seconds) {
  return TransformTween<Vec2>(
      target, to, seconds, [](Transform& t) { return t.localScale(); },
      [](Transform& t, Vec2 v) { t.SetLocalScale(v); }, PlainEnd);
}

Tween Tween::ScaleBy(GameObject* target, Vec2 factor, float seconds) {
  // The end function ignores the relative flag, as a factor is already based on the start.
  // Incremental loops add the same difference each time: scale 1 with factor 2 goes to 2, then 3,
  // not 4.
  return TransformTween<Vec2>(
      target, factor, seconds, [](Transform& t) { return t.localScale(); },
      [](Transform& t, Vec2 v) { t.SetLocalScale(v); },
      [](Vec2 from, Vec2 f, bool) { return Vec2{from.x * f.x, from.y * f.y}; });
}

Tween Tween::Rotate(GameObject* target, float toDegrees, float seconds) {
  return TransformTween<float>(
      target, toDegrees, seconds, [](Transform& t) { return t.localRotation(); },
      [](Transform& t, float r) { t.SetLocalRotation(r); }, PlainEndF);
}

Tween Tween::RotateBy(GameObject* target, float byDegrees, float seconds) {
  // The end is start plus offset with or without SetRelative. With 360 degrees and Incremental
  // loops, the third loop at half way has an eased value of 2.5, so it sets start + 900.
  return TransformTween<float>(
      target, byDegrees, seconds, [](Transform& t) { return t.localRotation(); },
      [](Transform& t, float r) { t.SetLocalRotation(r); }, [](float from, float by, bool) { return from + by; });
}

Tween Tween::PunchPosition(GameObject* target, Vec2 punch, float seconds, int vibrato, float elasticity) {
  Tweens* tweens = TweensOf(target);
  if (!tweens) return {};
  auto start = std::make_shared<Vec2>();
  Transform* t = &target->transform();
  Tweens::Driver d;
  d.setup = [start, t](bool) { *start = t->localPosition(); };
  // Uses the linear time and ignores the eased value, so neither SetEase nor Incremental looping
  // changes the shape of a punch. The wave is added to the stored start, so steps do not build up
  // drift.
  d.apply = [=](float, float linear) { t->SetLocalPosition(*start + punch * PunchWave(linear, vibrato, elasticity)); };
  return tweens->Start(std::move(d), seconds, target).SetEase(Ease::Linear);
}

Tween Tween::PunchScale(GameObject* target, Vec2 punch, float seconds, int vibrato, float elasticity) {
  Tweens* tweens = TweensOf(target);
  if (!tweens) return {};
  auto start = std::make_shared<Vec2>();
  Transform* t = &target->transform();
  Tweens::Driver d;
  d.setup = [start, t](bool) { *start = t->localScale(); };
  // The punch is added to the scale, not multiplied: a start of 1 with a punch of 0.2 peaks a
  // little below 1.2.
  d.apply = [=](float, float linear) { t->SetLocalScale(*start + punch * PunchWave(linear, vibrato, elasticity)); };
  return tweens->Start(std::move(d), seconds, target).SetEase(Ease::Linear);
}

Tween Tween::PunchRotation(GameObject* target, float punchDegrees, float seconds, int vibrato, float elasticity) {
  Tweens* tweens = TweensOf(target);
  if (!tweens) return {};
  auto start = std::make_shared<float>();
  Transform* t = &target->transform();
  Tweens::Driver d;
  d.setup = [start, t](bool) { *start = t->localRotation(); };
  d.apply = [=](float, float linear) {
    t->SetLocalRotation(*start + punchDegrees * PunchWave(linear, vibrato, elasticity));
  };
  return tweens->Start(std::move(d), seconds, target).SetEase(Ease::Linear);
}

Tween Tween::ShakeRotation(GameObject* target, float seconds, float strengthDegrees, int vibrato, float randomness) {
  Tweens* tweens = TweensOf(target);
  if (!tweens) return {};
  struct State {
    float start = 0;
    std::vector<float> points;
  };
  auto state = std::make_shared<State>();
  Transform* t = &target->transform();
  Engine* engine = &target->engine();
  // The number of shakes follows the duration: vibrato 10 over 0.5 seconds gives 5 points. At
  // least 2 are made, so even a very short shake swings to both sides.
  int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 1)) * seconds)));
  float jitter = std::clamp(randomness, 0.0f, 180.0f);
  Tweens::Driver d;
  // The random numbers are drawn when the tween starts, not when it is created, so a delay changes
  // their place in the engine's random sequence. Setup runs once, so every loop replays the same
  // points.
  d.setup = [=](bool) {
    state->start = t->localRotation();
    state->points.clear();
    // Alternating sides with falling strength; the randomness bends each shake's size.
    for (int i = 0; i < count; ++i) {
      // With 5 points the strengths are 1, 0.8, 0.6, 0.4 and 0.2 of the full value.
      float fall = 1 - static_cast<float>(i) / static_cast<float>(count);
      // Halving the angle keeps it within 90 degrees either way, so the cosine shrinks a shake but
      // does not turn it to the other side. A randomness of 90 leaves at least about 0.71 of the
      // size.
      float bend = std::cos(engine->random().Range(-jitter, jitter) * kDegToRad * 0.5f);
      float side = (i & 1) ? -1.0f : 1.0f;
      state->points.push_back(side * strengthDegrees * fall * bend);
    }
  };
  d.apply = [=](float, float linear) { t->SetLocalRotation(state->start + SamplePath(state->points, linear)); };
  return tweens->Start(std::move(d), seconds, target).SetEase(Ease::Linear);
}

Tween Tween::ShakePosition(GameObject* target, float seconds, float strength, int vibrato, float randomness) {
  Tweens* tweens = TweensOf(target);
  if (!tweens) return {};
  struct State {
    Vec2 start;
    std::vector<Vec2> points;
  };
  auto state = std::make_shared<State>();
  Transform* t = &target->transform();
  Engine* engine = &target->engine();
  int count = std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(vibrato, 1)) * seconds)));
  float jitter = std::clamp(randomness, 0.0f, 180.0f);
  Tweens::Driver d;
  d.setup = [=](bool) {
    state->start = t->localPosition();
    state->points.clear();
    float angle = engine->random().Range(0.0f, 360.0f);
    for (int i = 0; i < count; ++i) {
      float fall = 1 - static_cast<float>(i) / static_cast<float>(count);
      // Each point lies roughly opposite the one before, off by up to the jitter. Randomness 0
      // shakes back and forth along one random line.
      if (i > 0) angle += 180.0f + engine->random().Range(-jitter, jitter);
      float r = angle * kDegToRad;
      state->points.push_back(Vec2{std::cos(r), std::sin(r)} * (strength * fall));
    }
  };
  d.apply = [=](float, float linear) { t->SetLocalPosition(state->start + SamplePath(state->points, linear)); };
  return tweens->Start(std::move(d), seconds, target).SetEase(Ease::Linear);
}

Tween Tween::Fade(Engine& engine, IFadeable* target, float toAlpha, float seconds) {
  if (!target) return {};
  // The cast yields null when the target is not also an engine Object. The tween then has no
  // target to watch, and the caller must keep the pointer valid until the tween ends.
  return Fade(
      engine, [target] { return target->GetAlpha(); }, [target](float a) { target->SetAlpha(a); }, toAlpha, seconds,
      dynamic_cast<Object*>(target));
}

Tween Tween::ColorTo(Engine& engine, IColorable* target, Color to, float seconds) {
  if (!target) return {};
  return ColorTo(
      engine, [target] { return target->GetColor(); }, [target](Color c) { target->SetColor(c); }, to, seconds,
      dynamic_cast<Object*>(target));
}

Tween Tween::Fade(Engine& engine, std::function<float()> get, std::function<void(float)> set, float toAlpha,
                  float seconds, Object* owner) {
  // Because this goes through To, SetRelative works on fades as well, making toAlpha an offset
  // from the current alpha.
  return To(engine, std::move(get), std::move(set), toAlpha, seconds, owner);
}

Tween Tween::ColorTo(Engine& engine, std::function<Color()> get, std::function<void(Color)> set, Color to,
                     float seconds, Object* owner) {
  Tweens* tweens = Tweens::Of(engine);
  if (!tweens || !get || !set) return {};
  auto state = std::make_shared<FromTo<Color>>();
  state->to = to;
  Tweens::Driver d;
  // The relative flag is ignored: a colour tween always ends at the given colour.
  d.setup = [state, get](bool) { state->from = get(); };
  d.apply = [state, set](float eased, float) { set(Color::Lerp(state->from, state->to, eased)); };
  return tweens->Start(std::move(d), seconds, owner);
}

Tween Tween::Float(Engine& engine, float from, float to, float seconds, std::function<void(float)> set,
                   Object* owner) {
  Tweens* tweens = Tweens::Of(engine);
  if (!tweens || !set) return {};
  // There is no setup, since both ends are fixed by the caller; SetRelative therefore has no
  // effect here or in Vector.
  Tweens::Driver d;
  d.apply = [=](float eased, float) { set(from + (to - from) * eased); };
  return tweens->Start(std::move(d), seconds, owner);
}

Tween Tween::Vector(Engine& engine, Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> set,
                    Object* owner) {
  Tweens* tweens = Tweens::Of(engine);
  if (!tweens || !set) return {};
  Tweens::Driver d;
  d.apply = [=](float eased, float) { set(from + (to - from) * eased); };
  return tweens->Start(std::move(d), seconds, owner);
}

Tween Tween::To(Engine& engine, std::function<float()> get, std::function<void(float)> set, float to,
                float seconds, Object* owner) {
  Tweens* tweens = Tweens::Of(engine);
  if (!tweens || !get || !set) return {};
  auto state = std::make_shared<FromTo<float>>();
  state->to = to;
  Tweens::Driver d;
  d.setup = [state, get](bool relative) {
    state->from = get();
    // Adding into the shared state is correct only because setup runs once per tween; a second run
    // would add the start value again.
    if (relative) state->to += state->from;
  };
  d.apply = [state, set](float eased, float) { set(state->from + (state->to - state->from) * eased); };
  return tweens->Start(std::move(d), seconds, owner);
}

Tween Tween::To(Engine& engine, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float seconds,
                Object* owner) {
  Tweens* tweens = Tweens::Of(engine);
  if (!tweens || !get || !set) return {};
  auto state = std::make_shared<FromTo<Vec2>>();
  state->to = to;
  Tweens::Driver d;
  d.setup = [state, get](bool relative) {
    state->from = get();
    if (relative) state->to += state->from;
  };
  d.apply = [state, set](float eased, float) { set(state->from + (state->to - state->from) * eased); };
  return tweens->Start(std::move(d), seconds, owner);
}

Tween Tween::Delay(Engine& engine, float seconds, Object* owner) {
  Tweens* tweens = Tweens::Of(engine);
  if (!tweens) return {};
  // With an empty driver nothing is written, yet loops and callbacks still run, so SetLoops with
  // OnStepComplete makes a repeating timer.
  return tweens->Start(Tweens::Driver{}, seconds, owner).SetEase(Ease::Linear);
}

int Tween::KillAll(GameObject* target, bool complete) {
  if (!target) return 0;
  // Asks the engine directly and not through Tweens::Of, so killing without the subsystem returns
  // 0 and logs nothing. Only tweens bound to the game object itself match; those bound to one of
  // its components need the other overload.
  Tweens* tweens = target->engine().Get<Tweens>();
  return tweens ? tweens->KillTarget(target, complete) : 0;
}

int Tween::KillAll(Engine& engine, Object* target, bool complete) {
  Tweens* tweens = engine.Get<Tweens>();
  // A null target kills nothing and returns 0; it does not select the tweens without a target.
  return tweens ? tweens->KillTarget(target, complete) : 0;
}

// Settings -----------------------------------------------------------------------------------

#define BRASS_TWEEN_RECORD(r)                                   \
  Tweens::Record* r = _owner ? _owner->Find(_id) : nullptr;     \
  if (!r) return *this

Tween& Tween::SetEase(Ease ease, float overshoot, float period) {
  BRASS_TWEEN_RECORD(r);
  r->ease = ease;
  r->overshoot = overshoot;
  r->period = period;
  // A custom curve takes precedence over the named ease while stepping, so it must be cleared for
  // the new ease to show.
  r->curve = nullptr;
  return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
  BRASS_TWEEN_RECORD(r);
  r->curve = std::move(curve);
  return *this;
}

Tween& Tween::SetDelay(float delaySeconds) {
  BRASS_TWEEN_RECORD(r);
  // Once started, the delay is spent and the call is ignored. Repeated calls replace the delay,
  // they do not add up.
  if (!r->started) r->delayLeft = std::max(0.0f, delaySeconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  BRASS_TWEEN_RECORD(r);
  // Any negative count becomes -1 for endless, and 0 becomes 1. Lowering the count below the loops
  // already done ends the tween at the end of its current loop.
  r->loops = loops < 0 ? -1 : std::max(loops, 1);
  r->loopType = type;
  return *this;
}

Tween& Tween::SetUpdate(bool realtime) {
  BRASS_TWEEN_RECORD(r);
  // Read on every advance, so the clock can be switched while the tween runs and the elapsed time
  // carries on.
  r->realtime = realtime;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  BRASS_TWEEN_RECORD(r);
  // Setup reads the flag once, so changing it after the start could no longer move the end value.
  if (!r->started) r->relative = relative;
  return *this;
}

Tween& Tween::SetTarget(Object* object) {
  BRASS_TWEEN_RECORD(r);
  r->target = Handle<Object>(object);
  // Null unbinds the tween: it is no longer checked against any object's life and KillAll does not
  // find it. This flag tells that case apart from a target that was destroyed.
  r->hasTarget = object != nullptr;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
  BRASS_TWEEN_RECORD(r);
  // A tween holds one callback of each kind, so a second call replaces the first.
  r->onComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> fn) {
  BRASS_TWEEN_RECORD(r);
  r->onStepComplete = std::move(fn);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
  BRASS_TWEEN_RECORD(r);
  r->onUpdate = std::move(fn);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  BRASS_TWEEN_RECORD(r);
  // Has no effect once the tween has started, because the callback runs only at that moment.
  r->onStart = std::move(fn);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
  BRASS_TWEEN_RECORD(r);
  // Also runs when the target was destroyed, so the callback must not count on that object still
  // being there.
  r->onKill = std::move(fn);
  return *this;
}

#undef BRASS_TWEEN_RECORD

// Control ------------------------------------------------------------------------------------

void Tween::Kill(bool complete) {
  // With complete, OnComplete runs before OnKill. The record is only marked dead here and freed
  // after an advance, so a tween may kill itself from its own callback.
  if (Tweens::Record* r = _owner ? _owner->Find(_id) : nullptr) _owner->KillRecord(*r, complete);
}

void Tween::Complete() {
  // A tween still in its delay is set up first, so its start value is read and OnStart runs. A
  // Yoyo tween with 2 loops lands on its start value, since its last loop runs backwards.
  if (Tweens::Record* r = _owner ? _owner->Find(_id) : nullptr) _owner->CompleteRecord(*r);
}

void Tween::Pause() {
  // The delay stands still too, because a paused record is skipped before its delay is counted
  // down.
  if (Tweens::Record* r = _owner ? _owner->Find(_id) : nullptr) r->paused = true;
}

void Tween::Play() {
  if (Tweens::Record* r = _owner ? _owner->Find(_id) : nullptr) r->paused = false;
}

bool Tween::IsActive() const { return _owner && _owner->Find(_id); }

bool Tween::IsPlaying() const {
  const Tweens::Record* r = _owner ? _owner->Find(_id) : nullptr;
  // Waiting for the delay counts as playing.
  return r && !r->paused;
}

float Tween::Elapsed() const {
  const Tweens::Record* r = _owner ? _owner->Find(_id) : nullptr;
  // Starts over with each loop: 0.7 seconds into a looping 0.5 second tween this gives about 0.2.
  return r ? r->elapsed : 0;
}

int Tween::CompletedLoops() const {
  const Tweens::Record* r = _owner ? _owner->Find(_id) : nullptr;
  // Still readable inside OnComplete, but 0 once the tween has ended.
  return r ? r->completedLoops : 0;
}

float Tween::Duration() const {
  const Tweens::Record* r = _owner ? _owner->Find(_id) : nullptr;
  // The length of one loop, without the delay; 0 can mean either a zero-length tween or one that
  // has ended.
  return r ? r->duration : 0;
}

}  // namespace engine
