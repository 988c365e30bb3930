#pragma once
// What the enemies and the level's hazards need of the player's side. The player's health and
// the projectiles derive from these (next to their own bases); the enemies find them with
// GetComponent<Interface>() and skip an object without one.
namespace engine {
class GameObject;
}

namespace brassfang {

/// The player's health, as enemies and hazards hurt it.
class IEnemyTarget {
 public:
  virtual ~IEnemyTarget() = default;
  /// One hit of `damage` (the health applies its own immunity).
  virtual void TakeDamage(int damage) = 0;
};

/// A shot that enemies launch and aim (the projectile classes: Bullet, Missle).
class IEnemyShot {
 public:
  virtual ~IEnemyShot() = default;
  /// The object a homing or targeted shot goes after.
  virtual void SetShotTarget(engine::GameObject* target) = 0;
  /// Tells a missile which way it was launched; false when the shot is no missile.
  virtual bool SetMissleFacing(bool facingLeft) {
    (void)facingLeft;
    return false;
  }
};

}  // namespace brassfang
