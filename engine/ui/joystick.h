#pragma once
// The phone controls: the on-screen joystick and the hold button.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/selectable.h"

namespace engine {

class RectTransform;

/// Press and drag inside the joystick's rectangle: the handle follows the pointer up to
/// `movementRange` canvas pixels from the centre, and the value (-1..1 on each axis; length at
/// most 1) feeds the input axes `horizontalAxis` and `verticalAxis` (Input::SetVirtualAxis).
/// Release, disable or deactivation returns it to the centre and the axes to 0.
class Joystick : public Component,
                 public IPointerDownHandler,
                 public IDragHandler,
                 public IPointerUpHandler {
 public:
  Handle<RectTransform> handle;
  /// Canvas pixels; 0 means half the joystick's width.
  float movementRange = 0;
  /// Values with a smaller length read as 0.
  float deadZone = 0.1f;
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";

  Vec2 value() const { return _value; }
  bool isHeld() const { return _pointer != kNoPointer; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override;
  static void DeclareFields(Fields<Joystick>& f);

 private:
  static constexpr int kNoPointer = -1000;
  void SetFromPointer(Vec2 canvasPosition);
  void Release();
  void Feed();
  Vec2 _value;
  int _pointer = kNoPointer;
};

/// A button that reports being held: onDown when pressed, onUp when released (or when the
/// pointer is lost by disabling). With `virtualButton` set it also holds that input button
/// (Input::SetVirtualButton), so game code can read GetButton("Jump").
class HoldButton : public Selectable {
 public:
  std::string virtualButton;
  UiEvent<> onDown;
  UiEvent<> onUp;

  bool isHeld() const { return _held; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnDisable() override;
  static void DeclareFields(Fields<HoldButton>& f);

 private:
  void SetHeld(bool held);
  bool _held = false;
};

}  // namespace engine
