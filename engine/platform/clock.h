#pragma once
// The engine's wall and monotonic clocks. Only engine/platform reads the system clocks; game
// code asks this subsystem, and tests install a ManualClock to control both.
#include <cstdint>

#include "engine/core/subsystem.h"

namespace engine {

class Clock : public Subsystem {
 public:
  /// Wall clock, UTC milliseconds since the Unix epoch (moves when the device clock is set).
  virtual int64_t NowUtcMilliseconds() const;
  /// Seconds since an arbitrary start; never affected by device clock changes.
  virtual double MonotonicSeconds() const;
};

/// A clock that only moves when told to.
class ManualClock : public Clock {
 public:
  int64_t utcMs = 1700000000000;
  double monotonic = 0;
  int64_t NowUtcMilliseconds() const override;
  double MonotonicSeconds() const override;
  /// Moves both clocks forward by `seconds`.
  void Advance(double seconds);
};

}  // namespace engine
