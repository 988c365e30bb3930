#include "engine/tween/tweens.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace engine {

namespace {
/// Seconds short of the end that still count as the end.
constexpr float kEndTolerance = 1e-5f;

// Names a tween and what it moves for the log line of a callback that threw. Kept out of line
// (and called only from the handler) so a guarded call costs the hot path nothing.
template <class R>
[[gnu::cold, gnu::noinline]] std::string DescribeCall(const R& r, const char* what) {
  std::string out = std::string("tween ") + what + " (tween " + std::to_string(r.id & 0xffffffffu);
  Object* target = r.hasTarget ? r.target.Get() : nullptr;
  if (auto* o = dynamic_cast<GameObject*>(target)) out += " on '" + o->Path() + "'";
  else if (auto* c = dynamic_cast<Component*>(target)) out += " on '" + c->gameObject().Path() + "'";
  return out + ")";
}

// A tween callback (or its getter, setter or ease) runs guarded: a throw is logged with the
// tween and what it moves, and the tween carries on. The description captures its two values
// by copy, so nothing of it is built before the call.
template <class R, class Fn>
void Call(const R& r, const char* what, Fn&& fn) {
  const R* record = &r;
  Guarded([record, what] { return DescribeCall(*record, what); }, fn);
}
}  // namespace


Tweens::Tweens() = default;
Tweens::~Tweens() = default;

void Tweens::OnAttach(Engine& engine) { _engine = &engine; }

Tweens* Tweens::Of(Engine& engine) {
  Tweens* t = engine.Get<Tweens>();
  if (!t) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      Log::Error("Tweens: no Tweens subsystem in this engine; tweens do nothing");
    }
  }
  return t;
}

Tween Tweens::Start(Driver driver, float seconds, Object* target) {
  uint32_t slot;
  if (!_freeSlots.empty()) {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(_records.size());
    _records.emplace_back();
    _generation.push_back(0);
  }
  auto r = std::make_unique<Record>();
  uint32_t gen = ++_generation[slot];
  r->id = (static_cast<uint64_t>(gen) << 32) | (slot + 1u);
  r->slot = slot;
  r->driver = std::move(driver);
  r->duration = std::max(0.0f, seconds);
  if (target) {
    r->target = Handle<Object>(target);
    r->hasTarget = true;
  }
  r->fresh = _advancing;
  _compactDue |= _advancing;
  uint64_t id = r->id;
  _records[slot] = std::move(r);
  ++_live;
  return Tween(this, id);
}

Tweens::Record* Tweens::Find(uint64_t id) {
  uint64_t slot = (id & 0xffffffffu);
  if (slot == 0 || slot > _records.size()) return nullptr;
  Record* r = _records[slot - 1].get();
  return r && r->id == id && !r->dead ? r : nullptr;
}

const Tweens::Record* Tweens::Find(uint64_t id) const {
  return const_cast<Tweens*>(this)->Find(id);
}

void Tweens::Finish(Record& r) {
  if (r.dead) return;
  r.dead = true;
  _compactDue = true;
  --_live;
  auto onKill = std::move(r.onKill);
  if (onKill) Call(r, "OnKill", onKill);
}

void Tweens::KillRecord(Record& r, bool complete) {
  if (r.dead) return;
  if (complete) {
    CompleteRecord(r);
    return;
  }
  Finish(r);
}

void Tweens::ApplyAt(Record& r, float linear, int loopIndex) {
  if (r.hasTarget && !r.target.Get()) return;
  float t = linear;
  if (r.loopType == LoopType::Yoyo && (loopIndex & 1)) t = 1 - t;
  float eased = t;
  if (r.curve) Call(r, "ease", [&] { eased = r.curve(t); });
  else eased = EaseValue(r.ease, t, r.overshoot, r.period);
  if (r.loopType == LoopType::Incremental) eased += static_cast<float>(loopIndex);
  if (r.driver.apply) Call(r, "update", [&] { r.driver.apply(eased, t); });
}

void Tweens::CompleteRecord(Record& r) {
  if (r.dead) return;
  if (r.hasTarget && !r.target.Get()) {
    Finish(r);
    return;
  }
  if (!r.started) {
    r.started = true;
    if (r.driver.setup) Call(r, "setup", [&] { r.driver.setup(r.relative); });
    if (r.onStart) Call(r, "OnStart", r.onStart);
  }
  int lastLoop = r.loops >= 0 ? std::max(r.loops, 1) - 1 : r.completedLoops;
  ApplyAt(r, 1.0f, lastLoop);
  r.completedLoops = lastLoop + 1;
  auto onComplete = std::move(r.onComplete);
  if (onComplete) Call(r, "OnComplete", onComplete);
  Finish(r);
}

// The common step (a running tween inside a loop) stays small enough to be inlined into
// Advance; starting after the delay and crossing the ends of loops are out of line.
inline void Tweens::Step(Record& r, float delta) {
  if (r.dead || r.paused) return;
  if (r.hasTarget && !r.target.Get()) {
    Finish(r);
    return;
  }
  if (!r.started && !Begin(r, delta)) return;
  r.elapsed += delta;
  if (r.elapsed >= r.duration - kEndTolerance && !EndLoops(r)) return;
  ApplyAt(r, r.duration > 0 ? r.elapsed / r.duration : 1.0f, r.completedLoops);
  if (r.onUpdate) Call(r, "OnUpdate", r.onUpdate);
}

bool Tweens::Begin(Record& r, float& delta) {
  r.delayLeft -= delta;
  if (r.delayLeft > 0) return false;
  delta = -r.delayLeft;
  r.delayLeft = 0;
  r.started = true;
  if (r.driver.setup) Call(r, "setup", [&] { r.driver.setup(r.relative); });
  if (r.onStart) Call(r, "OnStart", r.onStart);
  return !r.dead;
}

bool Tweens::EndLoops(Record& r) {
  // Ends of loops (within a hair, so frame times that sum to the duration by rounding count)
  // crossed in this step (several when the step is long or the loop short).
  while (!r.dead && r.elapsed >= r.duration - kEndTolerance) {
    int loopIndex = r.completedLoops;
    ++r.completedLoops;
    bool last = r.loops >= 0 && r.completedLoops >= std::max(r.loops, 1);
    if (last) {
      ApplyAt(r, 1.0f, loopIndex);
      if (r.onUpdate) Call(r, "OnUpdate", r.onUpdate);
      if (r.onStepComplete && !r.dead) Call(r, "OnStepComplete", r.onStepComplete);
      if (r.dead) return false;
      auto onComplete = std::move(r.onComplete);
      if (onComplete) Call(r, "OnComplete", onComplete);
      Finish(r);
      return false;
    }
    if (r.duration <= 0) {
      // An endless zero-length tween completes one loop per step.
      ApplyAt(r, 1.0f, loopIndex);
      r.elapsed = 0;
      if (r.onStepComplete) Call(r, "OnStepComplete", r.onStepComplete);
      return false;
    }
    r.elapsed = std::max(0.0f, r.elapsed - r.duration);
    if (r.onStepComplete) Call(r, "OnStepComplete", r.onStepComplete);
  }
  return !r.dead;
}

void Tweens::Advance(float deltaSeconds, float unscaledDeltaSeconds) {
  _advancing = true;
  size_t n = _records.size();
  for (size_t i = 0; i < n; ++i) {
    Record* r = _records[i].get();
    if (!r || r->dead || r->fresh) continue;
    Step(*r, r->realtime ? unscaledDeltaSeconds : deltaSeconds);
  }
  _advancing = false;
  if (_compactDue) Compact();
}

void Tweens::Compact() {
  _compactDue = false;
  for (size_t i = 0; i < _records.size(); ++i) {
    auto& r = _records[i];
    if (!r) continue;
    r->fresh = false;
    if (r->dead) {
      r.reset();
      _freeSlots.push_back(static_cast<uint32_t>(i));
    }
  }
}

void Tweens::KillAll() {
  // Slots are freed in the next Advance, so callbacks that run here may kill freely.
  for (size_t i = 0; i < _records.size(); ++i)
    if (Record* r = _records[i].get()) Finish(*r);
}

int Tweens::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  int count = 0;
  for (size_t i = 0; i < _records.size(); ++i) {
    Record* r = _records[i].get();
    if (!r || r->dead || !r->hasTarget || r->target.Get() != target) continue;
    KillRecord(*r, complete);
    ++count;
  }
  return count;
}

void Tweens::OnQuit() { KillAll(); }

}  // namespace engine
