#pragma once
// The fixed gun turret: its barrel follows the player, and while it is on screen it fires a
// burst of `maxBomb` shots 0.2 s apart every `attackspeed` seconds, at any range.
#include "game/enemies/base_enemy.h"

namespace brassfang {

class AutomaticGun : public BaseEnemy {
 public:
  /// Shots per burst.
  int maxBomb = 3;
  /// The hidden shot template.
  engine::Handle<engine::GameObject> bullet;
  /// The turning barrel.
  engine::Handle<engine::GameObject> gun;
  /// Seconds between bursts.
  float attackspeed = 2;
  /// Muzzle flash, shown at each shot.
  engine::Handle<engine::GameObject> lightObj;
  engine::Handle<engine::GameObject> fireEffect;

  static void DeclareFields(engine::Fields<AutomaticGun>& f);

  void UpdateMoving() override;
  void UpdateAttack() override;

  int shotsFired() const { return _shotsFired; }

 protected:
  /// Turns `gun` toward the player; the direction is kept for the shots.
  void RotateGun();
  /// One shot along the aim with `force`, the template's rotation mirrored when facing right.
  engine::GameObject* FireAimed(float force);

  int _currentBomb = 0;
  float _currentTime = 0;
  float _currentAttackTime = 0;
  engine::Vec2 gunRotateDirection;
  int _shotsFired = 0;
};

}  // namespace brassfang
