/*
 * Runs a shot from launch to its single ending: old age, a touch on the player, or a touch on the
 * ground. OnEnable resets the age and the ended flag, Update ages and steers, and both physics
 * callbacks feed Touch, which decides whether End runs. The shared flag _ended makes Update and
 * Touch return at once after that.
 */
#include "game/enemies/enemy_shot.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/enemies/enemy_layers.h"
#include "game/enemies/enemy_level.h"

namespace brassfang {

void EnemyShot::DeclareFields(engine::Fields<EnemyShot>& f) {
  f.Add("damage", &EnemyShot::damage)
      .Add("lifeTime", &EnemyShot::lifeTime)
      .Add("homing", &EnemyShot::homing)
      .Add("speed", &EnemyShot::speed)
      .Add("turnSpeed", &EnemyShot::turnSpeed)
      .Add("endOnGround", &EnemyShot::endOnGround)
      .Add("hitEffect", &EnemyShot::hitEffect)
      .Add("hitSound", &EnemyShot::hitSound)
      .Add("fireSound", &EnemyShot::fireSound)
      .Add("target", &EnemyShot::target)
      .Add("isFacingLeft", &EnemyShot::isFacingLeft);
}

void EnemyShot::OnEnable() {
  _age = 0;
  _ended = false;
  enemy_level::PlaySound(engine(), fireSound);
}

void EnemyShot::Update() {
  if (_ended) return;
  _age += time().deltaTime;
  // Timing out skips End, so the shot vanishes without its hit effect or sound.
  if (_age >= lifeTime) {
    engine().Destroy(&gameObject());
    _ended = true;
    return;
  }
  if (!homing) return;
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (!body) return;
  engine::Vec2 v = body->velocity();
  // A nearly still body has no usable heading, so the launch side supplies one.
  if (v.Length() < 1e-3f) v = {isFacingLeft ? -speed : speed, 0};
  float heading = std::atan2(v.y, v.x);
  auto* t = target.Get();
  if (!t && !_noTargetLogged) {
    // It flies straight on along its heading.
    _noTargetLogged = true;
    engine::Log::Warn("EnemyShot ", gameObject().name, ": homing without a target; it flies straight");
  }
  if (t) {
    engine::Vec2 to = t->transform().position() - transform().position();
    float want = std::atan2(to.y, to.x);
    // The remainder picks the shorter way round: from 170 to -170 degrees the raw -340 becomes
    // +20.
    float diff = std::remainder(want - heading, 2 * 3.14159265f);
    float step = turnSpeed * 3.14159265f / 180 * time().deltaTime;
    // At 120 degrees a second a 0.02 s frame turns 2.4 degrees; a smaller difference is taken
    // whole, so the heading does not swing past the target.
    heading += std::fabs(diff) < step ? diff : (diff > 0 ? step : -step);
  }
  body->SetVelocity({std::cos(heading) * speed, std::sin(heading) * speed});
  transform().SetRotation(heading * 180 / 3.14159265f + 180);  // the art points left
}

void EnemyShot::OnCollisionEnter2D(const engine::Collision2D& collision) { Touch(collision.gameObject); }
void EnemyShot::OnTriggerEnter2D(engine::Collider2D* other) { Touch(other ? &other->gameObject() : nullptr); }

void EnemyShot::Touch(engine::GameObject* other) {
  if (_ended || !other) return;
  // The collider touched may belong to a child, so the search climbs to the nearest object tagged
  // "Player".
  engine::GameObject* p = other;
  while (p && p->tag != "Player") p = p->parent();
  if (p) {
    // A player on this layer takes no damage but still uses up the shot.
    if (p->layer() != layers::NotCollisionWithBullet) enemy_level::DamagePlayer(p, damage);
    End();
  } else if (endOnGround && (other->layer() == layers::Ground || other->layer() == layers::HalfGround)) {
    End();
  }
}

void EnemyShot::End() {
  _ended = true;
  enemy_level::ShowEffect(enemy_level::TakeEffect(engine(), hitEffect), transform().position(), 1);
  enemy_level::PlaySound(engine(), hitSound);
  engine().Destroy(&gameObject());
}

}  // namespace brassfang
