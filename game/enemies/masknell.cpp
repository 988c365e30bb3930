/*
 * Flies a patrol, fires timed bursts and, once dead, falls until it bursts on the ground.
 * OnEnableEnemy starts it weightless; after isDeath is set, Update raises the gravity and
 * OnCollisionEnter2D begins to answer contacts. The gun fields and enabling steps build on
 * AutomaticGun, while UpdateMoving goes straight to BaseEnemy.
 */
#include "game/enemies/masknell.h"

#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy_layers.h"
#include "game/enemies/enemy_level.h"

namespace brassfang {

void Masknell::DeclareFields(engine::Fields<Masknell>& f) { f.Inherit<AutomaticGun>(); }

void Masknell::Update() {
  // Gravity grows by 3 a second and stops just above 2, about 0.7 s after starting from 0.
  if (isDeath && _body && _body->gravityScale() <= 2)
    _body->SetGravityScale(_body->gravityScale() + 3 * time().deltaTime);
  AutomaticGun::Update();
}

void Masknell::UpdateMoving() {
  BaseEnemy::UpdateMoving();
  if (isDeath) return;
  auto edges = enemy_level::Edges(engine());
  if (edges.known) {
    if (X() <= edges.left + 4 && _isfacingLeft) Flip();
    if (X() >= edges.right - 4 && !_isfacingLeft) Flip();
  }
  SetRunVelocity(_currentRunSpeed);
}

void Masknell::UpdateAttack() {
  _currentAttackTime += time().deltaTime;
  if (_currentAttackTime >= attackspeed && _currentHp > 0) {
    _isAttacked = true;
    _currentAttackTime = 0;
  }
  if (_isAttacked) {
    PlayAnim(AnimationName::attack, false);
    _currentTime += time().deltaTime;
    if (_currentTime >= 0.1f) {
      _currentTime = 0;
      FireAimed(300);
      ++_currentBomb;
    }
    // _currentTime was zeroed by the last shot, so the next burst waits a full 0.1 s before
    // firing.
    if (_currentBomb >= maxBomb) {
      PlayAnim(AnimationName::move, false);
      _isAttacked = false;
      _currentBomb = 0;
    }
  }
  // Outside the burst branch, so the barrel keeps turning between bursts too.
  RotateGun();
}

void Masknell::OnEnableEnemy() {
  AutomaticGun::OnEnableEnemy();
  _exploded = false;
  // Clears the gravity left by an earlier fall when the object is enabled again.
  if (_body) _body->SetGravityScale(0);
}

void Masknell::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (!isDeath || !collision.gameObject) return;
  int l = collision.gameObject->layer();
  if (l != layers::Ground && l != layers::HalfGround) return;
  Explosion();
  if (auto* s = spriteRen.Get()) s->color = engine::Color::Red();
}

void Masknell::Explosion() {
  if (particleExplosion.empty()) return;
  _exploded = true;
  enemy_level::ShakeCamera(engine(), 0.5f, 0.5f);
  ShowPooledEffect(particleExplosion, 3);
  Sound(dieSound);
}

}  // namespace brassfang
