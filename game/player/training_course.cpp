/*
 * Runs practice targets that fall and recover, and gates that change the soldier's weapon. A
 * target's hp decides whether it takes hits, and a delayed call restores it; a gate counts the
 * soldier's colliders and calls ChangeGun for the first one in.
 */
#include "game/player/training_course.h"

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/player_control.h"

namespace brassfang {

void TargetDummy::DeclareFields(engine::Fields<TargetDummy>& f) {
  f.Add("maxHp", &TargetDummy::maxHp)
      .Add("standUpSeconds", &TargetDummy::standUpSeconds)
      .Add("isBoss", &TargetDummy::isBoss)
      .Add("hitSound", &TargetDummy::hitSound)
      .Add("hp", &TargetDummy::hp)
      .Add("hits", &TargetDummy::hits)
      .Add("damageTaken", &TargetDummy::damageTaken)
      .Add("knockdowns", &TargetDummy::knockdowns);
}

void TargetDummy::Awake() { hp = maxHp; }

void TargetDummy::TargetHit(int damage) {
  if (hp <= 0) return;
  ++hits;
  // Damage is counted in full even past zero: a hit of 8 on 5 hp adds 8 here and leaves hp at -3.
  damageTaken += damage;
  hp -= damage;
  _flash = 0.08f;
  player_level::PlaySound(engine(), hitSound);
  if (hp > 0) return;
  // Down: it lies flat, stops taking shots and stands up again a moment later.
  ++knockdowns;
  transform().SetLocalRotation(-90);
  if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(false);
  _standUp = Invoke([this] {
    hp = maxHp;
    transform().SetLocalRotation(0);
    if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(true);
  }, standUpSeconds);
}

void TargetDummy::Update() {
  // A hit flashes the target bright for a moment.
  if (_flash > 0) _flash -= time().deltaTime;
  if (auto* s = GetComponent<engine::SpriteRenderer>())
    s->color = _flash > 0 ? engine::Color::FromHex(0xf2e6c9ff) : engine::Color::White();
}

void WeaponGate::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  PlayerControl* pc = other->gameObject().GetComponentInParent<PlayerControl>();
  if (!pc || !pc->enabled()) return;
  // With two colliders, the first raises the count from 0 to 1 and takes the weapon, the second
  // only makes it 2.
  if (_inside++ > 0) return;
  ++timesTaken;
  pc->ChangeGun(weapon);
  pc->PlayPickedItemSound();
}

// The test for _inside above 0 keeps an exit without a counted entry from driving the count
// negative.
void WeaponGate::OnTriggerExit2D(engine::Collider2D* other) {
  if (other && other->gameObject().GetComponentInParent<PlayerControl>() && _inside > 0) --_inside;
}

}  // namespace brassfang
