/*
 * Pointer handlers here only record two flags, pressed and hovered; LateUpdate then combines them
 * with the interactable check and writes the resulting tint to the target graphic. Button builds
 * on the same check for its click, running its listeners first and then an optional method called
 * by name on another object.
 */
#include "engine/ui/selectable.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace engine {

// Walks from this object up through its parents. Every enabled group met on the way can block the
// widget. A group with ignoreParentGroups ends the walk, but only after its own flag was tested,
// so it can still block.
bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parent()) {
    for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) return true;
    }
  }
  return true;
}

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) _pressed = true;
}
void Selectable::OnPointerUp(PointerEventData&) { _pressed = false; }
void Selectable::OnPointerEnter(PointerEventData&) { _hovered = true; }
void Selectable::OnPointerExit(PointerEventData&) { _hovered = false; }

// Forgets the pointer state, so a widget enabled again doesn't start out pressed or hovered, and
// leaves the graphic untinted.
void Selectable::OnDisable() {
  _pressed = false;
  _hovered = false;
  if (Graphic* g = Target()) g->SetTint(Color::White());
}

void Selectable::LateUpdate() {
  Graphic* g = Target();
  if (!g) return;
  // The order sets the priority: disabled beats everything. A press shows only while the pointer
  // is still over the widget, so dragging off gives normalColor and dragging back before release
  // gives pressedColor again.
  Color tint = !IsInteractable() ? disabledColor
               : (_pressed && _hovered) ? pressedColor
               : _hovered ? highlightedColor
                          : normalColor;
  g->SetTint(tint);
}

void Selectable::DeclareFields(Fields<Selectable>& f) {
  f.Add("interactable", &Selectable::interactable)
      .Add("targetGraphic", &Selectable::targetGraphic)
      .Add("normalColor", &Selectable::normalColor)
      .Add("highlightedColor", &Selectable::highlightedColor)
      .Add("pressedColor", &Selectable::pressedColor)
      .Add("disabledColor", &Selectable::disabledColor);
}

bool SendMethodByName(GameObject* target, const std::string& method, const std::string& argument,
                      const GameObject& caller) {
  if (!target || method.empty()) return false;
  Handle<GameObject> keep(target);
  // Walks a copy, since a called method may add components to the target and change the list under
  // the loop.
  std::vector<Component*> list;
  for (const auto& c : target->components()) list.push_back(c.get());
  for (Component* c : list) {
    // The target was destroyed by an earlier call: the remaining pointers must not be touched, and
    // no warning is due.
    if (!keep) return true;
    if (c->OnAnimationEvent(method, argument)) return true;
  }
  Log::Warn("\"", caller.Path(), "\": no component of \"", target->Path(), "\" takes \"", method, "\"");
  return false;
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Handle<GameObject> self(&gameObject());
  onClick.InvokeFor(*this, "onClick");
  if (!self) return;  // a listener destroyed the button (a scene load, say)
  if (!onClickMethod.empty()) {
    GameObject* target = onClickTarget.Get() ? onClickTarget.Get() : &gameObject();
    SendMethodByName(target, onClickMethod, onClickArgument, gameObject());
  }
}

void Button::DeclareFields(Fields<Button>& f) {
  f.Inherit<Selectable>()
      .Add("onClickTarget", &Button::onClickTarget)
      .Add("onClickMethod", &Button::onClickMethod)
      .Add("onClickArgument", &Button::onClickArgument);
}

}  // namespace engine
