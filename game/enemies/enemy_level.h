#pragma once
// Where enemies and level objects meet the running level: the screen edges, the zone, the win,
// the coin release, the pools, the camera shake, the player's health, the shots' targets and the
// sounds. The calls go to the engine's LevelLink when one is attached (the level's adapter, or a
// test's stand-in); without one (a menu scene, a bare world) the edges read as unknown and the
// level calls do nothing.
#include <string>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace brassfang::enemy_level {

/// The running level as the enemies see it. Attach one to the engine to connect them to a level
/// controller, a player health and the projectiles; it is looked up by this type, so add it as
/// AddSubsystem(std::unique_ptr<LevelLink>(...)).
class LevelLink : public engine::Subsystem {
 public:
  /// x of the left and right screen-edge markers; false when there are none.
  virtual bool Edges(float& left, float& right) = 0;
  virtual std::string ZoneName() = 0;
  virtual void Win() = 0;
  /// Starts the coin release as a routine on `from` (it ends when `from` is deactivated).
  virtual void CollectDollar(engine::Component& from, int dollar, engine::Vec2 position) = 0;
  virtual engine::GameObject* TakeEffect(const std::string& name) = 0;
  virtual engine::GameObject* TakeEnemy(const std::string& name) = 0;
  virtual void ShakeCamera(float power, float durationSeconds) = 0;
  virtual void DamagePlayer(engine::GameObject* player, int damage) = 0;
  virtual void TakeHeart(engine::GameObject* player) = 0;
  virtual void SetShotTarget(engine::GameObject* shot, engine::GameObject* target) = 0;
  virtual bool SetMissleFacing(engine::GameObject* shot, bool facingLeft) = 0;
  /// A spawn point joins the level's spawner list.
  virtual void AddEnemySpawner(engine::Component& spawner) = 0;
};

/// The x of the left and right screen-edge markers; `known` is false without a level.
struct ScreenEdges {
  float left = 0;
  float right = 0;
  bool known = false;
};
ScreenEdges Edges(engine::Engine& engine);
/// "zone1" .. "zone5"; "zone1" without a level.
std::string ZoneName(engine::Engine& engine);
void Win(engine::Engine& engine);
/// Turns a coin reward into flying coins from `position`.
void CollectDollar(engine::Component& from, int dollar, engine::Vec2 position);
/// An inactive effect from the level's effect pool (nullptr when none is free).
engine::GameObject* TakeEffect(engine::Engine& engine, const std::string& name);
/// An inactive copy from the level's enemy pool (nullptr when none is free).
engine::GameObject* TakeEnemy(engine::Engine& engine, const std::string& name);
/// Places `effect` at `position`, gives it `lifetimeSeconds` through its AutoDisable (when it has
/// one) and activates it. Does nothing for a null effect.
void ShowEffect(engine::GameObject* effect, engine::Vec2 position, float lifetimeSeconds);
void ShakeCamera(engine::Engine& engine, float power, float durationSeconds);
/// The player object (tagged "Player"), or nullptr.
engine::GameObject* FindPlayer(engine::Engine& engine);
/// One hit on the player's health (immunity rules are the health's own).
void DamagePlayer(engine::GameObject* player, int damage);
/// Takes one heart from the player.
void TakeHeart(engine::GameObject* player);
/// Gives a shot's projectile (Bullet or Missle) its target.
void SetShotTarget(engine::GameObject* shot, engine::GameObject* target);
/// Tells a shot's missile which way it was launched; false when the shot has no missile.
bool SetMissleFacing(engine::GameObject* shot, bool facingLeft);
void AddEnemySpawner(engine::Component& spawner);
/// The middle of the fight (the saucers hop around it, the tank's shell rain falls left of it):
/// in a level the x of the controller's camera at the controller's height; else the scene
/// stand-in's position, else the origin.
engine::Vec2 LevelCentre(engine::Engine& engine);
/// A level stand-in that lives in a scene (the enemy test course): while `owner` exists and
/// `link` is set, the enemies of its engine use it. Pass nullptr to end it.
void SetSceneLink(engine::Component* owner, LevelLink* link);
/// The soldier's projectiles and the enemies' own shots, reached without a level.
void SetShotTargetDirect(engine::GameObject* shot, engine::GameObject* target);
bool SetMissleFacingDirect(engine::GameObject* shot, bool facingLeft);
/// Plays the clip `clipName` once ("" plays nothing; a missing clip is logged once).
void PlaySound(engine::Engine& engine, const std::string& clipName);

}  // namespace brassfang::enemy_level
