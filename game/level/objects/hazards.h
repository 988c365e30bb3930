#pragma once
// The level's hazards: the electric trap, the falling bomb, the laser beam and the whirlwind.
// Each hurts the player through its health (the player's immunity is honoured: a player on
// layer NotCollisionWithBullet is not hurt) and sounds when it strikes.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {
class Animator;
}

namespace brassfang {

/// True when `o` is the player's body or a part of it (tagged "Player" up the parents).
engine::GameObject* PlayerOf(engine::GameObject* o);
/// The player can be hurt now (not on the immune layer).
bool PlayerVulnerable(const engine::GameObject& player);

/// Sparks when an enemy or the player steps in, and hurts the player (1 damage).
class ElectricTrap : public engine::Component {
 public:
  std::string electrictSound = "Electric";

  static void DeclareFields(engine::Fields<ElectricTrap>& f) {
    f.Add("electrictSound", &ElectricTrap::electrictSound);
  }
  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  int strikes() const { return _strikes; }

 private:
  engine::Animator* _electricAnim = nullptr;
  int _strikes = 0;
};

/// A bomb that falls from above: one heart if it lands on the player, a thud on the ground;
/// gone `disisableAfterTime` seconds after it appears.
class DirtyBomb : public engine::Component {
 public:
  bool isAutoDisable = true;
  float disisableAfterTime = 3;
  std::string fallSound = "BombFall";
  std::string groundSound = "ExplosionSmall";

  static void DeclareFields(engine::Fields<DirtyBomb>& f) {
    f.Add("isAutoDisable", &DirtyBomb::isAutoDisable)
        .Add("disisableAfterTime", &DirtyBomb::disisableAfterTime)
        .Add("fallSound", &DirtyBomb::fallSound)
        .Add("groundSound", &DirtyBomb::groundSound);
  }
  void Awake() override;
  void OnEnable() override { _hurt = false; }
  void Start() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

 private:
  engine::Animator* anim = nullptr;
  bool _hurt = false;  ///< one heart per bomb, however often it touches the player
};

/// A laser beam: one heart when the player walks into it; gone after `disisableAfterTime`.
class Laze : public engine::Component {
 public:
  bool isAutoDisable = true;
  float disisableAfterTime = 3;
  bool isAutoDestroyed = false;
  std::string hitSound = "LaserHit";

  static void DeclareFields(engine::Fields<Laze>& f) {
    f.Add("isAutoDisable", &Laze::isAutoDisable)
        .Add("disisableAfterTime", &Laze::disisableAfterTime)
        .Add("isAutoDestroyed", &Laze::isAutoDestroyed)
        .Add("hitSound", &Laze::hitSound);
  }
  void OnEnable() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  engine::Routine Expire();
};

/// The whirlwind: every 2 s each enemy within radius 1 of it takes one point of damage.
class Typhoon : public engine::Component {
 public:
  std::string gustSound = "Whirlwind";

  static void DeclareFields(engine::Fields<Typhoon>& f) { f.Add("gustSound", &Typhoon::gustSound); }
  void Update() override;

 private:
  float _currentTime = 0;
};

}  // namespace brassfang
