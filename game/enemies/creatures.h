#pragma once
// Creatures and flyers: the bomb-fetching dog, the leaping frogman, the hopping saucer, the
// wall-climbing crawler and the homing worm.
#include "game/enemies/base_enemy.h"

namespace brassfang {

/// Fetches a bomb from its spawn point (`bombBoxs`), carries it to the player, drops it there and
/// goes back for the next one.
class Dog : public BaseEnemy {
 public:
  enum class BodyForm { move = 0, attack = 1 };
  /// Its spawn point, the bomb supply (the spawn point sets it).
  engine::Handle<engine::GameObject> bombBoxs;
  float attackSpeed = 1;
  /// A point below the feet.
  engine::Handle<engine::GameObject> groundChecker;

  static void DeclareFields(engine::Fields<Dog>& f);
  void Start() override;
  void OnEnableEnemy() override;
  void UpdateMoving() override;
  void UpdateAttack() override;

  BodyForm form() const { return currentForm; }
  int bombsDropped() const { return _bombsDropped; }

 private:
  engine::Routine Fetch();
  engine::Routine Drop();
  /// Its bomb supply: `bombBoxs`, else (logged once) the place where it appeared.
  engine::Vec2 SupplyPosition();
  engine::Handle<engine::GameObject> bomb;
  engine::Vec2 _home;
  bool _missingLogged = false;
  bool _bombLogged = false;
  float _currentAttackTime = 0;
  bool grounded = false;
  BodyForm currentForm = BodyForm::attack;
  int _bombsDropped = 0;
};

/// Leaps up when it appears and fires one shot on the way down.
class FrogMan : public BaseEnemy {
 public:
  static void DeclareFields(engine::Fields<FrogMan>& f) { f.Inherit<BaseEnemy>(); }
  void Start() override;
  void OnEnableEnemy() override;
  void UpdateMoving() override;

 private:
  engine::Routine Fire();
  engine::Handle<engine::GameObject> bullet;
};

/// Hovers near the level's centre, fires a volley, then flies to a new random point.
class UFO1 : public BaseEnemy {
 public:
  int maxBomb = 3;
  engine::Handle<engine::GameObject> bullet;
  engine::Handle<engine::GameObject> gun;

  static void DeclareFields(engine::Fields<UFO1>& f);
  void OnEnableEnemy() override;
  void UpdateAttack() override;
  void FindNewPosAndMove();

  engine::Vec2 destination() const { return _desPos; }
  float flightTime() const { return _timeToMoving; }

 private:
  engine::Routine Cycle();
  engine::Vec2 gunRotateDirection{-1, 0};
  engine::Vec2 _desPos;
  float _timeToMoving = 0;
};

/// Walks, climbs walls, waits when the player is near and leaps at it; hurts only off the ground.
class Bug_1 : public BaseEnemy {
 public:
  float attackSpeed = 3;

  static void DeclareFields(engine::Fields<Bug_1>& f);
  void OnEnableEnemy() override;
  void UpdateMoving() override;
  void UpdateAttack() override;
  void Kill() override;

  bool climbing() const { return _climbing; }

 private:
  void ResetBody();
  engine::GameObject* BodyChild() const;
  float _currentAttackTime = 0;
  bool _isStoped = false;
  bool _isGrounded = false;
  bool _climbing = false;
};

/// Flies straight at the player and bursts on contact.
class FlyWorm : public BaseEnemy {
 public:
  float chasingVelocity = 1;

  static void DeclareFields(engine::Fields<FlyWorm>& f) {
    f.Inherit<BaseEnemy>().Add("chasingVelocity", &FlyWorm::chasingVelocity);
  }
  void UpdateMoving() override;
  void UpdateAttack() override;
};

}  // namespace brassfang
