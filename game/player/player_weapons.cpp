// The shooting half of the soldier: the weapon in hand, its ammunition, the fire timer and what
// each weapon's shot creates.
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/preferences.h"
#include "engine/render/particle_system.h"
#include "game/meta/gun_database.h"
#include "game/player/bullet.h"
#include "game/player/player_control.h"
#include "game/player/player_level.h"

namespace brassfang {

using namespace player_layers;

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
// Height offsets for BulletM; Fire adds one at random to the muzzle position, so a stream of shots
// does not run along a single line.
const float kSpread[] = {-0.1f, 0.0f, 0.1f, 0.2f};
}  // namespace

// An unknown name gives one shared empty record instead of null, so callers can use the reference
// at once and test empty() where it matters.
const GunData& PlayerControl::GetCurrentGunData(const std::string& _bulletName) {
  static const GunData kEmpty;
  const GunData* g = player_level::Guns(engine()).Find(_bulletName);
  return g ? *g : kEmpty;
}

int PlayerControl::GetCurrentIndexBullet(const std::string& _bulletName) {
  return GetCurrentGunData(_bulletName).Index(engine());
}

// The smaller the factor, the faster the weapon. UpdateFireTimer adds 70 per call, so with
// fireSpeed 1000 BulletM (400) fires on the 6th call from zero and BulletS (1500) on the 22nd.
float PlayerControl::FireThreshold() const {
  switch (_currentBullet) {
    case BulletType::BulletM: return fireSpeed * 0.4f;
    case BulletType::BulletS: return fireSpeed * 1.5f;
    case BulletType::BulletC: return fireSpeed * 0.8f;
    case BulletType::BulletL: return fireSpeed * 0.7f;
    default: return fireSpeed;
  }
}

void PlayerControl::ChangeGun(int _gunNum) {
  const char* name = PlayerBulletTypeName(static_cast<BulletType>(_gunNum));
  // The range needs its own test: PlayerBulletTypeName answers "BulletN" for a bad number, so the
  // name alone would look valid.
  bool inRange = _gunNum >= 0 && _gunNum < kPlayerBulletTypeCount;
  if (!inRange || GetCurrentGunData(name).empty()) {
    engine::Log::Warn("PlayerControl: weapon ", _gunNum, inRange ? " has no weapon record" : " does not exist",
                      "; the starting weapon ", PlayerBulletTypeName(defaultBullet), " is used");
    _gunNum = static_cast<int>(defaultBullet);
  }
  BulletType type = static_cast<BulletType>(_gunNum);
  if (type == BulletType::Geranade) {
    // The grenade box refills the grenades; the gun in hand stays as it is.
    SetGrenadeNumber();
    return;
  }
  // The starting weapon takes its range from its top level and its ammunition from maxBullet; the
  // others use the level reached so far for both.
  if (type == defaultBullet) {
    _currentBullet = defaultBullet;
    _currentBulletNumber = maxBullet;
    _autodestroyTimeOfBullet = GetCurrentGunData(PlayerBulletTypeName(type)).MaxLevel().range;
    player_level::ShowAmmo(engine(), maxBullet);
  } else {
    _currentBullet = type;
    GunLevel lv = GetCurrentGunData(PlayerBulletTypeName(type)).CurrentLevel(engine());
    _autodestroyTimeOfBullet = lv.range;
    _currentBulletNumber = lv.cap;
    player_level::ShowAmmo(engine(), _currentBulletNumber);
  }
  // A newly taken weapon starts a fresh BulletD pair. Grenades return earlier and leave the
  // counter and the icon alone.
  counterBulletD = 0;
  player_level::ShowWeaponIcon(engine(), _gunNum);
}

void PlayerControl::UpdateFireTimer() {
  // A running _attackingTime holds the timer where it is without resetting it; this is how the
  // pauses set in Fire delay the next shot.
  if (!_isAttacking || !_isFire || _attackingTime > 0 || isDead()) return;
  // A fixed amount per call, not scaled by elapsed time, so the rate of fire depends on how often
  // this is called.
  _currentFireTime += 70;
  if (_currentFireTime >= FireThreshold()) {
    if (_currentBullet == BulletType::BulletL) FireLBullet();
    else Fire();
    _currentFireTime = 0;
  }
}

// Without a bulletPos object the muzzle is taken as 0.8 to the right of the soldier's origin and 1
// above it.
engine::Vec2 PlayerControl::MuzzlePosition() const {
  return bulletPos.Get() ? bulletPos->transform().position() : transform().position() + engine::Vec2{0.8f, 1.0f};
}

// The vector is not normalised. Its length multiplies the push in PushShot, so moving
// directionFirePos further from the muzzle makes shots faster as well as turning them.
engine::Vec2 PlayerControl::AimVector() const {
  engine::Vec2 aim = directionFirePos.Get() ? directionFirePos->transform().position()
                                            : MuzzlePosition() + engine::Vec2{facingRight ? 1.0f : -1.0f, 0};
  return aim - MuzzlePosition();
}

void PlayerControl::RestartMuzzleFlash() {
  engine::GameObject* fx = gunFireEffect.Get();
  if (!fx) return;
  // The flash sits on the muzzle, along the shot.
  const engine::Vec2 dir = AimVector();
  fx->transform().SetPosition(MuzzlePosition());
  fx->transform().SetRotation(std::atan2(dir.y, dir.x) * kRadToDeg);
  // Switching it off and on restarts an effect that is still showing from the previous shot.
  fx->SetActive(false);
  fx->SetActive(true);
  if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
  // A hide left over from the previous shot would cut the new flash short, so it is cancelled
  // before another is set.
  if (_flashHide) CancelInvoke(_flashHide);
  // The handle is looked up again when the delay ends, because the effect may be gone by then.
  engine::Handle<engine::GameObject> h(fx);
  _flashHide = Invoke([h] {
    if (auto* o = h.Get()) o->SetActive(false);
  }, 0.08f);
}

void PlayerControl::AccountAmmo() {
  // The starting weapon never runs down: the display gets 1000 and the counter is left alone.
  if (_currentBullet == defaultBullet) {
    player_level::ShowAmmo(engine(), 1000);
    return;
  }
  // Tested before counting down, so a weapon with a cap of 3 shows 2, 1, 0 and only the fourth
  // shot finds 0 and brings back the starting weapon.
  if (_currentBulletNumber <= 0) {
    if (auto* prefs = engine().Get<engine::Preferences>(); prefs && prefs->GetInt("max", 0) == 1) {
      prefs->SetInt("max", 0);
      prefs->SaveInBackground();  // in the middle of play: the frame does not wait for the disk
    }
    ChangeGun(defaultBullet);
  }
  --_currentBulletNumber;
  player_level::ShowAmmo(engine(), _currentBulletNumber);
}

// The weapon's current index picks the template: BulletM at index 2 asks for "BulletM_2".
engine::GameObject* PlayerControl::TakeShotOf(BulletType type) {
  const char* id = PlayerBulletTypeName(type);
  std::string name = std::string(id) + "_" + std::to_string(GetCurrentIndexBullet(id));
  return player_level::TakeShot(engine(), name);
}

void PlayerControl::PushShot(engine::GameObject* shot, engine::Vec2 force) {
  if (auto* rb = shot->GetComponent<engine::Rigidbody2D>()) {
    // A shot used before may still carry its last speed, and the new force would add to it.
    rb->SetVelocity({0, 0});
    rb->AddForce(force);
  }
}

void PlayerControl::Fire() {
  // Kept in a local because AccountAmmo can change _currentBullet halfway through; the rest of
  // this shot must still follow the weapon it began with.
  const BulletType type = _currentBullet;
  if (type == BulletType::BulletN && GetCurrentIndexBullet("BulletN") > 3) {
    FireAmigoBullet();
    return;
  }
  if (type == BulletType::BulletL) {
    FireLBullet();
    return;
  }
  if (type != BulletType::BulletS) RestartMuzzleFlash();
  // BulletD fires in pairs: the third call creates no shot, sets a pause of 0.2 and starts the
  // count again.
  if (type == BulletType::BulletD && counterBulletD >= 2) {
    _attackingTime = 0.2f;
    counterBulletD = 0;
    return;
  }
  const engine::Vec2 dir = AimVector();
  const float shotAngle = std::atan2(dir.y, dir.x) * kRadToDeg;
  engine::GameObject* shot = TakeShotOf(type);
  // Leaving here, before AccountAmmo, means a shot that could not be made costs no ammunition.
  if (!shot) return;
  Bullet* b = shot->GetComponent<Bullet>();
  if (b) {
    // Set before AccountAmmo, which may switch weapons and replace _autodestroyTimeOfBullet with
    // another weapon's range.
    b->autoDestroyTime = type == BulletType::BulletS ? 0.1f : _autodestroyTimeOfBullet;
    b->isDestroyed = false;
  }
  engine::Vec2 pos = MuzzlePosition();
  if (type == BulletType::BulletM) pos.y += kSpread[engine().random().Range(0, 4)];
  shot->transform().SetPosition(pos);
  AccountAmmo();
  shot->transform().SetRotation(type == BulletType::BulletD ? 0 : shotAngle);
  if (type == BulletType::BulletS) {
    // The blast faces the way the soldier looks.
    engine::Vec2 s = shot->transform().localScale();
    shot->transform().SetLocalScale({std::fabs(s.x), std::fabs(s.y)});
  }
  if (type == BulletType::BulletC) {
    _attackingTime = 0.175f;
    if (b) {
      // Cleared first, since a reused shot could still hold the target of its last flight. The
      // search circle is centred on the soldier, not the muzzle, and a target already dead leaves
      // the shot without one.
      b->target = nullptr;
      if (engine::Collider2D* c = engine::Physics2D::OverlapCircle(engine(), transform().position(), 10, Mask(Enemy))) {
        PlayerTarget* t = player_level::TargetOf(&c->gameObject());
        if (t && !t->TargetDead()) b->target = player_level::TargetObject(t);
      }
    }
  }
  // Position and rotation are set by now, so the shot does not appear where its last flight ended.
  shot->SetActive(true);
  if (b) b->OnEnableBullet();
  const float vx = _body ? std::fabs(_body->velocity().x) : 0;
  // Running adds to the push: with shootForce 1000 and a sideways speed of 3, each unit of aim
  // length gives 1600. BulletS gets no push and stays at the muzzle for its 0.1 of life.
  if (type != BulletType::BulletS) PushShot(shot, dir * (shootForce + vx * 200));
  if (type == BulletType::BulletD) {
    ++counterBulletD;
    if (engine::GameObject* tail = shot->Find("tail")) {
      tail->SetActive(true);
      if (auto* ps = tail->GetComponent<engine::ParticleSystem>()) ps->Play();
    }
    if (b) b->AddForcePerTime(dir);
  }
  if (type == BulletType::BulletS) _attackingTime = 0.55f;
  ++shotsFired[static_cast<size_t>(type)];
}

// Fires one bolt, or two from index 4 on, each with its own random aim and each costing a round.
void PlayerControl::FireLBullet() {
  RestartMuzzleFlash();
  const bool two = GetCurrentIndexBullet("BulletL") >= 4;
  const int count = two ? 2 : 1;
  const float spread = two ? 0.06f : 0.04f;
  const bool up = _currentDir == HandDirection::Up;
  const engine::Vec2 muzzle = MuzzlePosition();
  const engine::Vec2 aimPoint = muzzle + AimVector();
  const float vx = _body ? std::fabs(_body->velocity().x) : 0;
  for (int k = 0; k < count; ++k) {
    float r = engine().random().Range(-spread, spread);
    // The aim point moves sideways for an upward shot and up or down otherwise. With an aim vector
    // of length 1, a shift of 0.06 turns the bolt by about 3.4 degrees.
    engine::Vec2 aim = aimPoint + (up ? engine::Vec2{r, 0} : engine::Vec2{0, r});
    engine::Vec2 dir = aim - muzzle;
    engine::GameObject* shot = TakeShotOf(BulletType::BulletL);
    if (!shot) return;
    Bullet* b = shot->GetComponent<Bullet>();
    if (b) {
      b->autoDestroyTime = _autodestroyTimeOfBullet;
      b->isDestroyed = false;
    }
    shot->transform().SetPosition(muzzle);
    AccountAmmo();
    shot->transform().SetRotation(std::atan2(dir.y, dir.x) * kRadToDeg);
    shot->SetActive(true);
    if (b) b->OnEnableBullet();
    PushShot(shot, dir * (shootForce + vx * (two ? 300.0f : 200.0f)));
    ++shotsFired[static_cast<size_t>(BulletType::BulletL)];
  }
}

// Fires a pair of BulletN shots along the same line. The root object carries the forward motion
// through AddForceToBullet, while its first child holds the Bullet and the SinBullet, given
// amplitude 1 for one shot and -1 for the other.
void PlayerControl::FireAmigoBullet() {
  RestartMuzzleFlash();
  const engine::Vec2 dir = AimVector();
  const float vx = _body ? std::fabs(_body->velocity().x) : 0;
  for (int k = 0; k < 2; ++k) {
    AccountAmmo();
    engine::GameObject* shot = TakeShotOf(BulletType::BulletN);
    if (!shot) return;
    engine::GameObject* child = shot->childCount() > 0 ? shot->GetChild(0) : nullptr;
    Bullet* b = child ? child->GetComponent<Bullet>() : nullptr;
    if (b) {
      b->autoDestroyTime = _autodestroyTimeOfBullet;
      b->isDestroyed = false;
    }
    shot->transform().SetPosition(MuzzlePosition());
    if (child)
      if (auto* sin = child->GetComponent<SinBullet>()) sin->SetAmplitude(k == 0 ? 1.0f : -1.0f);
    shot->transform().SetLocalScale({1, 1});
    shot->transform().SetRotation(std::atan2(dir.y, dir.x) * kRadToDeg);
    shot->SetActive(true);
    // Activating the root does not switch on a child that was itself turned off, as it may have
    // been in an earlier flight.
    if (child && !child->activeSelf()) child->SetActive(true);
    if (b) b->OnEnableBullet();
    if (auto* mover = shot->GetComponent<AddForceToBullet>()) {
      // The mover takes a speed instead of a force, hence the other scale: shootForce 1000 and a
      // run of 3 give 10 + 21 = 31.
      mover->speed = shootForce * 0.01f + vx * 7;
      mover->direction = dir;
    }
    ++shotsFired[static_cast<size_t>(BulletType::BulletN)];
  }
}

}  // namespace brassfang
