#pragma once
// Easing curves: map a tween's linear progress t in [0, 1] to an eased progress. Every curve
// gives 0 at t = 0 and 1 at t = 1; back and elastic overshoot in between.
#include <string>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  InElastic, OutElastic, InOutElastic,
};

/// Number of Ease values (for tables and tests).
constexpr int kEaseCount = static_cast<int>(Ease::InOutElastic) + 1;

/// Default overshoot of the back curves.
constexpr float kBackOvershoot = 1.70158f;

/// The eased progress of `t` (clamped to [0, 1]). `overshoot` applies to the back curves
/// (default kBackOvershoot) and is the amplitude of the elastic ones (values below 1 act as 1);
/// `period` is the elastic period as a fraction of the duration (0 picks 0.3, or 0.45 in-out).
float EaseValue(Ease ease, float t, float overshoot = kBackOvershoot, float period = 0);

/// "linear", "inSine", "easeInSine", "InOutBounce" ... (case-insensitive, "ease" prefix optional).
/// Returns false (and leaves `out`) for unknown names.
bool ParseEase(std::string_view name, Ease& out);
/// "Linear", "InSine", ...
const char* EaseName(Ease ease);

}  // namespace engine
