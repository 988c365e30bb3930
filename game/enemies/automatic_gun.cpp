/*
 * Aims a fixed gun at the player and fires it in timed bursts. The base update calls UpdateMoving
 * first, which turns the barrel and stores the direction in gunRotateDirection, and then
 * UpdateAttack, whose shots fly along that direction. One timer spaces the bursts and another the
 * shots within a burst.
 */
#include "game/enemies/automatic_gun.h"

#include <cmath>

#include "engine/core/engine.h"

namespace brassfang {

void AutomaticGun::DeclareFields(engine::Fields<AutomaticGun>& f) {
  f.Inherit<BaseEnemy>()
      .Add("maxBomb", &AutomaticGun::maxBomb)
      .Add("bullet", &AutomaticGun::bullet)
      .Add("gun", &AutomaticGun::gun)
      .Add("attackspeed", &AutomaticGun::attackspeed)
      .Add("lightObj", &AutomaticGun::lightObj)
      .Add("fireEffect", &AutomaticGun::fireEffect);
}

void AutomaticGun::UpdateMoving() {
  BaseEnemy::UpdateMoving();
  RotateGun();
}

void AutomaticGun::RotateGun() {
  auto* g = gun.Get();
  if (!g || !_player) return;
  gunRotateDirection = _player->transform().position() - g->transform().position();
  if (gunRotateDirection.x == 0 && gunRotateDirection.y == 0) return;
  float angle = std::atan2(gunRotateDirection.y, gunRotateDirection.x) * 180.0f / 3.14159265f;
  g->transform().SetRotation(_isfacingLeft ? angle : angle + 180);
}

engine::GameObject* AutomaticGun::FireAimed(float force) {
  auto* tmpl = bullet.Get();
  if (!tmpl) return nullptr;
  engine::GameObject* shot = SpawnShot(*tmpl);
  if (!shot) return nullptr;
  if (!_isfacingLeft) shot->transform().SetRotation(-tmpl->transform().rotation());
  Launch(shot, gunRotateDirection.Normalized() * force);
  ++_shotsFired;
  return shot;
}

void AutomaticGun::UpdateAttack() {
  // This timer runs on during a burst, so attackspeed counts from one burst's start to the next.
  // With 2 s and three shots, they leave at about 2.2, 2.4 and 2.6 s, then from 4.2 s.
  _currentAttackTime += time().deltaTime;
  if (_currentAttackTime >= attackspeed && _currentHp > 0) {
    _isAttacked = true;
    _currentAttackTime = 0;
  }
  if (!_isAttacked) return;
  _currentTime += time().deltaTime;
  if (_currentTime >= 0.2f) {
    _currentTime = 0;
    if (auto* l = lightObj.Get()) l->SetActive(true);
    if (auto* fx = fireEffect.Get()) fx->SetActive(true);
    FireAimed(300);
    // Only a burst's first shot starts this animation, since PlayAnim skips a repeat; the idle
    // call below lets the next burst start it again.
    PlayAnim(AnimationName::attack, false);
    ++_currentBomb;
  }
  if (_currentBomb >= maxBomb) {
    _isAttacked = false;
    _currentBomb = 0;
    PlayAnim(AnimationName::idle, true);
  }
}

}  // namespace brassfang
