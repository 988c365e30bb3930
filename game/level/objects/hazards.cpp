/*
 * Four hazards that act on contact or on a timer. Contacts are traced to the player through
 * PlayerOf and then checked with PlayerVulnerable before health is taken, so an immune player
 * loses nothing. The whirlwind instead searches for enemies around it every two seconds.
 */
#include "game/level/objects/hazards.h"

#include <algorithm>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/text.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "game/enemies/base_enemy.h"
#include "game/enemies/enemy_layers.h"
#include "game/enemies/enemy_level.h"

namespace brassfang {

namespace {
// Only the name is lowered, so the words passed in must be lowercase to match.
bool NameHas(const std::string& name, std::initializer_list<const char*> words) {
  std::string lower = engine::AsciiLower(name);
  for (const char* w : words)
    if (lower.find(w) != std::string::npos) return true;
  return false;
}
void PlayState(engine::Animator* a, const std::string& state) {
  if (a && a->hasController()) a->Play(state);
}
}  // namespace

// Climbs from the touched object through its parents until one is tagged Player, so a collider on
// a limb leads to the object that holds the tag. Null means the contact was not with the player.
engine::GameObject* PlayerOf(engine::GameObject* o) {
  for (; o; o = o->parent())
    if (o->tag == "Player") return o;
  return nullptr;
}

bool PlayerVulnerable(const engine::GameObject& player) { return player.layer() != layers::NotCollisionWithBullet; }

// Electric trap ------------------------------------------------------------------------------

void ElectricTrap::Awake() { _electricAnim = GetComponent<engine::Animator>(); }

void ElectricTrap::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  engine::GameObject& o = other->gameObject();
  if (NameHas(o.name, {"bomb", "bullet"})) return;
  if (o.layer() != layers::Enemy && o.layer() != layers::Character) return;
  // The sparks, sound and strike count come before the immunity check, so an immune player still
  // sets the trap off unhurt.
  PlayState(_electricAnim, "triggerDamage");
  enemy_level::PlaySound(engine(), electrictSound);
  ++_strikes;
  if (auto* p = PlayerOf(&o); p && PlayerVulnerable(*p)) enemy_level::DamagePlayer(p, 1);
}

// Falling bomb -------------------------------------------------------------------------------

void DirtyBomb::Awake() { anim = GetComponent<engine::Animator>(); }

void DirtyBomb::Start() {
  if (isAutoDisable) engine().Destroy(&gameObject(), disisableAfterTime);
}

void DirtyBomb::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::GameObject* o = collision.gameObject;
  if (!o) return;
  if (auto* p = PlayerOf(o)) {
    // A touch during immunity leaves _hurt unset, so the same bomb can still take its heart on a
    // later contact.
    if (_hurt || !PlayerVulnerable(*p)) return;
    _hurt = true;
    enemy_level::TakeHeart(p);
    PlayState(anim, "fall");
    enemy_level::PlaySound(engine(), fallSound);
  } else if (o->layer() == layers::Ground) {
    PlayState(anim, "grounding");
    enemy_level::PlaySound(engine(), groundSound);
  }
}

// Laser beam ---------------------------------------------------------------------------------

void Laze::OnEnable() {
  // Started on enabling rather than in Start, so a beam that was switched off and is shown again
  // gets a new countdown.
  if (isAutoDisable) StartCoroutine(Expire());
}

engine::Routine Laze::Expire() {
  co_await engine::WaitForSeconds(disisableAfterTime);
  if (isAutoDestroyed)
    engine().Destroy(&gameObject());
  else
    gameObject().SetActive(false);
}

void Laze::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  auto* p = PlayerOf(&other->gameObject());
  if (!p || !PlayerVulnerable(*p)) return;
  enemy_level::TakeHeart(p);
  enemy_level::PlaySound(engine(), hitSound);
}

// Whirlwind ----------------------------------------------------------------------------------

void Typhoon::Update() {
  _currentTime += time().deltaTime;
  if (_currentTime < 2) return;
  _currentTime = 0;
  enemy_level::PlaySound(engine(), gustSound);
  std::vector<BaseEnemy*> struck;
  for (auto* c : engine::Physics2D::OverlapCircleAll(engine(), transform().position(), 1, layers::Mask(layers::Enemy))) {
    auto* e = c->gameObject().GetComponentInParent<BaseEnemy>();
    // An enemy with several colliders can turn up once for each of them; the list limits it to one
    // point per gust.
    if (!e || std::find(struck.begin(), struck.end(), e) != struck.end()) continue;
    struck.push_back(e);
    e->Hit(1);
  }
}

}  // namespace brassfang
