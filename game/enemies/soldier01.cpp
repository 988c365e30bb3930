/*
 * Drives a foot soldier that alternates between walking and a timed ranged attack. UpdateMoving
 * and UpdateAttack share `_isInRange` and `isAttacking`: the first chooses between walking and
 * standing, the second counts time and starts one of two routines. The routine clears
 * `isAttacking` when it ends, which lets movement resume. Enabling resets the attack state, so a
 * reused object does not inherit a half-finished attack.
 */
#include "game/enemies/soldier01.h"

#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "game/enemies/enemy_level.h"

namespace brassfang {

void Soldier01::DeclareFields(engine::Fields<Soldier01>& f) {
  f.Inherit<BaseEnemy>()
      .Add("isThrowGrenade", &Soldier01::isThrowGrenade)
      .Add("attackSpeed", &Soldier01::attackSpeed)
      .Add("throwForce", &Soldier01::throwForce)
      .Add("throwUpForce", &Soldier01::throwUpForce)
      .Add("isAttacking", &Soldier01::isAttacking);
}

void Soldier01::Start() {
  BaseEnemy::Start();
  bullet = FindChild("Bullet");
  PlayAnim(AnimationName::move, false);
}

void Soldier01::UpdateMoving() {
  BaseEnemy::UpdateMoving();
  if (isDeath) return;
  if (_isInRange || isAttacking) {
    // A running attack keeps its own clip; the clip test makes the switch to idle happen once per
    // stop rather than on each update.
    if (_currentAnim != AnimationName::idle && !isAttacking) {
      PlayAnim(AnimationName::idle, false);
      SetVelocity({0, 0});
      _currentRunSpeed = 0;
    }
  } else {
    PlayAnim(AnimationName::move, false);
    _currentRunSpeed = runSpeed;
    SetRunVelocity(runSpeed);
  }
}

void Soldier01::UpdateAttack() {
  // The clock also runs out of range, so a soldier that has walked for `attackSpeed` seconds or
  // more attacks on its first update in range.
  _currentAttackTime += time().deltaTime;
  if (_isInRange && _currentAttackTime >= attackSpeed) {
    isAttacking = true;
    StartCoroutine(isThrowGrenade ? ThrowGrenade() : Fire());
    _currentAttackTime = 0;
  }
}

engine::Routine Soldier01::Fire() {
  PlayAnim(AnimationName::attack, false);
  for (int i = 0; i < 2; ++i) {
    if (auto* tmpl = bullet.Get()) Launch(SpawnShot(*tmpl), {_isfacingLeft ? -1000.0f : 1000.0f, 0});
    co_await engine::WaitForSeconds(0.5f);
  }
  isAttacking = false;
  PlayAnim(AnimationName::idle, false);
}

engine::Routine Soldier01::ThrowGrenade() {
  PlayAnim(AnimationName::attack, false);
  co_await engine::WaitForSeconds(0.3f);
  if (auto* tmpl = bullet.Get()) {
    // One copy of the facing serves both the shot's sprite and its push, so the two agree.
    bool left = _isfacingLeft;
    auto* g = SpawnShot(*tmpl, [left](engine::GameObject& shot) {
      enemy_level::SetMissleFacing(&shot, left);
      shot.transform().SetLocalScale({1, 1});
    });
    Launch(g, {left ? -throwForce : throwForce, throwUpForce});
  }
  co_await engine::WaitForSeconds(1.0f);
  _currentAnim = AnimationName::idle;  // the frame animation returns to idle by itself
  isAttacking = false;
}

void Soldier01::Kill() {
  BaseEnemy::Kill();
  if (_anim) PlayAnim(AnimationName::die, false);
}

void Soldier01::OnEnableEnemy() {
  BaseEnemy::OnEnableEnemy();
  isAttacking = false;
  _currentAttackTime = 0;
}

}  // namespace brassfang
