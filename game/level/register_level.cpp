/*
 * Binds the level's component types to their registered names and adds the test course to the
 * engine's scenes.
 */
#include "game/level/register_level.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "game/level/check_head_player.h"
#include "game/level/coin.h"
#include "game/level/config_controller.h"
#include "game/level/game_controller.h"
#include "game/level/hud_button.h"
#include "game/level/level_panel.h"
#include "game/level/object_pooler.h"
#include "game/util/prefab_manager.h"
#include "game/util/shake_mobile.h"

namespace brassfang {

void RegisterLevelComponents(engine::ComponentRegistry& r) {
  // The name is given apart from the C++ type, so a class can be renamed here while its registered
  // name stays the same.
  r.Register<GameController>("GameController");
  r.Register<ObjectPooler>("ObjectPooler");
  r.Register<CheckHeadPlayer>("CheckHeadPlayer");
  r.Register<Coin>("Coin");
  r.Register<LevelPanel>("LevelPanel");
  r.Register<HudButton>("HudButton");
  r.Register<ConfigController>("ConfigController");
  r.Register<Shake_Mobile>("Shake_Mobile");
  r.Register<PrefabManager>("PrefabManager");
}

void RegisterLevelScenes(engine::Engine& engine) {
  // The lookup makes a repeated call harmless: a scene already known as "TestCourse" is left as it
  // is.
  if (!engine.FindSceneInfo("TestCourse")) engine.RegisterScene({"TestCourse", "scenes/TestCourse.json", nullptr});
}

}  // namespace brassfang
