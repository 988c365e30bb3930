#include "game/player/player_level.h"

#include <unordered_set>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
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

PlayerStandaloneLevel& PlayerStandaloneLevel::Get(engine::Engine& engine) {
  if (engine::GameObject* o = engine.activeScene().FindRoot(kObjectName))
    if (auto* s = o->GetComponent<PlayerStandaloneLevel>()) return *s;
  engine::GameObject* o = engine.NewObject(kObjectName);
  return *o->AddComponent<PlayerStandaloneLevel>();
}

engine::GameObject* PlayerStandaloneLevel::Take(const std::string& folder, const std::string& name) {
  const std::string prefix = name + " ";
  for (const auto& c : gameObject().children()) {
    if (c->activeSelf() || c->IsDestroyRequested()) continue;
    if (c->name == name || c->name.compare(0, prefix.size(), prefix) == 0) return c.get();
  }
  engine::GameObject* proto = engine().resources().LoadTemplate(folder + name);
  if (!proto) return nullptr;
  engine::GameObject* copy = engine().Instantiate(*proto, &gameObject());
  if (!copy) return nullptr;
  copy->SetActive(false);
  ++shotsMade;
  return copy;
}

const GunDatabase& PlayerStandaloneLevel::guns() {
  if (!_gunsLoaded) {
    _guns = GunDatabase::Load(engine().resources());
    _gunsLoaded = true;
  }
  return _guns;
}

void PlayerStandaloneLevel::HideLater(engine::GameObject* object, float seconds) {
  engine::Handle<engine::GameObject> h(object);
  Invoke([h] {
    if (auto* o = h.Get()) o->SetActive(false);
  }, seconds);
}

// ---------------------------------------------------------------------------------------------
// The level link

namespace player_level {

namespace {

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

PlayerTarget* TargetOf(engine::GameObject* object) {
  for (engine::GameObject* o = object; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* t = dynamic_cast<PlayerTarget*>(c.get())) return t;
  return nullptr;
}

engine::GameObject* TargetObject(PlayerTarget* target) {
  auto* c = dynamic_cast<engine::Component*>(target);
  return c ? &c->gameObject() : nullptr;
}

engine::GameObject* TakeShot(engine::Engine& engine, const std::string& name) {
  engine::GameObject* o = PlayerStandaloneLevel::Get(engine).Take("Players/Bullets/", name);
  return o;
}

engine::GameObject* TakeEffect(engine::Engine& engine, const std::string& name) {
  return PlayerStandaloneLevel::Get(engine).Take("Players/Effects/", name);
}

void ShowEffect(engine::GameObject* effect, engine::Vec2 position, float lifetimeSeconds) {
  if (!effect) return;
  effect->transform().SetPosition(position);
  effect->SetActive(true);
  PlayerStandaloneLevel::Get(effect->engine()).HideLater(effect, lifetimeSeconds);
}

const GunDatabase& Guns(engine::Engine& engine) { return PlayerStandaloneLevel::Get(engine).guns(); }

bool IsWin(engine::Engine& engine) {
  (void)engine;
  return false;
}

void Lose(engine::Engine& engine) { ++PlayerStandaloneLevel::Get(engine).loseCalls; }

bool CameraFollows(engine::Engine& engine) {
  auto* f = Follow(engine);
  return f && f->followEnabled;
}

void SetCameraFollow(engine::Engine& engine, bool follow) {
  if (auto* f = Follow(engine)) f->SetFollowEnabled(follow);
}

void ShowAmmo(engine::Engine& engine, int ammo) { PlayerStandaloneLevel::Get(engine).ammoShown = ammo; }
void ShowGrenades(engine::Engine& engine, int grenades) { PlayerStandaloneLevel::Get(engine).grenadesShown = grenades; }
void ShowWeaponIcon(engine::Engine& engine, int weapon) { PlayerStandaloneLevel::Get(engine).weaponIcon = weapon; }

void PlaySound(engine::Engine& engine, const std::string& clipName) {
  if (clipName.empty()) return;
  auto* audio = engine.Get<engine::Audio>();
  if (!audio) return;
  if (auto clip = audio->LoadClip(clipName)) audio->PlayOneShot(clip);
}

void PressJump(engine::Engine& engine) {
  if (auto* c = FindControl(engine)) c->Jump();
}
void ReleaseJump(engine::Engine& engine) { (void)engine; }
void PressGrenade(engine::Engine& engine) {
  if (auto* c = FindControl(engine)) c->ThrowGrenade();
}
void ReleaseGrenade(engine::Engine& engine) { (void)engine; }
void Fire(engine::Engine& engine, bool fire) {
  if (auto* c = FindControl(engine)) c->OnFire(fire);
}
void SetRotateHand(engine::Engine& engine, bool rotate) {
  if (auto* c = FindControl(engine)) c->isRotating = rotate;
}
void ResetHandRotation(engine::Engine& engine) {
  if (auto* c = FindControl(engine)) c->ResetHandRotation();
}

void ResetForTests() {}

}  // namespace player_level
}  // namespace brassfang
