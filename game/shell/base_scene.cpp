/*
 * Polls the keys on each update, offering the back key to popups before the scene, while the menu
 * key goes straight to the scene.
 */
#include "game/shell/base_scene.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/shell/popups/base_box.h"

namespace brassfang {

void BaseScene::Update() {
  auto* input = engine().Get<engine::Input>();
  if (!input) return;
  if (input->backKeyDown()) {
    // A set closeTopBox replaces TakeBackKey entirely; the two are not chained.
    bool closed = closeTopBox ? closeTopBox(engine()) : TakeBackKey(engine());
    if (!closed) OnPressEscape();
  }
  if (input->menuKeyDown()) OnPressMenu();
}

}  // namespace brassfang
