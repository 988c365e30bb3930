#pragma once
// Projectiles. `Bullet` is the one configurable shot of the player and the enemies: how it flies
// (pushed once, homing, boomerang, turning with its velocity), what a contact does (one target,
// an area, a bounce) and how it ends (back to its pool, or destroyed). Companions give special
// paths: SinBullet (weaving), AddForceToBullet (straight constant motion); BulletLMax bounces.
// Enemy missiles and bombs use the simpler Missle; LaserBullet is a ray-cast beam.
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/enum_field.h"

namespace engine {
class Collider2D;
class LineRenderer;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
struct Collision2D;
}  // namespace engine

namespace brassfang {

class Bullet : public engine::Component {
 public:
  /// Damage to enemies and obstacles, and through area damage to the player.
  int damage = 1;
  /// Effect taken from the effect pool at a contact ("" for none) and how long it stays.
  std::string particleExplosion = "NormalExplosion";
  float effectExistTime = 1.5f;
  /// Child with a particle system (trail, glow) switched on when fired.
  engine::Handle<engine::GameObject> particleEffect;
  /// The shot ends `autoDestroyTime` seconds after firing; destroyed when `isDestroyed`,
  /// otherwise deactivated for reuse (the player's shots).
  bool autoDestroyed = true;
  float autoDestroyTime = 2;
  bool isDestroyed = true;
  /// The shot ends at a contact.
  bool isDestroyedOnHit = false;
  /// Area damage around the contact point against `layerMask` (layer names).
  bool isAoeDamage = false;
  float aoeRange = 1;
  std::vector<std::string> layerMask;
  /// Also reacts to triggers outside the ground and unit layers.
  bool isTargetWithOrtherBullet = false;
  /// Bounces off ground up to `BouncingIndex` contacts.
  bool isBouncing = false;
  int BouncingIndex = 2;
  /// Homing towards `target`.
  bool isChasing = false;
  float chasingVelocity = 1;
  float rotatingSpeed = 600;
  engine::Handle<engine::GameObject> target;
  /// Turns back towards `target` once past it.
  bool isBommeran = false;
  int boomerCount = 1;
  /// Rotation follows the velocity.
  bool isRotateOnFlying = false;
  /// Lingers 1 s after its end before it is deactivated (a blast that fades).
  bool isBulletS = false;
  /// The end deactivates the parent object (a shot carried by a mover, like the twin shots),
  /// so the pooled object itself goes back to its pool.
  bool endsParent = false;
  /// Clip names; "" for none.
  std::string fireSound;
  std::string blowSound;

  // State.
  int _currentBouncingIndex = 10;
  float _currentFlyTime = 0;
  bool _startChasing = false;
  bool _hited = false;
  int _currentBoomerCount = 0;

  static void DeclareFields(engine::Fields<Bullet>& f);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  /// Must be called each time the shot is fired (after it is activated).
  virtual void OnEnableBullet();
  /// Starts the wobble of the burst weapon's shots.
  void AddForcePerTime(engine::Vec2 _dir);
  /// Ends a pooled shot (after 1 s when `isBulletS`).
  virtual void Deactive();
  /// Enemies this shot has already damaged.
  size_t damagedCount() const { return _instanceIdOfTargets.size(); }
  engine::Rigidbody2D* body() const { return _body; }

 protected:
  virtual void Boomeran();
  virtual void OnCollisionHandler(const engine::Collision2D& collision);
  virtual void OnTriggerHandler(engine::Collider2D* other);
  /// Destroys the shot when `isDestroyed`, otherwise ends it.
  void EndOrDestroy();
  void HideChildren();
  void HideSprite();
  void ShowContactEffect();
  /// Damages the target `object` belongs to once per firing; true when it was a target.
  bool DamageTarget(engine::GameObject* object, int dmg);
  void AreaDamage(engine::GameObject* skip, bool freeHostages, bool hitObstacles);
  void Sound(const std::string& clip);

  engine::Rigidbody2D* _body = nullptr;
  engine::Collider2D* _collider = nullptr;
  engine::SpriteRenderer* _sprite = nullptr;
  engine::DelayedCallId _endCall = 0;
  bool _enabledOnce = false;
  /// The body type the template gave (a contact may make the body kinematic; firing restores it).
  int _templateBodyType = -1;
  std::unordered_set<uint64_t> _instanceIdOfTargets;
  engine::RoutineId _wobble = 0;
};

/// A bouncing shot that ends shortly after its first bounce.
class BulletLMax : public Bullet {
 public:
  static void DeclareFields(engine::Fields<BulletLMax>& f) { f.Inherit<Bullet>(); }

 protected:
  void OnCollisionHandler(const engine::Collision2D& collision) override;
};

/// Weaves its object up and down around its starting local position.
class SinBullet : public engine::Component {
 public:
  float m_amplitude = 1;
  /// Seconds per wave.
  float m_period = 1;
  float m_speed = 1;
  engine::Vec2 m_centerPosition;
  float m_degrees = 0;

  static void DeclareFields(engine::Fields<SinBullet>& f);
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  /// The amplitude becomes the template's amplitude times `_m_amp` (+1 or -1 for the two twin
  /// shots); reuse never compounds it.
  void SetAmplitude(float _m_amp);

 private:
  float _baseAmplitude = 1;
  bool _hasBase = false;
};

/// Moves its object along `direction` at `speed` units per second (no physics).
class AddForceToBullet : public engine::Component {
 public:
  engine::Vec2 direction;
  float speed = 0.5f;
  static void DeclareFields(engine::Fields<AddForceToBullet>& f) {
    f.Add("direction", &AddForceToBullet::direction).Add("speed", &AddForceToBullet::speed);
  }
  void Update() override;
};

/// Enemy missiles and thrown bombs.
class Missle : public engine::Component {
 public:
  enum class MissleType { HommingMissle = 0, HeightMissle = 1, RandomMissle = 2, HorizontalMissile = 3 };
  MissleType mtype = MissleType::HommingMissle;
  engine::Handle<engine::GameObject> target;
  bool isFacingLeft = true;
  float flyForce = 100;
  int damage = 1;
  float autoDestroyTime = 2;
  bool isDestroyedOnHit = true;
  /// Template path of the explosion ("" for none).
  std::string particleExplosion;
  engine::Handle<engine::GameObject> smokeTail;
  bool isRotateOnFlying = false;
  std::string fireSound;
  std::string blowSound;
  bool isTouch = false;
  bool startFire = false;

  static void DeclareFields(engine::Fields<Missle>& f);
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 private:
  engine::Routine HeightFire();
  engine::Rigidbody2D* _body = nullptr;
};

/// A beam cast every frame from `StartPos` towards `EndPos`, drawn by the object's line.
class LaserBullet : public engine::Component {
 public:
  float _Offset = 0.25f;
  engine::Handle<engine::GameObject> StartPos;
  engine::Handle<engine::GameObject> EndPos;
  std::vector<std::string> _ColliLayer;
  bool IsStartLaser = false;
  float textureOffset = 0;
  bool isOn = false;

  static void DeclareFields(engine::Fields<LaserBullet>& f);
  void Awake() override;
  void Update() override;
  /// Hides the beam's line.
  void OffLaser();

 private:
  engine::LineRenderer* _line = nullptr;
  uint32_t _mask = 0;
};

}  // namespace brassfang

namespace engine {
template <>
struct FieldCodec<brassfang::Missle::MissleType> : NamedEnumCodec<brassfang::Missle::MissleType> {
  static constexpr const char* kNames[] = {"HommingMissle", "HeightMissle", "RandomMissle", "HorizontalMissile"};
};
}  // namespace engine
