/*
 * Frees a hostage on contact with a player bullet and plays its exit. Both contact callbacks lead
 * to Free, which sets the state once; Update then waits a second and drives the body left.
 */
#include "game/level/objects/victim.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/enemies/enemy_layers.h"
#include "game/enemies/enemy_level.h"

namespace brassfang {

void Victim::Awake() {
  _anim = GetComponent<engine::Animator>();
  _body = GetComponent<engine::Rigidbody2D>();
}

void Victim::Free() {
  if (_isFree) return;
  _isFree = true;
  gameObject().SetLayer(layers::NotCollisionWithBullet);
  if (_anim) _anim->SetTrigger("free");
  enemy_level::PlaySound(engine(), freeSound);
  engine().Destroy(&gameObject(), 5);
}

void Victim::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject && collision.gameObject->layer() == layers::PlayerBullet) Free();
}

void Victim::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other && other->gameObject().layer() == layers::PlayerBullet) Free();
}

void Victim::Update() {
  if (!_isFree) return;
  _currentime += time().deltaTime;
  if (_currentime < 1) return;
  if (!_running && _anim) _anim->SetTrigger("run");
  _running = true;
  // Set again on every update, so friction or gravity does not build up. About 4 s remain before
  // removal, which gives a run of some 16 units.
  if (_body) _body->SetVelocity({-4, 0});
}

}  // namespace brassfang
