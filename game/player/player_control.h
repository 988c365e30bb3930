#pragma once
// The player's soldier: input to running, crouching, jumping and aiming; the choice among the
// skeleton's 39 animations; the crouching hitbox; melee strikes and grenade throws; the death
// pose and the safe respawn point. The shooting half (weapons, ammunition, the fire timer) is in
// player_weapons.cpp. The level controller creates the body from "Players/<id>" and reaches it
// through the button handlers; the health component on the same body switches it off at death.
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "game/level/level_hooks.h"
#include "engine/core/enum_field.h"
#include "game/player/player_types.h"

namespace engine {
class CircleCollider2D;
class BoxCollider2D;
class Rigidbody2D;
class SkeletonAnimation;
}  // namespace engine

namespace brassfang {

class PlayerHealth;
struct GunData;

class PlayerControl : public engine::Component, public ILevelPlayer {
 public:
  using BulletType = PlayerBulletType;

  // Tuning (set on each character's body).
  /// Run speed, units per second.
  float speed = 4;
  /// Upward force of a jump from rest (newtons for one physics step).
  float jumpForce = 1000;
  /// Fire timer threshold base: 70 is added per physics step while firing.
  float fireSpeed = 500;
  /// Force that pushes a shot along the (unnormalised) aim vector.
  float shootForce = 2000;
  int maxBullet = 30;
  int grenadeNumber = 10;
  /// The character's starting weapon.
  BulletType defaultBullet = BulletType::BulletN;
  /// Radius of the melee check, units.
  float MeleeRange = 0.6f;
  bool facingRight = true;
  /// Sprite of thrown grenades ("" keeps the grenade's own).
  std::string grenadeIMG;
  /// Clip names under data/audio.
  std::string meleeSound = "Melee";
  std::string itemPickedSound = "PickupAmmo";
  std::string throwSound = "Geranade";
  std::string jumpSound = "Jump";

  // Scene references.
  engine::Handle<engine::GameObject> character;
  engine::Handle<engine::GameObject> bulletPos;
  engine::Handle<engine::GameObject> directionFirePos;
  engine::Handle<engine::GameObject> Hand;
  engine::Handle<engine::GameObject> HandMelee;
  engine::Handle<engine::GameObject> gunFireEffect;
  engine::Handle<engine::GameObject> groundChecker;
  engine::Handle<engine::SkeletonAnimation> anim;

  // State, written by others.
  /// The joystick is held (the level controller's SetRotateHand).
  bool isRotating = false;
  /// A stop zone holds the player.
  bool forceStop = false;

  // State (declared, so the state dump shows it).
  std::string _currentAnim;
  HandDirection _currentDir = HandDirection::Right;
  BodyForm _currentBodyForm = BodyForm::Idle;
  MoveDevice _currentMoveDevice = MoveDevice::Legs;
  bool grounded = false;
  bool jump = false;
  bool CheckJumped = false;
  engine::Vec2 OldPos;
  float BonusDistanceRespawn = 0;
  float _currentMovementSpeed = 0;
  float _slowSpeed = 0;
  float _currentPosX = 0;
  float angle = 0;
  bool _isAttacking = false;
  bool _isFire = false;
  bool _isMelee = false;
  bool _isThrowing = false;
  bool IsRellyStop = false;
  float _attackingTime = 0;
  float _currentFireTime = 0;
  float _delayTimeForMeleeAnim = 0;
  BulletType _currentBullet = BulletType::BulletN;
  int _currentBulletNumber = 0;
  float _autodestroyTimeOfBullet = 1;
  int counterBulletD = 0;
  /// Shots fired this level per weapon number, grenades thrown and melee strikes (the dump and
  /// the statistics read them).
  std::array<int, kPlayerBulletTypeCount> shotsFired{};
  int grenadesThrown = 0;
  int meleeStrikes = 0;

  static void DeclareFields(engine::Fields<PlayerControl>& f);

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;

  // Called by the level controller's button handlers.
  void Jump() override;
  void ThrowGrenade() override;
  void OnFire(bool _fire) override;
  void ResetHandRotation() override;
  void SetRotating(bool rotating) override { isRotating = rotating; }
  void SetForceStop(bool stop) override { forceStop = stop; }
  /// A continue: the controller is on again, the hands are reset and the fire button is up.
  void OnRespawn() override;
  /// Moves the body to the respawn point.
  void UpdatePos() override;
  /// The selected character's skin on the skeleton.
  void SetInitialSkin(const std::string& skin) override;

  /// Plays `_animName` on track 0 unless it is the current one.
  void PlayAnim(const std::string& _animName, bool _isLoop);
  void PlayAnim(AnimationName name, bool loop) { PlayAnim(AnimationNameText(name), loop); }
  /// The death pose: die or die2 at random, once.
  void Die();
  /// The respawn point: the last safe ground, or the nearest platform in view.
  engine::Vec2 RespawnPoint();
  /// Grenades back to the grenade weapon's capacity, shown on the HUD.
  void SetGrenadeNumber() override;
  void PlayPickedItemSound() override;

  // Weapons (player_weapons.cpp).
  /// Puts weapon `_gunNum` in hand with full ammunition (the grenade weapon refills grenades).
  void ChangeGun(int _gunNum) override;
  void ChangeGun(BulletType type) { ChangeGun(static_cast<int>(type)); }
  /// The weapon record whose id contains `_bulletName` (the last such); an empty record when none.
  const GunData& GetCurrentGunData(const std::string& _bulletName);
  /// The weapon's current level number.
  int GetCurrentIndexBullet(const std::string& _bulletName);
  /// One shot of the weapon in hand.
  void Fire();
  void FireLBullet();
  void FireAmigoBullet();

  bool isDead() const;
  engine::Rigidbody2D* body() const { return _body; }
  /// The fire timer threshold of the weapon in hand.
  float FireThreshold() const;

 private:
  void UpdateKeyboard();
  void UpdateAim();
  void DetectAnim(float dt);
  void UpdateMoving();
  void UpdateFireTimer();
  void SetHitbox(bool crouch);
  void MeleeCheck();
  void Shoot();
  engine::Routine GrenadeRoutine();
  void RestartMuzzleFlash();
  /// Lowers the ammunition of a non-default weapon, falling back to the default one first when
  /// it is already empty.
  void AccountAmmo();
  engine::GameObject* TakeShotOf(BulletType type);
  void PushShot(engine::GameObject* shot, engine::Vec2 force);
  engine::Vec2 MuzzlePosition() const;
  engine::Vec2 AimVector() const;
  void Turn();

  engine::Rigidbody2D* _body = nullptr;
  PlayerHealth* _playerHeath = nullptr;
  std::vector<engine::CircleCollider2D*> _cirs;
  engine::BoxCollider2D* _box = nullptr;
  bool _wasGrounded = true;
  bool _keyAiming = false;
  bool _hitboxCrouched = false;
  engine::RoutineId _grenadeRoutine = 0;
  engine::DelayedCallId _flashHide = 0;
};

}  // namespace brassfang

namespace engine {
template <>
struct FieldCodec<brassfang::PlayerBulletType> : NamedEnumCodec<brassfang::PlayerBulletType> {
  static constexpr const char* kNames[] = {"BulletM", "BulletS", "BulletD", "Geranade", "BulletN", "BulletL", "BulletC"};
};
template <>
struct FieldCodec<brassfang::BodyForm> : NamedEnumCodec<brassfang::BodyForm> {
  static constexpr const char* kNames[] = {"Idle", "Sit", "Jump", "Run"};
};
template <>
struct FieldCodec<brassfang::HandDirection> : NamedEnumCodec<brassfang::HandDirection> {
  static constexpr const char* kNames[] = {"Right", "Up", "Down", "Left"};
};
template <>
struct FieldCodec<brassfang::MoveDevice> : NamedEnumCodec<brassfang::MoveDevice> {
  static constexpr const char* kNames[] = {"Legs", "Car", "SpaceShip"};
};
}  // namespace engine
