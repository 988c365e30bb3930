#pragma once
// The zone bosses that are not vehicles: the gun emplacement with two guns and a cannon
// (`Boss_01`), the gunship with its fire poles (`Boss3`), and the two stationary bombers
// (`EggBoss` with its alternating rain and firework, the lighter `EggBoss_02`).
//
// BossEnemy is what every boss shares on top of BaseEnemy: the skeleton's *play after* pair, the
// look at half health (the damaged skin, a damage effect, a warning sound and a short shake),
// the health bar over the boss, and a chain of blasts over its body when it dies.
#include <array>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"
#include "game/enemies/base_enemy.h"

namespace brassfang {

class BossEnemy : public BaseEnemy {
 public:
  /// Skin of the skeleton from half health on ("" keeps the skin).
  std::string damagedSkin = "damaged";
  /// Played once when half health is reached.
  std::string phaseSound;
  /// Shown from half health on (smoke, sparks); hidden at each activation.
  engine::Handle<engine::GameObject> damageEffect;
  /// Its x scale follows the health left (a bar drawn from its left end). The bar (its parent
  /// frame, when it has one) keeps its top edge at least `barTopMargin` below the top of the view.
  engine::Handle<engine::GameObject> healthBar;
  float barTopMargin = 0.25f;
  /// Blasts over the body after death: how many, how far apart, where, and from which pool.
  int deathBlasts = 6;
  float blastInterval = 0.3f;
  engine::Vec2 blastArea{2, 1.5f};
  engine::Vec2 blastCentre{0, 1};
  std::string blastEffect = "UnitExplosion";
  std::string blastSound = "ExplosionSmall";

  static void DeclareFields(engine::Fields<BossEnemy>& f);
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnEnableEnemy() override;
  void Kill() override;

  /// Waits for the length of `anim1` in the skeleton data, then plays `anim2`.
  void PlayAnimAfterAnim(const std::string& anim1, const std::string& anim2, bool isLoop = false);
  /// At half health or below.
  bool HalfHealth() const { return _currentHp * 2 <= hp; }
  bool damagedLook() const { return _damagedLook; }
  int blastsShown() const { return _blastsShown; }

 protected:
  engine::Routine PlayAfter(std::string anim1, std::string anim2, bool isLoop);
  engine::Routine Blasts();
  /// The body's gun (its art pointing right) turned toward `target`.
  static void AimAt(engine::GameObject* gun, engine::Vec2 target, bool facingLeft, engine::Vec2& direction);
  void SoundIfSet(const std::string& clip) { Sound(clip); }

 private:
  void UpdateLook();
  /// The object that carries the whole bar: the frame around the fill, or the fill alone.
  engine::GameObject* BarObject();
  bool _damagedLook = false;
  engine::Vec2 _barLocal;
  int _blastsShown = 0;
  float _barScale = 1;
};

/// A fortified gun emplacement: two machine guns fire bursts, the cannon winds up before every
/// shell; from half health on it plays its hurt animation set.
class Boss_01 : public BossEnemy {
 public:
  engine::Handle<engine::Animator> gun1_anim;
  engine::Handle<engine::GameObject> gun_1;
  engine::Handle<engine::GameObject> bullet_1;
  int maxBulletGun_1 = 3;
  float attackSpeed_1 = 2;
  std::string ExplosionSound;
  std::string miniExp;
  engine::Handle<engine::Animator> gun2_anim;
  engine::Handle<engine::GameObject> gun_2;
  engine::Handle<engine::GameObject> bullet_2;
  int maxBulletGun_2 = 3;
  float attackSpeed_2 = 2;
  engine::Handle<engine::GameObject> bullet_3;
  int maxBulletGun_3 = 3;
  float attackSpeed_3 = 2;
  engine::Handle<engine::GameObject> gun;
  bool Shooting = false;
  float _delayAttackTime = 0.5f;
  engine::Handle<engine::GameObject> Body;
  std::vector<engine::Handle<engine::BoxCollider2D>> _boxs;

  static void DeclareFields(engine::Fields<Boss_01>& f);
  void OnEnable() override;
  void Start() override;
  void OnEnableEnemy() override;
  void UpdateAttack() override;
  void Kill() override;

  /// Hooks for the animation data.
  void TransitionBody();
  void ReTurnBasePosition();
  void PlayExplosionSound() { Sound(ExplosionSound); }
  void playMiniDieSound() { Sound(miniExp); }

  /// "normal_idle" above half health, "hurt_idle" at or below it (and the same for attack).
  std::string IdleAnim() const;
  std::string AttackAnim() const;
  int shellsFired() const { return _shells; }
  int gunShotsFired(int gunIndex) const { return _gunShots[gunIndex]; }

 private:
  struct Gun {
    int count = 0;
    float shotTime = 0;
    float attackTime = 0;
    bool bursting = false;
  };
  void RunGun(Gun& g, int index, float attackSpeed, int maxShots, engine::GameObject* bullet,
              engine::GameObject* muzzle, engine::Animator* anim);
  engine::Routine Intro();
  engine::Routine DieLater();
  Gun _g1, _g2, _g3;
  engine::Vec2 gunRotateDirection{-1, 0};
  int _shells = 0;
  std::array<int, 2> _gunShots{};
};

/// A heavy gunship patrolling the top of the screen; 5 s after it arrives two fire poles hang
/// from its wings for good, and it drops shell bursts at the player.
class Boss3 : public BossEnemy {
 public:
  int maxBomb = 3;
  float attackspeed = 5;
  engine::Handle<engine::GameObject> bomb;
  engine::Handle<engine::GameObject> gun;
  engine::Handle<engine::GameObject> rightFire;
  engine::Handle<engine::GameObject> leftFire;
  std::string ExplosionSound;
  std::string miniExp;
  /// Played when the fire poles flare up.
  std::string firePoleSound;

  static void DeclareFields(engine::Fields<Boss3>& f);
  void Start() override;
  void OnEnableEnemy() override;
  void UpdateMoving() override;
  void UpdateAttack() override;
  void Kill() override;
  void PlayExplosionSound() { Sound(ExplosionSound); }
  void playMiniDieSound() { Sound(miniExp); }

  bool firePolesShown() const;

 private:
  void ShowFire(bool show);
  int _currentBomb = 0;
  float _currentTime = 0;
  float _currentAttackTime = 0;
  engine::Vec2 gunRotateDirection{-1, 0};
  float _firePoleDelay = 5;
};

/// A bomber that sits at the end of the marsh and alternates, at random, a rain of bombs on
/// marked spots under the player and a firework of toxic bombs thrown up around itself.
class EggBoss : public BossEnemy {
 public:
  engine::Handle<engine::GameObject> dirtyBomb;
  engine::Handle<engine::GameObject> toxicBomb;
  engine::Handle<engine::GameObject> markObj;
  float attackspeed = 5;
  std::string skillSound_01;
  /// Played with each warning mark and each firework bomb.
  std::string markSound;
  std::string toxicSound;

  static void DeclareFields(engine::Fields<EggBoss>& f);
  void OnEnableEnemy() override;
  void UpdateMoving() override;
  void UpdateAttack() override;
  void Hit(int _dmg) override { BaseEnemy::Hit(_dmg); }
  void Kill() override;

  bool attacking() const { return _isAttacked; }
  int currentSkill() const { return _currentSkill; }
  /// Drops of a rain: 3, and 5 from half health on.
  int RainDrops() const { return hp * 0.5f < _currentHp ? 3 : 5; }
  int rainsDropped() const { return _rainsDropped; }
  int marksPlaced() const { return _marks; }
  int toxicThrown() const { return _toxics; }

 private:
  void RainOfChaos();
  void ToxicFirework();
  float _currentAttackTime = 0;
  int _currentSkill = 0;
  float _timeOfRain = 0;
  int _numOfRain = 0;
  float _timeOfToxic = 0;
  int _numOfToxic = 0;
  engine::Vec2 _lastPlayerPos;
  int _rainsDropped = 0;
  int _marks = 0;
  int _toxics = 0;
};

/// The lighter bomber: one large homing toxic shot every `attackspeed` seconds.
class EggBoss_02 : public BossEnemy {
 public:
  engine::Handle<engine::GameObject> toxicBomb;
  float attackspeed = 5;

  static void DeclareFields(engine::Fields<EggBoss_02>& f);
  void OnEnableEnemy() override;
  void UpdateMoving() override;
  void UpdateAttack() override;
  void Kill() override;

 private:
  float _currentAttackTime = 0;
  int _numOfToxic = 0;
};

}  // namespace brassfang
