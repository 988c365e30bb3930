#include "engine/physics/physics_world.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

/// Calls one physics callback; an exception never leaves it.
template <class Fn>
void Guarded(Component& c, const char* what, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(what, " of ", c.gameObject().name, " threw: ", e.what());
  } catch (...) {
    Log::Error(what, " of ", c.gameObject().name, " threw");
  }
}

}  // namespace

void WakeTouching(b2Body* body) {
  for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

PhysicsWorld::PhysicsWorld(Scene& scene) : _scene(&scene) {
  Vec2 g = scene.engine().settings().gravity;
  _world = std::make_unique<b2World>(ToB2(g));
  _world->SetContactFilter(this);
  _world->SetContactListener(this);
}

PhysicsWorld::~PhysicsWorld() {
  // Objects of this scene are gone by now; anything still registered moved to another scene and
  // was not migrated. Forget the Box2D objects (they die with the world) so nobody frees them.
  for (Collider2D* c : _colliders) {
    c->_fixture = nullptr;
    c->_ownBody = nullptr;
    c->_rigidbody = nullptr;
    c->_world = nullptr;
    c->_worldIndex = -1;
  }
  for (Rigidbody2D* b : _bodies) {
    b->_body = nullptr;
    b->_world = nullptr;
    b->_worldIndex = -1;
    b->_attached.clear();
  }
  _world->SetContactListener(nullptr);
  _world->SetContactFilter(nullptr);
}

Engine& PhysicsWorld::engine() const { return _scene->engine(); }

PhysicsWorld& PhysicsWorld::Of(GameObject& object) {
  Scene* scene = object.scene();
  if (!scene) scene = &object.engine().activeScene();
  return scene->Extension<PhysicsWorld>();
}

void PhysicsWorld::Register(Rigidbody2D& body) {
  body._world = this;
  body._worldIndex = static_cast<int>(_bodies.size());
  _bodies.push_back(&body);
}

void PhysicsWorld::Unregister(Rigidbody2D& body) {
  int i = body._worldIndex;
  if (i < 0 || i >= static_cast<int>(_bodies.size()) || _bodies[static_cast<size_t>(i)] != &body) return;
  _bodies.erase(_bodies.begin() + i);
  for (size_t k = static_cast<size_t>(i); k < _bodies.size(); ++k) _bodies[k]->_worldIndex = static_cast<int>(k);
  body._worldIndex = -1;
}

void PhysicsWorld::Register(Collider2D& collider) {
  collider._world = this;
  collider._worldIndex = static_cast<int>(_colliders.size());
  _colliders.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider2D& collider) {
  int i = collider._worldIndex;
  if (i < 0 || i >= static_cast<int>(_colliders.size()) || _colliders[static_cast<size_t>(i)] != &collider) return;
  // Keep the order of the rest (it decides the order fixtures are synced and made).
  _colliders.erase(_colliders.begin() + i);
  for (size_t k = static_cast<size_t>(i); k < _colliders.size(); ++k)
    _colliders[k]->_worldIndex = static_cast<int>(k);
  collider._worldIndex = -1;
}

// Filtering ------------------------------------------------------------------------------------

bool PhysicsWorld::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) {
  Collider2D* a = ColliderOf(fixtureA);
  Collider2D* b = ColliderOf(fixtureB);
  if (!a || !b) return true;
  return engine().settings().Collides(a->gameObject().layer(), b->gameObject().layer());
}

void PhysicsWorld::RefilterAll() {
  for (Collider2D* c : _colliders)
    if (c->_fixture) c->_fixture->Refilter();
}

// Contact bookkeeping ---------------------------------------------------------------------------

void PhysicsWorld::Capture(Pair& pair, b2Contact* contact) const {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  pair.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
  pair.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  int n = contact->GetManifold()->pointCount;
  if (n > 0) {
    b2Vec2 p = wm.points[0];
    if (n > 1) p = 0.5f * (wm.points[0] + wm.points[1]);
    pair.point = FromB2(p);
    pair.normal = FromB2(wm.normal);
  } else {
    // Sensors have no manifold: use the middle between the two shapes' centres.
    b2Vec2 ca = fa->GetAABB(0).GetCenter();
    b2Vec2 cb = fb->GetAABB(0).GetCenter();
    pair.point = FromB2(0.5f * (ca + cb));
    pair.normal = FromB2(cb - ca).Normalized();
  }
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a->_dying || b->_dying) return;
  Pair pair;
  pair.contact = contact;
  pair.a = a;
  pair.b = b;
  pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  pair.began = true;
  pair.serial = _nextSerial++;
  // A pair held back across a body type switch continues as it was.
  for (size_t i = 0; i < _suspended.size(); ++i) {
    const Event& held = _suspended[i];
    bool same = (held.a.Get() == a && held.b.Get() == b) || (held.a.Get() == b && held.b.Get() == a);
    if (same && held.trigger == pair.trigger) {
      pair.began = false;
      _suspended.erase(_suspended.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
  Capture(pair, contact);
  _pairIndex[contact] = _pairs.size();
  _pairs.push_back(std::move(pair));
}

namespace {

/// The effector that makes `c` one-way, if any.
const PlatformEffector2D* OneWayEffector(const Collider2D& c) {
  const auto* e = c.gameObject().GetComponent<PlatformEffector2D>();
  return e && e->enabled() && e->useOneWay ? e : nullptr;
}

}  // namespace

void PhysicsWorld::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
  auto it = _pairIndex.find(contact);
  if (it == _pairIndex.end()) return;
  Pair& pair = _pairs[it->second];
  if (pair.oneWay == Pair::OneWay::Passing) {
    contact->SetEnabled(false);
    return;
  }
  if (pair.oneWay == Pair::OneWay::Solid) return;
  pair.oneWay = Pair::OneWay::Solid;
  Collider2D* a = pair.a.Get();
  Collider2D* b = pair.b.Get();
  if (!a || !b || pair.trigger) return;
  const PlatformEffector2D* effector = OneWayEffector(*a);
  bool platformIsA = effector != nullptr;
  if (!effector) effector = OneWayEffector(*b);
  if (!effector) return;
  // The normal from the platform to the other body, against the platform's up direction.
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  Vec2 normal = FromB2(platformIsA ? wm.normal : -wm.normal);
  const Collider2D& platform = platformIsA ? *a : *b;
  Vec2 up = platform.transform().WorldMatrix().ApplyVector({0, 1}).Normalized();
  float arc = std::clamp(effector->surfaceArc, 0.0f, 180.0f) * 3.14159265f / 180.0f;
  bool onTop = normal.x * up.x + normal.y * up.y >= std::cos(arc);
  // A body still rising relative to the platform came from below, whatever the first normal.
  b2Body* platformBody = (platformIsA ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
  b2Body* otherBody = (platformIsA ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
  Vec2 relative = FromB2(otherBody->GetLinearVelocity() - platformBody->GetLinearVelocity());
  bool rising = relative.x * up.x + relative.y * up.y > 0.05f;
  if (!onTop || rising) {
    pair.oneWay = Pair::OneWay::Passing;
    pair.began = false;  // never reported
    contact->SetEnabled(false);
  }
}

void PhysicsWorld::EndContact(b2Contact* contact) {
  auto it = _pairIndex.find(contact);
  if (it == _pairIndex.end()) return;
  Pair& pair = _pairs[it->second];
  _pairIndex.erase(it);
  pair.contact = nullptr;
  pair.ended = true;
  if (pair.oneWay == Pair::OneWay::Passing) {
    pair.exitHandled = true;  // it never began for the game
    return;
  }
  if (_stepping) return;  // reported with the step's callbacks
  pair.exitHandled = true;
  if (_deliveryDepth > 0) _endedDuringDelivery.push_back(pair.serial);
  // Ended outside the step (a collider was disabled, destroyed, its body switched off or its
  // type changed): the Exit goes out as soon as Box2D has finished the call.
  Collider2D* a = pair.a.Get();
  Collider2D* b = pair.b.Get();
  bool dying = (a && a->_dying) || (b && b->_dying);
  if (!pair.began && !dying && !_unloading) {
    Event exit{EventKind::Exit, pair.trigger, pair.a,         pair.b,         pair.point,
               pair.normal,     pair.velocityA, pair.velocityB, pair.serial};
    (_suspending ? _suspended : _pendingExits).push_back(std::move(exit));
  }
  pair.began = false;  // a pair that never reported Enter reports nothing
}

void PhysicsWorld::EndSuspend() {
  _suspending = false;
  // Box2D would look for the new pairs only after the next step's solve, one step late for the
  // pairs held back; make them now so the next step's contact update can continue them.
  const_cast<b2ContactManager&>(_world->GetContactManager()).FindNewContacts();
}

bool PhysicsWorld::IsTouching(const Collider2D& a, const Collider2D& b) const {
  for (const SweptPair& p : _sweptPairs)
    if ((p.shot == &a && p.other == &b) || (p.shot == &b && p.other == &a)) return true;
  for (const Pair& p : _pairs) {
    if (p.ended || !p.contact || p.oneWay == Pair::OneWay::Passing) continue;
    if ((p.a.Get() == &a && p.b.Get() == &b) || (p.a.Get() == &b && p.b.Get() == &a)) return true;
  }
  return false;
}

bool PhysicsWorld::IsTouchingLayers(const Collider2D& c, uint32_t layerMask) const {
  for (const SweptPair& p : _sweptPairs) {
    const Collider2D* other = p.shot == &c ? p.other : p.other == &c ? p.shot : nullptr;
    if (other && ((layerMask >> other->gameObject().layer()) & 1u)) return true;
  }
  for (const Pair& p : _pairs) {
    if (p.ended || !p.contact || p.oneWay == Pair::OneWay::Passing) continue;
    const Collider2D* other = p.a.Get() == &c ? p.b.Get() : p.b.Get() == &c ? p.a.Get() : nullptr;
    if (other && ((layerMask >> other->gameObject().layer()) & 1u)) return true;
  }
  return false;
}

void PhysicsWorld::CollectDebugContacts(std::vector<PhysicsDebugContact>& out) const {
  for (const Pair& p : _pairs) {
    if (p.ended || !p.contact) continue;
    out.push_back({p.point, p.normal, p.trigger});
  }
}

// Stepping --------------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
  // Copies: syncing may re-attach (and so re-register) components.
  std::vector<Rigidbody2D*> bodies = _bodies;
  for (Rigidbody2D* rb : bodies) {
    if (rb->_world != this) continue;
    GameObject& go = rb->gameObject();
    if (go.scene() && go.scene() != _scene) {
      rb->Migrate();
      continue;
    }
    b2Body* body = rb->_body;
    if (!body) continue;
    uint64_t version = go.transform().version();
    if (version != rb->_syncedVersion) {
      body->SetTransform(ToB2(go.transform().position()), go.transform().rotation() * kDegToRad);
      body->SetAwake(true);
      WakeTouching(body);
      rb->_syncedVersion = version;
    }
  }
  std::vector<Collider2D*> colliders = _colliders;
  for (Collider2D* c : colliders) {
    if (c->_world != this) continue;
    c->SyncBeforeStep();
  }
}

void PhysicsWorld::SyncBeforeStep(float dt) {
  _world->SetGravity(ToB2(engine().settings().gravity));
  SyncTransforms();
  for (Rigidbody2D* rb : _bodies) {
    b2Body* body = rb->_body;
    if (!body) continue;
    if (!body->IsEnabled() || body->GetType() == b2_staticBody) {
      rb->_hasMoveTarget = rb->_hasRotationTarget = false;
      continue;
    }
    if (rb->_hasMoveTarget || rb->_hasRotationTarget) {
      rb->_savedVelocity = FromB2(body->GetLinearVelocity());
      rb->_savedAngularVelocity = body->GetAngularVelocity();
      if (rb->_hasMoveTarget) {
        body->SetLinearVelocity(ToB2((rb->_moveTarget - FromB2(body->GetPosition())) / dt));
      }
      if (rb->_hasRotationTarget) {
        float delta = WrapAngle(rb->_rotationTarget - body->GetAngle() * kRadToDeg);
        body->SetAngularVelocity(delta * kDegToRad / dt);
      }
      body->SetAwake(true);
      rb->_moving = true;
    }
  }
}

void PhysicsWorld::Step(float dt, int velocityIterations, int positionIterations) {
  _stepping = true;
  _world->Step(dt, velocityIterations, positionIterations);
  _stepping = false;
}

void PhysicsWorld::SyncAfterStep() {
  for (Rigidbody2D* rb : _bodies) {
    b2Body* body = rb->_body;
    if (!body) continue;
    if (rb->_moving) {
      rb->_moving = false;
      if (body->GetType() == b2_kinematicBody) {
        // Land exactly on the target (the sweep leaves a rounding error).
        b2Vec2 p = rb->_hasMoveTarget ? ToB2(rb->_moveTarget) : body->GetPosition();
        float angle = rb->_hasRotationTarget ? rb->_rotationTarget * kDegToRad : body->GetAngle();
        body->SetTransform(p, angle);
      }
      if (rb->_hasMoveTarget) body->SetLinearVelocity(ToB2(rb->_savedVelocity));
      if (rb->_hasRotationTarget) body->SetAngularVelocity(rb->_savedAngularVelocity);
      rb->_hasMoveTarget = rb->_hasRotationTarget = false;
    }
    if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
    Transform& t = rb->gameObject().transform();
    Vec2 p = FromB2(body->GetPosition());
    float r = body->GetAngle() * kRadToDeg;
    uint64_t before = t.version();
    if (before == rb->_syncedVersion) {
      // Only write when the body moved, so resting bodies do not bump transform versions.
      if (!(t.position() == p)) t.SetPosition(p);
      if (t.rotation() != r) t.SetRotation(r);
    }
    uint64_t after = t.version();
    rb->_syncedVersion = after;
    if (after != before) {
      for (Collider2D* c : rb->_attached) {
        if (!c->_fixture) continue;
        c->_syncedVersion = c->gameObject().transform().version();
      }
    }
  }
}

// Swept triggers ----------------------------------------------------------------------------------

void PhysicsWorld::StepSwept(float dt) {
  for (SweptPair& p : _sweptPairs) p.seen = false;
  const b2Vec2 gravity = _world->GetGravity();
  for (Rigidbody2D* rb : _bodies) {
    if (!rb->_sweptTrigger || !rb->_body || !rb->_simulated || !rb->isActiveAndEnabled()) continue;
    b2Body* body = rb->_body;
    if (body->GetType() == b2_staticBody) continue;
    // The integration of a lone body in Box2D's island solver: velocity first (gravity, forces,
    // damping, the per-step speed limits), then the centre of mass moves with the new velocity.
    b2Vec2 v = body->GetLinearVelocity();
    float w = body->GetAngularVelocity();
    if (body->GetType() == b2_dynamicBody) {
      float invMass = body->GetMass() > 0 ? 1.0f / body->GetMass() : 0.0f;
      v += dt * (body->GetGravityScale() * gravity + invMass * ToB2(rb->_pendingForce));
      v *= 1.0f / (1.0f + dt * body->GetLinearDamping());
      w *= 1.0f / (1.0f + dt * body->GetAngularDamping());
    }
    rb->_pendingForce = {};
    if (body->IsFixedRotation()) w = 0;
    b2Vec2 translation = dt * v;
    if (b2Dot(translation, translation) > b2_maxTranslationSquared) v *= b2_maxTranslation / translation.Length();
    float rotation = dt * w;
    if (rotation * rotation > b2_maxRotationSquared) w *= b2_maxRotation / std::fabs(rotation);
    const b2Transform from = body->GetTransform();
    const float angle0 = body->GetAngle();
    const float angle = angle0 + dt * w;
    const bool turned = angle != angle0;
    b2Transform to;
    to.q = turned ? b2Rot(angle) : from.q;
    to.p = body->GetWorldCenter() + dt * v - b2Mul(to.q, body->GetLocalCenter());
    const bool moved = to.p != from.p;
    if (moved || turned) body->SetTransform(to.p, angle);
    if (v != body->GetLinearVelocity()) body->SetLinearVelocity(v);
    if (w != body->GetAngularVelocity()) body->SetAngularVelocity(w);
    // Back to the transform as after a Box2D step, only when it moved (the sync before the step
    // left the transform and the body in agreement).
    if (moved || turned) {
      Transform& t = rb->gameObject().transform();
      if (t.version() == rb->_syncedVersion) {
        if (moved) t.SetPosition(FromB2(to.p));
        if (turned) t.SetRotation(angle * kRadToDeg);
      }
      rb->_syncedVersion = t.version();
      for (Collider2D* c : rb->_attached) {
        if (!c->_fixture) continue;
        c->_syncedVersion = &c->gameObject() == &rb->gameObject() ? rb->_syncedVersion
                                                                   : c->gameObject().transform().version();
      }
    }
    for (Collider2D* c : rb->_attached)
      if (c->_fixture && c->_fixture->IsSensor() && c->isActiveAndEnabled()) SweepCollider(*c, from, to);
  }
  // Pairs not touched on this step's way end.
  for (size_t i = 0; i < _sweptPairs.size();) {
    SweptPair& p = _sweptPairs[i];
    if (p.seen) {
      ++i;
      continue;
    }
    if (!p.began) _sweptEvents.push_back({EventKind::Exit, true, p.shot, p.other, {}, {}, {}, {}, p.serial});
    _sweptPairs.erase(_sweptPairs.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

namespace {

/// True when `shape` (child `index`), moved from `from` to `to`, touches the fixture on its way.
bool TouchesOnTheWay(const b2Shape& shape, const b2Transform& from, const b2Transform& to, b2Fixture& other) {
  const b2Shape* otherShape = other.GetShape();
  const b2Transform& otherXf = other.GetBody()->GetTransform();
  const bool moved = from.p != to.p;
  for (int32 child = 0; child < otherShape->GetChildCount(); ++child) {
    if (b2TestOverlap(otherShape, child, &shape, 0, otherXf, to)) return true;
    if (!moved) continue;
    if (b2TestOverlap(otherShape, child, &shape, 0, otherXf, from)) return true;
    b2ShapeCastInput in;
    in.proxyA.Set(otherShape, child);
    in.proxyB.Set(&shape, 0);
    in.transformA = otherXf;
    in.transformB = {from.p, to.q};
    in.translationB = to.p - from.p;
    b2ShapeCastOutput out;
    if (b2ShapeCast(&out, &in)) return true;
  }
  return false;
}

}  // namespace

void PhysicsWorld::SweepCollider(Collider2D& shot, const b2Transform& from, const b2Transform& to) {
  b2Fixture* fixture = shot._fixture;
  const b2Shape* shape = fixture->GetShape();
  b2AABB box, end;
  shape->ComputeAABB(&box, from, 0);
  shape->ComputeAABB(&end, to, 0);
  box.Combine(end);
  struct Collect : b2QueryCallback {
    std::vector<b2Fixture*>* out;
    bool ReportFixture(b2Fixture* f) override {
      // A line shape reports once per segment.
      if (out->empty() || out->back() != f) out->push_back(f);
      return true;
    }
  } collect;
  _sweepCandidates.clear();
  collect.out = &_sweepCandidates;
  _world->QueryAABB(&collect, box);
  if (_sweepCandidates.empty()) return;
  std::sort(_sweepCandidates.begin(), _sweepCandidates.end());
  _sweepCandidates.erase(std::unique(_sweepCandidates.begin(), _sweepCandidates.end()), _sweepCandidates.end());
  // Creation order, so pairs that begin in the same step report in a repeatable order.
  std::sort(_sweepCandidates.begin(), _sweepCandidates.end(), [](b2Fixture* a, b2Fixture* b) {
    return ColliderOf(a)->creationIndex() < ColliderOf(b)->creationIndex();
  });
  b2Body* body = fixture->GetBody();
  for (b2Fixture* f : _sweepCandidates) {
    Collider2D* other = ColliderOf(f);
    b2Body* otherBody = f->GetBody();
    if (!other || other->_dying || otherBody == body) continue;
    // Box2D's rules: one side dynamic, and the layers collide.
    if (body->GetType() != b2_dynamicBody && otherBody->GetType() != b2_dynamicBody) continue;
    if (!ShouldCollide(fixture, f)) continue;
    if (!TouchesOnTheWay(*shape, from, to, *f)) continue;
    auto it = std::find_if(_sweptPairs.begin(), _sweptPairs.end(),
                           [&](const SweptPair& p) { return p.shot == &shot && p.other == other; });
    if (it != _sweptPairs.end()) {
      if (it->seen) continue;
      it->seen = true;
      _sweptEvents.push_back({EventKind::Stay, true, &shot, other, {}, {}, {}, {}, it->serial});
      continue;
    }
    SweptPair pair;
    pair.shot = &shot;
    pair.other = other;
    pair.serial = _nextSerial++;
    pair.seen = true;
    _sweptPairs.push_back(pair);
    _sweptEvents.push_back({EventKind::Enter, true, &shot, other, {}, {}, {}, {}, pair.serial});
  }
}

void PhysicsWorld::EndSweptPair(size_t index) {
  SweptPair p = _sweptPairs[index];
  _sweptPairs.erase(_sweptPairs.begin() + static_cast<std::ptrdiff_t>(index));
  if (p.began) {
    // Nobody saw it begin: it reports nothing.
    std::erase_if(_sweptEvents, [&](const Event& e) { return e.serial == p.serial; });
    return;
  }
  if (_deliveryDepth > 0) _endedDuringDelivery.push_back(p.serial);
  if (p.shot->_dying || p.other->_dying || _unloading) return;
  _pendingExits.push_back({EventKind::Exit, true, p.shot, p.other, {}, {}, {}, {}, p.serial});
}

void PhysicsWorld::EndSweptPairs(Collider2D& collider) {
  if (_sweptPairs.empty()) return;
  for (size_t i = _sweptPairs.size(); i-- > 0;)
    if (_sweptPairs[i].shot == &collider || _sweptPairs[i].other == &collider) EndSweptPair(i);
}

void PhysicsWorld::EndSweptPairs(Rigidbody2D& body) {
  if (_sweptPairs.empty()) return;
  for (Collider2D* c : body._attached) EndSweptPairs(*c);
}

void PhysicsWorld::DeliverStepCallbacks() {
  std::vector<Event> events;
  events.swap(_stepEvents);  // keeps its capacity from step to step
  events.clear();
  events.reserve(_pairs.size() + _sweptEvents.size());
  for (Pair& p : _pairs) {
    if (p.oneWay == Pair::OneWay::Passing) continue;
    if (p.began) {
      events.push_back({EventKind::Enter, p.trigger, p.a, p.b, p.point, p.normal, p.velocityA, p.velocityB, p.serial});
      p.began = false;
      if (p.ended)
        events.push_back({EventKind::Exit, p.trigger, p.a, p.b, p.point, p.normal, p.velocityA, p.velocityB, p.serial});
    } else if (!p.ended) {
      if (p.contact && !p.trigger) Capture(p, p.contact);
      events.push_back({EventKind::Stay, p.trigger, p.a, p.b, p.point, p.normal, p.velocityA, p.velocityB, p.serial});
    } else if (!p.exitHandled) {
      // Ended during the step (ends outside the step were queued when they happened).
      events.push_back({EventKind::Exit, p.trigger, p.a, p.b, p.point, p.normal, p.velocityA, p.velocityB, p.serial});
    }
  }
  // Drop ended pairs, keep begin order.
  // (Ended pairs left the index when they ended; only moved ones need a new slot.)
  size_t w = 0;
  for (size_t r = 0; r < _pairs.size(); ++r) {
    if (_pairs[r].ended) continue;
    if (w != r) {
      _pairs[w] = std::move(_pairs[r]);
      _pairIndex[_pairs[w].contact] = w;
    }
    ++w;
  }
  _pairs.resize(w);
  // The swept triggers' events follow Box2D's.
  for (Event& e : _sweptEvents) events.push_back(std::move(e));
  _sweptEvents.clear();
  for (SweptPair& p : _sweptPairs) p.began = false;

  if (_unloading) {
    _stepEvents.swap(events);
    return;
  }
  // Exits queued outside the step since the last delivery go first.
  std::vector<Event> pending;
  pending.swap(_pendingExits);
  // Pairs held back across a type switch that did not touch again end now.
  for (Event& held : _suspended) pending.push_back(std::move(held));
  _suspended.clear();
  if (!pending.empty()) Deliver(pending);
  Deliver(events);
  events.clear();  // drop the handles now, keep the buffer
  if (_stepEvents.capacity() < events.capacity()) _stepEvents.swap(events);
}

void PhysicsWorld::FlushExits() {
  // Inside a delivery the Exit waits until the current batch is through, so every receiver of
  // an event sees it before the Exit of the same pair.
  if (_stepping || _deliveryDepth > 0 || _pendingExits.empty()) return;
  if (_unloading) {
    _pendingExits.clear();
    return;
  }
  std::vector<Event> pending;
  pending.swap(_pendingExits);
  Deliver(pending);
}

void PhysicsWorld::Deliver(std::vector<Event>& events) {
  ++_deliveryDepth;
  for (const Event& e : events) {
    if (e.kind != EventKind::Exit &&
        std::find(_endedDuringDelivery.begin(), _endedDuringDelivery.end(), e.serial) != _endedDuringDelivery.end()) {
      // Ended by an earlier callback before anyone saw it begin: it reports nothing at all.
      if (e.kind == EventKind::Enter) {
        _pendingExits.erase(std::remove_if(_pendingExits.begin(), _pendingExits.end(),
                                           [&](const Event& x) { return x.serial == e.serial; }),
                            _pendingExits.end());
      }
      continue;
    }
    DeliverOne(e, true);
    DeliverOne(e, false);
  }
  --_deliveryDepth;
  if (_deliveryDepth == 0) {
    // Exits caused by the callbacks, and any they cause in turn.
    for (int round = 0; round < 8 && !_pendingExits.empty() && !_unloading; ++round) {
      std::vector<Event> pending;
      pending.swap(_pendingExits);
      ++_deliveryDepth;
      for (const Event& e : pending) {
        DeliverOne(e, true);
        DeliverOne(e, false);
      }
      --_deliveryDepth;
    }
    _pendingExits.clear();
    _endedDuringDelivery.clear();
  }
}

void PhysicsWorld::DeliverOne(const Event& e, bool toA) {
  Collider2D* self = toA ? e.a.Get() : e.b.Get();
  Collider2D* other = toA ? e.b.Get() : e.a.Get();
  if (!self || !other) return;
  if (!self->gameObject().activeInHierarchy()) return;
  // The receivers: the collider's object, and its body's object when that is another one.
  // Objects and components are destroyed only at the end of the frame, so walking the lists by
  // index stays valid while callbacks run (components added meanwhile get the event too).
  GameObject* objects[2] = {&self->gameObject(), nullptr};
  Rigidbody2D* rb = self->attachedRigidbody();
  if (rb && &rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();

  Collision2D collision;
  if (!e.trigger) {
    collision.collider = other;
    collision.otherCollider = self;
    collision.rigidbody = other->attachedRigidbody();
    collision.gameObject = &other->gameObject();
    collision.point = e.point;
    collision.normal = toA ? -e.normal : e.normal;
    collision.relativeVelocity = toA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
  }
  for (GameObject* go : objects) {
    if (!go) continue;
    for (size_t i = 0; i < go->components().size(); ++i) {
      Component* c = go->components()[i].get();
      if (!c->enabled() || !go->activeInHierarchy()) continue;
      // The other side may have gone during an earlier callback of this event.
      Collider2D* otherNow = toA ? e.b.Get() : e.a.Get();
      if (!otherNow) return;
      DeliverTo(*c, e, otherNow, collision);
    }
  }
}

void PhysicsWorld::DeliverTo(Component& c, const Event& e, Collider2D* other, const Collision2D& collision) {
  if (e.trigger) {
    switch (e.kind) {
      case EventKind::Enter: Guarded(c, "OnTriggerEnter2D", [&] { c.OnTriggerEnter2D(other); }); break;
      case EventKind::Stay: Guarded(c, "OnTriggerStay2D", [&] { c.OnTriggerStay2D(other); }); break;
      case EventKind::Exit: Guarded(c, "OnTriggerExit2D", [&] { c.OnTriggerExit2D(other); }); break;
    }
    return;
  }
  switch (e.kind) {
    case EventKind::Enter: Guarded(c, "OnCollisionEnter2D", [&] { c.OnCollisionEnter2D(collision); }); break;
    case EventKind::Stay: Guarded(c, "OnCollisionStay2D", [&] { c.OnCollisionStay2D(collision); }); break;
    case EventKind::Exit: Guarded(c, "OnCollisionExit2D", [&] { c.OnCollisionExit2D(collision); }); break;
  }
}

void PhysicsWorld::PrepareUnload() {
  // Bodies whose objects went to another scene (kept across the load) continue in its world.
  std::vector<Rigidbody2D*> bodies = _bodies;
  for (Rigidbody2D* rb : bodies) {
    GameObject& go = rb->gameObject();
    if (rb->_world == this && go.scene() && go.scene() != _scene) rb->Migrate();
  }
  std::vector<Collider2D*> colliders = _colliders;
  for (Collider2D* c : colliders) {
    GameObject& go = c->gameObject();
    if (c->_world == this && go.scene() && go.scene() != _scene) c->Reattach();
  }
  _unloading = true;
  _pendingExits.clear();
}

}  // namespace engine
