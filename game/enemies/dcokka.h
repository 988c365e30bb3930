#pragma once
// The cannon emplacement: never moves; with the player in range it fires `bulletNumber` level
// shots 0.3 s apart every `attackSpeed` seconds, spinning them when `rotateByTween` is set.
#include "game/enemies/base_enemy.h"

namespace brassfang {

class DCokka : public BaseEnemy {
 public:
  float attackSpeed = 1;
  float bulletNumber = 3;
  float bulletForce = 500;
  bool rotateByTween = false;
  std::string particleExplosion = "UnitExplosion";
  bool AllowShake = true;

  static void DeclareFields(engine::Fields<DCokka>& f);
  void Start() override;
  void UpdateAttack() override;
  void Kill() override;
  void OnEnableEnemy() override;

  int shotsFired() const { return _shotsFired; }

 protected:
  engine::Handle<engine::GameObject> bullet;
  float _currentAttackTime = 0;
  float _attackTime = 0;
  float _currentBulletSpawned = 0;
  int _shotsFired = 0;
};

}  // namespace brassfang
