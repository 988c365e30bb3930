#pragma once
// Small interfaces that let tweens drive user-interface pieces without knowing them: an image, a
// label or a fading group implements IFadeable (and IColorable when it has a colour).
#include "engine/core/math.h"

namespace engine {

class IFadeable {
 public:
  virtual ~IFadeable() = default;
  /// Opacity in 0..1.
  virtual float GetAlpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

class IColorable {
 public:
  virtual ~IColorable() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};

}  // namespace engine
