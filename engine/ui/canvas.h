#pragma once
// The screen-space canvas and the fading group.
//
// A Canvas on a root object makes its subtree a user interface drawn over the world. The canvas
// rectangle is the reference resolution (1920x1080 by default) in canvas pixels, scaled to the
// window and letterboxed with the world. Canvases draw in ascending sortingOrder; inside a
// canvas, the hierarchy order is the drawing order (later siblings on top) and the reverse is
// the order in which pointers hit.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/fadeable.h"

namespace engine {

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  /// The canvas rectangle in canvas pixels: (0, 0, reference width, reference height).
  Rect rect() const;
  /// Runs the layout pass of this canvas now (normally once per frame before input and again
  /// before drawing).
  void ForceLayout();

  static void DeclareFields(Fields<Canvas>& f);

  // An enabled canvas on an active object is listed with the engine, so a frame finds the
  // canvases without walking every object.
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiPass;
  int _listSlot = -1;
};

/// Fades and gates a subtree: its alpha multiplies the alpha of everything under it (nested
/// groups multiply); interactable false makes the subtree's widgets ignore input; blocksRaycasts
/// false lets pointers pass through the subtree as if it were not there.
class CanvasGroup : public Component, public IFadeable {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  /// Stop here: groups above this one do not apply to the subtree.
  bool ignoreParentGroups = false;

  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }

  static void DeclareFields(Fields<CanvasGroup>& f);
};

}  // namespace engine
