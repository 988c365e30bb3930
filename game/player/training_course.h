#pragma once
// The soldier's training course: practice targets that pop up again after they fall, and gates
// that hand the soldier a weapon as it runs through. They make the soldier's own scene
// ("SoldierCourse"), where every move and weapon can be tried without a level controller.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/player/player_level.h"
#include "game/player/player_types.h"

namespace brassfang {

/// A practice target on layer Enemy: takes hits, falls at 0 and stands up again.
class TargetDummy : public engine::Component, public PlayerTarget {
 public:
  int maxHp = 5;
  /// Seconds lying down before it stands up with full health.
  float standUpSeconds = 1.5f;
  bool isBoss = false;
  /// Clip played at each hit.
  std::string hitSound = "HitMetal";

  // State (the dump shows it).
  int hp = 5;
  int hits = 0;
  int damageTaken = 0;
  int knockdowns = 0;

  static void DeclareFields(engine::Fields<TargetDummy>& f);
  void Awake() override;
  void Update() override;

  void TargetHit(int damage) override;
  bool TargetDead() const override { return hp <= 0; }
  bool TargetIsBoss() const override { return isBoss; }
  int TargetHP() const override { return hp; }

 private:
  float _flash = 0;
  engine::DelayedCallId _standUp = 0;
};

/// A trigger the soldier runs through to take weapon `weapon` (a grenade gate refills grenades).
class WeaponGate : public engine::Component {
 public:
  PlayerBulletType weapon = PlayerBulletType::BulletM;
  int timesTaken = 0;

  static void DeclareFields(engine::Fields<WeaponGate>& f) {
    f.Add("weapon", &WeaponGate::weapon).Add("timesTaken", &WeaponGate::timesTaken);
  }
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnTriggerExit2D(engine::Collider2D* other) override;

 private:
  /// Colliders of the soldier inside the gate: one pass through it is one weapon, however many
  /// of the body's colliders cross.
  int _inside = 0;
};

}  // namespace brassfang
