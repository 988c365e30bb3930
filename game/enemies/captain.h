#pragma once
// The officer: drifts down slowly (gravity 0.2) and, while on screen, fires an aimed burst of
// `bulletNumber` shots every `attackSpeed` seconds, turning to face the player first. Killed
// high up it drops like a stone and lies as `DieSpr` once it touches ground.
#include "game/enemies/base_enemy.h"

namespace brassfang {

class Captain : public BaseEnemy {
 public:
  /// Wait between raising the gun and the shot.
  float delayAttackTime = 0;
  float attackSpeed = 1;
  /// Shots per burst.
  float bulletNumber = 3;
  float bulletForce = 500;
  /// Art shown once the body lies on the ground.
  std::string DieSpr;

  static void DeclareFields(engine::Fields<Captain>& f);
  void Start() override;
  void Update() override;
  void UpdateAttack() override;
  void Kill() override;
  void OnEnableEnemy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  float height() const { return _height; }

 protected:
  engine::Routine Fire();
  engine::Handle<engine::GameObject> bullet;
  float _currentAttackTime = 0;
  float _height = 0;
};

}  // namespace brassfang
