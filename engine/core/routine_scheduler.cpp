/*
 * Keeps the running coroutines and the delayed calls, and decides on each pass which of them are
 * due. Start runs a routine up to its first wait; later Resume passes compare that wait with the
 * clock and continue the routine through ResumeOne. Ending a routine and destroying its frame are
 * separate steps, because code inside the frame may still be on the call stack. Delayed calls live
 * in their own list, which FireDelayedCalls empties as they fall due.
 */
#include "engine/core/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() { Clear(); }

void RoutineScheduler::Clear() {
  for (auto& r : _routines)
    if (r->root) r->root.destroy();
  _routines.clear();
  _delayedCalls.clear();
}

// ---------------------------------------------------------------------------------------------
// Routines

RoutineId RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  if (!owner || !owner->gameObject().activeInHierarchy()) {
    Log::Warn("StartCoroutine on an inactive object is ignored",
              owner ? " ('" + owner->gameObject().Path() + "')" : std::string());
    return 0;
  }
  auto state = std::make_unique<RoutineState>();
  state->id = _nextRoutineId++;
  state->time = &_time;
  state->owner = owner;
  state->root = routine.Release();
  state->leaf = state->root;
  // The promise needs its state before the first resume, since waits and nested routines find it
  // there.
  state->root.promise().state = state.get();
  // The pointer survives growth of the vector, because each state has its own heap allocation. The
  // routine may start others while it runs.
  RoutineState* raw = state.get();
  _routines.push_back(std::move(state));
  ++owner->_routineCount;
  ResumeOne(*raw);
  return raw->id;
}

void RoutineScheduler::End(RoutineState& s) {
  s.wait = WaitKind::Done;
  // Clearing the owner makes a second End harmless to its count.
  if (s.owner) {
    --s.owner->_routineCount;
    s.owner = nullptr;
  }
}

void RoutineScheduler::ResumeOne(RoutineState& s) {
  if (s.stopped || s.wait == WaitKind::Done) return;
  // The old wait is wiped first, so whatever stands here after the resume was set by this run.
  s.wait = WaitKind::None;
  s.condition = nullptr;
  // While this is set, a nested Resume skips the routine and ReleaseEnded leaves its frame alone.
  s.running = true;
  s.leaf.resume();
  s.running = false;
  if (s.failed || s.root.done() || s.wait == WaitKind::Done) End(s);
}

void RoutineScheduler::Stop(RoutineId id) {
  if (id == 0) return;
  for (auto& s : _routines) {
    if (s->id != id || s->wait == WaitKind::Done) continue;
    // Only marks the entry and destroys no frame, since the caller may be the routine itself.
    s->stopped = true;
    End(*s);
    return;
  }
}

void RoutineScheduler::StopAllOf(Component& owner) {
  if (owner._routineCount == 0) return;
  for (auto& s : _routines) {
    if (s->owner != &owner || s->wait == WaitKind::Done) continue;
    s->stopped = true;
    End(*s);
  }
}

// Compacts in place and keeps the start order: from A, B (done), C, the last moves to slot 1 and
// the size becomes 2.
void RoutineScheduler::ReleaseEnded() {
  size_t out = 0;
  for (size_t i = 0; i < _routines.size(); ++i) {
    auto& s = _routines[i];
    if (s->wait == WaitKind::Done && !s->running) {
      if (s->root) s->root.destroy();
      continue;
    }
    if (out != i) _routines[out] = std::move(s);
    ++out;
  }
  _routines.resize(out);
}

void RoutineScheduler::Resume(bool fixedStep) {
  // Routines started during the pass lie beyond this count. They have already run up to their
  // first wait and must not be resumed again now. Indexing also stays valid when the vector
  // reallocates.
  const size_t count = _routines.size();
  const int64_t frame = _time.frameCount;
  bool anyDone = false;
  for (size_t i = 0; i < count; ++i) {
    RoutineState& s = *_routines[i];
    if (s.running) continue;
    bool ready = false;
    switch (s.wait) {
      case WaitKind::FixedStep:
        ready = fixedStep && _time.fixedStepCount > s.issuedFixedStep;
        break;
      case WaitKind::NextFrame:
        ready = !fixedStep && frame > s.issuedFrame;
        break;
      case WaitKind::GameSeconds:
        // The slack absorbs rounding in the summed time: 0.29999999 already satisfies a due time
        // of 0.3.
        ready = !fixedStep && frame > s.issuedFrame && _time.time + kTimeEpsilon >= s.until;
        break;
      case WaitKind::RealSeconds:
        ready = !fixedStep && frame > s.issuedFrame && _time.realtimeSinceStartup + kTimeEpsilon >= s.until;
        break;
      case WaitKind::Until:
        if (!fixedStep && frame > s.issuedFrame) {
          try {
            // An empty condition counts as met, so the routine cannot hang on it.
            ready = !s.condition || s.condition();
          } catch (...) {
            Log::Error("Routine wait condition threw; the routine ends");
            s.failed = true;
            End(s);
          }
        }
        break;
      case WaitKind::Done:
      case WaitKind::None:
        break;
    }
    if (ready) ResumeOne(s);
    // Also notices routines stopped since the last pass, whose frames are still to be released.
    if (s.wait == WaitKind::Done) anyDone = true;
  }
  if (anyDone) ReleaseEnded();
}

// ---------------------------------------------------------------------------------------------
// Delayed calls

DelayedCallId RoutineScheduler::InvokeLater(Component* owner, std::function<void()> fn, float delaySeconds,
                                            bool realtime) {
  DelayedCall call;
  call.id = _nextDelayedCallId++;
  call.owner = owner;
  // Kept apart from the handle, because an empty handle alone cannot tell "never had an owner"
  // from "the owner is gone".
  call.hasOwner = owner != nullptr;
  call.realtime = realtime;
  // A negative delay counts as zero.
  call.due = (realtime ? _time.realtimeSinceStartup : _time.time) + std::max(0.0f, delaySeconds);
  call.fn = std::move(fn);
  _delayedCalls.push_back(std::move(call));
  return _delayedCalls.back().id;
}

void RoutineScheduler::CancelDelayedCall(DelayedCallId id) {
  // Cancelling only empties the function. The entry stays until FireDelayedCalls erases it, so the
  // list keeps its layout here.
  for (auto& c : _delayedCalls)
    if (c.id == id) c.fn = nullptr;
}

void RoutineScheduler::CancelDelayedCallsOf(Component* owner) {
  for (auto& c : _delayedCalls)
    if (c.hasOwner && c.owner.Get() == owner) c.fn = nullptr;
}

void RoutineScheduler::FireDelayedCalls() {
  const size_t count = _delayedCalls.size();
  // Due functions are moved out before any runs, because a callback may call InvokeLater and
  // reallocate the list. A call added that way waits for the next pass, even with zero delay.
  std::vector<std::function<void()>> due;
  for (size_t i = 0; i < count; ++i) {
    DelayedCall& c = _delayedCalls[i];
    if (!c.fn) continue;
    if (c.hasOwner && !c.owner) {
      c.fn = nullptr;
      continue;
    }
    double now = c.realtime ? _time.realtimeSinceStartup : _time.time;
    if (now + kTimeEpsilon >= c.due) {
      due.push_back(std::move(c.fn));
      c.fn = nullptr;
    }
  }
  // Drops fired, cancelled and ownerless entries alike, as all of them now have an empty function.
  std::erase_if(_delayedCalls, [](const DelayedCall& c) { return !c.fn; });
  for (auto& fn : due) {
    // Caught per call, so one that throws does not keep the rest from running.
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error("Exception in a delayed call: ", e.what());
    } catch (...) {
      Log::Error("Exception in a delayed call");
    }
  }
}

}  // namespace engine
