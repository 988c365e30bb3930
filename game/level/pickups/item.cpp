/*
 * Handles a pickup from landing to reward. A contact with another body plays the landing, while a
 * contact with the player goes to TakenBy, which applies the reward by iType, saves the
 * preferences, leaves an effect and removes the item. Flags cleared in OnEnable keep landing and
 * taking to once per enabling.
 */
#include "game/level/pickups/item.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/preferences.h"
#include "game/level/level_hooks.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_services.h"

namespace brassfang {

void Item::DeclareFields(engine::Fields<Item>& f) {
  f.Add("iType", &Item::iType)
      .Add("pickUpSound", &Item::pickUpSound)
      .Add("itemEffect", &Item::itemEffect)
      .Add("effectSeconds", &Item::effectSeconds)
      .Add("islanded", &Item::islanded);
}

// ChangeGun takes these numbers, and ItemVR::DoReward writes the same ones out by hand, so a
// change here must be made there too. Numbers 3 and 4 have no pickup.
int Item::WeaponNumber(ItemType type) {
  switch (type) {
    case ItemType::BulletM: return 0;
    case ItemType::BulletS: return 1;
    case ItemType::BulletD: return 2;
    case ItemType::BulletL: return 5;
    case ItemType::BulletC: return 6;
    default: return -1;
  }
}

void Item::Awake() {
  // A trigger collider would report no collisions, and both landing and taking depend on
  // OnCollisionEnter2D.
  if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetIsTrigger(false);
}

void Item::OnEnable() {
  islanded = false;
  _taken = false;
}

void Item::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* other = collision.gameObject;
  if (!other || _taken) return;
  if (other->tag != "Player") {
    if (islanded) return;
    islanded = true;
    if (auto* anim = GetComponent<engine::Animator>(); anim && anim->hasController()) anim->Play("landing");
    return;
  }
  TakenBy(*other);
}

void Item::TakenBy(engine::GameObject& player) {
  // Destruction waits for the end of the frame; every later contact of this step is ignored.
  _taken = true;
  if (!pickUpSound.empty())
    if (AudioManager* m = AudioManager::Instance(engine())) m->PlayOneShot(pickUpSound);
  ILevelPlayer* control = player.GetComponent<ILevelPlayer>();
  if (control) control->PlayPickedItemSound();
  engine::Preferences& p = Prefs(engine());
  if (iType == ItemType::Point) {
    if (auto* health = player.GetComponent<ILevelPlayerHealth>()) health->BonusHealth(1);
  } else if (iType == ItemType::Grenade) {
    if (control) control->SetGrenadeNumber();
  } else {
    if (control) control->ChangeGun(WeaponNumber(iType));
    // Clears the value 1 that a weapon from an ItemVR crate stores here, which would otherwise
    // carry over to this one.
    prefs::Set(p, prefs::max, 0);  // a weapon from the ground is at its normal level
  }
  p.SaveInBackground();
  if (!itemEffect.empty()) {
    engine::GameObject* icon = gameObject().Find("Icon");
    engine::Vec2 at = icon ? icon->transform().position() : transform().position();
    if (engine::GameObject* fx = engine().Instantiate(itemEffect)) {
      fx->transform().SetPosition(at);
      fx->SetActive(true);
      // The effect is a separate object with its own timer, so it can outlive the item destroyed
      // below.
      engine().Destroy(fx, effectSeconds);
    }
  }
  engine().Destroy(&gameObject());
}

}  // namespace brassfang
