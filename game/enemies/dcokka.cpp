/*
 * Fires volleys of level shots using two timers, one for the gap between volleys and one for the
 * spacing inside them. _isAttacked stays set while a volley is under way and is cleared once the
 * counter reaches bulletNumber.
 */
#include "game/enemies/dcokka.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "game/enemies/enemy_level.h"

namespace brassfang {

void DCokka::DeclareFields(engine::Fields<DCokka>& f) {
  f.Inherit<BaseEnemy>()
      .Add("attackSpeed", &DCokka::attackSpeed)
      .Add("bulletNumber", &DCokka::bulletNumber)
      .Add("bulletForce", &DCokka::bulletForce)
      .Add("rotateByTween", &DCokka::rotateByTween)
      .Add("particleExplosion", &DCokka::particleExplosion)
      .Add("AllowShake", &DCokka::AllowShake);
}

void DCokka::Start() {
  BaseEnemy::Start();
  bullet = FindChild("Bullet");
  PlayAnim(AnimationName::idle, false);
}

void DCokka::UpdateAttack() {
  _currentAttackTime += time().deltaTime;
  // The volley timer keeps running while shots leave. With attackSpeed 1 and three shots, a volley
  // triggered at 1.0 s fires at about 1.3, 1.6 and 1.9, and the next is triggered at about 2.0.
  if (_currentAttackTime >= attackSpeed && _currentHp > 0 && _isInRange) {
    _isAttacked = true;
    _currentAttackTime = 0;
  }
  if (!_isAttacked) return;
  _attackTime += time().deltaTime;
  if (_attackTime >= 0.3f) {
    PlayAnim(AnimationName::attack, false);
    _attackTime = 0;
    // Counted even when there is no bullet template, so the volley still comes to an end.
    _currentBulletSpawned += 1;
    if (auto* tmpl = bullet.Get()) {
      bool right = !_isfacingLeft;
      engine::GameObject* target = _player;
      auto* shot = SpawnShot(*tmpl, [right, target](engine::GameObject& s) {
        enemy_level::SetShotTarget(&s, target);
        if (right) s.transform().SetLocalScale({-1, 1});
      });
      if (shot && rotateByTween)
        engine::Tween::RotateBy(shot, 0.7f * 360, 0.5f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Restart);
      // The launch direction below is always left, so the sign does the turning: 500 facing left
      // flies left, -500 facing right flies right. Taking fabs first makes repeated shots keep the
      // right sign.
      bulletForce = _isfacingLeft ? std::fabs(bulletForce) : -std::fabs(bulletForce);
      Launch(shot, engine::Vec2{-1, 0} * bulletForce);
      ++_shotsFired;
    }
  }
  if (_currentBulletSpawned >= bulletNumber) {
    PlayAnim(AnimationName::move, false);
    PlayAnim(AnimationName::idle, false);
    _isAttacked = false;
    _currentBulletSpawned = 0;
  }
}

void DCokka::Kill() {
  BaseEnemy::Kill();
  if (AllowShake) enemy_level::ShakeCamera(engine(), 0.4f, 0.4f);
  PlayAnim(AnimationName::die, false);
  ShowPooledEffect(particleExplosion, 2);
}

void DCokka::OnEnableEnemy() {
  BaseEnemy::OnEnableEnemy();
  _currentAttackTime = 0;
  _attackTime = 0;
  _currentBulletSpawned = 0;
}

}  // namespace brassfang
