/*
 * Makes the enemy and level-object classes known to the engine by name, and adds the scenes that
 * show them. One function fills the component registry it is given, the other adds scene entries
 * to the engine, and neither calls the other.
 */
#include "game/enemies/register_enemies.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "game/enemies/automatic_gun.h"
#include "game/enemies/base_enemy.h"
#include "game/enemies/soldier01.h"
#include "game/enemies/soldier03.h"
#include "game/enemies/soldier05.h"
#include "game/enemies/captain.h"
#include "game/enemies/bosses.h"
#include "game/enemies/creatures.h"
#include "game/enemies/vehicle_bosses.h"
#include "game/enemies/masknell.h"
#include "game/enemies/girida.h"
#include "game/enemies/tara.h"
#include "game/enemies/shobu.h"
#include "game/enemies/ship_parts.h"
#include "game/enemies/dcokka.h"
#include "game/enemies/enemy_course.h"
#include "game/enemies/enemy_shot.h"
#include "game/enemies/predator.h"
#include "game/level/objects/auto_disable.h"
#include "game/level/objects/auto_door.h"
#include "game/level/objects/background_spawner.h"
#include "game/level/objects/debris.h"
#include "game/level/objects/enable_enemy.h"
#include "game/level/objects/hazards.h"
#include "game/level/objects/obstacle.h"
#include "game/level/objects/victim.h"

namespace brassfang {

void RegisterEnemiesComponents(engine::ComponentRegistry& r) {
  // The string is separate from the C++ class name: renaming a class does not change it, and data
  // that names a component by this string needs it kept as it is.
  r.Register<BaseEnemy>("BaseEnemy");
  r.Register<AutomaticGun>("AutomaticGun");
  r.Register<Soldier01>("Soldier01");
  r.Register<Soldier03>("Soldier03");
  r.Register<Soldier05>("Soldier05");
  r.Register<Captain>("Captain");
  r.Register<Masknell>("Masknell");
  r.Register<Girida>("Girida");
  r.Register<Tara>("Tara");
  r.Register<Shobu>("Shobu");
  r.Register<DCokka>("DCokka");
  // Predator overrides Start and Update with empty bodies, so it relies on BaseEnemy for being hit
  // and killed.
  r.Register<Predator>("Predator");
  r.Register<Dog>("Dog");
  r.Register<FrogMan>("FrogMan");
  r.Register<UFO1>("UFO1");
  r.Register<Bug_1>("Bug_1");
  r.Register<FlyWorm>("FlyWorm");
  // MainSpaceShip and Chimera derive directly from engine::Component, so code that expects a
  // BaseEnemy cannot take them, although they are listed among the enemies.
  r.Register<MainSpaceShip>("MainSpaceShip");
  r.Register<Chimera>("Chimera");
  r.Register<Boss_01>("Boss_01");
  r.Register<Boss3>("Boss3");
  r.Register<EggBoss>("EggBoss");
  r.Register<EggBoss_02>("EggBoss_02");
  r.Register<BattleTank>("BattleTank");
  r.Register<FlyingFortress>("FlyingFortress");
  r.Register<EnemyShot>("EnemyShot");
  r.Register<CourseLevel>("CourseLevel");
  r.Register<CourseRunner>("CourseRunner");
  r.Register<AutoDisable>("AutoDisable");
  r.Register<AutoDoor>("AutoDoor");
  r.Register<EnableEnemy>("EnableEnemy");
  r.Register<Obstacle>("Obstacle");
  r.Register<ElectricTrap>("ElectricTrap");
  r.Register<DirtyBomb>("DirtyBomb");
  r.Register<Laze>("Laze");
  r.Register<Typhoon>("Typhoon");
  r.Register<Victim>("Victim");
  // Girida and Masknell pass the same text to ShowPooledEffect as an effect name; here it names a
  // component type, so changing one string does not change the other.
  r.Register<UnitExplosion>("UnitExplosion");
  r.Register<BreakEffect>("BreakEffect");
  r.Register<BackgroundSpawner>("BackgroundSpawner");
  r.Register<CharacterMove>("CharacterMove");
}

void RegisterEnemiesScenes(engine::Engine& engine) {
  // Each name also gives the file path: "EnemyCourse" becomes "scenes/EnemyCourse.json". A name
  // the engine already knows is skipped, so an earlier registration stays in place and a repeated
  // call adds no second entry.
  for (const char* name : {"EnemyCourse", "EnemyLineup", "CreatureLineup", "CreatureCourse", "BossArena_Boss_01", "BossArena_Boss3",
                           "BossArena_EggBoss", "BossArena_EggBoss_02", "BossArena_BattleTank", "BossArena_FlyingFortress"})
    if (!engine.FindSceneInfo(name)) engine.RegisterScene({name, std::string("scenes/") + name + ".json", {}});
}

}  // namespace brassfang
