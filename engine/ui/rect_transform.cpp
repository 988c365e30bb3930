/*
 * Holds a widget's anchors, pivot and size, and answers questions about where it was last laid
 * out. The position lives in the Transform, while the rectangle and its canvas mapping are read as
 * the last layout left them, so a changed size shows in rect() only after another layout.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"

namespace engine {

Vec2 RectTransform::anchoredPosition() const { return transform().localPosition(); }

void RectTransform::SetAnchoredPosition(Vec2 p) {
  if (transform().localPosition() != p) transform().SetLocalPosition(p);
}

void RectTransform::SetSize(Vec2 size) {
  // The anchors' span comes from the parent's rectangle of the last layout.
  Vec2 span{0, 0};
  if (GameObject* p = gameObject().parent()) {
    Rect pr;
    if (auto* prt = p->GetComponent<RectTransform>()) pr = prt->rect();
    else if (auto* c = p->GetComponent<Canvas>()) pr = c->rect();
    // With a parent 400 wide and anchors from 0 to 1, asking for a width of 300 stores 300 - 400 =
    // -100.
    span = {pr.width * (anchorMax.x - anchorMin.x), pr.height * (anchorMax.y - anchorMin.y)};
  }
  sizeDelta = size - span;
}

Rect RectTransform::canvasRect() const { return TransformRect(_localToCanvas, _rect); }

// Maps the point back into local space, so rotation is respected, unlike with the bounding box of
// canvasRect().
bool RectTransform::ContainsCanvasPoint(Vec2 p) const { return _rect.Contains(_localToCanvas.Inverse().Apply(p)); }

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  for (GameObject* o = &gameObject(); o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;  // the outermost canvas lays out
  return found;
}

void RectTransform::ForceLayout() const {
  if (Canvas* c = canvas()) c->ForceLayout();
}

void RectTransform::DeclareFields(Fields<RectTransform>& f) {
  f.Add("anchorMin", &RectTransform::anchorMin)
      .Add("anchorMax", &RectTransform::anchorMax)
      .Add("pivot", &RectTransform::pivot)
      .Add("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
