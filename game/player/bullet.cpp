/*
 * Moves shots, settles what they strike and ends them. OnEnableBullet makes a Bullet ready for a
 * new flight; a trigger or collision contact then goes through DamageTarget for the object struck
 * and AreaDamage for those around it, and EndOrDestroy finishes the shot. A single timer,
 * _endCall, carries the pending end, so a contact cancels the lifetime timer before setting its
 * own short one. Missiles, the weaving shot and the laser beam keep their own state and do not use
 * that cycle.
 */
#include "game/player/bullet.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics2d.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/objects/obstacle.h"
#include "game/level/objects/victim.h"
#include "game/player/player_health.h"
#include "game/player/player_level.h"

namespace brassfang {

namespace {

constexpr float kRadToDeg = 57.29577951308232f;

// Lowers the haystack but not the needle, so needle must be given in lower case.
bool ContainsNoCase(const std::string& haystack, const char* needle) {
  std::string h = haystack;
  std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return h.find(needle) != std::string::npos;
}

// The address serves as identity, so two colliders that lead to the same owner give the same key.
uint64_t IdOf(const engine::GameObject* o) { return reinterpret_cast<uintptr_t>(o); }

PlayerHealth* PlayerOf(engine::GameObject* o) { return o ? o->GetComponentInParent<PlayerHealth>() : nullptr; }

bool IsShot(engine::GameObject* o) {
  return o && (o->GetComponentInParent<Bullet>() || o->GetComponentInParent<Missle>());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Bullet

void Bullet::DeclareFields(engine::Fields<Bullet>& f) {
  // isDestroyed is a setting, not a state: EndOrDestroy destroys the object when it is true and
  // otherwise switches it off for reuse. Loaded values of _currentBouncingIndex and _hited last
  // until OnEnableBullet resets them.
  f.Add("damage", &Bullet::damage)
      .Add("particleExplosion", &Bullet::particleExplosion)
      .Add("effectExistTime", &Bullet::effectExistTime)
      .Add("particleEffect", &Bullet::particleEffect)
      .Add("autoDestroyed", &Bullet::autoDestroyed)
      .Add("autoDestroyTime", &Bullet::autoDestroyTime)
      .Add("isDestroyed", &Bullet::isDestroyed)
      .Add("isDestroyedOnHit", &Bullet::isDestroyedOnHit)
      .Add("isAoeDamage", &Bullet::isAoeDamage)
      .Add("aoeRange", &Bullet::aoeRange)
      .Add("layerMask", &Bullet::layerMask)
      .Add("isTargetWithOrtherBullet", &Bullet::isTargetWithOrtherBullet)
      .Add("isBouncing", &Bullet::isBouncing)
      .Add("BouncingIndex", &Bullet::BouncingIndex)
      .Add("isChasing", &Bullet::isChasing)
      .Add("chasingVelocity", &Bullet::chasingVelocity)
      .Add("rotatingSpeed", &Bullet::rotatingSpeed)
      .Add("target", &Bullet::target)
      .Add("isBommeran", &Bullet::isBommeran)
      .Add("boomerCount", &Bullet::boomerCount)
      .Add("isRotateOnFlying", &Bullet::isRotateOnFlying)
      .Add("isBulletS", &Bullet::isBulletS)
      .Add("endsParent", &Bullet::endsParent)
      .Add("fireSound", &Bullet::fireSound)
      .Add("blowSound", &Bullet::blowSound)
      .Add("_currentBouncingIndex", &Bullet::_currentBouncingIndex)
      .Add("_hited", &Bullet::_hited);
}

void Bullet::Awake() {
  _body = GetComponent<engine::Rigidbody2D>();
  // Taken before a contact can turn the body kinematic, so OnEnableBullet can restore the original
  // type.
  if (_body) _templateBodyType = static_cast<int>(_body->bodyType());
  _collider = GetComponent<engine::Collider2D>();
  _sprite = GetComponent<engine::SpriteRenderer>();
}

void Bullet::Start() {
  // A shot placed in a scene (not fired by anyone) prepares itself once.
  if (!_enabledOnce) OnEnableBullet();
}

// Undoes what the last flight left behind: the old timer, the targets already hurt, the used
// bounces, the hidden sprite and the disabled collider. A reused shot that skips this would stay
// invisible and could not hurt its former targets.
void Bullet::OnEnableBullet() {
  _enabledOnce = true;
  if (_endCall) CancelInvoke(_endCall);
  _endCall = 0;
  _instanceIdOfTargets.clear();
  _hited = false;
  _currentFlyTime = 0;
  _startChasing = false;
  _currentBoomerCount = boomerCount;
  Sound(fireSound);
  _currentBouncingIndex = BouncingIndex;
  if (auto* p = particleEffect.Get()) {
    // HideChildren may have switched this effect off at the last contact.
    p->SetActive(true);
    if (auto* ps = p->GetComponent<engine::ParticleSystem>()) ps->Play();
  }
  if (_body) {
    // Dynamic again after a contact stopped it; a shot made kinematic by its template (one
    // carried by a mover) stays so.
    _body->SetBodyType(_templateBodyType >= 0 ? static_cast<engine::RigidbodyType2D>(_templateBodyType)
                                              : engine::RigidbodyType2D::Dynamic);
    _body->SetAngularVelocity(0);
  }
  if (_sprite) _sprite->SetEnabled(true);
  if (_collider) _collider->SetEnabled(true);
  if (autoDestroyed) _endCall = Invoke([this] { EndOrDestroy(); }, autoDestroyTime);
}

// Drops the pending end with the object, or a timer from this flight could cut short the next one.
void Bullet::OnDisable() {
  _instanceIdOfTargets.clear();
  if (_endCall) CancelInvoke(_endCall);
  _endCall = 0;
}

void Bullet::Update() {
  if (!isChasing && !isRotateOnFlying && !isBommeran) return;  // most shots just fly
  float dt = time().deltaTime;
  if (isChasing && target.Get() && _body && !_startChasing) {
    _currentFlyTime += dt;
    // The shot flies freely for its first 0.05 seconds, then loses gravity and FixedUpdate takes
    // over the steering.
    if (_currentFlyTime > 0.05f) {
      _body->SetGravityScale(0);
      _startChasing = true;
    }
  }
  if (isRotateOnFlying && _body) {
    engine::Vec2 v = _body->velocity();
    // Near zero velocity has no usable direction, so the shot keeps its last rotation.
    if (v.SqrLength() > 1e-6f) transform().SetRotation(std::atan2(v.y, v.x) * kRadToDeg);
  }
  if (isBommeran) Boomeran();
}

void Bullet::FixedUpdate() {
  if (!_startChasing || !_body) return;
  engine::GameObject* t = target.Get();
  if (!t || !t->activeInHierarchy()) return;
  engine::Vec2 d = (transform().position() - t->transform().position()).Normalized();
  engine::Vec2 right = transform().right();
  // d points from the target to the shot, and cross is the sine of the angle between it and the
  // heading. Facing (1, 0) with the target straight above, d is (0, -1) and cross is 1, a turn to
  // the left, towards it. The turn weakens as the shot lines up.
  float cross = d.x * right.y - d.y * right.x;
  _body->SetAngularVelocity(cross * rotatingSpeed);
  _body->SetVelocity(right * chasingVelocity);
}

void Bullet::Boomeran() {
  engine::GameObject* t = target.Get();
  if (!t || !_body || _currentBoomerCount <= 0) return;
  engine::Vec2 tp = t->transform().position();
  engine::Vec2 p = transform().position();
  // Within 2 units of the target the shot never turns back, which keeps it from jittering around
  // it.
  if (engine::Vec2::Distance(tp, p) <= 2) return;
  float vx = _body->velocity().x;
  // True when the shot has passed the target and still flies away from it: moving right with p.x 8
  // and tp.x 5, for example. The return uses up one of boomerCount.
  if ((vx > 0 && p.x > tp.x) || (vx < 0 && p.x < tp.x)) {
    --_currentBoomerCount;
    // Stopped first, so the impulse alone sets the way back. It aims 0.5 above the target's
    // origin.
    _body->SetVelocity({0, 0});
    engine::Vec2 to = (tp + engine::Vec2{0, 0.5f} - p).Normalized();
    _body->AddForce(to * 150.0f, engine::ForceMode2D::Impulse);
  }
}

void Bullet::AddForcePerTime(engine::Vec2 _dir) {
  (void)_dir;
  // A second call restarts the wobble; two running at once would add their kicks together.
  if (_wobble) StopCoroutine(_wobble);
  // The shot is passed as an argument, not captured: the coroutine outlives this temporary lambda
  // and its captures, while arguments are kept in the coroutine's frame. Kicks fall at 0.1, 0.2,
  // 0.3 and 0.4 seconds, and the last push of 100 at 0.5.
  _wobble = StartCoroutine([](Bullet* self) -> engine::Routine {
    co_await engine::WaitForSeconds(0.1f);
    const float kicks[] = {150, -150, 150, -150};
    for (float k : kicks) {
      if (self->_body) self->_body->AddForce({0, k});
      co_await engine::WaitForSeconds(0.1f);
    }
    if (self->_body) self->_body->AddForce({0, 100});
  }(this));
}

void Bullet::Sound(const std::string& clip) {
  if (!clip.empty()) player_level::PlaySound(engine(), clip);
}

void Bullet::HideChildren() {
  for (const auto& c : gameObject().children())
    if (c->activeSelf()) c->SetActive(false);
}

void Bullet::HideSprite() {
  if (_sprite) _sprite->SetEnabled(false);
}

void Bullet::ShowContactEffect() {
  if (particleExplosion.empty()) return;
  engine::GameObject* fx = player_level::TakeEffect(engine(), particleExplosion);
  player_level::ShowEffect(fx, transform().position(), effectExistTime);
}

// Hurts a target once per flight, however many of its colliders are touched or how often the shot
// bounces back to it. The result says whether object belongs to a target, so it is true for a
// repeated contact too.
bool Bullet::DamageTarget(engine::GameObject* object, int dmg) {
  PlayerTarget* t = player_level::TargetOf(object);
  if (!t) return false;
  engine::GameObject* owner = player_level::TargetObject(t);
  if (_instanceIdOfTargets.insert(IdOf(owner)).second) t->TargetHit(dmg);
  return true;
}

// Hurts what lies within aoeRange on the layers of layerMask, passing over skip, which the contact
// has already dealt with.
void Bullet::AreaDamage(engine::GameObject* skip, bool freeHostages, bool hitObstacles) {
  // The obstacle struck directly (a bouncing shot's last contact) takes the shot's damage.
  if (hitObstacles)
    if (Obstacle* ob = player_level::ObstacleOf(skip)) ob->Hit(damage, transform().position());
  if (!isAoeDamage) return;
  uint32_t mask = 0;
  for (const auto& name : layerMask) {
    // A name that matches no layer adds no bit; if none match, no area is searched.
    int l = engine().settings().NameToLayer(name);
    if (l >= 0) mask |= 1u << l;
  }
  if (!mask) return;
  // One owner can have several colliders in the circle, and this set lets the blast reach it once.
  // It is separate from _instanceIdOfTargets, so a target hurt by an earlier bounce can still be
  // caught by the blast.
  std::unordered_set<uint64_t> seen;
  engine::GameObject* skipOwner = skip;
  // skip may be a child collider, so it is raised to its owner; otherwise another collider of the
  // same owner would take the blast as well.
  if (PlayerTarget* t = player_level::TargetOf(skip)) skipOwner = player_level::TargetObject(t);
  if (PlayerHealth* h = PlayerOf(skip)) skipOwner = &h->gameObject();
  for (engine::Collider2D* c : engine::Physics2D::OverlapCircleAll(engine(), transform().position(), aoeRange, mask)) {
    engine::GameObject* o = &c->gameObject();
    if (PlayerTarget* t = player_level::TargetOf(o)) {
      engine::GameObject* owner = player_level::TargetObject(t);
      if (owner == skipOwner || !seen.insert(IdOf(owner)).second) continue;
      t->TargetHit(damage);
    } else if (PlayerHealth* h = PlayerOf(o)) {
      if (&h->gameObject() == skipOwner || !seen.insert(IdOf(&h->gameObject())).second) continue;
      h->TakeDamage(damage);
    } else if (Victim* v = freeHostages ? player_level::VictimOf(o) : nullptr) {
      if (!seen.insert(IdOf(&v->gameObject())).second) continue;
      v->Free();
    }
  }
}

void Bullet::OnTriggerEnter2D(engine::Collider2D* other) {
  if (other) OnTriggerHandler(other);
}

void Bullet::OnTriggerHandler(engine::Collider2D* other) {
  using namespace player_layers;
  engine::GameObject* o = &other->gameObject();
  _hited = true;
  // Runs ahead of the filters below, so a contact that is then ignored can still have hidden the
  // children and has set _hited.
  if (!ContainsNoCase(gameObject().name, "bullets") && o->layer() != PlayerBullet) HideChildren();
  // Bouncing shots deal their damage through collisions, and bombs and bullets are recognised by
  // name and passed over.
  if (isBouncing || ContainsNoCase(o->name, "bomb") || ContainsNoCase(o->name, "bullet")) return;
  int l = o->layer();
  if (!(l == Ground || l == Enemy || l == Character || l == HalfGround || isTargetWithOrtherBullet)) return;
  Sound(blowSound);
  if (player_level::TargetOf(o)) {
    DamageTarget(o, damage);
  } else if (PlayerHealth* h = PlayerOf(o)) {
    // A player loses 1 whatever the shot's damage, whereas AreaDamage takes the full damage from a
    // player nearby.
    if (h->gameObject().layer() != NotCollisionWithBullet) h->TakeDamage(1);
  } else if (Obstacle* ob = player_level::ObstacleOf(o)) {
    ob->Hit(damage, transform().position());
  }
  AreaDamage(o, false, false);
  if (isDestroyedOnHit) {
    HideSprite();
    HideChildren();
    if (_collider) _collider->SetEnabled(false);
    if (_endCall) CancelInvoke(_endCall);
    // The object stays for one second, unseen and without contacts, before it ends; the new timer
    // takes the place of the lifetime timer.
    _endCall = Invoke([this] { EndOrDestroy(); }, 1.0f);
  }
  ShowContactEffect();
}

void Bullet::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.gameObject) OnCollisionHandler(collision);
}

void Bullet::OnCollisionHandler(const engine::Collision2D& collision) {
  engine::GameObject* o = collision.gameObject;
  _hited = true;
  // Stops a movable body that was struck, so the shot does not knock it away.
  if (collision.rigidbody && collision.rigidbody->bodyType() == engine::RigidbodyType2D::Dynamic &&
      collision.rigidbody != _body)
    collision.rigidbody->SetVelocity({0, 0});
  HideChildren();
  bool isTarget = player_level::TargetOf(o) != nullptr;
  bool isPlayer = PlayerOf(o) != nullptr;
  // A struck player gets the sound but no damage here; a hostage is freed if the object is neither
  // target nor player.
  auto hit = [&] {
    Sound(blowSound);
    if (isTarget) DamageTarget(o, damage);
    else if (!isPlayer)
      if (Victim* v = player_level::VictimOf(o)) v->Free();
  };
  // A plain shot becomes kinematic so that it stops reacting to forces; OnEnableBullet gives the
  // body its old type back.
  auto end = [&](bool kinematic) {
    if (kinematic && _body) _body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    HideSprite();
    if (_collider) _collider->SetEnabled(false);
    if (_endCall) CancelInvoke(_endCall);
    _endCall = Invoke([this] { EndOrDestroy(); }, 1.0f);
  };
  if (isBouncing) {
    // The old value decides. With BouncingIndex 3 the first two contacts see 3 and 2 and bounce
    // off scenery, and the third sees 1 and ends the flight. A target, a player or another shot
    // ends it at any count. Starting from 0, scenery never does.
    int before = _currentBouncingIndex--;
    if (before != 1 && !isTarget && !isPlayer && !IsShot(o)) return;  // it bounces
    hit();
    // The struck obstacle is damaged even when isAoeDamage is off, since that step comes before
    // the area check.
    AreaDamage(o, false, true);
    if (isDestroyedOnHit) end(false);
  } else {
    HideSprite();
    hit();
    AreaDamage(o, true, false);
    if (isDestroyedOnHit) end(true);
  }
  ShowContactEffect();
}

void Bullet::EndOrDestroy() {
  // The timer has fired or is no longer needed, so its id must not be cancelled later.
  _endCall = 0;
  if (isDestroyed) {
    // With endsParent the parent goes, and this shot with it; without a parent the shot itself is
    // taken.
    engine().Destroy(endsParent && gameObject().parent() ? gameObject().parent() : &gameObject());
  } else {
    Deactive();
  }
}

void Bullet::Deactive() {
  engine::GameObject* o = endsParent && gameObject().parent() ? gameObject().parent() : &gameObject();
  // Already switched off, by itself or through a parent, so there is nothing left to end.
  if (!o->activeInHierarchy()) return;
  if (isBulletS) {
    // The blast is over at once; its sparks finish in the second before it goes back.
    HideSprite();
    if (_collider) _collider->SetEnabled(false);
    // The handle covers the object being destroyed during that second.
    engine::Handle<engine::GameObject> h(o);
    _endCall = Invoke([h] {
      if (auto* g = h.Get()) g->SetActive(false);
    }, 1.0f);
  } else {
    o->SetActive(false);
  }
}

// ---------------------------------------------------------------------------------------------
// BulletLMax

void BulletLMax::OnCollisionHandler(const engine::Collision2D& collision) {
  engine::GameObject* o = collision.gameObject;
  int before = _currentBouncingIndex--;
  // From the contact that finds two bounces left, the shot has 0.2 seconds to live, even if it
  // touches nothing more.
  if (before == 2) {
    if (_endCall) CancelInvoke(_endCall);
    _endCall = Invoke([this] { EndOrDestroy(); }, 0.2f);
  }
  ShowContactEffect();
  if (player_level::TargetOf(o)) {
    Sound(blowSound);
    DamageTarget(o, damage);
  }
  // The last counted contact ends the shot at once. With BouncingIndex 2, the first contact starts
  // the short timer and the second arrives here.
  if (_currentBouncingIndex == 0 && isDestroyedOnHit) {
    HideSprite();
    if (_collider) _collider->SetEnabled(false);
    EndOrDestroy();
  }
}

// ---------------------------------------------------------------------------------------------
// SinBullet

void SinBullet::DeclareFields(engine::Fields<SinBullet>& f) {
  f.Add("m_amplitude", &SinBullet::m_amplitude)
      .Add("m_period", &SinBullet::m_period)
      .Add("m_speed", &SinBullet::m_speed)
      .Add("m_centerPosition", &SinBullet::m_centerPosition)
      .Add("m_degrees", &SinBullet::m_degrees);
}

void SinBullet::Awake() {
  // The wave swings around this local position, so the place must be set before Awake runs.
  m_centerPosition = transform().localPosition();
  if (!_hasBase) {
    _baseAmplitude = std::fabs(m_amplitude);
    _hasBase = true;
  }
}

void SinBullet::OnEnable() { m_degrees = 0; }

void SinBullet::SetAmplitude(float _m_amp) {
  // SetAmplitude may be called before Awake, so whichever comes first records the base.
  if (!_hasBase) {
    _baseAmplitude = std::fabs(m_amplitude);
    _hasBase = true;
  }
  // Scales the recorded base, not the current value, so calls do not build up: with base 2, a
  // factor of -1 gives -2, a mirrored wave, and 0.5 after that gives 1.
  m_amplitude = _baseAmplitude * _m_amp;
}

void SinBullet::Update() {
  // Keeps a zero or negative period from dividing by zero or running backwards.
  float period = m_period > 1e-4f ? m_period : 1e-4f;
  m_degrees = std::fmod(m_degrees + time().deltaTime * 360.0f / period, 360.0f);
  if (m_degrees < 0) m_degrees += 360;
  // Sets the whole local position, x included, so forward travel has to come from the parent. With
  // a period of 2 seconds, 0.5 seconds makes 90 degrees, the top of the swing.
  transform().SetLocalPosition(m_centerPosition + engine::Vec2{0, m_amplitude * std::sin(m_degrees / kRadToDeg)});
}

// ---------------------------------------------------------------------------------------------
// AddForceToBullet

void AddForceToBullet::Update() { transform().Translate(direction * speed * time().deltaTime); }

// ---------------------------------------------------------------------------------------------
// Missle

void Missle::DeclareFields(engine::Fields<Missle>& f) {
  f.Add("mtype", &Missle::mtype)
      .Add("target", &Missle::target)
      .Add("isFacingLeft", &Missle::isFacingLeft)
      .Add("flyForce", &Missle::flyForce)
      .Add("damage", &Missle::damage)
      .Add("autoDestroyTime", &Missle::autoDestroyTime)
      .Add("isDestroyedOnHit", &Missle::isDestroyedOnHit)
      .Add("particleExplosion", &Missle::particleExplosion)
      .Add("smokeTail", &Missle::smokeTail)
      .Add("isRotateOnFlying", &Missle::isRotateOnFlying)
      .Add("fireSound", &Missle::fireSound)
      .Add("blowSound", &Missle::blowSound)
      .Add("isTouch", &Missle::isTouch)
      .Add("startFire", &Missle::startFire);
}

void Missle::Start() {
  _body = GetComponent<engine::Rigidbody2D>();
  // Sets the longest life at the start, so a missile that meets nothing still goes away.
  engine().Destroy(&gameObject(), autoDestroyTime);
  if (!fireSound.empty()) player_level::PlaySound(engine(), fireSound);
}

void Missle::Update() {
  if (isRotateOnFlying && _body) {
    engine::Vec2 v = _body->velocity();
    if (v.SqrLength() > 1e-6f) transform().SetRotation(std::atan2(v.y, v.x) * kRadToDeg);
  }
  if (mtype == MissleType::HorizontalMissile) {
    if (auto* s = smokeTail.Get(); s && !startFire && !s->activeSelf()) s->SetActive(true);
  } else if (mtype == MissleType::HeightMissle && !startFire) {
    engine::GameObject* t = target.Get();
    // Waits until the missile is within 1 unit of the target's height; startFire then keeps the
    // coroutine from starting again.
    if (t && std::fabs(transform().position().y - t->transform().position().y) <= 1) {
      startFire = true;
      StartCoroutine(HeightFire());
    }
  }
}

// Halts the missile in the air, holds it for 0.25 seconds with its smoke on, then drives it
// sideways. Gravity goes to 0 so it neither sinks while waiting nor drops on its run.
engine::Routine Missle::HeightFire() {
  if (auto* s = smokeTail.Get()) {
    s->SetActive(true);
    if (auto* ps = s->GetComponent<engine::ParticleSystem>()) ps->Play();
  }
  if (_body) {
    _body->SetVelocity({0, 0});
    _body->SetGravityScale(0);
  }
  co_await engine::WaitForSeconds(0.25f);
  if (_body) _body->AddForce({isFacingLeft ? -flyForce : flyForce, 0});
}

void Missle::OnTriggerEnter2D(engine::Collider2D* other) {
  if (isTouch || !other) return;
  // Set before the contact is judged, so the missile acts on one trigger at most, even when it
  // stays in the scene.
  isTouch = true;
  engine::GameObject* o = &other->gameObject();
  PlayerHealth* h = PlayerOf(o);
  if (!h && o->layer() != player_layers::Ground) return;  // the one contact is spent
  if (h) h->TakeDamage(1);
  if (!particleExplosion.empty()) {
    if (engine::GameObject* fx = engine().Instantiate(particleExplosion)) {
      fx->transform().SetPosition(transform().position());
      fx->SetActive(true);
      engine().Destroy(fx, 1.5f);
    }
  }
  if (isDestroyedOnHit) {
    if (auto* s = GetComponent<engine::SpriteRenderer>()) s->SetEnabled(false);
    if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(false);
    engine().Destroy(&gameObject());
  }
  if (auto* s = smokeTail.Get()) s->SetActive(false);
  if (!blowSound.empty()) player_level::PlaySound(engine(), blowSound);
}

// ---------------------------------------------------------------------------------------------
// LaserBullet

void LaserBullet::DeclareFields(engine::Fields<LaserBullet>& f) {
  f.Add("_Offset", &LaserBullet::_Offset)
      .Add("StartPos", &LaserBullet::StartPos)
      .Add("EndPos", &LaserBullet::EndPos)
      .Add("_ColliLayer", &LaserBullet::_ColliLayer)
      .Add("IsStartLaser", &LaserBullet::IsStartLaser)
      .Add("textureOffset", &LaserBullet::textureOffset)
      .Add("isOn", &LaserBullet::isOn);
}

void LaserBullet::Awake() {
  _line = GetComponent<engine::LineRenderer>();
  if (_line) {
    _line->width = _Offset;
    _line->sortingLayerName = "Characters";
    _line->SetEnabled(false);
  }
  for (const auto& name : _ColliLayer) {
    int l = engine().settings().NameToLayer(name);
    // The layers are joined into one bit mask for the ray; unknown names are left out.
    if (l >= 0) _mask |= 1u << l;
  }
}

// Hides the beam and clears isOn, so Update does this once after IsStartLaser goes false and not
// on every frame.
void LaserBullet::OffLaser() {
  if (_line) _line->SetEnabled(false);
  isOn = false;
}

void LaserBullet::Update() {
  if (!IsStartLaser) {
    if (isOn) OffLaser();
    return;
  }
  engine::GameObject* s = StartPos.Get();
  engine::GameObject* e = EndPos.Get();
  if (!s || !e) return;
  isOn = true;
  if (_line) _line->SetEnabled(true);
  engine::Vec2 a = s->transform().position();
  engine::Vec2 b = e->transform().position();
  engine::Vec2 end = b;
  // The ray runs towards EndPos for up to 10 units, so it can strike something beyond that point.
  // Without a hit the beam is drawn to EndPos itself.
  engine::RaycastHit2D hit = engine::Physics2D::Raycast(engine(), a, b - a, 10, _mask);
  if (hit) {
    // A struck beam is drawn level from its start and never to the left of it: from (0, 1) with a
    // hit at (4, 1.2) it ends at (4, 1).
    end = {std::max(hit.point.x, a.x), a.y};
    // Costs 1 on each Update while the ray touches, with no pause between hits.
    if (PlayerTarget* t = player_level::TargetOf(hit.gameObject())) t->TargetHit(1);
    else if (Obstacle* ob = player_level::ObstacleOf(hit.gameObject())) ob->Hit(1, {0, 0});
  }
  if (_line) _line->SetPositions({a, end});
  textureOffset -= 2 * time().deltaTime;
  // Stepping back by 10 keeps the offset from growing without end: -10.02 becomes -0.02.
  if (textureOffset < -10) textureOffset += 10;
}

}  // namespace brassfang
