#include "engine/ui/toggle.h"

#include "engine/core/engine.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn = on;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (GameObject* g = graphic.Get())
    if (g->activeSelf() != isOn) g->SetActive(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::DeclareFields(Fields<Toggle>& f) {
  f.Inherit<Selectable>().Add("isOn", &Toggle::isOn).Add("graphic", &Toggle::graphic);
}

}  // namespace engine
