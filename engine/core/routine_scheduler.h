#pragma once
// The routine scheduler: the engine's running routines and delayed calls. The engine resumes the
// routines after each fixed step and once a frame (frame step 4), then fires the delayed calls
// that are due; components reach it through StartCoroutine / Invoke and their kin.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

struct Time;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : _time(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Routines ----------------------------------------------------------------------------------
  /// Runs `routine` up to its first wait and keeps it; 0 (logged) when the owner is missing or
  /// its object is inactive.
  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  /// Ends every routine of `owner` (its object was deactivated or destroyed).
  void StopAllOf(Component& owner);
  /// Routines kept (running or ended in this step and not yet released).
  size_t count() const { return _routines.size(); }
  /// Resumes the routines whose wait is over: after a fixed step (`fixedStep`) those waiting for
  /// one, otherwise those waiting for a frame, time or a condition.
  void Resume(bool fixedStep);
  /// Destroys every routine frame (the engine going away).
  void Clear();

  // Delayed calls -----------------------------------------------------------------------------
  /// Calls `fn` after `delaySeconds` of game (or real) time; an owner that is gone by then
  /// cancels it.
  DelayedCallId InvokeLater(Component* owner, std::function<void()> fn, float delaySeconds, bool realtime);
  void CancelDelayedCall(DelayedCallId id);
  void CancelDelayedCallsOf(Component* owner);
  /// Fires the calls that are due, in the order they were made.
  void FireDelayedCalls();

 private:
  struct DelayedCall {
    DelayedCallId id;
    Handle<Component> owner;
    bool hasOwner;
    bool realtime;
    double due;
    std::function<void()> fn;
  };

  void ResumeOne(RoutineState& s);
  /// The one place a routine ends: marked done and no longer counted on its owner.
  void End(RoutineState& s);
  void ReleaseEnded();

  const Time& _time;
  std::vector<std::unique_ptr<RoutineState>> _routines;
  RoutineId _nextRoutineId = 1;
  std::vector<DelayedCall> _delayedCalls;
  DelayedCallId _nextDelayedCallId = 1;
};

}  // namespace engine
