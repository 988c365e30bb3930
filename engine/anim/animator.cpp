/*
 * Runs a state machine over shared, read-only controller data, while the parameter values, current
 * state and time in it belong to each animator. Advance adds scaled time, fires the events
 * crossed, tries one transition and then writes curves and the sprite frame. State changes go
 * through EnterState, which bumps an entry counter; code that calls out to event receivers
 * compares that counter afterwards to notice that the state changed under it. Setters store
 * parameters as floats, which TryTransitions reads on the next Advance.
 */
#include "engine/anim/animator.h"

#include <cmath>

#include "engine/anim/animations.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/core/fadeable.h"

namespace engine {
namespace {
// Accessors return references to this when there is no state or frame, so it has to outlive every
// call.
const std::string kEmpty;
/// Loops of a clip crossed in one advance that still fire their events (a guard against a
/// stalled frame firing thousands of events).
constexpr int kMaxEventLoops = 16;
}  // namespace

void Animator::DeclareFields(Fields<Animator>& f) {
  f.Add("controller", &Animator::controller).Add("speed", &Animator::speed).Add("unscaledTime", &Animator::unscaledTime);
}

// The path is recorded before the load is tried, so a bad file is not retried on each call until
// the field changes. A failed load leaves the previous controller in place.
void Animator::LoadIfNeeded() {
  if (_loadedFrom == controller) return;
  _loadedFrom = controller;
  if (controller.empty()) return;
  Animations* anims = engine().Get<Animations>();
  std::shared_ptr<const AnimatorController> c;
  if (anims) {
    c = anims->LoadController(controller);
  } else if (auto text = engine().resources().ReadDataFile(controller)) {
    if (auto doc = Resources::ParseJson(*text, controller)) c = AnimatorController::FromJson(*doc, controller);
  } else {
    Log::Error("Animator: no controller file \"", controller, "\"");
  }
  if (c) {
    _controller = std::move(c);
    _values.clear();
    _state = -1;
  }
}

void Animator::Awake() { LoadIfNeeded(); }

void Animator::OnEnable() {
  LoadIfNeeded();
  // The flag is set just when the subsystem exists; without it the animator still shows its first
  // frame but must be advanced by hand.
  if (!_registered)
    if (Animations* anims = engine().Get<Animations>()) {
      anims->Add(this);
      _registered = true;
    }
  // Enabling starts over: parameters at their defaults, the default state from its start.
  if (_controller) SetController(_controller);
}

void Animator::OnDisable() {
  if (_registered)
    if (Animations* anims = engine().Get<Animations>()) anims->Remove(this);
  _registered = false;
}

// Covers destruction while enabled; after an earlier OnDisable the cleared flag makes this do
// nothing.
void Animator::OnDestroy() { OnDisable(); }

// Takes the pointer by value, so OnEnable can pass the current controller back in to restart it.
// Parameters are sized and filled before the default state is entered.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
  _controller = std::move(c);
  // Marks the file path as already handled when a controller is supplied before any load, so a
  // later LoadIfNeeded does not replace it with the file's.
  if (_controller && _loadedFrom.empty()) _loadedFrom = controller;
  _values.assign(_controller ? _controller->parameters.size() : 0, 0.0f);
  if (_controller)
    for (size_t i = 0; i < _values.size(); ++i) _values[i] = _controller->parameters[i].defaultValue;
  _state = -1;
  _frame = -1;
  if (_controller && !_controller->states.empty()) EnterState(_controller->defaultState, 0);
}

// Forces the current frame out at once, since the new setter would otherwise wait for the next
// frame change. An empty setter returns output to the SpriteRenderer.
void Animator::SetSpriteSetter(std::function<void(const std::string&)> setter) {
  _spriteSetter = std::move(setter);
  ApplyFrame(true);
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
  LoadIfNeeded();
  if (!_controller) return;
  int s = _controller->FindState(stateName);
  if (s < 0) {
    if (_controller->WarnOnce("state|" + stateName))
      Log::Warn("Animator: ", _controller->file, ": no state \"", stateName, "\" (on '", gameObject().Path(), "')");
    return;
  }
  EnterState(s, normalizedTime);
}

void Animator::EnterState(int state, float normalizedTime) {
  _state = state;
  const AnimatorStateData& st = _controller->states[static_cast<size_t>(state)];
  float len = st.clip >= 0 ? _controller->clips[static_cast<size_t>(st.clip)].length : 0;
  _stateTime = std::max(0.0f, normalizedTime) * len;
  // Counted even when the same state is re-entered, so a restart also stops a running event pass
  // and makes ApplyCurves look up its targets again.
  ++_entered;
  _frame = -1;
  ApplyFrame(true);
}

namespace {
// Calls `fn` with the parameter's index only when the name exists and the type fits; otherwise it
// warns once per name and getters keep their zero default. Bool and trigger are interchangeable
// because both are stored as 0 or 1, while int and float are not.
template <class F>
void WithParameter(const AnimatorController* c, const std::string& name, AnimatorParameterType expected, F&& fn) {
  if (!c) return;
  int i = c->FindParameter(name);
  if (i < 0) {
    if (c->WarnOnce("parameter|" + name)) Log::Warn("Animator: ", c->file, ": no parameter \"", name, "\"");
    return;
  }
  AnimatorParameterType t = c->parameters[static_cast<size_t>(i)].type;
  bool compatible = t == expected || ((t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger) &&
                                      (expected == AnimatorParameterType::Bool ||
                                       expected == AnimatorParameterType::Trigger));
  if (!compatible) {
    if (c->WarnOnce("type|" + name)) Log::Warn("Animator: ", c->file, ": parameter \"", name, "\" has another type");
    return;
  }
  fn(static_cast<size_t>(i));
}
}  // namespace

// The value stays 1 until a transition that tests it is taken, ResetTrigger clears it or the
// controller is set again, so a trigger set too early waits for a state that can use it.
void Animator::SetTrigger(const std::string& name) {
  LoadIfNeeded();
  WithParameter(_controller.get(), name, AnimatorParameterType::Trigger, [&](size_t i) { _values[i] = 1; });
}

void Animator::ResetTrigger(const std::string& name) {
  LoadIfNeeded();
  WithParameter(_controller.get(), name, AnimatorParameterType::Trigger, [&](size_t i) { _values[i] = 0; });
}

void Animator::SetFloat(const std::string& name, float value) {
  LoadIfNeeded();
  WithParameter(_controller.get(), name, AnimatorParameterType::Float, [&](size_t i) { _values[i] = value; });
}

float Animator::GetFloat(const std::string& name) const {
  float v = 0;
  WithParameter(_controller.get(), name, AnimatorParameterType::Float, [&](size_t i) { v = _values[i]; });
  return v;
}

void Animator::SetBool(const std::string& name, bool value) {
  LoadIfNeeded();
  WithParameter(_controller.get(), name, AnimatorParameterType::Bool, [&](size_t i) { _values[i] = value ? 1.0f : 0.0f; });
}

bool Animator::GetBool(const std::string& name) const {
  bool v = false;
  WithParameter(_controller.get(), name, AnimatorParameterType::Bool, [&](size_t i) { v = _values[i] != 0; });
  return v;
}

// Stored as a float, so whole numbers are exact up to 16,777,216 in size.
void Animator::SetInteger(const std::string& name, int value) {
  LoadIfNeeded();
  WithParameter(_controller.get(), name, AnimatorParameterType::Int, [&](size_t i) { _values[i] = static_cast<float>(value); });
}

int Animator::GetInteger(const std::string& name) const {
  int v = 0;
  WithParameter(_controller.get(), name, AnimatorParameterType::Int, [&](size_t i) { v = static_cast<int>(_values[i]); });
  return v;
}

float Animator::GetClipLength(const std::string& clipName) const {
  if (!_controller) return 0;
  const AnimationClipData* clip = _controller->FindClip(clipName);
  return clip ? clip->length : 0;
}

const std::string& Animator::currentStateName() const {
  if (!_controller || _state < 0) return kEmpty;
  return _controller->states[static_cast<size_t>(_state)].name;
}

// A state with no clip or a zero-length one reports 1, so an exit time of up to 1 is met
// immediately. Otherwise 1.2 s in a 0.8 s clip gives 1.5.
float Animator::normalizedTime() const {
  if (!_controller || _state < 0) return 0;
  int clip = _controller->states[static_cast<size_t>(_state)].clip;
  float len = clip >= 0 ? _controller->clips[static_cast<size_t>(clip)].length : 0;
  return len > 0 ? _stateTime / len : 1.0f;
}

const std::string& Animator::currentSprite() const {
  if (!_controller || _state < 0 || _frame < 0) return kEmpty;
  int clip = _controller->states[static_cast<size_t>(_state)].clip;
  if (clip < 0) return kEmpty;
  const auto& frames = _controller->clips[static_cast<size_t>(clip)].frames;
  return static_cast<size_t>(_frame) < frames.size() ? frames[static_cast<size_t>(_frame)] : kEmpty;
}

// Takes at most one transition per call, and within a pass the first match in list order wins.
// Needs a controller and a current state, which Advance checks.
bool Animator::TryTransitions() {
  const AnimatorController& c = *_controller;
  // Transitions from any state are tried before those of the current state.
  for (int pass = 0; pass < 2; ++pass) {
    for (const AnimatorTransitionData& t : c.transitions) {
      if (pass == 0 ? t.from != -1 : t.from != _state) continue;
      if (pass == 0 && t.to == _state) {
        // From any state into the current one only on a trigger (a held bool would restart it
        // every frame).
        bool hasTrigger = false;
        for (const auto& cd : t.conditions)
          hasTrigger = hasTrigger || c.parameters[static_cast<size_t>(cd.parameter)].type == AnimatorParameterType::Trigger;
        if (!hasTrigger) continue;
      }
      // A hair of tolerance: frame times that sum to the clip length by rounding count as the end.
      if (t.hasExitTime && normalizedTime() + 1e-5f < t.exitTime) continue;
      // All conditions must hold, and a transition with none passes once its exit time is met. The
      // `break` statements inside the switch leave just the switch, so the check after it is what
      // ends the loop on the first failure.
      bool pass_ = true;
      for (const auto& cd : t.conditions) {
        float v = _values[static_cast<size_t>(cd.parameter)];
        switch (cd.mode) {
          case ConditionMode::If: pass_ = v != 0; break;
          case ConditionMode::IfNot: pass_ = v == 0; break;
          case ConditionMode::Greater: pass_ = v > cd.value; break;
          case ConditionMode::Less: pass_ = v < cd.value; break;
          case ConditionMode::Equals: pass_ = v == cd.value; break;
          case ConditionMode::NotEqual: pass_ = v != cd.value; break;
        }
        if (!pass_) break;
      }
      if (!pass_) continue;
      // Triggers that the transition used are consumed.
      for (const auto& cd : t.conditions)
        if (c.parameters[static_cast<size_t>(cd.parameter)].type == AnimatorParameterType::Trigger)
          _values[static_cast<size_t>(cd.parameter)] = 0;
      // The new state starts at 0; time by which the old one overran is not carried over.
      EnterState(t.to, 0);
      return true;
    }
  }
  return false;
}

// Fires events in the half-open window from `from` up to but not including `to`, so consecutive
// advances neither repeat nor skip one on a shared boundary. Zero or backward movement fires
// nothing.
void Animator::FireEvents(const AnimationClipData& clip, float from, float to) {
  if (clip.events.empty() || clip.length <= 0 || to <= from) return;
  float len = clip.length;
  // Snapshot taken before calling out: receivers may re-enter a state or destroy this animator,
  // and both are checked after each event.
  uint64_t entered = _entered;
  Handle<Animator> self(this);
  auto fire = [&](const AnimationEventData& e) {
    bool handled = false;
    // Copy: a receiver may add or remove components.
    std::vector<Handle<Component>> receivers;
    for (const auto& comp : gameObject().components()) receivers.emplace_back(comp.get());
    // The call stands to the left of `||`, so every live receiver gets the event even after
    // another has handled it.
    for (auto& h : receivers)
      if (Component* r = h.Get()) handled = r->OnAnimationEvent(e.function, e.argument) || handled;
    if (!handled && self) {
      if (_controller->WarnOnce("event|" + e.function))
        Log::Warn("Animator: ", _controller->file, ": event \"", e.function, "\" has no receiver on '",
                  gameObject().Path(), "'");
    }
    // Stop when a receiver destroyed us, disabled us or changed the state.
    return self && _entered == entered && isActiveAndEnabled();
  };
  // A one-shot clip also fires an event placed exactly at its end: with length 0.5, moving from
  // 0.4 to 0.5 fires the one at 0.5. The early return keeps it from firing again while the clip
  // rests at its end.
  if (!clip.loop) {
    if (from >= len) return;
    for (const auto& e : clip.events)
      if (e.time >= from && (e.time < to || (to >= len && e.time <= len)))
        if (!fire(e)) return;
    return;
  }
  // Start of the loop that holds `from`. With length 1, moving from 0.95 to 1.15 visits cycles 0
  // and 1, and an event at 0.1 fires once, at 1.1.
  float cycle = std::floor(from / len) * len;
  for (int n = 0; n < kMaxEventLoops && cycle < to; ++n, cycle += len) {
    for (const auto& e : clip.events) {
      float at = cycle + e.time;
      if (at >= from && at < to)
        if (!fire(e)) return;
    }
  }
}

void Animator::ApplyCurves(const AnimationClipData& clip) {
  if (clip.curves.empty()) return;
  if (_curveTargetsState != _entered) {
    // Resolve the targets once per state entry.
    _curveTargetsState = _entered;
    _curveTargets.clear();
    for (const PropertyCurve& c : clip.curves) {
      GameObject* target = c.path.empty() ? &gameObject() : gameObject().Find(c.path);
      if (!target) {
        if (_controller->WarnOnce("path|" + c.path))
          Log::Warn("Animator: ", _controller->file, ": clip \"", clip.name, "\" animates \"", c.path,
                    "\", which is not under '", gameObject().Path(), "'");
      }
      // A missing target is stored as an empty handle, so targets keep the same indexes as the
      // clip's curves.
      _curveTargets.emplace_back(target);
    }
  }
  // Looping clips wrap and others hold their last value: at 2.3 s a 1 s clip samples 0.3 or 1.
  float time = _stateTime;
  if (clip.length > 0) time = clip.loop ? std::fmod(_stateTime, clip.length) : std::min(_stateTime, clip.length);
  for (size_t i = 0; i < clip.curves.size() && i < _curveTargets.size(); ++i) {
    GameObject* target = _curveTargets[i].Get();
    if (!target) continue;
    const PropertyCurve& c = clip.curves[i];
    Vec2 v = c.Sample(time);
    Transform& t = target->transform();
    switch (c.property) {
      case CurveProperty::Position: t.SetLocalPosition(v); break;
      case CurveProperty::Scale: t.SetLocalScale(v); break;
      case CurveProperty::Rotation: t.SetLocalRotation(v.x); break;
      // Anchored position and alpha go through interfaces, and a target without the matching
      // component is skipped silently.
      case CurveProperty::AnchoredPosition:
        if (auto* rt = target->GetComponent<IAnchored>()) rt->SetAnchoredPosition(v);
        break;
      case CurveProperty::Alpha:
        if (auto* f = target->GetComponent<IFadeable>()) f->SetAlpha(v.x);
        break;
    }
  }
}

// Curves are written on every call, before the frame check, because they change smoothly while a
// sprite frame stays up.
void Animator::ApplyFrame(bool force) {
  if (!_controller || _state < 0) return;
  int clipIndex = _controller->states[static_cast<size_t>(_state)].clip;
  if (clipIndex < 0) return;
  const AnimationClipData& clip = _controller->clips[static_cast<size_t>(clipIndex)];
  ApplyCurves(clip);
  if (clip.frames.empty()) return;
  int count = static_cast<int>(clip.frames.size());
  int frame = 0;
  // Frames share the clip length equally. With 4 frames over 0.8 s, 1.1 s in a loop gives 1.375,
  // wraps to 0.375 and picks frame 1. A finished one-shot gives 1 times 4, which the clamp brings
  // back to frame 3. A zero-length clip shows frame 0.
  if (clip.length > 0) {
    float t = _stateTime / clip.length;
    t = clip.loop ? t - std::floor(t) : std::min(t, 1.0f);
    frame = std::min(count - 1, static_cast<int>(t * static_cast<float>(count)));
  }
  if (frame == _frame && !force) return;
  _frame = frame;
  const std::string& art = clip.frames[static_cast<size_t>(frame)];
  if (_spriteSetter) {
    _spriteSetter(art);
  } else if (SpriteRenderer* sr = GetComponent<SpriteRenderer>()) {
    sr->SetSprite(art);
  }
}

// Events come before transitions, so those in the last stretch of a clip still fire before its
// exit is taken.
void Animator::Advance(float deltaSeconds) {
  if (!_controller || _state < 0) return;
  const AnimatorStateData& st = _controller->states[static_cast<size_t>(_state)];
  float from = _stateTime;
  _stateTime += deltaSeconds * speed * st.speed;
  uint64_t entered = _entered;
  Handle<Animator> self(this);
  if (st.clip >= 0) FireEvents(_controller->clips[static_cast<size_t>(st.clip)], from, _stateTime);
  // The handle is tested first because no member may be touched after destruction. If a receiver
  // changed the state, EnterState has already shown its first frame, and the new state begins
  // advancing next time.
  if (!self || _entered != entered || !isActiveAndEnabled()) return;
  TryTransitions();
  // After a transition the sprite is already set, so this pass does not send it again.
  ApplyFrame(false);
}

}  // namespace engine
