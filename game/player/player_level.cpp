/*
 * Gives the soldier one set of calls that work with or without a running level. Most ask for the
 * GameController first and hand the work to it; without one they act on the soldier or the camera
 * directly, or note the value in a PlayerStandaloneLevel. That object is created on first use and
 * also holds the weapon data and a small pool. The pool serves shots and effects even inside a
 * level, whenever the level's own pool has none to give.
 */
#include "game/player/player_level.h"

#include <unordered_set>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "game/level/game_controller.h"
#include "game/level/objects/auto_disable.h"
#include "game/level/objects/obstacle.h"
#include "game/level/objects/victim.h"
#include "game/level/object_pooler.h"
#include "game/player/player_control.h"
#include "game/player/player_health.h"
#include "game/player/player_standalone.h"

namespace brassfang {

// ---------------------------------------------------------------------------------------------
// The stand-in level

void PlayerStandaloneLevel::DeclareFields(engine::Fields<PlayerStandaloneLevel>& f) {
  f.Add("ammoShown", &PlayerStandaloneLevel::ammoShown)
      .Add("grenadesShown", &PlayerStandaloneLevel::grenadesShown)
      .Add("weaponIcon", &PlayerStandaloneLevel::weaponIcon)
      .Add("loseCalls", &PlayerStandaloneLevel::loseCalls)
      .Add("shotsMade", &PlayerStandaloneLevel::shotsMade);
}

// The object is looked up by name among the active scene's roots on every call, and a new one is
// made when it is absent or lacks the component. Any call may therefore add an object to the
// scene.
PlayerStandaloneLevel& PlayerStandaloneLevel::Get(engine::Engine& engine) {
  if (engine::GameObject* o = engine.activeScene().FindRoot(kObjectName))
    if (auto* s = o->GetComponent<PlayerStandaloneLevel>()) return *s;
  engine::GameObject* o = engine.NewObject(kObjectName);
  return *o->AddComponent<PlayerStandaloneLevel>();
}

// Hands out an inactive child of that name, or a new copy when none is free; nullptr when the
// template cannot be loaded or copied. The caller has to activate the object before the next Take
// of the same name, or it gets the same one again.
engine::GameObject* PlayerStandaloneLevel::Take(const std::string& folder, const std::string& name) {
  const std::string prefix = name + " ";
  for (const auto& c : gameObject().children()) {
    if (c->activeSelf() || c->IsDestroyRequested()) continue;
    // The space in the prefix keeps variants apart: "BulletM" accepts "BulletM (Clone)" but not
    // "BulletM_2".
    if (c->name == name || c->name.compare(0, prefix.size(), prefix) == 0) return c.get();
  }
  engine::GameObject* proto = engine().resources().LoadTemplate(folder + name);
  if (!proto) return nullptr;
  engine::GameObject* copy = engine().Instantiate(*proto, &gameObject());
  if (!copy) return nullptr;
  // Copies leave here inactive like the reused ones, so callers can place them before anything is
  // seen. The count below includes effects, since they come through here too.
  copy->SetActive(false);
  ++shotsMade;
  return copy;
}

// The first call settles the list for this object's lifetime: a level that appears later, or a
// changed gundataBase, is not read again.
const GunDatabase& PlayerStandaloneLevel::guns() {
  if (!_gunsLoaded) {
    // The level names its weapon list; without a level (or when the level's path holds no
    // list) the shop's own.
    std::string path = "Data/GunDatabase";
    if (GameController* gc = GameController::instance.Get())
      if (!gc->gundataBase.empty() && engine().resources().LoadText(gc->gundataBase)) path = gc->gundataBase;
    _guns = GunDatabase::Load(engine().resources(), path);
    _gunsLoaded = true;
  }
  return _guns;
}

void PlayerStandaloneLevel::HideLater(engine::GameObject* object, float seconds) {
  // A handle rather than the pointer, because the object may be destroyed before the time is up.
  engine::Handle<engine::GameObject> h(object);
  Invoke([h] {
    if (auto* o = h.Get()) o->SetActive(false);
  }, seconds);
}

// ---------------------------------------------------------------------------------------------
// The level link

namespace player_level {

namespace {

/// The running level's controller, when the soldier plays in a level.
GameController* Level() { return GameController::instance.Get(); }

// The body of the current PlayerHealth comes first; the search through all objects is only for a
// soldier without one.
PlayerControl* FindControl(engine::Engine& engine) {
  if (PlayerHealth* h = PlayerHealth::instance.Get())
    if (auto* c = h->GetComponent<PlayerControl>()) return c;
  return engine.FindObjectOfType<PlayerControl>();
}

engine::FollowCamera* Follow(engine::Engine& engine) {
  engine::Camera* cam = engine::Camera::main(engine);
  return cam ? cam->GetComponent<engine::FollowCamera>() : nullptr;
}

}  // namespace

// Climbs from the object itself to the root and returns the nearest match, so a hit on a child
// collider finds the enemy above it. PlayerTarget is not a Component, hence the dynamic_cast on
// each component.
PlayerTarget* TargetOf(engine::GameObject* object) {
  for (engine::GameObject* o = object; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* t = dynamic_cast<PlayerTarget*>(c.get())) return t;
  return nullptr;
}

engine::GameObject* TargetObject(PlayerTarget* target) {
  // A cast across to the other base class; it gives nullptr for a null target and for one that is
  // not a Component.
  auto* c = dynamic_cast<engine::Component*>(target);
  return c ? &c->gameObject() : nullptr;
}

Obstacle* ObstacleOf(engine::GameObject* object) { return object ? object->GetComponentInParent<Obstacle>() : nullptr; }
Victim* VictimOf(engine::GameObject* object) { return object ? object->GetComponentInParent<Victim>() : nullptr; }

engine::GameObject* TakeShot(engine::Engine& engine, const std::string& name) {
  // The level's bullet pool when it holds this shot; the soldier's own otherwise.
  if (GameController* gc = Level())
    if (ObjectPooler* pool = gc->bulletPooler.Get())
      if (engine::GameObject* o = pool->GetObject(name)) return o;
  // The folder is put in front of the name: "BulletM_2" loads "Players/Bullets/BulletM_2".
  return PlayerStandaloneLevel::Get(engine).Take("Players/Bullets/", name);
}

engine::GameObject* TakeEffect(engine::Engine& engine, const std::string& name) {
  if (GameController* gc = Level())
    if (ObjectPooler* pool = gc->effectPooler.Get())
      if (engine::GameObject* o = pool->GetObject(name)) return o;
  return PlayerStandaloneLevel::Get(engine).Take("Players/Effects/", name);
}

void ShowEffect(engine::GameObject* effect, engine::Vec2 position, float lifetimeSeconds) {
  if (!effect) return;
  // Position and lifetime are set before activation, so whatever runs when the effect wakes
  // already sees them.
  effect->transform().SetPosition(position);
  // The level's effects hide themselves (AutoDisable); the soldier's own are hidden for them.
  if (auto* ad = effect->GetComponent<AutoDisable>()) {
    ad->autoDisableTime = lifetimeSeconds;
    effect->SetActive(true);
    return;
  }
  effect->SetActive(true);
  // Only effects without AutoDisable get this timer; the others have returned above with their
  // own.
  PlayerStandaloneLevel::Get(effect->engine()).HideLater(effect, lifetimeSeconds);
}

// Even in a level the data is loaded and kept by the standalone object, which takes the path from
// the controller.
const GunDatabase& Guns(engine::Engine& engine) { return PlayerStandaloneLevel::Get(engine).guns(); }

bool IsWin(engine::Engine& engine) {
  (void)engine;
  GameController* gc = Level();
  // Without a level nothing is ever won, so damage and death go on as usual.
  return gc && gc->isWin;
}

void Lose(engine::Engine& engine) {
  if (GameController* gc = Level()) gc->Lose();
  else ++PlayerStandaloneLevel::Get(engine).loseCalls;
}

bool CameraFollows(engine::Engine& engine) {
  if (GameController* gc = Level()) return gc->cameraFollowing();
  auto* f = Follow(engine);
  // False when there is no main camera or it has no FollowCamera.
  return f && f->followEnabled;
}

void SetCameraFollow(engine::Engine& engine, bool follow) {
  if (GameController* gc = Level()) gc->SetCameraFollow(follow);
  else if (auto* f = Follow(engine)) f->SetFollowEnabled(follow);
}

void ShowAmmo(engine::Engine& engine, int ammo) {
  // Without a level the number is kept in a declared field instead of being shown; the two calls
  // below do the same.
  if (GameController* gc = Level()) gc->ChangeNumberOfArmor(ammo);
  else PlayerStandaloneLevel::Get(engine).ammoShown = ammo;
}
void ShowGrenades(engine::Engine& engine, int grenades) {
  if (GameController* gc = Level()) gc->ChangeNumberOfGrenade(grenades);
  else PlayerStandaloneLevel::Get(engine).grenadesShown = grenades;
}
void ShowWeaponIcon(engine::Engine& engine, int weapon) {
  if (GameController* gc = Level()) gc->UpdateAmmo(weapon);
  else PlayerStandaloneLevel::Get(engine).weaponIcon = weapon;
}

// Takes the same road with or without a level. An empty name, no audio service or a clip that
// fails to load all end in silence, not an error.
void PlaySound(engine::Engine& engine, const std::string& clipName) {
  if (clipName.empty()) return;
  auto* audio = engine.Get<engine::Audio>();
  if (!audio) return;
  if (auto clip = audio->LoadClip(clipName)) audio->PlayOneShot(clip);
}

// With a level, keys and pads press the level controller's buttons, exactly as a touch does.
void PressJump(engine::Engine& engine) {
  if (GameController* gc = Level()) gc->OnJumpPlayer();
  else if (auto* c = FindControl(engine)) c->Jump();
}
// Releases matter only to the level's buttons. PlayerControl acts on the press alone, so without a
// level there is nothing to do, here and in ReleaseGrenade.
void ReleaseJump(engine::Engine& engine) {
  if (GameController* gc = Level()) gc->OnUpJumpButton();
}
void PressGrenade(engine::Engine& engine) {
  if (GameController* gc = Level()) gc->OnThrowGrenade();
  else if (auto* c = FindControl(engine)) c->ThrowGrenade();
}
void ReleaseGrenade(engine::Engine& engine) {
  if (GameController* gc = Level()) gc->OnUpGrenadeButton();
}
// Called for both press and release: true starts the fire and false ends it, so each true needs
// its false.
void Fire(engine::Engine& engine, bool fire) {
  if (GameController* gc = Level()) gc->OnPlayerFire(fire);
  else if (auto* c = FindControl(engine)) c->OnFire(fire);
}
// Without a level the flag is written straight to the soldier, with the same effect as
// SetRotating.
void SetRotateHand(engine::Engine& engine, bool rotate) {
  if (GameController* gc = Level()) gc->SetRotateHand(rotate);
  else if (auto* c = FindControl(engine)) c->isRotating = rotate;
}
void ResetHandRotation(engine::Engine& engine) {
  if (GameController* gc = Level()) gc->ResetHandRotation();
  else if (auto* c = FindControl(engine)) c->ResetHandRotation();
}

}  // namespace player_level
}  // namespace brassfang
