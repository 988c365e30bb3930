/*
 * Makes the soldier's components and scenes known to the engine by name. Components go into the
 * registry passed in, scenes into the engine itself.
 */
#include "game/player/register_player.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "game/player/anim_sheet.h"
#include "game/player/bone_follower.h"
#include "game/player/bullet.h"
#include "game/player/player_control.h"
#include "game/player/player_health.h"
#include "game/player/player_standalone.h"
#include "game/player/training_course.h"

namespace brassfang {

// The string is the registered name and is independent of the C++ class name, so renaming a class
// need not change it.
void RegisterPlayerComponents(engine::ComponentRegistry& r) {
  r.Register<PlayerControl>("PlayerControl");
  r.Register<PlayerHealth>("PlayerHealth");
  r.Register<EquicScreeBlood>("EquicScreeBlood");
  r.Register<Bullet>("Bullet");
  r.Register<BulletLMax>("BulletLMax");
  r.Register<SinBullet>("SinBullet");
  r.Register<AddForceToBullet>("AddForceToBullet");
  r.Register<Missle>("Missle");
  r.Register<LaserBullet>("LaserBullet");
  r.Register<BoneFollower>("BoneFollower");
  r.Register<PlayerStandaloneLevel>("PlayerStandaloneLevel");
  r.Register<TargetDummy>("TargetDummy");
  r.Register<WeaponGate>("WeaponGate");
}

// Each scene is looked up first, so a second call, or a scene already registered under that name,
// changes nothing. The two sheets are built by functions, the course comes from a JSON path.
void RegisterPlayerScenes(engine::Engine& engine) {
  if (!engine.FindSceneInfo("AnimSheet")) engine.RegisterScene({"AnimSheet", "", BuildAnimSheet});
  if (!engine.FindSceneInfo("SkinSheet")) engine.RegisterScene({"SkinSheet", "", BuildSkinSheet});
  if (!engine.FindSceneInfo("SoldierCourse"))
    engine.RegisterScene({"SoldierCourse", "scenes/SoldierCourse.json", nullptr});
}

}  // namespace brassfang
