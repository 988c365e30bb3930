#pragma once
// The Tweens subsystem: owns every live tween and advances them in frame step 5. Add it once:
//   engine.AddSubsystem(std::make_unique<engine::Tweens>());
// Tween factories find it through the engine; without it they log once and return an inactive
// handle.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/subsystem.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

class Engine;

class Tweens : public Subsystem {
 public:
  FrameStep frameStep() const override { return FrameStep::Animation; }
  Tweens();
  ~Tweens() override;

  void OnAttach(Engine& engine) override;
  void Advance(float deltaSeconds, float unscaledDeltaSeconds) override;
  void OnQuit() override;

  /// Live tweens (waiting, running or paused).
  size_t count() const { return _live; }
  /// Kills every tween (no callbacks but OnKill).
  void KillAll();
  int KillTarget(const Object* target, bool complete);

  /// The subsystem of `engine`, or nullptr (logged once).
  static Tweens* Of(Engine& engine);

  // Used by the Tween factories --------------------------------------------------------------
  /// The property a tween drives. `setup` runs when the tween starts (reads start values;
  /// receives the relative flag); `apply` receives the eased progress (0..1; beyond 1 in
  /// incremental loops, n + t in loop n) and, for punches and shakes, the raw time fraction.
  struct Driver {
    std::function<void(bool relative)> setup;
    std::function<void(float eased, float linear)> apply;
  };
  Tween Start(Driver driver, float seconds, Object* target);
  Engine& engine() const { return *_engine; }

  /// One live tween (internal to the tween code).
  struct Record {
    uint64_t id = 0;
    uint32_t slot = 0;
    Driver driver;
    Handle<Object> target;
    bool hasTarget = false;
    float duration = 0;
    float delayLeft = 0;
    float elapsed = 0;  ///< seconds into the current loop
    int loops = 1;      ///< -1 endless
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = kBackOvershoot;
    float period = 0;
    std::function<float(float)> curve;
    bool realtime = false;
    bool relative = false;
    bool started = false;
    bool paused = false;
    bool dead = false;
    bool fresh = false;  ///< made during this Advance: first step next frame
    std::function<void()> onComplete, onStepComplete, onUpdate, onStart, onKill;
  };

  Record* Find(uint64_t id);
  const Record* Find(uint64_t id) const;
  void KillRecord(Record& r, bool complete);
  void CompleteRecord(Record& r);

 private:
  void Step(Record& r, float delta);
  /// Counts down the delay and starts the tween; false while it waits or when starting ended it.
  /// `delta` becomes what is left of the step after the delay.
  bool Begin(Record& r, float& delta);
  /// Completes the loops whose end the step crossed; false when the step is over (the tween
  /// finished, died or is an endless zero-length tween).
  bool EndLoops(Record& r);
  void ApplyAt(Record& r, float linearInLoop, int loopIndex);
  void Finish(Record& r);
  void Compact();

  Engine* _engine = nullptr;
  std::vector<std::unique_ptr<Record>> _records;
  std::vector<uint32_t> _freeSlots;
  std::vector<uint32_t> _generation;
  size_t _live = 0;
  bool _advancing = false;
  /// A tween died or was made during an Advance since the last Compact.
  bool _compactDue = false;
};

}  // namespace engine
