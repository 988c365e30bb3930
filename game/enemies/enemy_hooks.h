#pragma once
// A shot the enemies aim: the enemies' own shots carry it (the soldier's projectiles, Bullet and
// Missle, are reached by type).
namespace engine {
class GameObject;
}

namespace brassfang {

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
