#pragma once
// An on/off switch: a click flips isOn; `graphic` (the check mark) is shown while on.
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn = true;
  /// Shown while on, hidden while off (may be null).
  Handle<GameObject> graphic;
  UiEvent<bool> onValueChanged;

  /// Sets the state and calls the listeners when it changed.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& e) override;
  void Start() override;
  static void DeclareFields(Fields<Toggle>& f);

 private:
  void ShowGraphic();
};

}  // namespace engine
