#pragma once
// The enemies' own shot: it flies as launched (or homes on its target), hurts the player it
// touches once, bursts on the ground, and is gone after `lifeTime` seconds. Enemy shots are
// fresh copies of a hidden template, so a shot removes itself.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/enemies/enemy_hooks.h"

namespace brassfang {

class EnemyShot : public engine::Component, public IEnemyShot {
 public:
  int damage = 1;
  float lifeTime = 3;
  /// Homing missiles turn toward `target` at `turnSpeed` degrees a second, flying at `speed`.
  bool homing = false;
  float speed = 4;
  float turnSpeed = 120;
  /// The shot ends when it touches the ground (grenades and bombs burst there).
  bool endOnGround = true;
  /// Effect-pool name shown where it ends ("" for none) and its sound.
  std::string hitEffect;
  std::string hitSound;
  /// Played when it appears (the shot's own report: gun, launch, drop).
  std::string fireSound;
  engine::Handle<engine::GameObject> target;
  bool isFacingLeft = true;

  static void DeclareFields(engine::Fields<EnemyShot>& f);
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  void SetShotTarget(engine::GameObject* t) override { target = t; }
  bool SetMissleFacing(bool facingLeft) override {
    isFacingLeft = facingLeft;
    return homing;
  }

 private:
  void Touch(engine::GameObject* other);
  void End();
  float _age = 0;
  bool _ended = false;
  bool _noTargetLogged = false;
};

}  // namespace brassfang
