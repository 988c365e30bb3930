#pragma once
// A spawn point: when the player comes within `distanceToPlayer` horizontally it releases
// `number` pooled enemies one after another, each `delaySpawnTime` seconds after the one before
// has died. A point the player has already passed when the level starts (a restart at a
// checkpoint) removes itself.
//
// A release counts only when an enemy really came out of the pool: an exhausted pool, or a
// boss point the player stands right of, is tried again after the delay, so the zone's last
// enemy is always released and the level can always be won.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/level/level_hooks.h"

namespace brassfang {

class BaseEnemy;

class EnableEnemy : public engine::Component, public ILevelEnemySpawner {
 public:
  /// The enemy's pool name (a copy's name contains it).
  std::string name;
  /// Enemies still to release.
  int number = 1;
  float delaySpawnTime = 1;
  /// Horizontal distance to the player at which the point wakes.
  float distanceToPlayer = 2;
  float scaleSize = 1;
  /// The enemy released is the zone's last one.
  bool isLastEnemy = false;
  /// Hide the marker sprite in play.
  bool invisible = true;
  bool _isShowChild = false;

  static void DeclareFields(engine::Fields<EnableEnemy>& f);
  void Start() override;
  void Update() override;

  /// Releases one enemy; false (and nothing counted) when none could be taken.
  virtual bool GenEnemy();

  int RemainingEnemies() const override { return number; }
  bool finished() const { return _isActived; }
  BaseEnemy* currentEnemy() const { return _currentEnemy.Get(); }
  int released() const { return _released; }

 protected:
  engine::Handle<engine::GameObject> _player;
  float _currentDistance = 0;
  float _currentTime = 0;
  bool _isActived = false;
  engine::Handle<BaseEnemy> _currentEnemy;
  bool _isGenEnemy = false;
  int _released = 0;
};

}  // namespace brassfang
