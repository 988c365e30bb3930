/*
 * Turns touches into virtual input. The joystick claims one pointer on press, SetFromPointer maps
 * that pointer's positions to a value and moves the handle, and Feed pushes the value to the input
 * axes until Release resets it all. The hold button sends press, release and disable through
 * SetHeld, which reports a change of state once.
 */
#include "engine/ui/joystick.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Joystick::SetFromPointer(Vec2 canvasPosition) {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // Work in the joystick's own space so scaled or rotated controls behave.
  Vec2 local = rt->localToCanvas().Inverse().Apply(canvasPosition);
  Rect r = rt->rect();
  Vec2 offset = local - r.Center();
  // With movementRange 0 and a width of 200 the range is 100; a pointer 150 right of the centre
  // gives 1.5, cut to 1, so the handle stops at 100.
  float range = movementRange > 0 ? movementRange : r.width * 0.5f;
  if (range <= 0) return;
  Vec2 v = offset / range;
  if (v.Length() > 1) v = v.Normalized();
  if (RectTransform* h = handle.Get()) h->SetAnchoredPosition(v * range);
  // The handle has already moved by the uncut value, so it follows the finger even inside the dead
  // zone.
  _value = v.Length() < deadZone ? Vec2{} : v;
  Feed();
}

void Joystick::Feed() {
  if (Input* in = engine().Get<Input>()) {
    in->SetVirtualAxis(horizontalAxis, _value.x);
    in->SetVirtualAxis(verticalAxis, _value.y);
  }
}

void Joystick::Release() {
  _pointer = kNoPointer;
  _value = {};
  if (RectTransform* h = handle.Get()) h->SetAnchoredPosition({0, 0});
  Feed();
}

void Joystick::OnPointerDown(PointerEventData& e) {
  if (isHeld()) return;  // a second finger does not take the stick over
  _pointer = e.pointerId;
  e.useDragThreshold = false;
  SetFromPointer(e.position);
}

void Joystick::OnDrag(PointerEventData& e) {
  if (e.pointerId == _pointer) SetFromPointer(e.position);
}

void Joystick::OnPointerUp(PointerEventData& e) {
  if (e.pointerId == _pointer) Release();
}

// An idle stick recentres its handle without writing to the axes.
void Joystick::OnDisable() {
  if (isHeld() || _value != Vec2{}) Release();
  else if (RectTransform* h = handle.Get()) h->SetAnchoredPosition({0, 0});
}

void Joystick::DeclareFields(Fields<Joystick>& f) {
  f.Add("handle", &Joystick::handle)
      .Add("movementRange", &Joystick::movementRange)
      .Add("deadZone", &Joystick::deadZone)
      .Add("horizontalAxis", &Joystick::horizontalAxis)
      .Add("verticalAxis", &Joystick::verticalAxis);
}

void HoldButton::SetHeld(bool held) {
  if (held == _held) return;
  // Stored before the callbacks, so a handler reading isHeld() sees the new state.
  _held = held;
  if (!virtualButton.empty())
    if (Input* in = engine().Get<Input>()) in->SetVirtualButton(virtualButton, held);
  if (held) onDown.InvokeFor(*this, "onDown");
  else onUp.InvokeFor(*this, "onUp");
}

void HoldButton::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetHeld(true);
}

// Releases without asking IsInteractable(), so a button made non-interactable while held still
// lets go.
void HoldButton::OnPointerUp(PointerEventData& e) {
  Selectable::OnPointerUp(e);
  SetHeld(false);
}

void HoldButton::OnDisable() {
  Selectable::OnDisable();
  SetHeld(false);
}

void HoldButton::DeclareFields(Fields<HoldButton>& f) {
  f.Inherit<Selectable>().Add("virtualButton", &HoldButton::virtualButton);
}

}  // namespace engine
