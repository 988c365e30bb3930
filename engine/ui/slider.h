#pragma once
// A value between minValue and maxValue set by pressing or dragging along the slider's
// rectangle. The fill rectangle's anchors follow the value (it fills from the start side); the
// handle's anchors sit at the value.
#include "engine/core/enum_field.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct FieldCodec<SliderDirection> : NamedEnumCodec<SliderDirection> {
  static constexpr const char* kNames[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  SliderDirection direction = SliderDirection::LeftToRight;
  Handle<RectTransform> fillRect;
  Handle<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  /// Clamps (and rounds with wholeNumbers), updates the visuals, and calls the listeners when
  /// the value changed.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// 0..1 along the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void Start() override;
  void LateUpdate() override;
  static void DeclareFields(Fields<Slider>& f);

 private:
  void SetFromPointer(Vec2 canvasPosition);
  void UpdateVisuals();
  float Clean(float v) const;
};

}  // namespace engine
