#pragma once
// Routines: C++20 coroutines that belong to a component and resume on later frames.
//
//   engine::Routine Blink(Sprite* s) {
//     for (int i = 0; i < 5; ++i) {
//       s->visible = !s->visible;
//       co_await engine::WaitForSeconds(0.1f);   // game time
//     }
//     co_await OtherRoutine();                    // nested: runs to its end first
//   }
//   StartCoroutine(Blink(sprite));
//
// A routine runs synchronously up to its first wait. It ends when it returns, when stopped,
// or when its component's object is deactivated or destroyed. An exception thrown inside a
// routine is logged and ends the whole routine.
#include <coroutine>
#include <cstdint>
#include <functional>

namespace engine {

class Component;
struct RoutineState;
struct Time;

enum class WaitKind : uint8_t {
  None,         ///< runnable (only while starting)
  NextFrame,    ///< resume in the next frame's routine step
  GameSeconds,  ///< resume when game time reaches `until`
  RealSeconds,  ///< resume when real time reaches `until`
  FixedStep,    ///< resume after the next fixed step
  Until,        ///< resume in the routine step where the condition holds
  Done,
};

/// Identifies a started routine; 0 is "none".
using RoutineId = uint64_t;

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<promise_type> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  explicit Routine(Handle h) : _handle(h) {}
  Routine(Routine&& o) noexcept : _handle(o._handle) { o._handle = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(_handle); }
  /// Releases the coroutine frame to the scheduler.
  Handle Release() {
    Handle h = _handle;
    _handle = {};
    return h;
  }

  // Awaiting a routine from another routine runs it as a nested routine.
  bool await_ready() const noexcept { return !_handle || _handle.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept;
  void await_resume() const noexcept {}

 private:
  Handle _handle;
};

/// Shared bookkeeping of one running routine (the root and its nested chain).
struct RoutineState {
  RoutineId id = 0;
  const Time* time = nullptr;   ///< the clock its waits read
  Component* owner = nullptr;   ///< cleared when the owner stops its routines
  Routine::Handle root;         ///< the outermost frame (owned by the scheduler)
  Routine::Handle leaf;         ///< the frame to resume (innermost nested routine)
  WaitKind wait = WaitKind::None;
  double until = 0;
  int64_t issuedFrame = 0;      ///< frame in which the current wait started
  int64_t issuedFixedStep = 0;
  std::function<bool()> condition;
  bool running = false;         ///< inside resume(): never destroy the frame now
  bool stopped = false;
  bool failed = false;
};

// Awaitables. Each records its wait in the routine's state and suspends.
struct WaitAwaiterBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

/// Resume in the next frame.
struct NextFrame : WaitAwaiterBase {
  void await_suspend(Routine::Handle h) noexcept;
};
/// Resume after `seconds` of game time (frozen while timeScale is 0).
struct WaitForSeconds : WaitAwaiterBase {
  explicit WaitForSeconds(float seconds_) : seconds(seconds_) {}
  float seconds;
  void await_suspend(Routine::Handle h) noexcept;
};
/// Resume after `seconds` of real time (runs while timeScale is 0).
struct WaitForSecondsRealtime : WaitAwaiterBase {
  explicit WaitForSecondsRealtime(float seconds_) : seconds(seconds_) {}
  float seconds;
  void await_suspend(Routine::Handle h) noexcept;
};
/// Resume after the next fixed step.
struct WaitForFixedUpdate : WaitAwaiterBase {
  void await_suspend(Routine::Handle h) noexcept;
};
/// Resume in the first routine step (from the next frame on) where `condition` is true.
/// When it is already true, the routine goes on without waiting.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::Handle h) noexcept;
  void await_resume() const noexcept {}
};
/// Resume once `condition` turns false.
inline WaitUntil WaitWhile(std::function<bool()> condition) {
  return WaitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace engine
