/*
 * Runs a guard that walks until the player is in range and then attacks on a timer, with a strike
 * or a single shot depending on `_isMelee`. UpdateAttack sets `isAttacking` and keeps the
 * routine's id; Attack clears the flag at its end, and Kill uses the id to stop an attack under
 * way.
 */
#include "game/enemies/soldier03.h"

#include "engine/core/engine.h"

namespace brassfang {

void Soldier03::DeclareFields(engine::Fields<Soldier03>& f) {
  f.Inherit<BaseEnemy>()
      .Add("attackSpeed", &Soldier03::attackSpeed)
      .Add("_isMelee", &Soldier03::_isMelee)
      .Add("isAttacking", &Soldier03::isAttacking);
}

void Soldier03::Start() {
  BaseEnemy::Start();
  PlayAnim(AnimationName::move, false);
  if (!_isMelee) bullet = FindChild("Bullet");
}

void Soldier03::UpdateMoving() {
  BaseEnemy::UpdateMoving();
  if (isDeath) return;
  if (_isInRange || isAttacking) {
    if (_currentAnim != AnimationName::idle && !isAttacking) {
      PlayAnim(AnimationName::idle, false);
      SetVelocity({0, 0});
      // The walking branch below moves at this speed, so zeroing it keeps the soldier in place
      // even after the player leaves range.
      _currentRunSpeed = 0;
    }
  } else {
    SetRunVelocity(_currentRunSpeed);
  }
}

void Soldier03::UpdateAttack() {
  _currentAttackTime += time().deltaTime;
  if (_isInRange && _currentAttackTime >= attackSpeed) {
    isAttacking = true;
    _attackRoutine = StartCoroutine(Attack());
    _currentAttackTime = 0;
  }
}

engine::Routine Soldier03::Attack() {
  if (_isMelee) {
    // With no health left the strike is skipped, but the wait and the flag reset still run.
    if (_currentHp > 0) {
      PlayAnim(AnimationName::attack, false);
      MeleeCheck(0.7f);
    }
    co_await engine::WaitForSeconds(0.7f);
    PlayAnim(AnimationName::idle, false);
    isAttacking = false;
  } else {
    PlayAnim(AnimationName::attack, false);
    co_await engine::WaitForSeconds(0.3f);
    if (auto* tmpl = bullet.Get()) Launch(SpawnShot(*tmpl), {_isfacingLeft ? -150.0f : 150.0f, 0});
    co_await engine::WaitForSeconds(2.0f);
    isAttacking = false;
  }
}

void Soldier03::Kill() {
  BaseEnemy::Kill();
  _isInRange = false;
  // Stopped before the die clip starts, because a melee routine that resumed later would switch
  // the animation back to idle.
  if (_attackRoutine) StopCoroutine(_attackRoutine);
  _attackRoutine = 0;
  if (_anim) PlayAnim(AnimationName::die, false);
}

void Soldier03::OnEnableEnemy() {
  BaseEnemy::OnEnableEnemy();
  // A copy that died (or was removed) in the middle of an attack would otherwise keep
  // `isAttacking` and stand still for its whole next life.
  isAttacking = false;
  _attackRoutine = 0;
}

}  // namespace brassfang
