#pragma once
// What the level controller asks of the level's other pieces. The soldier, its health, the
// enemies, the spawn points and the defeat panel are components of their own areas; each also
// derives from the matching interface here, and the controller finds it on the object with
// GetComponent<Interface>(). An object without the interface is skipped (a bare body tagged
// "Player" is placed and followed, nothing more), so every piece can be built and tested alone.
//
//   class PlayerControl : public engine::Component, public ILevelPlayer { ... };
//   class PlayerHealth : public engine::Component, public ILevelPlayerHealth { ... };
//   class BaseEnemy : public engine::Component, public ILevelEnemy { ... };
//   class EnableEnemy : public engine::Component, public ILevelEnemySpawner { ... };
//   class LosePanel : public engine::Component, public ILevelLosePanel { ... };
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace brassfang {

/// The player controller of the soldier (on the player body).
class ILevelPlayer {
 public:
  virtual ~ILevelPlayer() = default;
  virtual void Jump() = 0;
  virtual void ThrowGrenade() = 0;
  virtual void OnFire(bool isFire) = 0;
  /// The hand-rotation button is held (`isRotating`).
  virtual void SetRotating(bool isRotating) = 0;
  virtual void ResetHandRotation() = 0;
  /// Held still by a stop zone (`forceStop`): no walking right.
  virtual void SetForceStop(bool forceStop) = 0;
  /// Hands the player weapon number `number` (the HUD icon follows through UpdateAmmo).
  virtual void ChangeGun(int number) = 0;
  /// A continue: the controller is switched on, plays "stand_idle" and stops firing.
  virtual void OnRespawn() = 0;
  /// Places the body at its respawn position (ground under the last safe spot).
  virtual void UpdatePos() = 0;
  /// Sets the skeleton's initial skin (the selected character's skin) and re-initialises it.
  virtual void SetInitialSkin(const std::string& skin) { (void)skin; }
  /// Pickups: grenades back to the grenade weapon's capacity (shown on the HUD), and the
  /// soldier's own pickup sound.
  virtual void SetGrenadeNumber() {}
  virtual void PlayPickedItemSound() {}
};

/// The player's health (on the player body).
class ILevelPlayerHealth {
 public:
  virtual ~ILevelPlayerHealth() = default;
  /// The six heart icons of the HUD and the red hurt overlay.
  virtual void SetHud(const std::vector<engine::Handle<engine::GameObject>>& heartSprites,
                      engine::GameObject* bloodyScreen) = 0;
  /// Health from the character's shield (full health).
  virtual void RestoreHealth() = 0;
  /// Adds `hearts` hearts one by one.
  virtual void BonusHealth(int hearts) = 0;
  /// A continue: marked alive again, health counter + 1, the first heart icon white.
  virtual void Revive() = 0;
};

/// An enemy (pooled copies of the enemy pool).
class ILevelEnemy {
 public:
  virtual ~ILevelEnemy() = default;
  virtual bool GetDeath() const = 0;
  /// The pool hands every enemy copy the player when it makes it.
  virtual void SetPlayerTarget(engine::GameObject* player) { (void)player; }
};

/// A spawn point. Spawn points add themselves to GameController::listEnemySpawner.
class ILevelEnemySpawner {
 public:
  virtual ~ILevelEnemySpawner() = default;
  /// Enemies still to release (`number`).
  virtual int RemainingEnemies() const = 0;
};

/// The defeat panel (LosePanel).
class ILevelLosePanel {
 public:
  virtual ~ILevelLosePanel() = default;
  virtual void ShowAnim() = 0;
  virtual void HideAnim() = 0;
  virtual void ShowContinueBoard() = 0;
  /// Stops the countdown (a continue was chosen).
  virtual void CancelFail() = 0;
};

/// The in-level controls tutorial.
class ILevelTutorial {
 public:
  virtual ~ILevelTutorial() = default;
  /// The first lesson is done ("FirstTime" stored).
  virtual bool DoneFirstTutorial() const = 0;
  /// The tutorial is at its last step.
  virtual bool GetStateTutorial() const = 0;
};

}  // namespace brassfang
