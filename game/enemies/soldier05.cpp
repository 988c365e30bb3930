/*
 * Moves an enemy steadily left and strikes the player at close range. UpdateAttack is a two-state
 * machine on `_isAttacking`: coming within range starts a strike, and a timer ends it after
 * `_attackTime`. Ground contact brings back the move clip, but not during a strike.
 */
#include "game/enemies/soldier05.h"

#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"
#include "game/enemies/enemy_layers.h"

namespace brassfang {

void Soldier05::DeclareFields(engine::Fields<Soldier05>& f) {
  f.Inherit<BaseEnemy>().Add("_isAttacking", &Soldier05::_isAttacking);
}

void Soldier05::UpdateMoving() {
  BaseEnemy::UpdateMoving();
  if (isDeath || !_body) return;
  // Only the horizontal speed is replaced; keeping the vertical one lets falls and landings play
  // out.
  _body->SetVelocity({-_currentRunSpeed, _body->velocity().y});
}

void Soldier05::UpdateAttack() {
  if (_player && (PlayerPosition() - Position()).Length() < 3) {
    if (!_isAttacking && _currentHp > 0) {
      PlayAnim(AnimationName::attack, false);
      MeleeCheck(1.3f);
      _isAttacking = true;
    }
  } else if (!_isAttacking) {
    // A strike already begun goes on to the timer below even if the player has moved away.
    return;
  }
  if (_isAttacking && _currentHp > 0) {
    _currentAttackTime += time().deltaTime;
    if (_currentAttackTime >= _attackTime) {
      _currentAttackTime = 0;
      // A player still within 3 units is struck again on the next update.
      _isAttacking = false;
      PlayAnim(AnimationName::move, false);
    }
  }
}

void Soldier05::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->layer() == layers::Ground && _currentHp > 0 && !_isAttacking)
    PlayAnim(AnimationName::move, false);
}

void Soldier05::Kill() {
  BaseEnemy::Kill();
  _isAttacking = false;
}

void Soldier05::OnEnableEnemy() {
  BaseEnemy::OnEnableEnemy();
  _isAttacking = false;  // removed off screen in the middle of a strike
  _currentAttackTime = 0;
}

}  // namespace brassfang
