#pragma once
// Charger: always runs left, whatever its facing; while the player is within 3 units it
// strikes once every 0.7 s (1 damage at the start of each strike).
#include "game/enemies/base_enemy.h"

namespace brassfang {

class Soldier05 : public BaseEnemy {
 public:
  static void DeclareFields(engine::Fields<Soldier05>& f);
  void UpdateMoving() override;
  void UpdateAttack() override;
  void Kill() override;
  void OnEnableEnemy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  bool _isAttacking = false;

 protected:
  const float _attackTime = 0.7f;
  float _currentAttackTime = 0;
};

}  // namespace brassfang
