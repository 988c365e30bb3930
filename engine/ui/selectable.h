#pragma once
// Widgets that react to the pointer: the Selectable base (colour tint for the pointer states,
// interactable) and the Button.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;

/// Tints `targetGraphic` (default: the Graphic on the same object) for its state: normal,
/// highlighted (pointer over it), pressed, disabled. Not interactable when `interactable` is
/// false or a fading group above says so.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable = true;
  Handle<Graphic> targetGraphic;
  Color normalColor = Color::White();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  bool IsInteractable() const;
  bool isPressed() const { return _pressed; }
  bool isHighlighted() const { return _hovered; }
  void SetInteractable(bool on) { interactable = on; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnDisable() override;
  void LateUpdate() override;

  static void DeclareFields(Fields<Selectable>& f);

 protected:
  Graphic* Target() const;
  bool _pressed = false;
  bool _hovered = false;
};

/// Calls `method` by name on the components of `target` (through Component::OnAnimationEvent,
/// the engine's call-by-name hook), stopping at the first that knows it. Logs a warning naming
/// the caller when none does. Used by widgets whose click is wired in data.
bool SendMethodByName(GameObject* target, const std::string& method, const std::string& argument,
                      const GameObject& caller);

class Button : public Selectable, public IPointerClickHandler {
 public:
  /// Called on a click (press and release on the button) while interactable.
  UiEvent<> onClick;
  /// A click wired in data: after the listeners, `onClickMethod` is called by name on
  /// `onClickTarget` (default: the button's own object) with `onClickArgument`.
  Handle<GameObject> onClickTarget;
  std::string onClickMethod;
  std::string onClickArgument;

  void OnPointerClick(PointerEventData& e) override;
  /// Clicks the button from code (listeners run when interactable).
  void Press();

  static void DeclareFields(Fields<Button>& f);
};

}  // namespace engine
