/*
 * Links nested coroutines into one chain and records what the chain is waiting for. All frames of
 * a chain share one RoutineState, whose leaf is the frame to resume. Awaiting a routine moves the
 * leaf inward, finishing one moves it back out, and each wait stores its kind and start for the
 * scheduler to test.
 */
#include "engine/core/routine.h"

#include <exception>

#include "engine/core/time.h"
#include "engine/core/log.h"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_handle) _handle.destroy();
    _handle = o._handle;
    o._handle = {};
  }
  return *this;
}

Routine::~Routine() {
  if (_handle) _handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
  RoutineState* state = parent.promise().state;
  _handle.promise().state = state;
  _handle.promise().continuation = parent;
  if (state) state->leaf = _handle;
  // Returning the child's handle starts it at once, so nesting costs no frame.
  return _handle;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  // After a failure the parent is not resumed, so one exception ends the whole chain.
  if (p.continuation && p.state && !p.state->failed) {
    p.state->leaf = p.continuation;
    return p.continuation;
  }
  if (p.state) p.state->wait = WaitKind::Done;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  Log::Error("Routine ended by an exception: ", what);
  if (state) state->failed = true;
}

namespace {
void BeginWait(Routine::Handle h, WaitKind kind) {
  RoutineState* s = h.promise().state;
  if (!s) return;
  s->wait = kind;
  // These stamps stop a wait from ending in the frame or fixed step that began it: one issued in
  // frame 10 is ready from frame 11.
  s->issuedFrame = s->time->frameCount;
  s->issuedFixedStep = s->time->fixedStepCount;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle h) noexcept { BeginWait(h, WaitKind::NextFrame); }

void WaitForSeconds::await_suspend(Routine::Handle h) noexcept {
  BeginWait(h, WaitKind::GameSeconds);
  // The due time is absolute: 0.5 seconds asked for at 12.0 gives 12.5.
  if (RoutineState* s = h.promise().state) s->until = s->time->time + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) noexcept {
  BeginWait(h, WaitKind::RealSeconds);
  if (RoutineState* s = h.promise().state) s->until = s->time->realtimeSinceStartup + seconds;
}

void WaitForFixedUpdate::await_suspend(Routine::Handle h) noexcept { BeginWait(h, WaitKind::FixedStep); }

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
  BeginWait(h, WaitKind::Until);
  if (RoutineState* s = h.promise().state) s->condition = std::move(condition);
}

}  // namespace engine
