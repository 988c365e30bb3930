#pragma once
// Rifleman or grenadier: walks toward the player, halts in range and every `attackSpeed`
// seconds fires two level shots 0.5 s apart, or throws one grenade after a 0.3 s wind-up.
#include "game/enemies/base_enemy.h"

namespace brassfang {

class Soldier01 : public BaseEnemy {
 public:
  /// false: rifle; true: grenades.
  bool isThrowGrenade = false;
  /// Seconds between attacks.
  float attackSpeed = 1;
  float throwForce = 300;
  float throwUpForce = 250;

  static void DeclareFields(engine::Fields<Soldier01>& f);
  void Start() override;
  void UpdateMoving() override;
  void UpdateAttack() override;
  void Kill() override;
  void OnEnableEnemy() override;

  bool isAttacking = false;

 protected:
  engine::Routine Fire();
  engine::Routine ThrowGrenade();
  engine::Handle<engine::GameObject> bullet;
  float _currentAttackTime = 0;
};

}  // namespace brassfang
