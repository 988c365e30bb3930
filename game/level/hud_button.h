#pragma once
// An on-screen control of the level HUD (jump, grenade, fire): pressing and releasing its
// HoldButton calls the level controller's handlers by name, so the layout in data says which
// button does what ("OnJumpPlayer" / "OnUpJumpButton", "OnPlayerFire" with "true" / "false").
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brassfang {

class HudButton : public engine::Component {
 public:
  std::string pressMethod;
  std::string pressArgument;
  std::string releaseMethod;
  std::string releaseArgument;

  static void DeclareFields(engine::Fields<HudButton>& f) {
    f.Add("pressMethod", &HudButton::pressMethod)
        .Add("pressArgument", &HudButton::pressArgument)
        .Add("releaseMethod", &HudButton::releaseMethod)
        .Add("releaseArgument", &HudButton::releaseArgument);
  }

  void Awake() override;
  /// What a press and a release do (the HoldButton calls these; tests may too).
  void Press();
  void Release();
};

}  // namespace brassfang
