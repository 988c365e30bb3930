/*
 * Compares where a drag ends with where its press began and, from minSwipe pixels sideways, asks
 * the menu for one zone change; vertical travel is ignored.
 */
#include "game/meta/zone_swipe.h"

#include <cmath>

#include "game/meta/main_menu_script.h"

namespace brassfang {

void ZoneSwipe::OnEndDrag(engine::PointerEventData& e) {
  float dx = e.position.x - _start.x;
  if (std::abs(dx) < minSwipe) return;
  engine::GameObject* m = menu.Get();
  MainMenuScript* script = m ? m->GetComponent<MainMenuScript>() : nullptr;
  if (script) script->ChooZone(dx < 0);
}

}  // namespace brassfang
