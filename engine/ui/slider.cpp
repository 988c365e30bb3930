/*
 * Keeps a value inside a range and mirrors it in the anchors of the fill and handle rectangles. A
 * press or drag becomes a fraction along the slider's rectangle, which SetNormalizedValue maps to
 * the range and SetValue cleans, shows and reports. LateUpdate refreshes the anchors as well, so a
 * field written directly still shows, though no listener hears of it.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float Slider::Clean(float v) const {
  // The limits may be given in either order, but std::clamp needs the lower one first.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero below. A reversed one works: from 10 to 0, value 2.5 gives
  // -7.5 / -10 = 0.75.
  if (maxValue == minValue) return 0;
  return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(Lerp(minValue, maxValue, Clamp01(t))); }

void Slider::SetValue(float v) {
  float old = value;
  SetValueWithoutNotify(v);
  // Compares the cleaned value, so with wholeNumbers a drag from 2.1 to 2.4 stays at 2 and calls
  // nobody.
  if (value != old) onValueChanged.InvokeFor(*this, "onValueChanged", value);
}

void Slider::SetValueWithoutNotify(float v) {
  value = Clean(v);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  if (RectTransform* fill = fillRect.Get()) {
    Vec2 mn{0, 0}, mx{1, 1};
    if (!vertical) {
      // Reversed directions move the near anchor instead: at t = 0.25 the fill spans 0.75 to 1.
      if (reverse) mn.x = 1 - t;
      else mx.x = t;
    } else {
      if (reverse) mn.y = 1 - t;
      else mx.y = t;
    }
    fill->SetAnchors(mn, mx);
  }
  if (RectTransform* h = handleRect.Get()) {
    float p = reverse ? 1 - t : t;
    if (!vertical) h->SetAnchors({p, 0}, {p, 1});
    else h->SetAnchors({0, p}, {1, p});
  }
}

void Slider::SetFromPointer(Vec2 canvasPosition) {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  Rect r = rt->rect();
  Vec2 local = rt->localToCanvas().Inverse().Apply(canvasPosition);
  bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  // With r.x = -100 and width 200, a local x of 50 gives 0.75, or 0.25 once reversed. A rectangle
  // without size gives 0 rather than a division by zero.
  float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
  t = Clamp01(t);
  if (reverse) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  e.useDragThreshold = false;
  SetFromPointer(e.position);
}

void Slider::OnBeginDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

// Brings a value loaded from data into range without calling the listeners.
void Slider::Start() {
  value = Clean(value);
  UpdateVisuals();
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  UpdateVisuals();
}

void Slider::DeclareFields(Fields<Slider>& f) {
  f.Inherit<Selectable>()
      .Add("minValue", &Slider::minValue)
      .Add("maxValue", &Slider::maxValue)
      .Add("wholeNumbers", &Slider::wholeNumbers)
      .Add("value", &Slider::value)
      .Add("direction", &Slider::direction)
      .Add("fillRect", &Slider::fillRect)
      .Add("handleRect", &Slider::handleRect);
}

}  // namespace engine
