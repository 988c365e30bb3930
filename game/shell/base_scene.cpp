#include "game/shell/base_scene.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"

namespace brassfang {

void BaseScene::Update() {
  auto* input = engine().Get<engine::Input>();
  if (!input) return;
  if (input->backKeyDown()) {
    bool closed = closeTopBox && closeTopBox(engine());
    if (!closed) OnPressEscape();
  }
  if (input->menuKeyDown()) OnPressMenu();
}

}  // namespace brassfang
