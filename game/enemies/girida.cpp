/*
 * Alternates between patrolling and throwing volleys of bombs. UpdateAttack raises _isAttacked for
 * the length of a volley, and UpdateMoving refreshes the run speed and move animation only while
 * it is down.
 */
#include "game/enemies/girida.h"

#include "engine/core/engine.h"
#include "game/enemies/enemy_level.h"

namespace brassfang {

void Girida::DeclareFields(engine::Fields<Girida>& f) {
  f.Inherit<BaseEnemy>()
      .Add("maxBomb", &Girida::maxBomb)
      .Add("bomb", &Girida::bomb)
      .Add("attackspeed", &Girida::attackspeed);
}

void Girida::UpdateMoving() {
  BaseEnemy::UpdateMoving();
  if (isDeath) return;
  auto edges = enemy_level::Edges(engine());
  if (edges.known) {
    // The facing test lets it turn only when heading outward, so it does not flip back while still
    // inside the margin.
    if (X() <= edges.left + 4 && _isfacingLeft && _currentFlipCount <= 0) Flip();
    if (X() >= edges.right - 4 && !_isfacingLeft && _currentFlipCount <= 0) Flip();
  }
  if (!_isAttacked) {
    PlayAnim(AnimationName::move, false);
    SetRunVelocity(_currentRunSpeed);
  }
}

void Girida::UpdateAttack() {
  // This timer also runs during a volley, so attackspeed counts from start to start.
  _currentAttackTime += time().deltaTime;
  if (_currentAttackTime >= attackspeed && _currentHp > 0 && _isInRange) {
    _isAttacked = true;
    _currentAttackTime = 0;
  }
  if (!_isAttacked) return;
  PlayAnim(AnimationName::attack, false);
  _currentTime += time().deltaTime;
  if (_currentTime >= 0.3f) {
    _currentTime = 0;
    if (auto* tmpl = bomb.Get()) {
      engine::Vec2 offset = (PlayerPosition() + engine::Vec2{0, 2}) - Position();
      // The push grows with distance: a player 4 units left at equal height gives (-4, 2), which
      // becomes (-140, 80).
      Launch(SpawnShot(*tmpl), offset * 35 + engine::Vec2{0, 10});
      ++_bombsThrown;
    }
    // Counted even without a template, so the volley still ends.
    ++_currentBomb;
  }
  if (_currentBomb >= maxBomb) {
    _currentBomb = 0;
    _isAttacked = false;
  }
}

void Girida::Kill() {
  BaseEnemy::Kill();
  enemy_level::ShakeCamera(engine(), 0.4f, 0.4f);
  ShowPooledEffect(particleExplosion, 2);
}

void Girida::OnEnableEnemy() {
  BaseEnemy::OnEnableEnemy();
  _currentBomb = 0;
  _currentTime = 0;
  _currentAttackTime = 0;
}

}  // namespace brassfang
