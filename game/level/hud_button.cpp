#include "game/level/hud_button.h"

#include "engine/core/game_object.h"
#include "engine/ui/joystick.h"
#include "game/level/game_controller.h"

namespace brassfang {

namespace {

void Call(const std::string& method, const std::string& argument) {
  if (method.empty()) return;
  if (GameController* gc = GameController::instance.Get()) gc->OnAnimationEvent(method, argument);
}

}  // namespace

void HudButton::Awake() {
  auto* hold = GetComponent<engine::HoldButton>();
  if (!hold) return;
  // The listeners hold a weak handle: they go quiet once this component is gone.
  engine::Handle<HudButton> self(this);
  hold->onDown.AddListener([self] {
    if (HudButton* b = self.Get()) b->Press();
  });
  hold->onUp.AddListener([self] {
    if (HudButton* b = self.Get()) b->Release();
  });
}

void HudButton::Press() { Call(pressMethod, pressArgument); }
void HudButton::Release() { Call(releaseMethod, releaseArgument); }

}  // namespace brassfang
