#pragma once
// Where the soldier and its shots meet the running level: the pools, the weapon data, the HUD
// counters, the camera's follow, the defeat, and the enemies they hit. Every call is safe without
// a level controller (the contact sheet, a test world): shots and effects then come from a small
// pool of the soldier's own, the weapon data from resources, and the HUD calls do nothing.
#include <cstdint>
#include <string>

#include "engine/core/math.h"

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace brassfang {

struct GunDatabase;
class Obstacle;
class Victim;

/// The project's layer numbers the soldier and its shots test against (data/project.json).
namespace player_layers {
inline constexpr int Ground = 8;
inline constexpr int PlayerBullet = 9;
inline constexpr int Character = 10;
inline constexpr int Enemy = 11;
inline constexpr int EnemyBullet = 12;
inline constexpr int NotCollisionWithBullet = 14;
inline constexpr int HalfGround = 15;
inline constexpr uint32_t Mask(int layer) { return 1u << layer; }
}  // namespace player_layers

/// Something the soldier's shots and melee can hurt: every enemy (BaseEnemy), the course's
/// practice targets, test dummies.
class PlayerTarget {
 public:
  virtual ~PlayerTarget() = default;
  virtual void TargetHit(int damage) = 0;
  /// A melee strike: the damage lands a moment later with `sound`.
  virtual void TargetHitDelay(int damage, const std::string& sound) { (void)sound; TargetHit(damage); }
  virtual bool TargetDead() const = 0;
  virtual bool TargetIsBoss() const { return false; }
  virtual bool TargetNotAllowMelee() const { return false; }
  virtual int TargetHP() const = 0;
};

namespace player_level {

/// The hurtable thing `object` belongs to (itself or a parent), or nullptr.
PlayerTarget* TargetOf(engine::GameObject* object);
/// Its object (for "the same enemy as before" and positions).
engine::GameObject* TargetObject(PlayerTarget* target);
/// The breakable obstacle or the hostage `object` belongs to, or nullptr.
Obstacle* ObstacleOf(engine::GameObject* object);
Victim* VictimOf(engine::GameObject* object);

/// An inactive shot of pool name `name` ("BulletM_2"), from the level's bullet pool or the
/// soldier's own; nullptr (logged once per name) when there is no such template.
engine::GameObject* TakeShot(engine::Engine& engine, const std::string& name);
/// An inactive effect ("NormalExplosion") from the level's effect pool or the soldier's own.
engine::GameObject* TakeEffect(engine::Engine& engine, const std::string& name);
/// Places `effect`, activates it and hides it again `lifetimeSeconds` later.
void ShowEffect(engine::GameObject* effect, engine::Vec2 position, float lifetimeSeconds);

/// The level's weapon data (resources "Data/GunDatabase" without a level).
const GunDatabase& Guns(engine::Engine& engine);

/// The level is won (damage is ignored then).
bool IsWin(engine::Engine& engine);
/// The defeat: the level controller's Lose.
void Lose(engine::Engine& engine);
/// The main camera follows the player.
bool CameraFollows(engine::Engine& engine);
void SetCameraFollow(engine::Engine& engine, bool follow);

/// HUD: the ammunition counter (1000 and more show unlimited), the grenade counter, the weapon
/// icon by weapon number.
void ShowAmmo(engine::Engine& engine, int ammo);
void ShowGrenades(engine::Engine& engine, int grenades);
void ShowWeaponIcon(engine::Engine& engine, int weapon);

/// Plays clip `clipName` once on the sound group ("" plays nothing).
void PlaySound(engine::Engine& engine, const std::string& clipName);

/// The on-screen buttons, keys and gamepad reach the soldier through the level controller's
/// handlers (so a touch and a key press take the same road); without a level, straight.
void PressJump(engine::Engine& engine);
void ReleaseJump(engine::Engine& engine);
void PressGrenade(engine::Engine& engine);
void ReleaseGrenade(engine::Engine& engine);
void Fire(engine::Engine& engine, bool fire);
void SetRotateHand(engine::Engine& engine, bool rotate);
void ResetHandRotation(engine::Engine& engine);

}  // namespace player_level
}  // namespace brassfang
