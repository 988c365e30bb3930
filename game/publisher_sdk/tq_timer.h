#pragma once
// The SDK's own delayed and repeating callbacks: a process-wide list of timers advanced once per
// frame by one component on the persistent object "TimerNode". Game time (the scaled frame time)
// drives it, so timers stand still while the time scale is 0 and while the application is in the
// background.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {
class Engine;
}

namespace brassfang {

/// One timer of the list.
struct TimerComponent {
  /// The handle given to the caller (1001 for the first timer of a run).
  int tag = 0;
  /// Seconds accumulated since the last firing.
  float tm = 0;
  /// Period in seconds.
  float life = 0;
  /// Firings left; the timer goes when it fires with 1 left; below 1 it repeats for ever.
  int count = 1;
  std::function<void()> func;
  /// Identity of a `CallerLate` callback (nullptr for other timers).
  const void* lateKey = nullptr;
  /// Pass number of the last frame pass that visited this timer (one firing per frame).
  uint64_t visitedPass = 0;
};

/// The frame driver of the timer list. Also the static timer service of the SDK.
class TqTimer : public engine::Component {
 public:
  /// Not set by anything; kept as the field of the persistent object.
  bool isBackground = false;

  static void DeclareFields(engine::Fields<TqTimer>& f) { f.Add("isBackground", &TqTimer::isBackground); }

  /// A timer that fires every `interval` seconds of game time, `times` times (below 1: for
  /// ever). Returns its tag. The first call creates the frame object.
  static int SetInterval(float interval, std::function<void()> func, int times = 1);
  /// `SetInterval(delay, func, 1)`.
  static int SetTimeout(float delay, std::function<void()> func);
  /// Like SetTimeout, but ignored while a timer of the same `key` made by CallerLate is pending.
  /// The key stands for "the same callback object" (callers pass the address of the member or
  /// object the callback belongs to).
  static void CallerLate(float delay, const void* key, std::function<void()> func);
  /// The timer with `tag`, or nullptr. Valid until the list changes.
  static TimerComponent* GetTimer(int tag);
  /// Removes the timer with `tag`; an unknown tag is ignored.
  static void ClearTimer(int tag);
  /// Removes every timer.
  static void ClearTimers();
  /// Creates the frame object in the bound engine (called by the first SetInterval).
  static void Init();

  /// The engine whose frames drive the timers. Binding creates the frame object at once when
  /// timers are waiting. Called by the SDK start (and by tests).
  static void Bind(engine::Engine& engine);
  /// Number of live timers.
  static size_t timerCount() { return _components.size(); }
  static bool inited() { return _inited; }
  /// Forgets every timer and the tag counter, and unbinds the engine (tests).
  static void ResetForTests();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  /// One pass over the list with `deltaSeconds` of game time.
  static void Advance(float deltaSeconds);
  static void RemoveAt(size_t index);

  static inline std::vector<std::shared_ptr<TimerComponent>> _components;
  static inline int _tagCount = 1000;
  static inline std::vector<const void*> lateChannel;
  static inline bool _inited = false;
  static inline engine::Engine* _engine = nullptr;
  /// The one component that advances the list (a second copy stays idle).
  static inline TqTimer* _driver = nullptr;
  static inline uint64_t _pass = 0;

  bool _running = false;
};

}  // namespace brassfang
