/*
 * Turns contacts and hits into lost hearts, dims the matching HUD icons and runs the soldier's
 * death once. Contacts go through BodyContact to TakeDamage, KillImediate or Die; the first two
 * also start the hurt effect. Immunity is held in two places, the body's layer and the end time
 * _immuneUntil, and Update ends both when the time passes. Die schedules the defeat and keeps its
 * id, so that Revive can still cancel it.
 */
#include "game/player/player_health.h"

#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/preferences.h"
#include "engine/core/fadeable.h"
#include "game/player/player_control.h"
#include "game/player/player_level.h"
#include "game/shell/context.h"
#include "game/shell/my_gamemanager.h"

namespace brassfang {

using namespace player_layers;

void PlayerHealth::DeclareFields(engine::Fields<PlayerHealth>& f) {
  f.Add("maxHealth", &PlayerHealth::maxHealth)
      .Add("health", &PlayerHealth::health)
      .Add("heartSprites", &PlayerHealth::heartSprites)
      .Add("_Faded", &PlayerHealth::_Faded)
      .Add("isDied", &PlayerHealth::isDied)
      .Add("lastHitTime", &PlayerHealth::lastHitTime)
      .Add("_bloodyScreenEffect", &PlayerHealth::_bloodyScreenEffect)
      .Add("HurtSound", &PlayerHealth::HurtSound)
      .Add("DieSound", &PlayerHealth::DieSound)
      .Add("hurtSeconds", &PlayerHealth::hurtSeconds)
      .Add("loseDelaySeconds", &PlayerHealth::loseDelaySeconds)
      .Add("blinkPeriod", &PlayerHealth::blinkPeriod);
}

void PlayerHealth::Awake() {
  instance = this;
  _playerControl = GetComponent<PlayerControl>();
  isDied = false;
}

void PlayerHealth::OnDestroy() {
  // A newer soldier may already have taken over instance in its own Awake, so only the current
  // holder clears it.
  if (instance.Get() == this) instance.Reset();
}

void PlayerHealth::OnEnableHealth() {
  // Only icons already handed over by SetHud light up, so that call comes first. A shieldAmount of
  // 2 gives 5 hearts.
  maxHealth = health = Context::shieldAmount + 3;
  for (int i = 0; i < health; ++i) SetIcon(i, true);
}

void PlayerHealth::SetHud(const std::vector<engine::Handle<engine::GameObject>>& hearts,
                          engine::GameObject* bloodyScreen) {
  heartSprites = hearts;
  _bloodyScreenEffect = bloodyScreen;
  if (bloodyScreen) bloodyScreen->SetActive(false);
}

void PlayerHealth::BonusHealth(int hearts) {
  for (int i = 0; i < hearts; ++i) BonusHealth();
}

// A blow may have taken health below zero: -2 is first raised to 0, then to 1. The pending defeat
// is cancelled, or it would still strike the living soldier. The layer is not touched here; the
// next SetImmune sets an end time, at which Update restores it.
void PlayerHealth::Revive() {
  isDied = false;
  if (health < 0) health = 0;
  health += 1;
  SetIcon(0, true);
  if (_loseCall) CancelInvoke(_loseCall);
  _loseCall = 0;
  _immuneUntil = -1;
  if (auto* blood = _bloodyScreenEffect.Get()) blood->SetActive(false);
}

void PlayerHealth::SetIcon(int index, bool present) {
  // More hearts than icons (a shield bonus above 3) shows on the icons that exist.
  if (index < 0 || index >= static_cast<int>(heartSprites.size())) return;
  engine::GameObject* icon = heartSprites[static_cast<size_t>(index)].Get();
  if (!icon) return;
  engine::Color c = present ? engine::Color::White() : _Faded;
  for (const auto& comp : icon->components())
    if (auto* col = dynamic_cast<engine::IColorable*>(comp.get())) col->SetColor(c);
}

// Read from the layer, not from _immuneUntil, so it also holds for a dead body.
bool PlayerHealth::immune() const { return gameObject().layer() == NotCollisionWithBullet; }

void PlayerHealth::SetImmune(float seconds) {
  gameObject().SetLayer(NotCollisionWithBullet);
  float until = time().time + seconds;
  // The later end wins: with immunity until 13, a call for 2 s at time 10 leaves it at 13.
  if (until > _immuneUntil) _immuneUntil = until;
}

void PlayerHealth::ImmuneAfterRespawn(float seconds) { SetImmune(seconds); }

void PlayerHealth::RestartHurtEffect() {
  // A hit during the effect starts its seconds again.
  _immuneUntil = -1;
  // With the old end cleared, the later-end rule cannot keep it: a hit at 10 now ends at 12 even
  // if 13 stood before.
  SetImmune(hurtSeconds);
  if (auto* blood = _bloodyScreenEffect.Get()) blood->SetActive(true);
}

void PlayerHealth::Update() {
  float now = time().time;
  // -1 means that no end is pending. A dead body keeps the immune layer, but its red screen is
  // still hidden.
  if (_immuneUntil >= 0 && now >= _immuneUntil) {
    _immuneUntil = -1;
    if (!isDied) gameObject().SetLayer(Character);
    if (auto* blood = _bloodyScreenEffect.Get()) blood->SetActive(false);
  }
  // The soldier blinks while shots pass through it.
  if (_playerControl) {
    if (auto* skel = _playerControl->anim.Get()) {
      // Odd periods are faint: with 0.12 s, time 1.00 falls in period 8 (opaque) and 1.10 in
      // period 9 (alpha 0.35). The test on blinkPeriod also prevents a division by zero.
      bool blink = immune() && !isDied && blinkPeriod > 0 &&
                   static_cast<int>(now / blinkPeriod) % 2 == 1;
      skel->tint.a = blink ? 0.35f : 1.0f;
    }
  }
}

void PlayerHealth::TakeDamage(int _dmg) {
  if (player_level::IsWin(engine()) || isDied) return;
  RestartHurtEffect();
  health -= _dmg;
  if (health > 0) {
    // health is already lowered here: from 3 hearts, 1 damage leaves 2 and dims icon 2, the third.
    SetIcon(health, false);
    if (!HurtSound.empty()) {
      size_t k = static_cast<size_t>(engine().random().Range(0, static_cast<int>(HurtSound.size())));
      player_level::PlaySound(engine(), HurtSound[k < HurtSound.size() ? k : 0]);
    }
  } else {
    Die();
    SetIcon(health, false);
  }
}

void PlayerHealth::BonusHealth() {
  // A soldier without hearts gains none, so a pickup cannot undo a death.
  if (health < 1 || health > 5) return;
  health += 1;
  for (int i = 0; i < health; ++i) SetIcon(i, true);
}

void PlayerHealth::KillImediate() {
  gameObject().SetLayer(NotCollisionWithBullet);
  RestartHurtEffect();
  health = 0;
  Die();
  for (int i = 0; i < static_cast<int>(heartSprites.size()); ++i) SetIcon(i, false);
}

void PlayerHealth::Die() {
  if (MyGamemanager::isTest_WuDi || player_level::IsWin(engine())) return;
  // One death, one defeat: a second call (an instant kill of a body already dead) changes nothing.
  if (isDied) return;
  SetIcon(0, false);
  if (auto* prefs = engine().Get<engine::Preferences>()) {
    prefs->SetInt("DeadTime", prefs->GetInt("DeadTime", 0) + 1);
    prefs->SaveInBackground();  // in the middle of play: the frame does not wait for the disk
  }
  ++_defeats;
  _loseCall = Invoke([this] { player_level::Lose(engine()); }, loseDelaySeconds);
  // Set now rather than with the delayed defeat, so TakeDamage and BodyContact ignore whatever
  // hits the body in between.
  isDied = true;
  gameObject().SetLayer(NotCollisionWithBullet);
  player_level::PlaySound(engine(), DieSound);
  if (_playerControl) {
    _playerControl->Die();
    _playerControl->SetEnabled(false);
  }
}

void PlayerHealth::BodyContact(engine::GameObject* other) {
  if (!other || isDied) return;
  if (!other->CompareTag("Enemy") && !other->CompareTag("Trap")) return;
  // Tested ahead of the time check, so it kills even at the same game time as another hit.
  if (other->name == "DeadTrigger") {
    KillImediate();
    return;
  }
  float now = time().time;
  // Several contacts at one game time cost a single heart.
  if (now > lastHitTime) {
    if (health > 0) {
      TakeDamage(1);
      lastHitTime = now;
    } else if (!isDied) {
      // Reached when the test flag made Die return early and left a living body with no hearts.
      Die();
    }
  }
}

void PlayerHealth::OnCollisionEnter2D(const engine::Collision2D& collision) { BodyContact(collision.gameObject); }

void PlayerHealth::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other) BodyContact(&other->gameObject());
}

void EquicScreeBlood::Awake() {
  // A zero scale keeps the overlay unseen even when it is activated. The switch is read once, so a
  // later change does not show on this object.
  transform().SetLocalScale(MyGamemanager::isChangeGreenBlood ? engine::Vec2{0, 0} : engine::Vec2{1.73f, 1.39f});
}

}  // namespace brassfang
