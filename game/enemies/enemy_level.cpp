/*
 * Passes requests from enemies to whichever level is running, so enemy code need not know its
 * type. Functions that need the level ask Link for it on every call and forward to the result.
 * Without a level they do nothing or return a plain default, except that player damage and shot
 * setup go straight to the components. The registered scene link and the cached controller adapter
 * are shared by the whole program, so Link compares engines before using either.
 */
#include "game/enemies/enemy_level.h"

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/enemies/enemy_shot.h"
#include "game/level/game_controller.h"
#include "game/level/object_pooler.h"
#include "game/level/objects/auto_disable.h"
#include "game/player/bullet.h"
#include "game/player/player_health.h"
#include "game/util/shake_mobile.h"

namespace brassfang::enemy_level {

namespace {

// The player's health and the projectiles, reached straight (with or without a level).
void DirectDamage(engine::GameObject* player, int damage) {
  if (auto* h = player ? player->GetComponent<PlayerHealth>() : nullptr) h->TakeDamage(damage);
}
// Each projectile type is tried on its own, and a shot that carries none of them is left
// unchanged.
void DirectTarget(engine::GameObject* shot, engine::GameObject* target) {
  if (!shot) return;
  if (auto* b = shot->GetComponent<Bullet>()) b->target = target;
  if (auto* m = shot->GetComponent<Missle>()) m->target = target;
  if (auto* e = shot->GetComponent<EnemyShot>()) e->target = target;
}
// The result tells the caller whether the shot took a facing: a Missle always does, while an
// EnemyShot answers for itself.
bool DirectFacing(engine::GameObject* shot, bool facingLeft) {
  if (!shot) return false;
  if (auto* m = shot->GetComponent<Missle>()) {
    m->isFacingLeft = facingLeft;
    return true;
  }
  if (auto* e = shot->GetComponent<EnemyShot>()) return e->SetMissleFacing(facingLeft);
  return false;
}

/// The running level controller as a link: used when no other link is attached.
class ControllerLink final : public LevelLink {
 public:
  // Only a reference is kept, so the adapter must not be used past its controller's life; Link
  // replaces it when the instance changes.
  explicit ControllerLink(GameController& gc) : _gc(gc) {}
  const GameController* For() const { return &_gc; }
  bool Edges(float& left, float& right) override {
    left = _gc.LeftEdgeX();
    right = _gc.RightEdgeX();
    return true;
  }
  std::string ZoneName() override { return _gc.zoneName; }
  void Win() override { _gc.Win(); }
  void CollectDollar(engine::Component&, int dollar, engine::Vec2 position) override {
    _gc.CollectDollar(dollar, position);
  }
  engine::GameObject* TakeEffect(const std::string& name) override {
    auto* pool = _gc.effectPooler.Get();
    return pool ? pool->GetObject(name) : nullptr;
  }
  engine::GameObject* TakeEnemy(const std::string& name) override {
    auto* pool = _gc.enemyPooler.Get();
    return pool ? pool->GetObject(name) : nullptr;
  }
  void ShakeCamera(float power, float durationSeconds) override {
    // The shaker is searched for on each call, and without one the request is dropped.
    if (auto* shake = _gc.engine().FindObjectOfType<Shake_Mobile>()) shake->ShakeCamera(power, durationSeconds);
  }
  void DamagePlayer(engine::GameObject* player, int damage) override { DirectDamage(player, damage); }
  void TakeHeart(engine::GameObject* player) override { DirectDamage(player, 1); }
  void SetShotTarget(engine::GameObject* shot, engine::GameObject* target) override { DirectTarget(shot, target); }
  bool SetMissleFacing(engine::GameObject* shot, bool facingLeft) override { return DirectFacing(shot, facingLeft); }
  void AddEnemySpawner(engine::Component& spawner) override { _gc.AddEnemySpawner(&spawner); }

 private:
  GameController& _gc;
};

// The link itself is a raw pointer with no way to tell whether it still exists. The owner's handle
// stands guard for it, so the owner must live no longer than the link.
engine::Handle<engine::Component> sceneLinkOwner;
LevelLink* sceneLink = nullptr;

/// The attached link, else a scene's stand-in, else the running level controller's, else none.
LevelLink* Link(engine::Engine& engine) {
  if (auto* l = engine.Get<LevelLink>()) return l;
  // An owner that belongs to another engine is passed over, so two engines in one process do not
  // answer each other's calls.
  if (auto* owner = sceneLinkOwner.Get(); owner && sceneLink && &owner->engine() == &engine) return sceneLink;
  static std::unique_ptr<ControllerLink> controller;
  GameController* gc = GameController::instance.Get();
  if (!gc || &gc->engine() != &engine) return nullptr;
  // A restarted level brings a new controller, and the old adapter would still refer to the
  // previous one.
  if (!controller || controller->For() != gc) controller = std::make_unique<ControllerLink>(*gc);
  return controller.get();
}
// A null object gives no link, which sends callers to the direct functions, and those accept null.
LevelLink* Link(engine::GameObject* o) { return o ? Link(o->engine()) : nullptr; }

}  // namespace

ScreenEdges Edges(engine::Engine& engine) {
  ScreenEdges e;
  // Without a link the struct keeps its initial values; otherwise known carries the link's own
  // answer.
  if (auto* l = Link(engine)) e.known = l->Edges(e.left, e.right);
  return e;
}

std::string ZoneName(engine::Engine& engine) {
  auto* l = Link(engine);
  return l ? l->ZoneName() : "zone1";
}

void Win(engine::Engine& engine) {
  if (auto* l = Link(engine)) l->Win();
}

void CollectDollar(engine::Component& from, int dollar, engine::Vec2 position) {
  if (auto* l = Link(from.engine())) l->CollectDollar(from, dollar, position);
}

engine::GameObject* TakeEffect(engine::Engine& engine, const std::string& name) {
  auto* l = Link(engine);
  return l ? l->TakeEffect(name) : nullptr;
}

engine::GameObject* TakeEnemy(engine::Engine& engine, const std::string& name) {
  auto* l = Link(engine);
  return l ? l->TakeEnemy(name) : nullptr;
}

void ShowEffect(engine::GameObject* effect, engine::Vec2 position, float lifetimeSeconds) {
  if (!effect) return;
  // Position and lifetime are set before activation, so anything that runs when the effect wakes
  // already sees the new values.
  effect->transform().SetPosition(position);
  if (auto* ad = effect->GetComponent<AutoDisable>()) ad->autoDisableTime = lifetimeSeconds;
  effect->SetActive(true);
}

void ShakeCamera(engine::Engine& engine, float power, float durationSeconds) {
  if (auto* l = Link(engine)) l->ShakeCamera(power, durationSeconds);
}

engine::GameObject* FindPlayer(engine::Engine& engine) { return engine.FindWithTag("Player"); }

void DamagePlayer(engine::GameObject* player, int damage) {
  // A link decides for itself what a hit means, as the test course does by only counting it;
  // health is touched directly only when there is no link.
  if (auto* l = Link(player))
    l->DamagePlayer(player, damage);
  else
    DirectDamage(player, damage);
}

void TakeHeart(engine::GameObject* player) {
  if (auto* l = Link(player))
    l->TakeHeart(player);
  else
    DirectDamage(player, 1);
}

void SetShotTarget(engine::GameObject* shot, engine::GameObject* target) {
  if (auto* l = Link(shot))
    l->SetShotTarget(shot, target);
  else
    DirectTarget(shot, target);
}

bool SetMissleFacing(engine::GameObject* shot, bool facingLeft) {
  auto* l = Link(shot);
  return l ? l->SetMissleFacing(shot, facingLeft) : DirectFacing(shot, facingLeft);
}

void AddEnemySpawner(engine::Component& spawner) {
  if (auto* l = Link(spawner.engine())) l->AddEnemySpawner(spawner);
}

void SetSceneLink(engine::Component* owner, LevelLink* link) {
  if (!link) {
    // Only the current owner can clear the link. If scene A registers, then B, and A is disabled
    // afterwards, B's link stays in place.
    if (sceneLinkOwner.Get() == owner) {
      sceneLinkOwner = nullptr;
      sceneLink = nullptr;
    }
    return;
  }
  // A later registration simply replaces the earlier one.
  sceneLinkOwner = owner;
  sceneLink = link;
}

// Gives the point around which the saucer picks its flights. With the controller at (0, 2) and its
// camera at x 35 the result is (35, 2). Without a controller in this engine the scene link's owner
// supplies its position, and failing that a default vector is returned.
engine::Vec2 LevelCentre(engine::Engine& engine) {
  if (GameController* gc = GameController::instance.Get(); gc && &gc->engine() == &engine) {
    // The controller stays where the level starts; the fight is where its camera looks. The
    // height stays the controller's (the level's ground line).
    engine::Vec2 c = gc->transform().position();
    // With no camera object the controller's own x remains.
    if (auto* cam = gc->cameraObject.Get()) c.x = cam->transform().position().x;
    return c;
  }
  if (auto* owner = sceneLinkOwner.Get(); owner && &owner->engine() == &engine) return owner->transform().position();
  return {};
}

// For LevelLink implementations, which must reach the components without going through Link again.
void SetShotTargetDirect(engine::GameObject* shot, engine::GameObject* target) { DirectTarget(shot, target); }
bool SetMissleFacingDirect(engine::GameObject* shot, bool facingLeft) { return DirectFacing(shot, facingLeft); }

void PlaySound(engine::Engine& engine, const std::string& clipName) {
  // An empty name means silence, and leaving here keeps it from being reported as a missing clip.
  if (clipName.empty()) return;
  auto* audio = engine.Get<engine::Audio>();
  if (!audio) return;
  // LoadClip logs a missing clip once and caches the miss.
  if (auto clip = audio->LoadClip(clipName)) audio->PlayOneShot(clip);
}

}  // namespace brassfang::enemy_level
