#pragma once
// The layout rectangle of a user-interface object, in canvas pixels (origin at the canvas's
// bottom-left, y UP, the reference resolution in size).
//
// The rectangle is placed inside the parent's rectangle: the anchors (0..1 of the parent) give
// two reference points; sizeDelta is the size beyond the anchors' span; the pivot (0..1 of the
// object's own rectangle) is the point that sits at anchoredPosition from the anchors' reference
// point. The object's Transform supplies the rest:
//  - its LOCAL POSITION IS THE ANCHORED POSITION (so tweens and code that move the object's
//    local position move the widget; in data files "position" sets it);
//  - its local scale and rotation apply around the pivot and pass on to the children.
#include "engine/core/component.h"
#include "engine/core/fadeable.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine {

class Canvas;

class RectTransform : public Component, public IAnchored {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const override;
  void SetAnchoredPosition(Vec2 p) override;
  /// Sets both anchors.
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  /// Sets the size by changing sizeDelta (the anchors' span counts).
  void SetSize(Vec2 size);

  /// The rectangle in the object's own space: (0,0) is the pivot, before scale and rotation.
  /// As of the last layout pass (every frame; ForceLayout() to run one now).
  Rect rect() const { return _rect; }
  /// Local (pivot-relative) to canvas pixels, as of the last layout pass.
  const Affine& localToCanvas() const { return _localToCanvas; }
  /// The rectangle's bounding box in canvas pixels.
  Rect canvasRect() const;
  /// The pivot point in canvas pixels.
  Vec2 canvasPosition() const { return _localToCanvas.Apply({0, 0}); }
  /// True when `canvasPoint` lies inside the (possibly rotated) rectangle.
  bool ContainsCanvasPoint(Vec2 canvasPoint) const;
  /// The canvas this object belongs to (nearest parent canvas), nullptr when none.
  Canvas* canvas() const;
  /// Runs the layout pass of this object's canvas now.
  void ForceLayout() const;

  static void DeclareFields(Fields<RectTransform>& f);

 private:
  friend class UiPass;
  Rect _rect;
  Affine _localToCanvas;
};

}  // namespace engine
