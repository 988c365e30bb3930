#pragma once
// Seedable random source with its own arithmetic (no std distributions), so a seed gives the
// same sequence on every build of the same binary.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  /// Next raw 32-bit value.
  uint32_t NextU32();
  /// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  float Value();
  /// A point inside the unit circle (uniform by area).
  Vec2 InsideUnitCircle();

 private:
  uint64_t _state = 0;
  uint64_t _inc = 0;
};

}  // namespace engine
