/*
 * Drives a gunner whose bursts run as coroutines while the frame update keeps measuring its
 * height. UpdateAttack counts up to the next burst and starts Fire; Start launches one burst of
 * its own. Kill uses the last measured height to choose whether the body must fall, and the
 * collision callback then turns the fallen body into a still corpse.
 */
#include "game/enemies/captain.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy_layers.h"

namespace brassfang {

void Captain::DeclareFields(engine::Fields<Captain>& f) {
  f.Inherit<BaseEnemy>()
      .Add("delayAttackTime", &Captain::delayAttackTime)
      .Add("attackSpeed", &Captain::attackSpeed)
      .Add("bulletNumber", &Captain::bulletNumber)
      .Add("bulletForce", &Captain::bulletForce)
      .Add("DieSpr", &Captain::DieSpr);
}

void Captain::Start() {
  BaseEnemy::Start();
  bullet = FindChild("Bullet");
  StartCoroutine(Fire());
  _currentAttackTime = 0;
}

void Captain::Update() {
  BaseEnemy::Update();
  if (!gameObject().activeSelf()) return;
  auto hit = engine::Physics2D::Raycast(engine(), Position(), {0, -1}, 30,
                                        layers::Mask(layers::Ground) | layers::Mask(layers::HalfGround));
  // With no ground within 30 units below, the previous height stays in force, and Kill decides by
  // it.
  if (hit) {
    _height = hit.distance;
    if (auto* a = _anim.Get(); a && a->hasController()) a->SetFloat("height", _height);
  }
}

void Captain::UpdateAttack() {
  _currentAttackTime += time().deltaTime;
  if (_currentAttackTime >= attackSpeed && _currentHp > 0) {
    if (_player) {
      float px = PlayerPosition().x;
      if ((px > X() && _isfacingLeft) || (px < X() && !_isfacingLeft)) Flip();
    }
    StartCoroutine(Fire());
    _currentAttackTime = 0;
  }
}

engine::Routine Captain::Fire() {
  for (int i = 0; i < static_cast<int>(bulletNumber); ++i) {
    if (auto* a = _anim.Get()) a->SetTrigger("attack");
    // Each shot costs delayAttackTime plus the 0.5 s pause below: with a delay of 0.2, three shots
    // leave at about 0.2, 0.9 and 1.6 s.
    co_await engine::WaitForSeconds(delayAttackTime);
    if (auto* tmpl = bullet.Get(); tmpl && _player) {
      engine::Vec2 aim = (PlayerPosition() + engine::Vec2{0, 0.5f}) - Position();
      Launch(SpawnShot(*tmpl), aim.Normalized() * bulletForce);
    }
    co_await engine::WaitForSeconds(0.5f);
    if (auto* a = _anim.Get()) a->ResetTrigger("attack");
  }
}

void Captain::Kill() {
  BaseEnemy::Kill();
  if (_height > 0.7f && _body) {
    _body->SetGravityScale(1);
    _body->SetIsKinematic(false);
  }
}

void Captain::OnCollisionEnter2D(const engine::Collision2D& collision) {
  // Landing while alive must change nothing, so only a dead captain goes on.
  if (!isDeath || !collision.gameObject) return;
  int l = collision.gameObject->layer();
  if (l != layers::Ground && l != layers::HalfGround) return;
  // A running animator could write its own frame over DieSpr, so it is stopped first.
  if (auto* a = _anim.Get()) a->SetEnabled(false);
  if (auto* s = spriteRen.Get(); s && !DieSpr.empty()) s->sprite = DieSpr;
}

void Captain::OnEnableEnemy() {
  BaseEnemy::OnEnableEnemy();
  isDeath = false;
  _currentAttackTime = 0;
  _currentHp = hp;
  if (_body) _body->SetGravityScale(0.2f);
}

}  // namespace brassfang
