#pragma once
// The machine bosses: the battle tank that patrols the screen and picks one of three attacks at
// random, and the flying fortress that bobs in front of the camera and unlocks more attacks as
// it loses health. Their attacks are routines on the boss's object.
#include <array>
#include <string>

#include "game/enemies/bosses.h"

namespace brassfang {

class BattleTank : public BossEnemy {
 public:
  float attackSpeed = 0;
  /// Sounds of attack 1, 2 and 3.
  std::array<std::string, 3> skillSounds;
  engine::Handle<engine::GameObject> bullet_1;
  engine::Handle<engine::GameObject> gun_1_r;
  int maxBulletGun_1 = 3;
  engine::Handle<engine::GameObject> bullet_1_left;
  engine::Handle<engine::GameObject> gun_1_l;
  engine::Handle<engine::GameObject> bullet_2;
  int maxBulletGun_2 = 3;
  engine::Handle<engine::GameObject> bullet_3;
  int maxBulletGun_3 = 3;

  static void DeclareFields(engine::Fields<BattleTank>& f);
  void OnEnableEnemy() override;
  void UpdateMoving() override;
  void UpdateAttack() override;
  void Kill() override;

  bool attacking() const { return _isAttacked; }
  int currentSkill() const { return _currentSkill; }
  /// Attacks started, by number.
  const std::array<int, 3>& attacksStarted() const { return _started; }

 private:
  engine::Routine Skill_01();
  engine::Routine Skill_02();
  engine::Routine Skill_03();
  void EndSkill();
  float _currentAttackTime = 0;
  std::array<bool, 3> _isSkills{};
  int _currentSkill = 0;
  engine::RoutineId _skillRoutine = 0;
  std::array<int, 3> _started{};
};

class FlyingFortress : public BossEnemy {
 public:
  engine::Handle<engine::GameObject> toxicBomb;
  engine::Handle<engine::GameObject> laze;
  std::array<float, 3> skills_AttackSpeed{7, 8, 5};
  std::array<int, 3> numberBullet_Of_Skill{7, 3, 3};
  std::array<float, 3> skill_BulletForces{500, 500, 500};
  /// Played as the beam charges.
  std::string beamSound;

  static void DeclareFields(engine::Fields<FlyingFortress>& f);
  void OnEnableEnemy() override;
  void UpdateMoving() override;
  void UpdateAttack() override;

  bool movingUp() const { return _isUp; }
  const std::array<int, 3>& attacksStarted() const { return _started; }

 private:
  engine::Routine RollingBom();
  engine::Routine RainOfChaos();
  engine::Routine Tomahoc();
  std::array<float, 3> _currentAttackSkills_Time{};
  std::array<bool, 3> _skill_is_Attacked{};
  bool _isUp = false;
  std::array<int, 3> _started{};
};

}  // namespace brassfang
