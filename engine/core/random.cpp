/*
 * Produces a repeatable pseudo-random sequence from a seed. The other draws are built on NextU32,
 * which advances the shared state, so the order of calls affects later results.
 */
#include "engine/core/random.h"

#include <cmath>

namespace engine {

// PCG32 (XSH RR variant).
void Random::Seed(uint64_t seed) {
  _state = 0;
  // The increment must be odd for the generator to reach its full period.
  _inc = (seed << 1u) | 1u;
  NextU32();
  _state += seed ^ 0x853c49e6748fea9bULL;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t old = _state;
  _state = old * 6364136223846793005ULL + _inc;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // Masking keeps the left shift below 32 when rot is 0.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-shift: unbiased enough for game use, exact for small spans.
  uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

// Uses 24 bits, which a float holds exactly; the largest draw gives exactly 1.
float Random::Value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vec2 Random::InsideUnitCircle() {
  float angle = Value() * 2.0f * kPi;
  // The square root spreads points evenly over the area; without it they would crowd the centre.
  float radius = std::sqrt(Value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace engine
