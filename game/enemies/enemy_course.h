#pragma once
// The enemy test course: a level stand-in for a scene that shows every enemy at work without
// the rest of the game. CourseLevel answers the enemies' level calls (screen edges from the main
// camera, its own pools, the zone, the win) and reports what happens; CourseRunner walks the
// player's body through the course, halts at each enemy long enough to see it attack, and then
// shoots it down.
//
//   brassfang --headless --scene EnemyCourse --seconds 120 --screenshot course.png
//
// The log then holds one "[course]" line per enemy that attacks and per enemy that dies.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/enemies/enemy_level.h"

namespace brassfang {

class BaseEnemy;
class ObjectPooler;

class CourseLevel : public engine::Component, public enemy_level::LevelLink {
 public:
  engine::Handle<ObjectPooler> enemyPooler;
  engine::Handle<ObjectPooler> effectPooler;
  std::string zoneName = "zone1";

  static void DeclareFields(engine::Fields<CourseLevel>& f);
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  bool Edges(float& left, float& right) override;
  std::string ZoneName() override { return zoneName; }
  void Win() override;
  void CollectDollar(engine::Component& from, int dollar, engine::Vec2 position) override;
  engine::GameObject* TakeEffect(const std::string& name) override;
  engine::GameObject* TakeEnemy(const std::string& name) override;
  void ShakeCamera(float power, float durationSeconds) override;
  void DamagePlayer(engine::GameObject* player, int damage) override;
  void TakeHeart(engine::GameObject* player) override { DamagePlayer(player, 1); }
  void SetShotTarget(engine::GameObject* shot, engine::GameObject* target) override;
  bool SetMissleFacing(engine::GameObject* shot, bool facingLeft) override;
  void AddEnemySpawner(engine::Component& spawner) override { (void)spawner; }

  int attacksSeen() const { return static_cast<int>(_attacked.size()); }
  int deathsSeen() const { return static_cast<int>(_died.size()); }

 private:
  std::vector<engine::Handle<BaseEnemy>> _attacked, _died;
  int _coins = 0;
  int _playerHits = 0;
  float _shakeLeft = 0;
  float _shakePower = 0;
};

class CourseRunner : public engine::Component {
 public:
  float speed = 2.5f;
  /// Seconds it stands in front of an enemy before it opens fire.
  float watchSeconds = 3;
  /// Seconds between its shots (1 damage each).
  float fireInterval = 0.35f;
  /// An enemy this far ahead (or 1 behind) stops it.
  float sight = 6;
  std::string fireSound = "BulletM";

  static void DeclareFields(engine::Fields<CourseRunner>& f);
  void Update() override;

 private:
  BaseEnemy* Nearest() const;
  float _watched = 0;
  float _sinceShot = 0;
  engine::Handle<BaseEnemy> _current;
};

}  // namespace brassfang
