#pragma once
// The soldier's hearts: the HUD heart icons, damage from enemy bodies, traps, shots and
// explosions, the 2 s of immunity to shots after each hit (body on layer NotCollisionWithBullet,
// red screen shown), and the death: death pose, controller off, the defeat 2.5 s later.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "game/level/level_hooks.h"

namespace brassfang {

class PlayerControl;

class PlayerHealth : public engine::Component, public ILevelPlayerHealth {
 public:
  /// The current player's health (set at creation).
  static inline engine::Handle<PlayerHealth> instance;

  int maxHealth = 3;
  int health = 3;
  /// The HUD heart icons (the level controller hands them over); icon k stands for heart k + 1.
  std::vector<engine::Handle<engine::GameObject>> heartSprites;
  /// Colour of a lost heart; a present heart is white.
  engine::Color _Faded{1, 1, 1, 0.15f};
  bool isDied = false;
  /// Game time of the last body-contact hit.
  float lastHitTime = 0;
  /// The red overlay shown while hurt (handed over by the level controller).
  engine::Handle<engine::GameObject> _bloodyScreenEffect;
  /// Clip names; one hurt clip is picked at random.
  std::vector<std::string> HurtSound{"PlayerHurt"};
  std::string DieSound = "PlayerDeath";
  /// Seconds the body stays immune to shots after a hit, and the defeat delay after death.
  float hurtSeconds = 2;
  float loseDelaySeconds = 2.5f;
  /// Seconds per blink of the soldier while immune.
  float blinkPeriod = 0.12f;

  static void DeclareFields(engine::Fields<PlayerHealth>& f);

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  /// Full hearts from the character's shield bonus.
  void OnEnableHealth();

  // What the level controller asks.
  void SetHud(const std::vector<engine::Handle<engine::GameObject>>& hearts, engine::GameObject* bloodyScreen) override;
  void RestoreHealth() override { OnEnableHealth(); }
  void BonusHealth(int hearts) override;
  /// A continue: alive again with one heart (full hearts follow through RestoreHealth).
  void Revive() override;
  /// Damage from shots, missiles, traps, bombs and enemy attacks.
  void TakeDamage(int _dmg);
  /// One extra heart (pickups), up to 6.
  void BonusHealth();
  /// Death at once (dead zones).
  void KillImediate();
  /// The death sequence.
  void Die();
  /// Immunity to shots for `seconds` after a respawn (the level controller's Respawn).
  void ImmuneAfterRespawn(float seconds = 3);

  /// The body is immune to shots now.
  bool immune() const;
  int defeatTimersStarted() const { return _defeats; }

 private:
  void BodyContact(engine::GameObject* other);
  void RestartHurtEffect();
  void SetIcon(int index, bool present);
  void SetImmune(float seconds);

  PlayerControl* _playerControl = nullptr;
  float _immuneUntil = -1;
  engine::DelayedCallId _loseCall = 0;
  int _defeats = 0;
};

/// The blood overlay: hidden (scaled to nothing) while the blood switch is on.
class EquicScreeBlood : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace brassfang
