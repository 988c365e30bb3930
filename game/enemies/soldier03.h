#pragma once
// Knifeman or pistol guard: walks until the player first comes in range, then holds that spot
// for the rest of its life; every `attackSpeed` seconds a knife strike (1 damage, 0.7 s) or one
// slow shot after 0.3 s followed by a 2 s pause.
#include "game/enemies/base_enemy.h"

namespace brassfang {

class Soldier03 : public BaseEnemy {
 public:
  float attackSpeed = 1;
  bool _isMelee = true;

  static void DeclareFields(engine::Fields<Soldier03>& f);
  void Start() override;
  void UpdateMoving() override;
  void UpdateAttack() override;
  engine::Routine Attack() override;
  void Kill() override;
  void OnEnableEnemy() override;

  bool isAttacking = false;

 protected:
  engine::Handle<engine::GameObject> bullet;
  float _currentAttackTime = 0;
  engine::RoutineId _attackRoutine = 0;
};

}  // namespace brassfang
