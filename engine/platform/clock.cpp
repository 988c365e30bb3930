/*
 * Reads wall time from the system clock and elapsed time from the steady clock, counted from the
 * first call; the manual variant returns stored values instead.
 */
#include "engine/platform/clock.h"

#include <chrono>
#include <cmath>

namespace engine {

int64_t Clock::NowUtcMilliseconds() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double Clock::MonotonicSeconds() const {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

int64_t ManualClock::NowUtcMilliseconds() const { return utcMs; }

double ManualClock::MonotonicSeconds() const { return monotonic; }

void ManualClock::Advance(double seconds) {
  // Rounded to whole milliseconds: 0.0166 s adds 17 here and 0.0166 below.
  utcMs += static_cast<int64_t>(std::llround(seconds * 1000.0));
  monotonic += seconds;
}

}  // namespace engine
