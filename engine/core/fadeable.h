#pragma once
// Small interfaces that let tweens and animations drive pieces of other subsystems without knowing
// them: an image, a label, a sprite or a fading group implements IFadeable (and IColorable when it
// has a colour); a user-interface rect implements IAnchored.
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

class IAnchored {
 public:
  virtual ~IAnchored() = default;
  /// Position of the pivot relative to the anchors (canvas pixels).
  virtual Vec2 anchoredPosition() const = 0;
  virtual void SetAnchoredPosition(Vec2 p) = 0;
};

}  // namespace engine
