/*
 * Flips an on/off state on a click and shows or hides a graphic to match, while a group keeps its
 * toggles exclusive. The group stores no member list: each query searches the engine for enabled
 * toggles that name it.
 */
#include "engine/ui/toggle.h"

#include "engine/core/engine.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn) return;
  ToggleGroup* g = group.Get();
  if (!on && g && !g->allowSwitchOff) {
    // The last toggle that is on stays on.
    bool otherOn = false;
    for (Toggle* t : g->Toggles())
      if (t != this && t->isOn) otherOn = true;
    if (!otherOn) return;
  }
  SetIsOnWithoutNotify(on);
  Handle<Toggle> self(this);
  Handle<ToggleGroup> group(g);
  // The previously active toggle is still on while these listeners run, so ActiveToggle may return
  // that one here.
  onValueChanged.InvokeFor(*this, "onValueChanged", isOn);
  // A toggle without a group leaves here too, as its group handle is empty; g is therefore not
  // null below.
  if (!self || !group) return;  // a listener destroyed the toggle or its group (a scene load)
  if (on) {
    for (Toggle* t : g->Toggles())
      if (t != this && t->isOn) {
        t->SetIsOnWithoutNotify(false);
        t->onValueChanged.InvokeFor(*t, "onValueChanged", false);
      }
  }
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : engine().FindObjectsOfType<Toggle>(true))
    if (t->group.Get() == this && t->enabled()) out.push_back(t);
  return out;
}

Toggle* ToggleGroup::ActiveToggle() const {
  for (Toggle* t : Toggles())
    if (t->isOn) return t;
  return nullptr;
}

// Bypasses SetIsOn, so even the last toggle goes off when allowSwitchOff is false.
void ToggleGroup::SetAllTogglesOff() {
  for (Toggle* t : Toggles())
    if (t->isOn) {
      t->SetIsOnWithoutNotify(false);
      t->onValueChanged.InvokeFor(*t, "onValueChanged", false);
    }
}

void ToggleGroup::DeclareFields(Fields<ToggleGroup>& f) { f.Add("allowSwitchOff", &ToggleGroup::allowSwitchOff); }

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
  f.Inherit<Selectable>().Add("isOn", &Toggle::isOn).Add("graphic", &Toggle::graphic).Add("group", &Toggle::group);
}

}  // namespace engine
