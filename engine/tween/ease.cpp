/*
 * Computes easing curves and converts between curves and their names. EaseValue clamps the
 * progress, settles both end points, then picks a formula; the Out and InOut forms are mostly the
 * In form mirrored or joined at one half. EaseName and ParseEase share one name table indexed by
 * the enum's value.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/text.h"

namespace engine {
namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kTwoPi = 6.28318530717958647692f;

float OutBounce(float t) {
  // Four parabolic arcs of falling height.
  constexpr float n = 7.5625f, d = 2.75f;
  // n is d squared, so this arc reaches exactly 1 at t = 1 / d. Each later arc is centred in its
  // span and lifted to meet 1 at both ends: the second adds 0.25 to 0.75 there.
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Power(float t, int n) {
  float r = 1;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float InPow(float t, int n) { return Power(t, n); }
float OutPow(float t, int n) { return 1 - Power(1 - t, n); }
float InOutPow(float t, int n) {
  return t < 0.5f ? Power(2 * t, n) / 2 : 1 - Power(2 - 2 * t, n) / 2;
}

float InElastic(float t, float amplitude, float period) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  // An amplitude below 1 would push 1 / a outside the domain of asin.
  float a = std::max(amplitude, 1.0f);
  // This phase shift makes the sine term equal 1 / a at the end, so the curve lands on 1. The
  // period must not be zero; EaseValue substitutes a default first.
  float s = period / kTwoPi * std::asin(1 / a);
  t -= 1;
  return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * kTwoPi / period));
}

}  // namespace

float EaseValue(Ease ease, float t, float overshoot, float period) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Exact end points for every curve, whatever rounding the formulas do.
  if (t == 0) return 0;
  if (t == 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -(std::cos(kPiF * t) - 1) / 2;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // The formula alone gives 2^-10, about 0.001, at t = 0; the early return supplies the exact 0.
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InBack: {
      float s = overshoot;
      // Negative until t passes s / (s + 1), about 0.63 by default: t = 0.5 gives 0.25 * (1.351 -
      // 1.702), about -0.088.
      return t * t * ((s + 1) * t - s);
    }
    case Ease::OutBack: {
      float s = overshoot;
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      float s = overshoot * 1.525f;
      if (t < 0.5f) {
        float u = 2 * t;
        return u * u * ((s + 1) * u - s) / 2;
      }
      float u = 2 * t - 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    // Callers that leave `overshoot` at its default get an elastic amplitude of 1.70158.
    case Ease::InElastic: return InElastic(t, overshoot, period > 0 ? period : 0.3f);
    case Ease::OutElastic: return 1 - InElastic(1 - t, overshoot, period > 0 ? period : 0.3f);
    case Ease::InOutElastic: {
      float p = period > 0 ? period : 0.45f;
      if (t < 0.5f) return InElastic(2 * t, overshoot, p) / 2;
      return 0.5f + (1 - InElastic(2 - 2 * t, overshoot, p)) / 2;
    }
  }
  // Reached only by a value outside the enum, which then acts as Linear, matching EaseName.
  return t;
}

namespace {
// Must follow the order of Ease, as both functions below convert by index. A name left out would
// shift those after it and leave a null at the end.
constexpr const char* kNames[kEaseCount] = {
    "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",    "OutExpo",      "InOutExpo", "InBack",     "OutBack",
    "InOutBack", "InBounce",  "OutBounce",  "InOutBounce",  "InElastic", "OutElastic", "InOutElastic",
};

}  // namespace

const char* EaseName(Ease ease) {
  int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

bool ParseEase(std::string_view name, Ease& out) {
  // No curve name starts with "ease", so dropping it is unambiguous. "easeInSine" becomes "InSine"
  // and matches index 1; "ease" alone becomes empty and matches nothing.
  if (StartsWithIgnoreCase(name, "ease")) name.remove_prefix(4);
  for (int i = 0; i < kEaseCount; ++i) {
    if (EqualsIgnoreCase(name, kNames[i])) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

}  // namespace engine
