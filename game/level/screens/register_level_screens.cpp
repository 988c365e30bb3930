/*
 * Ties each component class of the level's screens and pickups to a string name in the engine's
 * registry, one call per class; each name repeats the class name as a separate literal, so
 * renaming a class leaves its registered name unchanged.
 */
#include "game/level/screens/register_level_screens.h"

#include "engine/core/component_registry.h"
#include "game/level/screens/level_screen_ads.h"
#include "game/level/pickups/item.h"
#include "game/level/pickups/item_vr.h"
#include "game/level/screens/level_screen.h"
#include "game/level/screens/lose_panel.h"

namespace brassfang {

void RegisterLevelScreensComponents(engine::ComponentRegistry& r) {
  r.Register<LosePanel>("LosePanel");
  r.Register<MyGameUI>("MyGameUI");
  r.Register<MyGameOverUI>("MyGameOverUI");
  r.Register<ContinueBoard>("ContinueBoard");
  r.Register<OnPropWindow>("OnPropWindow");
  r.Register<LevelScreen>("LevelScreen");
  r.Register<WinPanel>("WinPanel");
  r.Register<RestartWindow>("RestartWindow");
  r.Register<Item>("Item");
  r.Register<ItemVR>("ItemVR");
  r.Register<ItemVRSpawner>("ItemVRSpawner");
}

}  // namespace brassfang
