/*
 * Runs an enemy's life from its reset to its death or removal. Update refreshes the player
 * pointer, moves, attacks and turns the enemy, then tints its renderers. Damage from Hit and from
 * the delayed melee strike meets in ApplyHit, which sets isDeath and calls Kill for the counters,
 * progress, reward and delayed deactivation. DisableImtemediate ends a life without any of these.
 * Because copies are reused, state that a life changes has to be put back in OnEnableEnemy.
 */
#include "game/enemies/base_enemy.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"
#include "engine/core/text.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy_layers.h"
#include "game/enemies/enemy_level.h"
#include "game/level/objects/auto_disable.h"
#include "game/shell/key_string_utils.h"
#include "game/shell/shell_services.h"

namespace brassfang {

namespace {

std::string Lower(const std::string& s) { return engine::AsciiLower(s); }
std::string Upper(std::string s) {
  // The unsigned char parameter matters: std::toupper has undefined behaviour for a negative char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}
// The search is case-sensitive, so Kill passes a lowered name and lower-case words.
bool ContainsAny(const std::string& s, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (s.find(w) != std::string::npos) return true;
  return false;
}
void AddOne(engine::Preferences& p, const std::string& key) { p.SetInt(key, p.GetInt(key, 0) + 1); }

}  // namespace

const char* BaseEnemy::AnimationNameText(AnimationName name) {
  switch (name) {
    case AnimationName::move: return "move";
    case AnimationName::attack: return "attack";
    case AnimationName::idle: return "idle";
    case AnimationName::die: return "die";
    case AnimationName::hurt: return "hurt";
  }
  return "move";
}

void BaseEnemy::DeclareFields(engine::Fields<BaseEnemy>& f) {
  f.Add("isLastMonsterOfStage", &BaseEnemy::isLastMonsterOfStage)
      .Add("canAttackOnOutOfScreen", &BaseEnemy::canAttackOnOutOfScreen)
      .Add("destroyedOnOutOfScreen", &BaseEnemy::destroyedOnOutOfScreen)
      .Add("dieSound", &BaseEnemy::dieSound)
      .Add("appearSound", &BaseEnemy::appearSound)
      .Add("hitSound", &BaseEnemy::hitSound)
      .Add("attackSound", &BaseEnemy::attackSound)
      .Add("isBoss", &BaseEnemy::isBoss)
      .Add("autoFlip", &BaseEnemy::autoFlip)
      .Add("_anim", &BaseEnemy::_anim)
      .Add("runSpeed", &BaseEnemy::runSpeed)
      .Add("spriteRen", &BaseEnemy::spriteRen)
      .Add("skeletonAnim", &BaseEnemy::skeletonAnim)
      .Add("delayDieAnimTime", &BaseEnemy::delayDieAnimTime)
      .Add("explosionEffect", &BaseEnemy::explosionEffect)
      .Add("damagedSprite", &BaseEnemy::damagedSprite)
      .Add("attackRange", &BaseEnemy::attackRange)
      .Add("dollarRewared", &BaseEnemy::dollarRewared)
      .Add("isNotAllowMeleeAttack", &BaseEnemy::isNotAllowMeleeAttack)
      .Add("player", &BaseEnemy::player)
      .Add("flipDelayTime", &BaseEnemy::flipDelayTime)
      .Add("hp", &BaseEnemy::hp)
      // Life state: written by the state dump, so a headless run shows who is alive.
      .Add("isDeath", &BaseEnemy::isDeath)
      .Add("_currentHp", &BaseEnemy::_currentHp)
      .Add("_isfacingLeft", &BaseEnemy::_isfacingLeft);
}

// Stays null for an enemy without a rigid body; SetRunVelocity and SetVelocity then do nothing.
void BaseEnemy::Awake() { _body = GetComponent<engine::Rigidbody2D>(); }

void BaseEnemy::Start() {
  isDeath = false;
  _currentRunSpeed = runSpeed;
  _currentHp = hp;
  if (auto* a = _anim.Get()) _stateSkeleton = a->gameObject().GetComponent<engine::SkeletonAnimation>();
  if (_stateSkeleton == skeletonAnim.Get()) _stateSkeleton = nullptr;  // one renderer flashes once
  if (!player) player = enemy_level::FindPlayer(engine());
}

void BaseEnemy::Update() {
  if (isDeath) return;
  // Fetched again each frame before anything uses it, so the steps below need only a null test.
  _player = player.Get();
  if (_currentHp >= 1) {
    UpdateMoving();
    if (!gameObject().activeSelf() || isDeath) return;  // removed off screen this frame
    if (canAttackOnOutOfScreen) {
      UpdateAttack();
    } else {
      auto edges = enemy_level::Edges(engine());
      float x = X();
      // While the screen edges are not known the enemy holds its attack, just as it does off
      // screen.
      if (edges.known && x >= edges.left && x <= edges.right) UpdateAttack();
    }
    if (autoFlip && _isInRange && _player) {
      float px = _player->transform().position().x;
      float x = X();
      if (px > x && _isfacingLeft)
        Flip();
      else if (px < x && !_isfacingLeft && _currentFlipCount <= 0)
        Flip();
    }
  }
  if (auto* s = spriteRen.Get()) HitFlash(*s);
  if (auto* s = skeletonAnim.Get()) HitFlash(*s);
  if (_stateSkeleton) HitFlash(*_stateSkeleton);
}

// Counts calls, not seconds, and each renderer's call takes one from the same count. With one
// renderer that starts white, a hit sets 10 and the calls leave 9 (red), 6 (white), 3 (red) and 0
// (white). Outside a flash the colour is set to white on every call, so no other tint lasts on
// these renderers.
void BaseEnemy::HitFlash(engine::IColorable& target) {
  if (_currentDamageTime > 0) {
    _currentDamageTime -= 1;
    int left = static_cast<int>(_currentDamageTime);
    if (left <= 0) {
      target.SetColor(engine::Color::White());
    } else if (left % 3 == 0) {
      bool red = target.GetColor() == engine::Color::Red();
      target.SetColor(red ? engine::Color::White() : engine::Color::Red());
    }
  } else {
    target.SetColor(engine::Color::White());
  }
}

void BaseEnemy::UpdateMoving() {
  if (_currentFlipCount > 0) _currentFlipCount -= time().deltaTime;
  if (_player) {
    float d = std::fabs(_player->transform().position().x - X());
    // Only the horizontal distance counts, so a player far above can be in range. Without a player
    // the last result stays.
    _isInRange = d <= attackRange;
  }
  auto edges = enemy_level::Edges(engine());
  float x = X();
  // Only the left edge removes an enemy; those still waiting beyond the right edge are kept.
  if (edges.known && x < edges.left - 1) {
    if (isDeath) return;
    if (destroyedOnOutOfScreen) {
      DisableImtemediate();
      return;
    }
  }
  // A fall below y = -7 removes the enemy whatever destroyedOnOutOfScreen says.
  if (!isDeath && Position().y < -7) DisableImtemediate();
}

engine::Routine BaseEnemy::Attack() { co_await engine::WaitForSeconds(0.5f); }

void BaseEnemy::Hit(int _dmg) { ApplyHit(_dmg); }

// Takes damage and starts the death once. With 3 health, hits of 1 leave 2, 1 and 0, and the third
// kills; a single hit of 5 goes straight to 0, so health does not turn negative. The hit sound is
// for survivors only, since a kill plays dieSound.
void BaseEnemy::ApplyHit(int _dmg) {
  if (!damagedSprite.empty()) {
    if (auto* s = spriteRen.Get()) s->sprite = damagedSprite;
    else if (auto* own = GetComponent<engine::SpriteRenderer>()) own->sprite = damagedSprite;
  }
  _currentDamageTime = 10;
  if (_currentHp < _dmg) {
    _currentHp = 0;
  } else if (_currentHp > 0) {
    _currentHp -= _dmg;
    if (_currentHp > 0) {
      Sound(hitSound);
      return;
    }
  }
  // Further hits on a dying enemy stop here, so counters and coins are given once per life.
  if (isDeath) return;
  // Must be set before the call, because Kill returns at once while it is false.
  isDeath = true;
  Kill();
}

void BaseEnemy::HitDelay(int _dmg, const std::string& meleeSound) {
  StartCoroutine(MeleeStrike(_dmg, meleeSound));
}

// The sound name is taken by value because the coroutine outlives the call: a reference could
// point to a destroyed string after the wait.
engine::Routine BaseEnemy::MeleeStrike(int _dmg, std::string meleeSound) {
  co_await engine::WaitForSeconds(0.3f);
  Sound(meleeSound);
  // The enemy may have died from a shot during the wait. The blow is still heard, but does no
  // damage.
  if (isDeath) co_return;
  ApplyHit(_dmg);
}

void BaseEnemy::Kill() {
  if (!isDeath) return;
  _killed = true;
  // Update stops for a dead enemy, so a flash caught on red would otherwise stay on the sprite.
  if (auto* s = spriteRen.Get()) s->color = engine::Color::White();
  Sound(dieSound);

  auto& prefs = Prefs(engine());
  std::string name = Lower(gameObject().name);
  AddOne(prefs, "MonsterKilled");
  // The groups are tested one by one, on top of the general count: a name containing "soldier"
  // raises both MonsterKilled and HumanKilled.
  if (ContainsAny(name, {"girida", "d-cokka"})) AddOne(prefs, "TankKilled");
  if (ContainsAny(name, {"masknell", "shobu"})) AddOne(prefs, "HelicopterKilled");
  if (ContainsAny(name, {"soldier", "frogman", "captain"})) AddOne(prefs, "HumanKilled");
  if (isLastMonsterOfStage) {
    std::string zone = Lower(enemy_level::ZoneName(engine()));
    // The first zone's progress key has no suffix; other zones add theirs, such as "_ZONE2".
    // Finishing zone1 also sets "zone2" to 1, and finishing zone2 sets "zone3". The finished
    // zone's own key is set in every case.
    if (zone == "zone1") {
      prefs.SetFloat(KeyStringUtils::MISSIONPROGRESS, 1);
      prefs.SetInt("zone2", 1);
    } else {
      prefs.SetFloat(KeyStringUtils::MISSIONPROGRESS + "_" + Upper(zone), 1);
    }
    if (zone == "zone2") prefs.SetInt("zone3", 1);
    prefs.SetInt(zone, 1);
  }
  prefs.SaveInBackground();  // a kill is in the middle of play: the frame does not wait for the disk

  // Colliders without a material stay on. OnEnableEnemy switches all of them on again for the next
  // life.
  for (auto* c : gameObject().GetComponents<engine::Collider2D>())
    if (c->hasMaterial()) c->SetEnabled(false);
  if (auto* a = _anim.Get()) a->SetTrigger("die");
  gameObject().SetLayer(layers::Water);
  if (auto* fx = explosionEffect.Get()) fx->SetActive(true);
  if (isLastMonsterOfStage) enemy_level::Win(engine());
  enemy_level::CollectDollar(*this, dollarRewared, Position());
  StartCoroutine(WaitToDisable());
}

engine::Routine BaseEnemy::WaitToDisable() {
  co_await engine::WaitForSeconds(delayDieAnimTime);
  gameObject().SetActive(false);
}

// Sets isDeath directly instead of going through Kill. A melee strike still waiting then finds the
// enemy dead and does no damage.
void BaseEnemy::DisableImtemediate() {
  isDeath = true;
  _currentHp = 0;
  _removed = true;
  gameObject().SetActive(false);
}

void BaseEnemy::Flip() {
  _currentFlipCount = flipDelayTime;
  _isfacingLeft = !_isfacingLeft;
  // A negative x scale mirrors the object, so the scale's sign and _isfacingLeft have to change
  // together.
  auto s = transform().localScale();
  transform().SetLocalScale({-s.x, s.y});
}

void BaseEnemy::OnEnableEnemy() {
  if (auto* a = _anim.Get(); a && !a->enabled()) a->SetEnabled(true);
  // Cancels whatever routine is left from the previous life, such as a melee strike that would
  // otherwise hurt the new one.
  StopAllCoroutines();
  Sound(appearSound);
  // A "die" trigger the animator has not used yet would otherwise play the death in the new life.
  if (auto* a = _anim.Get()) a->ResetTrigger("die");
  _currentDamageTime = 0;
  PlayAnim(AnimationName::move, true);
  for (auto* c : gameObject().GetComponents<engine::Collider2D>()) c->SetEnabled(true);
  gameObject().SetLayer(layers::Enemy);
  if (auto* fx = explosionEffect.Get()) {
    fx->SetActive(false);
    // Switched on while the effect itself is hidden, so the whole effect shows when Kill activates
    // it.
    for (const auto& child : fx->children()) child->SetActive(true);
    if (auto* ad = fx->GetComponent<AutoDisable>()) ad->autoDisableTime = 6;
  }
  _isInRange = false;
  _isAttacked = false;
  _isfacingLeft = true;
  _currentHp = hp;
  _currentRunSpeed = runSpeed;
  // Starting with the full wait keeps OnTriggerEnter2D from turning a newly placed enemy at once.
  _currentFlipCount = flipDelayTime;
  auto s = transform().localScale();
  // A copy that ended its last life facing right is still mirrored; this matches it to
  // _isfacingLeft above.
  if (s.x < 0) transform().SetLocalScale({-s.x, s.y});
  isDeath = false;
  _killed = false;
  _removed = false;
  _player = player.Get();
}

void BaseEnemy::PlayAnim(AnimationName name, bool _isLoop) {
  // Lets callers ask for the same animation every frame without restarting it. As the overload by
  // name leaves _currentAnim alone, asking for the previous value after it does nothing.
  if (name == _currentAnim) return;
  PlayAnimNamed(AnimationNameText(name), _isLoop);
  _currentAnim = name;
}

void BaseEnemy::PlayAnim(const std::string& name, bool _isLoop) { PlayAnimNamed(name, _isLoop); }

void BaseEnemy::PlayAnimNamed(const std::string& name, bool loop) {
  if (auto* a = _anim.Get(); a && a->hasController()) a->Play(name);
  // The skeleton is asked first whether it has the animation, so a name it lacks leaves its
  // current one running.
  if (auto* s = skeletonAnim.Get(); s && s->HasAnimation(name)) s->SetAnimation(0, name, loop);
}

void BaseEnemy::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  // The flip wait stops the enemy from turning again straight away if it touches another such
  // trigger.
  if (other->gameObject().name.find("OutOfSafeZone") != std::string::npos && _currentFlipCount <= 0) Flip();
}

engine::GameObject* BaseEnemy::SpawnShot(const engine::GameObject& shotTemplate,
                                         const std::function<void(engine::GameObject&)>& prepare) {
  const auto& t = shotTemplate.transform();
  engine::GameObject* copy = engine().Instantiate(shotTemplate, t.position(), t.rotation());
  if (!copy) return nullptr;
  // An empty std::function throws when called, so the default argument must be tested for.
  if (prepare) prepare(*copy);
  copy->SetActive(true);
  ++_shotsSpawned;
  return copy;
}

bool BaseEnemy::MeleeCheck(float radius) {
  // Played before the check, so a swing that misses is heard too.
  Sound(attackSound);
  engine::Vec2 centre = Position() + engine::Vec2{-0.3f, 0};
  auto* hit = engine::Physics2D::OverlapCircle(engine(), centre, radius, layers::Mask(layers::Character));
  if (!hit) return false;
  float hx = hit->transform().position().x;
  // A collider at exactly the enemy's x counts as faced on either side.
  bool faced = _isfacingLeft ? hx <= X() : hx >= X();
  if (!faced || !_player || _player->layer() == layers::NotCollisionWithBullet) return false;
  StrikePlayer(_player, 1);
  return true;
}

void BaseEnemy::StrikePlayer(engine::GameObject* target, int damage) {
  enemy_level::DamagePlayer(target, damage);
  ++_strikesLanded;
}

void BaseEnemy::ShowPooledEffect(const std::string& name, float lifetimeSeconds) {
  if (name.empty()) return;
  enemy_level::ShowEffect(enemy_level::TakeEffect(engine(), name), Position(), lifetimeSeconds);
}

void BaseEnemy::Launch(engine::GameObject* shot, engine::Vec2 force) {
  if (!shot) return;
  if (auto* b = shot->GetComponent<engine::Rigidbody2D>()) b->AddForce(force, engine::ForceMode2D::Force);
}

float BaseEnemy::X() const { return transform().position().x; }
engine::Vec2 BaseEnemy::Position() const { return transform().position(); }
// Without a player this gives (0, 0), which is also a real place, so test HasPlayer first where it
// matters.
engine::Vec2 BaseEnemy::PlayerPosition() const {
  return _player ? _player->transform().position() : engine::Vec2{};
}

void BaseEnemy::SetRunVelocity(float s) {
  if (!_body) return;
  auto v = _body->velocity();
  // Keeping the vertical speed lets a running enemy go on falling or rising as it was.
  _body->SetVelocity({_isfacingLeft ? -s : s, v.y});
}

void BaseEnemy::SetVelocity(engine::Vec2 v) {
  if (_body) _body->SetVelocity(v);
}

engine::GameObject* BaseEnemy::FindChild(const std::string& name) const {
  for (const auto& c : gameObject().children())
    if (c->name == name) return c.get();
  return nullptr;
}

void BaseEnemy::Sound(const std::string& clip) { enemy_level::PlaySound(engine(), clip); }

}  // namespace brassfang
