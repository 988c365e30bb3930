#pragma once
// The base of every hostile unit: health and the hit flash, facing and turning, the range test
// against the player, attacks only while on screen, removal off screen or below the world, and
// the death sequence (kill counters, zone progress and the win for the zone's last enemy, the
// coin reward, the return to the enemy pool).
//
// Life of a pooled copy: the pool makes it inactive and gives it `player`; a spawn point places
// it, activates it (OnEnable), sets `isLastMonsterOfStage` and calls OnEnableEnemy; Start runs
// before its first frame (first activation only). Hit or HitDelay bring health to 0, Kill runs
// once, and `delayDieAnimTime` seconds later the object deactivates and is free in the pool.
#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/level_hooks.h"
#include "game/player/player_level.h"

namespace engine {
class Rigidbody2D;
struct Collision2D;
}  // namespace engine

namespace brassfang {

class BaseEnemy : public engine::Component, public ILevelEnemy, public PlayerTarget {
 public:
  /// The value names are the animation names played.
  enum class AnimationName { move = 0, attack = 1, idle = 2, die = 3, hurt = 4 };
  static const char* AnimationNameText(AnimationName name);

  /// Killing this enemy writes the zone's progress and wins the level (set by the spawn point).
  bool isLastMonsterOfStage = false;
  /// UpdateAttack runs every frame even off screen.
  bool canAttackOnOutOfScreen = false;
  /// Removed once more than 1 unit left of the left screen edge.
  bool destroyedOnOutOfScreen = true;
  /// Clip names (data/audio/NAME.wav); "" for none.
  std::string dieSound;
  std::string appearSound;
  /// Played when a hit leaves it alive, and when a strike of its own lands ("" for none).
  std::string hitSound;
  std::string attackSound;
  /// The player's melee never strikes a boss.
  bool isBoss = false;
  /// Turn toward the player while it is in range.
  bool autoFlip = false;
  /// Optional frame animation.
  engine::Handle<engine::Animator> _anim;
  /// Walking speed, units per second.
  float runSpeed = 0.5f;
  /// Optional renderers tinted by the hit flash.
  engine::Handle<engine::SpriteRenderer> spriteRen;
  engine::Handle<engine::SkeletonAnimation> skeletonAnim;
  /// Seconds from death to deactivation.
  float delayDieAnimTime = 2;
  /// Optional child effect shown at death.
  engine::Handle<engine::GameObject> explosionEffect;
  /// Optional art shown once hit.
  std::string damagedSprite;
  /// Horizontal distance at which the player counts as in range.
  float attackRange = 3;
  /// Coins released at death.
  int dollarRewared = 0;
  /// Read by the player's melee check.
  bool isNotAllowMeleeAttack = false;
  /// The player's object (given by the enemy pool, else found by tag at start).
  engine::Handle<engine::GameObject> player;
  /// Minimum seconds between two turns.
  float flipDelayTime = 1;
  /// Full health.
  int hp = 3;

  static void DeclareFields(engine::Fields<BaseEnemy>& f);

  // Engine callbacks. Subclasses that override them call these first unless noted.
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

  virtual void UpdateMoving();
  virtual void UpdateAttack() {}
  /// A routine that waits 0.5 s; kept for subclasses that want a plain attack pause.
  virtual engine::Routine Attack();
  virtual int GetCurrentHP() { return _currentHp; }
  /// Damage from a shot or a hazard.
  virtual void Hit(int _dmg);
  /// The death sequence; runs only once `isDeath` is set.
  virtual void Kill();
  virtual void Flip();
  /// Resets a pooled copy for a new life (the spawn point calls it right after activation).
  virtual void OnEnableEnemy();

  bool GetDeath() const override { return isDeath; }
  /// The enemy pool hands every copy the player when it makes it.
  void SetPlayerTarget(engine::GameObject* target) override { player = target; }
  /// Plays `name` unless it is the animation chosen last.
  void PlayAnim(AnimationName name, bool _isLoop);
  /// Always plays `name` (names outside AnimationName too); `_currentAnim` is kept.
  void PlayAnim(const std::string& name, bool _isLoop);
  /// The melee strike: 0.3 s later plays `meleeSound` and applies the damage unless dead by
  /// then. Subclass overrides of Hit are not used for it.
  void HitDelay(int _dmg, const std::string& meleeSound);
  /// Removal with no reward, counter or progress.
  void DisableImtemediate();

  // What the soldier's shots and melee see.
  void TargetHit(int damage) override { Hit(damage); }
  void TargetHitDelay(int damage, const std::string& sound) override { HitDelay(damage, sound); }
  bool TargetDead() const override { return isDeath; }
  bool TargetIsBoss() const override { return isBoss; }
  bool TargetNotAllowMelee() const override { return isNotAllowMeleeAttack; }
  int TargetHP() const override { return _currentHp; }

  /// Shots made in this object's life so far (the attack record of tests and the course).
  int shotsSpawned() const { return _shotsSpawned; }
  int strikesLanded() const { return _strikesLanded; }

  // State, readable by the player's checks, the spawn points and tests.
  bool isDeath = false;
  bool isFacingLeft() const { return _isfacingLeft; }
  bool isInRange() const { return _isInRange; }
  AnimationName currentAnim() const { return _currentAnim; }
  float currentDamageTime() const { return _currentDamageTime; }
  engine::Rigidbody2D* body() const { return _body; }
  /// This life ended in a kill (Kill ran) or in a removal off screen (no reward).
  bool killed() const { return _killed; }
  bool removed() const { return _removed; }

 protected:
  /// Steps 1 to 4 of Hit (the base behaviour, whatever the override).
  void ApplyHit(int _dmg);
  engine::Routine WaitToDisable();
  engine::Routine MeleeStrike(int _dmg, std::string meleeSound);
  /// A copy of the hidden shot template at the template's place; `prepare` runs on it before
  /// it is activated.
  engine::GameObject* SpawnShot(const engine::GameObject& shotTemplate,
                                const std::function<void(engine::GameObject&)>& prepare = {});
  /// Strike check of the foot soldiers: the first collider on layer Character in a circle of
  /// `radius` centred 0.3 to the left; it must lie on the faced side, and the player must not be
  /// immune. True when the player was hurt.
  bool MeleeCheck(float radius);
  /// Hurts `target` (the player) by `damage` through the level and counts the strike.
  void StrikePlayer(engine::GameObject* target, int damage);
  /// An effect from the level's effect pool at this enemy, alive `lifetimeSeconds`.
  void ShowPooledEffect(const std::string& name, float lifetimeSeconds);
  /// Launches `shot` with a one-step force (its body's speed becomes F x step / mass).
  static void Launch(engine::GameObject* shot, engine::Vec2 force);
  /// x of this enemy and of the player (0 without one).
  float X() const;
  engine::Vec2 Position() const;
  engine::Vec2 PlayerPosition() const;
  bool HasPlayer() const { return _player != nullptr; }
  /// Velocity x = -s facing left, +s facing right; vertical velocity kept.
  void SetRunVelocity(float s);
  void SetVelocity(engine::Vec2 v);
  /// A direct child by name (shot templates are hidden children called "Bullet").
  engine::GameObject* FindChild(const std::string& name) const;
  void Sound(const std::string& clip);

  engine::Rigidbody2D* _body = nullptr;
  bool _isfacingLeft = true;
  int _currentHp = 0;
  AnimationName _currentAnim = AnimationName::move;
  bool _isInRange = false;
  bool _isAttacked = false;
  float _currentRunSpeed = 0;
  engine::SkeletonAnimation* _stateSkeleton = nullptr;
  float _currentDamageTime = 0;
  float _currentFlipCount = 0;
  /// Cached each frame from `player` (null when gone).
  engine::GameObject* _player = nullptr;

 private:
  void HitFlash(engine::IColorable& target);
  void PlayAnimNamed(const std::string& name, bool loop);
  bool _killed = false;
  bool _removed = false;
  int _shotsSpawned = 0;
  int _strikesLanded = 0;
};

}  // namespace brassfang
