#pragma once
// An on/off switch: a click flips isOn; `graphic` (the check mark) is shown while on.
#include <vector>

#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn = true;
  /// Shown while on, hidden while off (may be null).
  Handle<GameObject> graphic;
  /// At most one toggle of a group is on (tabs, radio buttons).
  Handle<ToggleGroup> group;
  UiEvent<bool> onValueChanged;

  /// Sets the state and calls the listeners when it changed.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(PointerEventData& e) override;
  void Start() override;
  static void DeclareFields(Fields<Toggle>& f);

 private:
  friend class ToggleGroup;
  void ShowGraphic();
};

/// Keeps at most one of its toggles on: turning one on turns the others off. Without
/// allowSwitchOff, clicking the toggle that is on leaves it on.
class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  /// The enabled toggles of the loaded scenes that name this group, in hierarchy order.
  std::vector<Toggle*> Toggles() const;
  /// The first toggle of the group that is on, or nullptr.
  Toggle* ActiveToggle() const;
  /// Turns every toggle of the group off (listeners are called).
  void SetAllTogglesOff();

  static void DeclareFields(Fields<ToggleGroup>& f);
};

}  // namespace engine
