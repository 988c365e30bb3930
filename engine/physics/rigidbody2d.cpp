/*
 * Keeps a component's physics settings in fields and mirrors them onto a Box2D body that may not
 * exist yet. Setters store the value and pass it on if there is a body; EnsureBody builds the body
 * from the same fields, so values set early are not lost. Angles are in degrees here and converted
 * to radians at the Box2D calls. Code that takes a body out of Box2D's step also ends its swept
 * pairs where needed and then flushes, so Exit events go out at once.
 */
#include "engine/physics/rigidbody2d.h"

#include <algorithm>
#include <cstring>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// Dynamic leaves the switch and shares the final return, so a value outside the enum also gives a
// dynamic body.
b2BodyType ToB2Type(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

}  // namespace

const char* RigidbodyType2DName(RigidbodyType2D type) {
  switch (type) {
    case RigidbodyType2D::Kinematic: return "Kinematic";
    case RigidbodyType2D::Static: return "Static";
    case RigidbodyType2D::Dynamic: break;
  }
  return "Dynamic";
}

// Takes an integer from 0 to 2 or an exact, case-sensitive name. Other input, such as 3 or
// "static", falls through to the error and leaves v unchanged.
bool FieldCodec<RigidbodyType2D>::Read(const Json& j, RigidbodyType2D& v, LoadContext& ctx) {
  if (j.is_number_integer()) {
    int64_t n = j.get<int64_t>();
    if (n >= 0 && n <= 2) {
      v = static_cast<RigidbodyType2D>(n);
      return true;
    }
  } else if (j.is_string()) {
    const std::string s = j.get<std::string>();
    for (RigidbodyType2D t : {RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
      if (s == RigidbodyType2DName(t)) {
        v = t;
        return true;
      }
    }
  }
  ctx.Error("expected a body type: \"Dynamic\", \"Kinematic\", \"Static\" (or 0, 1, 2)");
  return false;
}

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  if (!_body || !_world) return;
  // Colliders that outlive their body become static at the next step; the fixtures go with the
  // body. No callbacks from a destructor.
  for (Collider2D* c : _attached) {
    // Cleared before DestroyBody, which frees the fixtures and would leave these pointers
    // dangling.
    c->_fixture = nullptr;
    c->_rigidbody = nullptr;
  }
  _attached.clear();
  _world->world().DestroyBody(_body);
  _body = nullptr;
  _world->Unregister(*this);
  _world = nullptr;
}

void Rigidbody2D::DeclareFields(Fields<Rigidbody2D>& f) {
  f.Add("bodyType", &Rigidbody2D::_bodyType)
      .Add("mass", &Rigidbody2D::_mass)
      .Add("gravityScale", &Rigidbody2D::_gravityScale)
      .Add("drag", &Rigidbody2D::_drag)
      .Add("angularDrag", &Rigidbody2D::_angularDrag)
      .Add("fixedRotation", &Rigidbody2D::_fixedRotation)
      .Add("isBullet", &Rigidbody2D::_isBullet)
      .Add("simulated", &Rigidbody2D::_simulated)
      .Add("sweptTrigger", &Rigidbody2D::_sweptTrigger);
}

// Does nothing if the body exists, so it can be called repeatedly. A prototype gets no body, which
// is why callers must still check _body afterwards.
void Rigidbody2D::EnsureBody() {
  if (_body) return;
  GameObject& go = gameObject();
  if (go.isPrototype()) return;
  PhysicsWorld& world = PhysicsWorld::Of(go);
  b2BodyDef def;
  def.type = ToB2Type(_bodyType);
  def.position = ToB2(go.transform().position());
  def.angle = go.transform().rotation() * kDegToRad;
  def.linearVelocity = ToB2(_velocity);
  def.angularVelocity = _angularVelocity * kDegToRad;
  def.linearDamping = _drag;
  def.angularDamping = _angularDrag;
  def.gravityScale = _gravityScale;
  def.fixedRotation = _fixedRotation;
  def.bullet = _isBullet;
  def.enabled = Box2DEnabled();
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  _body = world.world().CreateBody(&def);
  world.Register(*this);
  // The body was just built from this version of the transform, so the two start out in step.
  _syncedVersion = go.transform().version();
  ApplyMass();
  // Forces added before there was a body act now, and are dropped if the body is not dynamic. A
  // swept trigger keeps them, because Box2D's step does not move it.
  if (!_sweptTrigger && (_pendingForce.x != 0 || _pendingForce.y != 0)) {
    if (_bodyType == RigidbodyType2D::Dynamic) _body->ApplyForceToCenter(ToB2(_pendingForce), true);
    _pendingForce = {};
  }
  // Colliders already simulating below this object that belong to this body move onto it.
  for (Collider2D* c : go.GetComponentsInChildren<Collider2D>(true)) {
    // Takes only colliders that already have a fixture and whose parent search ends at this body;
    // those that resolve to another Rigidbody2D stay where they are.
    if (c->_fixture && c->_rigidbody != this && c->GetComponentInParent<Rigidbody2D>() == this) c->Reattach();
  }
}

// Rebuilds the body in the world of the scene the object is in now. The velocities go back to the
// fields first, because EnsureBody starts the new body from them.
void Rigidbody2D::Migrate() {
  if (!_body || !_world) return;
  _velocity = FromB2(_body->GetLinearVelocity());
  _angularVelocity = _body->GetAngularVelocity() * kRadToDeg;
  // A copy, so that both loops see the same colliders even if detaching changes _attached.
  std::vector<Collider2D*> colliders = _attached;
  for (Collider2D* c : colliders) c->Detach(false);
  _world->world().DestroyBody(_body);
  _body = nullptr;
  _world->Unregister(*this);
  _world = nullptr;
  EnsureBody();
  for (Collider2D* c : colliders)
    if (c->isActiveAndEnabled()) c->Attach();
}

// Makes the body weigh _mass whatever its fixtures' densities add up to. Must run again after
// Box2D calls that recompute mass, such as SetType and SetFixedRotation.
void Rigidbody2D::ApplyMass() {
  if (!_body || _body->GetType() != b2_dynamicBody) return;
  // Starts again from the fixtures, so the scaling below never builds on an earlier override.
  _body->ResetMassData();
  b2MassData md;
  _body->GetMassData(&md);
  // The floor matters because Box2D turns a mass of zero or less into 1.
  float m = std::max(_mass, 1e-4f);
  bool hasDensity = false;
  for (b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext())
    if (f->GetDensity() > 0) hasDensity = true;
  if (hasDensity && md.mass > 0) {
    // Inertia grows in proportion to mass: if the fixtures give mass 2 and inertia 3, a _mass of 5
    // scales the inertia by 2.5 to 7.5. The centre of mass stays.
    md.I *= m / md.mass;
  } else {
    // With no dense fixture there is no shape to derive inertia from: the mass sits at the body's
    // origin, and zero inertia means torque does not turn it.
    md.center = b2Vec2_zero;
    md.I = 0;
  }
  md.mass = m;
  _body->SetMassData(&md);
}

void Rigidbody2D::Awake() { EnsureBody(); }

// The transform may have changed while the component was disabled, so the body is placed on it
// again before it rejoins the simulation.
void Rigidbody2D::OnEnable() {
  EnsureBody();
  if (!_body) return;
  Transform& t = gameObject().transform();
  _body->SetTransform(ToB2(t.position()), t.rotation() * kDegToRad);
  _syncedVersion = t.version();
  // A swept trigger stays disabled in Box2D; PhysicsWorld::StepSwept moves it instead.
  _body->SetEnabled(_simulated && !_sweptTrigger);
}

void Rigidbody2D::OnDisable() {
  if (!_body) return;
  _body->SetEnabled(false);
  if (_world) {
    // Disabling the body ends only Box2D's own contacts. Swept pairs are unknown to Box2D and are
    // ended here, before the flush that delivers their Exits.
    _world->EndSweptPairs(*this);
    _world->FlushExits();
  }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (_bodyType == type) return;
  _bodyType = type;
  if (!_body) return;
  // Box2D rebuilds the body's contacts on a type switch; pairs that keep touching continue.
  _world->BeginSuspend();
  _body->SetType(ToB2Type(type));
  _world->EndSuspend();
  // After SetType, since ApplyMass looks at the body's current type and the switch has reset the
  // mass.
  ApplyMass();
  _body->SetAwake(true);
  _world->FlushExits();
}

Vec2 Rigidbody2D::velocity() const { return _body ? FromB2(_body->GetLinearVelocity()) : _velocity; }

void Rigidbody2D::SetVelocity(Vec2 v) {
  if (_bodyType == RigidbodyType2D::Static) return;
  _velocity = v;
  if (_body) {
    _body->SetLinearVelocity(ToB2(v));
    // Setting zero does not wake a sleeping body.
    if (v.x != 0 || v.y != 0) _body->SetAwake(true);
  }
}

float Rigidbody2D::angularVelocity() const {
  return _body ? _body->GetAngularVelocity() * kRadToDeg : _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (_bodyType == RigidbodyType2D::Static) return;
  _angularVelocity = degreesPerSecond;
  if (_body) {
    _body->SetAngularVelocity(degreesPerSecond * kDegToRad);
    if (degreesPerSecond != 0) _body->SetAwake(true);
  }
}

void Rigidbody2D::SetGravityScale(float scale) {
  _gravityScale = scale;
  if (_body) {
    _body->SetGravityScale(scale);
    // A sleeping body would otherwise not react to the new gravity.
    _body->SetAwake(true);
  }
}

void Rigidbody2D::SetMass(float mass) {
  _mass = mass;
  ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
  _drag = drag;
  if (_body) _body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  _angularDrag = drag;
  if (_body) _body->SetAngularDamping(drag);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
  _fixedRotation = fixed;
  if (_body) {
    _body->SetFixedRotation(fixed);
    // Box2D recomputes the mass from the fixtures when this flag changes, which discards _mass.
    ApplyMass();
  }
}

void Rigidbody2D::SetIsBullet(bool bullet) {
  _isBullet = bullet;
  if (_body) _body->SetBullet(bullet);
}

void Rigidbody2D::SetSimulated(bool simulated) {
  if (_simulated == simulated) return;
  _simulated = simulated;
  if (!_body) return;
  _body->SetEnabled(Box2DEnabled());
  if (_world) {
    if (!simulated) _world->EndSweptPairs(*this);
    _world->FlushExits();
  }
}

void Rigidbody2D::SetSweptTrigger(bool swept) {
  if (_sweptTrigger == swept) return;
  _sweptTrigger = swept;
  if (!_body) return;
  // Box2D's pairs end when the body leaves Box2D's step; the swept pairs end when it returns.
  _body->SetEnabled(Box2DEnabled());
  if (_world) {
    if (!swept) _world->EndSweptPairs(*this);
    _world->FlushExits();
  }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (_bodyType != RigidbodyType2D::Dynamic) return;
  if (!_body) {
    if (mode == ForceMode2D::Impulse) {
      // An impulse changes velocity by impulse / mass, so (6, 0) on mass 2 adds (3, 0) to the
      // velocity the body will start with. The floor avoids dividing by zero.
      _velocity += force / std::max(_mass, 1e-4f);
    } else {
      _pendingForce += force;
    }
    return;
  }
  if (_sweptTrigger) {
    // Out of Box2D's step: the engine applies the forces of the next step itself.
    if (mode == ForceMode2D::Impulse) {
      _body->SetLinearVelocity(_body->GetLinearVelocity() + ToB2(force / std::max(_mass, 1e-4f)));
    } else {
      _pendingForce += force;
    }
    return;
  }
  if (mode == ForceMode2D::Impulse) {
    _body->ApplyLinearImpulseToCenter(ToB2(force), true);
  } else {
    _body->ApplyForceToCenter(ToB2(force), true);
  }
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
  if (_bodyType != RigidbodyType2D::Dynamic) return;
  if (!_body || _sweptTrigger) {
    // Without a body in Box2D's step the point is ignored: the force acts on the centre and causes
    // no turning.
    AddForce(force, mode);
    return;
  }
  if (mode == ForceMode2D::Impulse) {
    _body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
  } else {
    _body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
  }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  // Unlike forces, torque is not queued: without a body, or on a swept trigger, it is dropped.
  if (_bodyType != RigidbodyType2D::Dynamic || !_body || _sweptTrigger) return;
  if (mode == ForceMode2D::Impulse) {
    _body->ApplyAngularImpulse(torque, true);
  } else {
    _body->ApplyTorque(torque, true);
  }
}

// Only records the target, which the world's step picks up; a later call before that step replaces
// it.
void Rigidbody2D::MovePosition(Vec2 position) {
  _moveTarget = position;
  _hasMoveTarget = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
  _rotationTarget = degrees;
  _hasRotationTarget = true;
}

// Read from the transform, not the body, so during a step it can differ from where Box2D has the
// body.
Vec2 Rigidbody2D::position() const { return gameObject().transform().position(); }

float Rigidbody2D::rotation() const { return gameObject().transform().rotation(); }

Vec2 Rigidbody2D::worldCenterOfMass() const {
  return _body ? FromB2(_body->GetWorldCenter()) : position();
}

bool Rigidbody2D::IsAwake() const { return _body && _body->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (_body) _body->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  if (_body) _body->SetAwake(false);
}

}  // namespace engine
