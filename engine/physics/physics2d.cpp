/*
 * Answers spatial queries (rays, lines, circles, boxes, points) and drives the fixed physics step
 * over at most two worlds, the active scene's and the persistent scene's. A query gathers
 * candidate fixtures from Box2D, filters them by layer and trigger setting, tests them exactly,
 * and merges both worlds' results into one order: fraction along the ray, then collider age. The
 * single-result overlap and line queries take the first entry of the matching full query, while
 * the single ray cast has its own clipping search. The step syncs the worlds, then runs each later
 * phase over every world before the next phase starts.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// Stands in for an infinite, negative or NaN distance, because the ray's end point must be finite.
// Fractions are then relative to this length: a hit 5 units away has fraction 0.000005.
constexpr float kUnlimitedDistance = 1e6f;

/// The worlds queries search: the active scene's, then the persistent scene's.
int WorldsOf(Engine& engine, PhysicsWorld* out[2]) {
  // Fills `out` from the front and returns how many entries are valid, 0 to 2; entries past the
  // count stay uninitialised. When both scenes yield the same world it is listed once, so nothing
  // is stepped or reported twice.
  int n = 0;
  if (PhysicsWorld* w = engine.activeScene().FindExtension<PhysicsWorld>()) out[n++] = w;
  if (PhysicsWorld* w = engine.persistentScene().FindExtension<PhysicsWorld>(); w && (n == 0 || w != out[0]))
    out[n++] = w;
  return n;
}

// With no Physics2D attached to the engine, queries include triggers.
bool HitsTriggers(Engine& engine) {
  const Physics2D* p = engine.Get<Physics2D>();
  return p ? p->queriesHitTriggers : true;
}

// Falls back to true without a Physics2D, like the trigger setting.
bool StartsInColliders(Engine& engine) {
  const Physics2D* p = engine.Get<Physics2D>();
  return p ? p->queriesStartInColliders : true;
}

// Common filter of the ray, overlap and point queries. Bit n of the mask selects layer n: mask 8
// (binary 1000) accepts layer 3, since 8 >> 3 is 1, and rejects layer 2, since 8 >> 2 is 2 and its
// low bit is 0.
bool Accepts(const b2Fixture* f, uint32_t mask, bool hitTriggers) {
  const Collider2D* c = ColliderOf(f);
  if (!c) return false;
  if (!hitTriggers && f->IsSensor()) return false;
  int layer = c->gameObject().layer();
  // The range check comes before the shift because shifting a 32-bit value by a negative amount or
  // by 32 and more is undefined.
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u) != 0;
}

// Gathers each accepted hit along the ray, in whatever order Box2D's tree yields them. A chain is
// reported per segment, so one collider can appear several times; the caller sorts and removes
// repeats.
class RayCollector : public b2RayCastCallback {
 public:
  RayCollector(uint32_t mask, bool hitTriggers, float length, std::vector<RaycastHit2D>& out)
      : _mask(mask), _hitTriggers(hitTriggers), _length(length), _out(out) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    // -1 tells Box2D to ignore this fixture and carry on with the ray unchanged; returning 0 would
    // end the cast at the first filtered shape.
    if (!Accepts(f, _mask, _hitTriggers)) return -1.0f;
    Collider2D* c = ColliderOf(f);
    _out.push_back({c, c->attachedRigidbody(), FromB2(point), FromB2(normal), fraction, fraction * _length});
    // 1 keeps the ray at full length, so farther shapes are still reported.
    return 1.0f;
  }

 private:
  uint32_t _mask;
  bool _hitTriggers;
  float _length;
  std::vector<RaycastHit2D>& _out;
};

/// Keeps only the nearest accepted hit (equal fractions: the older collider).
class NearestCollector : public b2RayCastCallback {
 public:
  NearestCollector(uint32_t mask, bool hitTriggers, float length) : _mask(mask), _hitTriggers(hitTriggers), _length(length) {}
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    if (!Accepts(f, _mask, _hitTriggers)) return -1.0f;
    Collider2D* c = ColliderOf(f);
    // The tie on equal fractions is settled by creation index because Box2D's report order is not
    // stable. Returning the best fraction keeps the ray clipped where it already was.
    if (best.collider && (fraction > best.fraction ||
                          (fraction == best.fraction && c->creationIndex() > best.collider->creationIndex())))
      return best.fraction;
    best = {c, c->attachedRigidbody(), FromB2(point), FromB2(normal), fraction, fraction * _length};
    return fraction;  // clip: only nearer (or equally near) shapes are reported from now on
  }
  RaycastHit2D best;

 private:
  uint32_t _mask;
  bool _hitTriggers;
  float _length;
};

// Only collects fixtures whose bounding boxes meet the query box; filtering and exact tests come
// afterwards. Returning true keeps the query going. A chain has one tree entry per segment, so its
// fixture may be collected more than once.
class AabbCollector : public b2QueryCallback {
 public:
  explicit AabbCollector(std::vector<b2Fixture*>& out) : _out(out) {}
  bool ReportFixture(b2Fixture* f) override {
    _out.push_back(f);
    return true;
  }

 private:
  std::vector<b2Fixture*>& _out;
};

// Sorting puts repeated pointers next to each other, which std::unique needs to remove them. The
// oldest collider ends up first, and that is the one the single-result overlap queries return.
void SortByCreation(std::vector<Collider2D*>& list) {
  if (list.size() < 2) return;
  std::sort(list.begin(), list.end(),
            [](const Collider2D* a, const Collider2D* b) { return a->creationIndex() < b->creationIndex(); });
  list.erase(std::unique(list.begin(), list.end()), list.end());
}

/// Exact overlap test; circles take Box2D's cheap manifold routines instead of the general
/// distance solver. Shapes closer than their skins count as overlapping.
bool ShapesOverlap(const b2Shape& a, const b2Transform& xfA, const b2Shape& b, const b2Transform& xfB) {
  b2Manifold m;
  // The quick routines apply when `a` is the circle, as in a circle query; a box query against a
  // circle goes through the general test below.
  if (a.GetType() == b2Shape::e_circle) {
    const auto& circle = static_cast<const b2CircleShape&>(a);
    if (b.GetType() == b2Shape::e_circle) {
      b2CollideCircles(&m, &circle, xfA, &static_cast<const b2CircleShape&>(b), xfB);
      return m.pointCount > 0;
    }
    if (b.GetType() == b2Shape::e_polygon) {
      // Box2D's routine wants the polygon first, so shapes and transforms are swapped together.
      b2CollidePolygonAndCircle(&m, &static_cast<const b2PolygonShape&>(b), xfB, &circle, xfA);
      return m.pointCount > 0;
    }
  }
  // Chains are tested segment by segment.
  for (int32 i = 0; i < a.GetChildCount(); ++i)
    for (int32 j = 0; j < b.GetChildCount(); ++j)
      if (b2TestOverlap(&a, i, &b, j, xfA, xfB)) return true;
  return false;
}

/// Colliders whose shapes overlap `shape` placed at `xf`.
std::vector<Collider2D*> OverlapShape(Engine& engine, const b2Shape& shape, const b2Transform& xf, uint32_t mask) {
  std::vector<Collider2D*> result;
  b2AABB box;
  // Takes the bounds of child 0, so the query shape must have a single child, as circles and
  // polygons do.
  shape.ComputeAABB(&box, xf, 0);
  bool hitTriggers = HitsTriggers(engine);
  PhysicsWorld* worlds[2];
  int n = WorldsOf(engine, worlds);
  // Kept between calls to reuse its memory, hence the clear for each world; fixtures left from the
  // first world would otherwise be tested again.
  thread_local std::vector<b2Fixture*> candidates;
  for (int i = 0; i < n; ++i) {
    candidates.clear();
    AabbCollector collect(candidates);
    worlds[i]->world().QueryAABB(&collect, box);
    for (b2Fixture* f : candidates) {
      if (!Accepts(f, mask, hitTriggers)) continue;
      if (ShapesOverlap(shape, xf, *f->GetShape(), f->GetBody()->GetTransform())) result.push_back(ColliderOf(f));
    }
  }
  SortByCreation(result);
  return result;
}

}  // namespace

GameObject* RaycastHit2D::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

// The engine pointer is borrowed, not owned; FixedStep does nothing until it is set.
void Physics2D::OnAttach(Engine& engine) { _engine = &engine; }

void Physics2D::FixedStep(float fixedDeltaSeconds) {
  if (!_engine || fixedDeltaSeconds <= 0) return;
  PhysicsWorld* worlds[2];
  // Counts the worlds already synced, so each is synced once and stepped once. If syncing the
  // active world creates the persistent one, the second pass finds and syncs it, and a third pass
  // finds nothing new and ends the loop.
  int n = 0;
  // Syncing may move bodies into a world made just now (objects kept across scene loads).
  for (bool grew = true; grew;) {
    grew = false;
    PhysicsWorld* now[2];
    int m = WorldsOf(*_engine, now);
    for (int i = 0; i < m; ++i) {
      if (std::find(worlds, worlds + n, now[i]) != worlds + n) continue;
      now[i]->SyncBeforeStep(fixedDeltaSeconds);
      worlds[n++] = now[i];
      grew = true;
    }
  }
  // Each phase finishes for both worlds before the next begins, so callbacks are delivered once
  // every world has stepped, synced back and handled its swept bodies.
  for (int i = 0; i < n; ++i) worlds[i]->Step(fixedDeltaSeconds, velocityIterations, positionIterations);
  for (int i = 0; i < n; ++i) worlds[i]->SyncAfterStep();
  for (int i = 0; i < n; ++i) worlds[i]->StepSwept(fixedDeltaSeconds);
  for (int i = 0; i < n; ++i) worlds[i]->DeliverStepCallbacks();
  ++_stepCount;
}

void Physics2D::OnSceneUnloading(Scene& scene) {
  if (PhysicsWorld* w = scene.FindExtension<PhysicsWorld>()) w->PrepareUnload();
}

namespace {

/// Colliders containing `origin` (what a cast that starts inside them reports first).
void CollectContaining(PhysicsWorld& world, Vec2 origin, Vec2 dir, uint32_t mask, bool hitTriggers,
                       std::vector<RaycastHit2D>& out) {
  // The box is a tiny square of half-size 0.0001 around the origin, just enough to query the tree;
  // TestPoint makes the real decision. Edges and chains have no inside in Box2D, so they are not
  // found here.
  thread_local std::vector<b2Fixture*> candidates;
  candidates.clear();
  AabbCollector collect(candidates);
  b2AABB box;
  box.lowerBound = ToB2(origin - Vec2{1e-4f, 1e-4f});
  box.upperBound = ToB2(origin + Vec2{1e-4f, 1e-4f});
  world.world().QueryAABB(&collect, box);
  for (b2Fixture* f : candidates) {
    if (!Accepts(f, mask, hitTriggers) || !f->TestPoint(ToB2(origin))) continue;
    Collider2D* c = ColliderOf(f);
    // There is no surface crossing to take a normal from, so the hit gets the origin as its point
    // and a normal facing back along the ray.
    out.push_back({c, c->attachedRigidbody(), origin, -dir, 0.0f, 0.0f});
  }
}

// Strict order for sorting and for comparing hits across worlds. Both hits must have a collider,
// so callers check for an empty best hit first.
bool Before(const RaycastHit2D& a, const RaycastHit2D& b) {
  if (a.fraction != b.fraction) return a.fraction < b.fraction;
  return a.collider->creationIndex() < b.collider->creationIndex();
}

}  // namespace

std::vector<RaycastHit2D> Physics2D::RaycastAll(Engine& engine, Vec2 origin, Vec2 direction, float distance,
                                                uint32_t layerMask) {
  std::vector<RaycastHit2D> hits;
  Vec2 dir = direction.Normalized();
  if (dir.x == 0 && dir.y == 0) return hits;
  // Written as a negated comparison so that NaN is caught along with negative values. Zero stays
  // zero and means a test of the origin alone.
  if (!(distance >= 0) || std::isinf(distance)) distance = kUnlimitedDistance;
  bool hitTriggers = HitsTriggers(engine);
  bool startInside = StartsInColliders(engine);
  PhysicsWorld* worlds[2];
  int n = WorldsOf(engine, worlds);
  // With direction (0, -5) and distance 10 from the origin, the ray ends at (0, -10); a surface at
  // y = -4 gives fraction 0.4 and distance 4.
  Vec2 end = origin + dir * distance;
  for (int i = 0; i < n; ++i) {
    // Box2D needs a ray of non-zero length, so a zero distance leaves just the containment test.
    if (distance > 0) {
      RayCollector collect(layerMask, hitTriggers, distance, hits);
      worlds[i]->world().RayCast(&collect, ToB2(origin), ToB2(end));
    }
    // Box2D does not report shapes that contain the origin; they come first, at fraction 0.
    if (startInside) CollectContaining(*worlds[i], origin, dir, layerMask, hitTriggers, hits);
  }
  // Must precede the removal of repeats below, which keeps the first hit it meets for each
  // collider and so relies on that being the nearest.
  std::sort(hits.begin(), hits.end(), Before);
  // One hit per collider (its first).
  std::vector<RaycastHit2D> unique;
  unique.reserve(hits.size());
  std::vector<const Collider2D*> seen;
  for (const RaycastHit2D& h : hits) {
    if (std::find(seen.begin(), seen.end(), h.collider) != seen.end()) continue;
    seen.push_back(h.collider);
    unique.push_back(h);
  }
  return unique;
}

RaycastHit2D Physics2D::Raycast(Engine& engine, Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
  Vec2 dir = direction.Normalized();
  if (dir.x == 0 && dir.y == 0) return {};
  if (!(distance >= 0) || std::isinf(distance)) distance = kUnlimitedDistance;
  bool hitTriggers = HitsTriggers(engine);
  bool startInside = StartsInColliders(engine);
  PhysicsWorld* worlds[2];
  int n = WorldsOf(engine, worlds);
  RaycastHit2D best;
  thread_local std::vector<RaycastHit2D> inside;
  for (int i = 0; i < n; ++i) {
    if (startInside) {
      inside.clear();
      CollectContaining(*worlds[i], origin, dir, layerMask, hitTriggers, inside);
      for (const RaycastHit2D& h : inside)
        if (!best || Before(h, best)) best = h;
    }
    // The containment test above has already run for this world, so an older collider that also
    // contains the origin can still replace a hit from the first world.
    if (best && best.fraction == 0) continue;  // nothing can come before a start-inside hit
    if (distance > 0) {
      NearestCollector nearest(layerMask, hitTriggers, distance);
      worlds[i]->world().RayCast(&nearest, ToB2(origin), ToB2(origin + dir * distance));
      // The collector settles ties within one world; this comparison settles them between worlds
      // by the same rule.
      if (nearest.best && (!best || Before(nearest.best, best))) best = nearest.best;
    }
  }
  return best;
}

// Relies on LinecastAll listing the nearest hit first, or the oldest collider when the line has no
// length.
RaycastHit2D Physics2D::Linecast(Engine& engine, Vec2 start, Vec2 end, uint32_t layerMask) {
  std::vector<RaycastHit2D> hits = LinecastAll(engine, start, end, layerMask);
  return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Engine& engine, Vec2 start, Vec2 end, uint32_t layerMask) {
  Vec2 d = end - start;
  float length = d.Length();
  if (length <= 0) {
    // A zero-length line finds what contains its point (when starting inside counts).
    std::vector<RaycastHit2D> hits;
    if (!StartsInColliders(engine)) return hits;
    // RaycastAll would return nothing here for want of a direction, so the point query takes over
    // with the same layer and trigger filters. The normal stays zero for the same reason.
    for (Collider2D* c : OverlapPointAll(engine, start, layerMask))
      hits.push_back({c, c->attachedRigidbody(), start, {}, 0.0f, 0.0f});
    return hits;
  }
  // The line's length is the cast distance, so fraction runs from 0 at `start` to 1 at `end`.
  return RaycastAll(engine, start, d, length, layerMask);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Engine& engine, Vec2 center, float radius, uint32_t layerMask) {
  b2CircleShape circle;
  // A negative radius acts as zero.
  circle.m_radius = std::max(radius, 0.0f);
  b2Transform xf(ToB2(center), b2Rot(0));
  return OverlapShape(engine, circle, xf, layerMask);
}

Collider2D* Physics2D::OverlapCircle(Engine& engine, Vec2 center, float radius, uint32_t layerMask) {
  std::vector<Collider2D*> all = OverlapCircleAll(engine, center, radius, layerMask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Engine& engine, Vec2 center, Vec2 size, float angleDegrees,
                                                  uint32_t layerMask) {
  b2PolygonShape box;
  // SetAsBox takes half extents. The minimum keeps a flat box from collapsing into an invalid
  // polygon: size (2, 0) becomes half extents 1 and 0.0001. A negative size counts as its absolute
  // value.
  box.SetAsBox(std::max(std::fabs(size.x) / 2, 1e-4f), std::max(std::fabs(size.y) / 2, 1e-4f));
  box.m_radius = 0;  // exact box, no skin
  b2Transform xf(ToB2(center), b2Rot(angleDegrees * kDegToRad));
  return OverlapShape(engine, box, xf, layerMask);
}

Collider2D* Physics2D::OverlapBox(Engine& engine, Vec2 center, Vec2 size, float angleDegrees, uint32_t layerMask) {
  std::vector<Collider2D*> all = OverlapBoxAll(engine, center, size, angleDegrees, layerMask);
  return all.empty() ? nullptr : all.front();
}

// Finds shapes that contain the point, using a tiny box to pick candidates. Lines have no inside,
// so edge and chain colliders are not returned; a small circle query can find those.
std::vector<Collider2D*> Physics2D::OverlapPointAll(Engine& engine, Vec2 point, uint32_t layerMask) {
  std::vector<Collider2D*> result;
  bool hitTriggers = HitsTriggers(engine);
  PhysicsWorld* worlds[2];
  int n = WorldsOf(engine, worlds);
  b2AABB box;
  box.lowerBound = ToB2(point - Vec2{1e-4f, 1e-4f});
  box.upperBound = ToB2(point + Vec2{1e-4f, 1e-4f});
  thread_local std::vector<b2Fixture*> candidates;
  for (int i = 0; i < n; ++i) {
    candidates.clear();
    AabbCollector collect(candidates);
    worlds[i]->world().QueryAABB(&collect, box);
    for (b2Fixture* f : candidates)
      if (Accepts(f, layerMask, hitTriggers) && f->TestPoint(ToB2(point))) result.push_back(ColliderOf(f));
  }
  SortByCreation(result);
  return result;
}

// When several colliders contain the point, the earliest created one is returned, whatever its
// layer or depth.
Collider2D* Physics2D::OverlapPoint(Engine& engine, Vec2 point, uint32_t layerMask) {
  std::vector<Collider2D*> all = OverlapPointAll(engine, point, layerMask);
  return all.empty() ? nullptr : all.front();
}

void Physics2D::SyncTransforms(Engine& engine) {
  PhysicsWorld* worlds[2];
  int n = WorldsOf(engine, worlds);
  for (int i = 0; i < n; ++i) worlds[i]->SyncTransforms();
}

// Asks the world of `a`; a collider that is in no world touches nothing.
bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) {
  return a.world() && a.world()->IsTouching(a, b);
}

bool Physics2D::IsTouchingLayers(const Collider2D& collider, uint32_t layerMask) {
  return collider.world() && collider.world()->IsTouchingLayers(collider, layerMask);
}

void Physics2D::IgnoreLayerCollision(Engine& engine, int layerA, int layerB, bool ignore) {
  // The setting stores whether the layers collide, hence the negation. It is written before the
  // worlds refilter, so that they work from the new value.
  engine.settings().SetCollision(layerA, layerB, !ignore);
  PhysicsWorld* worlds[2];
  int n = WorldsOf(engine, worlds);
  for (int i = 0; i < n; ++i) worlds[i]->RefilterAll();
}

Vec2 Physics2D::gravity(const Engine& engine) { return engine.settings().gravity; }

// Changes the engine setting alone; no world is touched by this call.
void Physics2D::SetGravity(Engine& engine, Vec2 gravity) { engine.settings().gravity = gravity; }

// Reads the geometry from the Box2D fixtures rather than from the transforms, so the result shows
// what is simulated, in world space, even if an object has moved since the last sync.
PhysicsDebugData Physics2D::DebugData(Engine& engine) {
  PhysicsDebugData data;
  PhysicsWorld* worlds[2];
  int n = WorldsOf(engine, worlds);
  for (int i = 0; i < n; ++i) {
    for (Collider2D* c : worlds[i]->colliders()) {
      // Must come before the fixture is used below, since a collider outside the simulation may
      // have none.
      if (!c->simulating()) continue;
      b2Fixture* f = c->fixture();
      const b2Body* body = f->GetBody();
      PhysicsDebugShape s;
      s.collider = c;
      s.isTrigger = f->IsSensor();
      s.awake = body->IsAwake();
      s.layer = c->gameObject().layer();
      s.bodyType = c->attachedRigidbody() ? c->attachedRigidbody()->bodyType() : RigidbodyType2D::Static;
      if (f->GetType() == b2Shape::e_circle) {
        const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
        s.shape = Collider2D::Shape::Circle;
        s.center = FromB2(body->GetWorldPoint(circle->m_p));
        s.radius = circle->m_radius;
      } else if (f->GetType() == b2Shape::e_edge || f->GetType() == b2Shape::e_chain) {
        // Geometry follows the fixture type while the label follows the collider, because the two
        // can differ: a chain of two points is simulated as a plain line.
        s.shape = c->shape();
        if (f->GetType() == b2Shape::e_edge) {
          const auto* edge = static_cast<const b2EdgeShape*>(f->GetShape());
          s.vertices = {FromB2(body->GetWorldPoint(edge->m_vertex1)), FromB2(body->GetWorldPoint(edge->m_vertex2))};
        } else {
          const auto* chain = static_cast<const b2ChainShape*>(f->GetShape());
          // A loop repeats its first point at the end.
          for (int k = 0; k < chain->m_count; ++k) s.vertices.push_back(FromB2(body->GetWorldPoint(chain->m_vertices[k])));
        }
        s.open = true;
        if (!s.vertices.empty()) s.center = s.vertices.front();
      } else {
        const auto* poly = static_cast<const b2PolygonShape*>(f->GetShape());
        // Box2D stores boxes as polygons too, so the collider has to tell which of the two this
        // is.
        s.shape = c->shape() == Collider2D::Shape::Polygon ? Collider2D::Shape::Polygon : Collider2D::Shape::Box;
        b2Vec2 sum = b2Vec2_zero;
        for (int k = 0; k < poly->m_count; ++k) {
          b2Vec2 w = body->GetWorldPoint(poly->m_vertices[k]);
          s.vertices.push_back(FromB2(w));
          sum += w;
        }
        // The centre is the average of the corners: exact for a box, but not in general the centre
        // of area of an uneven polygon.
        if (poly->m_count > 0) s.center = FromB2((1.0f / static_cast<float>(poly->m_count)) * sum);
      }
      data.shapes.push_back(std::move(s));
    }
    worlds[i]->CollectDebugContacts(data.contacts);
  }
  return data;
}

// Registers the concrete component types; Collider2D and PointsCollider2D are abstract and cannot
// be created, so they are left out.
void RegisterPhysicsComponents(ComponentRegistry& r) {
  r.Register<Rigidbody2D>("Rigidbody2D");
  r.Register<BoxCollider2D>("BoxCollider2D");
  r.Register<CircleCollider2D>("CircleCollider2D");
  r.Register<PolygonCollider2D>("PolygonCollider2D");
  r.Register<EdgeCollider2D>("EdgeCollider2D");
  r.Register<ChainCollider2D>("ChainCollider2D");
  r.Register<PlatformEffector2D>("PlatformEffector2D");
}

}  // namespace engine
