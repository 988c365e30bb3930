/*
 * Turns colliders into Box2D fixtures and keeps the two in step. Attach finds the Rigidbody2D the
 * collider belongs to, or makes a static body when there is none, and CreateFixture builds the
 * shape from the subclass's MakeLocalShape, placed in the body's frame by LocalToBody. The _synced
 * members record what the fixture was made from; SyncBeforeStep compares them with the current
 * values and updates, refilters or reattaches. Setters act at once if a fixture exists; otherwise
 * the next Attach picks the values up. Detach undoes Attach.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace {

// Atomic, so colliders created on different threads still get different numbers.
std::atomic<uint64_t> gNextColliderIndex{1};

constexpr float kMinExtent = 0.01f;  ///< smallest box side / circle radius handed to Box2D

// The length of a matrix column is the scale along that local axis, whatever the rotation: scale 2
// turned by 30 degrees gives the column (1.732, 1), of length 2.
float ColumnLength(float x, float y) { return std::sqrt(x * x + y * y); }

// Compares exactly, so the smallest difference counts as a change and the shape is updated.
bool SameAffine(const Affine& a, const Affine& b) {
  return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

}  // namespace

// Null means no material of its own. In an object, a field that is left out keeps the default of
// PhysicsMaterial2D.
bool FieldCodec<std::optional<PhysicsMaterial2D>>::Read(const Json& j, std::optional<PhysicsMaterial2D>& v,
                                                         LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (!j.is_object()) {
    ctx.Error("expected a material object {\"friction\", \"bounciness\"} or null");
    return false;
  }
  PhysicsMaterial2D m;
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    LoadContext::Scope s(ctx, it.key());
    if (it.key() == "friction") {
      // The read stands before `&& ok`, so it runs even after an earlier failure and all bad
      // fields are reported in one go.
      ok = FieldCodec<float>::Read(it.value(), m.friction, ctx) && ok;
    } else if (it.key() == "bounciness") {
      ok = FieldCodec<float>::Read(it.value(), m.bounciness, ctx) && ok;
    } else {
      ctx.Error("unknown material field");
      ok = false;
    }
  }
  v = m;
  return ok;
}

Json FieldCodec<std::optional<PhysicsMaterial2D>>::Write(const std::optional<PhysicsMaterial2D>& v) {
  if (!v) return nullptr;
  return Json{{"friction", v->friction}, {"bounciness", v->bounciness}};
}

// Collider2D ------------------------------------------------------------------------------------

Collider2D::Collider2D() : _creationIndex(gNextColliderIndex.fetch_add(1)) {}

// _dying keeps Attach from running again and keeps Detach from recomputing the mass of the
// rigidbody. Exits are not delivered for an object that is being destroyed.
Collider2D::~Collider2D() {
  _dying = true;
  Detach(false);
}

// The members are registered directly, not through the setters. A change made this way reaches the
// fixture through the comparisons in SyncBeforeStep.
void Collider2D::DeclareFields(Fields<Collider2D>& f) {
  f.Add("offset", &Collider2D::_offset)
      .Add("isTrigger", &Collider2D::_isTrigger)
      .Add("sharedMaterial", &Collider2D::_material)
      .Add("density", &Collider2D::_density);
}

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() { Detach(true); }

bool Collider2D::simulating() const {
  if (!_fixture) return false;
  if (_fixture->GetBody()->IsEnabled()) return true;
  // A swept trigger's body stays out of Box2D's step while the engine flies it.
  return _rigidbody && _rigidbody->sweptTrigger() && _rigidbody->simulated() && _rigidbody->isActiveAndEnabled();
}

PhysicsMaterial2D Collider2D::material() const { return _material.value_or(PhysicsMaterial2D{}); }

void Collider2D::SetOffset(Vec2 offset) {
  if (_offset == offset) return;
  _offset = offset;
  ShapeChanged();
}

// Goes through a full Detach and Attach, so contacts of the old kind end and overlaps begin anew
// as the new kind.
void Collider2D::SetIsTrigger(bool trigger) {
  if (_isTrigger == trigger) return;
  _isTrigger = trigger;
  if (_fixture) Reattach();
}

void Collider2D::SetMaterial(std::optional<PhysicsMaterial2D> material) {
  _material = material;
  if (!_fixture) return;
  PhysicsMaterial2D m = this->material();
  _fixture->SetFriction(m.friction);
  _fixture->SetRestitution(m.bounciness);
  // Box2D mixes friction and restitution when a contact begins, so contacts that already exist
  // have to be reset. The list belongs to the body and also holds contacts of its other fixtures,
  // hence the test.
  for (b2ContactEdge* e = _fixture->GetBody()->GetContactList(); e; e = e->next) {
    b2Contact* c = e->contact;
    if (c->GetFixtureA() == _fixture || c->GetFixtureB() == _fixture) {
      c->ResetFriction();
      c->ResetRestitution();
    }
  }
  _syncedMaterial = m;
}

void Collider2D::SetDensity(float density) {
  if (_density == density) return;
  _density = density;
  if (!_fixture) return;
  _fixture->SetDensity(density);
  _syncedDensity = density;
  // Box2D does not recompute a body's mass when a density changes, so this has to follow.
  if (_rigidbody) _rigidbody->ApplyMass();
}

void Collider2D::ShapeChanged() {
  if (_fixture) UpdateShape();
}

// Box2D bodies have no scale, so the body's frame is built with scale 1 and the object's scale
// stays in the result. With an unrotated body at (10, 0) and a child at (13, 0) the result moves
// points by (3, 0).
Affine Collider2D::LocalToBody() const {
  const GameObject& bodyObject = _rigidbody ? _rigidbody->gameObject() : gameObject();
  const Transform& bt = bodyObject.transform();
  Affine frame = Affine::Trs(bt.position(), bt.rotation(), {1, 1});
  return frame.Inverse() * gameObject().transform().WorldMatrix();
}

namespace {

/// The Box2D shape of a collider placed by `local` (object space to body frame).
struct BuiltShape {
  b2PolygonShape polygon;
  b2CircleShape circle;
  b2EdgeShape edge;
  b2ChainShape chain;
  b2Shape::Type type = b2Shape::e_polygon;
  // The pointer leads into this object and is valid only as long as it lives. That is enough for
  // CreateFixture, because Box2D copies the shape.
  b2Shape* shape() {
    switch (type) {
      case b2Shape::e_circle: return &circle;
      case b2Shape::e_edge: return &edge;
      case b2Shape::e_chain: return &chain;
      default: return &polygon;
    }
  }
};

/// Convex hull (counter-clockwise) of `pts`, points closer than Box2D's weld distance merged.
std::vector<b2Vec2> ConvexHull(std::vector<b2Vec2> pts) {
  // Builds the lower and the upper half of the hull in two passes over the sorted points. An empty
  // result tells BuildShape to use a tiny box.
  if (pts.size() < 3) return {};
  std::sort(pts.begin(), pts.end(), [](const b2Vec2& a, const b2Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<b2Vec2> hull(pts.size() * 2);
  size_t k = 0;
  auto cross = [](const b2Vec2& o, const b2Vec2& a, const b2Vec2& b) { return b2Cross(a - o, b - o); };
  // Lower half, left to right. A point that makes no left turn is dropped, which also removes
  // points in the middle of a straight side.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Upper half, back from the second to last point: with four points the body sees 2, 1, 0. `t`
  // stops the pass from removing points of the finished lower half.
  for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // The second pass ends on the starting point, so the last entry is a repeat.
  hull.resize(k > 0 ? k - 1 : 0);
  std::vector<b2Vec2> welded;
  // The limit is half of b2_linearSlop, squared because the distances are. Box2D merges polygon
  // corners at that distance itself; doing it here first makes the corner count tested in
  // BuildShape the real one.
  for (const b2Vec2& p : hull)
    if (welded.empty() || b2DistanceSquared(p, welded.back()) > 0.25f * b2_linearSlop * b2_linearSlop) welded.push_back(p);
  if (welded.size() > 1 && b2DistanceSquared(welded.front(), welded.back()) <= 0.25f * b2_linearSlop * b2_linearSlop)
    welded.pop_back();
  return welded;
}

/// Points of a line with the ones too close to their predecessor dropped (Box2D's chains need
/// distinct neighbours).
std::vector<b2Vec2> DistinctPoints(const std::vector<b2Vec2>& in, bool loop) {
  // Measures from the last point kept, not the last one read, so a run of tiny steps gives a new
  // point once it adds up to more than twice b2_linearSlop.
  std::vector<b2Vec2> out;
  for (const b2Vec2& p : in)
    if (out.empty() || b2DistanceSquared(p, out.back()) > 4 * b2_linearSlop * b2_linearSlop) out.push_back(p);
  // A closed outline often repeats its first point at the end; the repeat goes, because CreateLoop
  // closes the line itself.
  if (loop)
    while (out.size() > 1 && b2DistanceSquared(out.front(), out.back()) <= 4 * b2_linearSlop * b2_linearSlop) out.pop_back();
  return out;
}

void TinyBox(b2Vec2 c, BuiltShape& out) {
  out.type = b2Shape::e_polygon;
  out.polygon.SetAsBox(kMinExtent / 2, kMinExtent / 2, c, 0);
}

}  // namespace

// Fills the member of `out` that fits `kind`, in the body's frame, and sets out.type to match.
// Input with too few points or too little area still gives a shape Box2D accepts.
static void BuildShape(Collider2D::Shape kind, const Affine& local, const Collider2D::LocalShape& ls, BuiltShape& out) {
  using Shape = Collider2D::Shape;
  if (kind == Shape::Circle) {
    out.type = b2Shape::e_circle;
    // A Box2D circle cannot be an ellipse, so the larger scale counts: radius 0.5 under scale (2,
    // 3) becomes 1.5.
    float scale = std::max(ColumnLength(local.a, local.b), ColumnLength(local.c, local.d));
    out.circle.m_p = ToB2(local.Apply(ls.center));
    out.circle.m_radius = std::max(std::fabs(ls.radius) * scale, kMinExtent);
    return;
  }
  if (kind == Shape::Polygon || kind == Shape::Edge || kind == Shape::Chain) {
    std::vector<b2Vec2> pts;
    pts.reserve(ls.points.size());
    for (const Vec2& p : ls.points) pts.push_back(ToB2(local.Apply(p)));
    b2Vec2 first = pts.empty() ? ToB2(local.Apply(ls.center)) : pts.front();
    if (kind == Shape::Polygon) {
      std::vector<b2Vec2> hull = ConvexHull(pts);
      if (hull.size() > b2_maxPolygonVertices) {
        // Box2D holds eight corners: every other one of a round outline, evenly spread.
        std::vector<b2Vec2> fewer;
        // With twelve corners this picks 0, 1, 3, 4, 6, 7, 9 and 10. The result lies inside the
        // original outline.
        for (int i = 0; i < b2_maxPolygonVertices; ++i) fewer.push_back(hull[i * hull.size() / b2_maxPolygonVertices]);
        hull = std::move(fewer);
      }
      // The sum is twice the area, so the limit is doubled too. It is positive because the hull
      // runs counter-clockwise.
      float area = 0;
      for (size_t i = 0; i < hull.size(); ++i) area += b2Cross(hull[i], hull[(i + 1) % hull.size()]);
      if (hull.size() < 3 || area < 2 * kMinExtent * kMinExtent) return TinyBox(first, out);
      out.type = b2Shape::e_polygon;
      out.polygon.Set(hull.data(), static_cast<int32>(hull.size()));
      return;
    }
    bool loop = kind == Shape::Chain && ls.loop;
    std::vector<b2Vec2> line = DistinctPoints(pts, loop);
    // Box2D's chains collide on one side only, the right of their direction. A loop is solid
    // outside whichever way it was drawn; an open line is solid on the left of its direction
    // (the top of ground drawn from left to right).
    if (loop) {
      // A negative sum means the loop was drawn clockwise. Reversed to counter-clockwise, its
      // right side is the outside.
      float area = 0;
      for (size_t i = 0; i < line.size(); ++i) area += b2Cross(line[i], line[(i + 1) % line.size()]);
      if (area < 0) std::reverse(line.begin(), line.end());
    } else if (kind == Shape::Chain) {
      // Ground given as (0, 0), (5, 0), (9, 0) now runs from right to left, and the right of that
      // direction is up.
      std::reverse(line.begin(), line.end());
    }
    if (line.size() < 2 || (loop && line.size() < 3)) {
      if (line.size() < 2) return TinyBox(first, out);
      loop = false;  // two distinct points cannot close a loop: the line between them
    }
    // Also reached by a chain with only two distinct points left; it then collides on both sides.
    if (line.size() == 2) {
      out.type = b2Shape::e_edge;
      out.edge.SetTwoSided(line[0], line[1]);
      return;
    }
    out.type = b2Shape::e_chain;
    if (loop) {
      out.chain.CreateLoop(line.data(), static_cast<int32>(line.size()));
    } else {
      // Ghost points continue the end segments, so bodies slide off the ends smoothly.
      b2Vec2 prev = line[0] + (line[0] - line[1]);
      b2Vec2 next = line.back() + (line.back() - line[line.size() - 2]);
      out.chain.CreateChain(line.data(), static_cast<int32>(line.size()), prev, next);
    }
    return;
  }
  out.type = b2Shape::e_polygon;
  b2Vec2 pts[4];
  for (int i = 0; i < 4; ++i) pts[i] = ToB2(local.Apply(ls.corners[i]));
  // Degenerate boxes (zero size or zero scale) become a tiny box at their centre, so Box2D
  // always gets a valid polygon.
  b2Vec2 e1 = pts[1] - pts[0];
  b2Vec2 e2 = pts[3] - pts[0];
  // The last test catches sides that are long enough but nearly parallel, as a sheared box can
  // have.
  if (e1.Length() < kMinExtent || e2.Length() < kMinExtent || std::fabs(b2Cross(e1, e2)) < kMinExtent * kMinExtent) {
    TinyBox(0.25f * (pts[0] + pts[1] + pts[2] + pts[3]), out);
    return;
  }
  // Set orders the corners itself, so a mirroring scale that turns them clockwise needs no extra
  // step.
  out.polygon.Set(pts, 4);
}

// Needs _rigidbody or _ownBody to be set already. If the rigidbody has no body, _fixture stays
// null and SyncBeforeStep tries again.
void Collider2D::CreateFixture() {
  b2Body* body = _rigidbody ? _rigidbody->body() : _ownBody;
  if (!body) return;
  Affine local = LocalToBody();
  LocalShape ls = MakeLocalShape();
  BuiltShape built;
  BuildShape(shape(), local, ls, built);
  PhysicsMaterial2D m = material();
  b2FixtureDef def;
  def.shape = built.shape();
  def.isSensor = _isTrigger;
  def.density = _density;
  def.friction = m.friction;
  def.restitution = m.bounciness;
  // Leads from a fixture in a Box2D callback back to its collider.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  _fixture = body->CreateFixture(&def);
  WakeOverlapping();
  // From here on the _synced members describe this fixture, so SyncBeforeStep finds nothing to do
  // until something changes.
  _syncedLocal = local;
  _syncedVersion = gameObject().transform().version();
  _syncedLayer = gameObject().layer();
  _syncedTrigger = _isTrigger;
  _syncedMaterial = m;
  _syncedDensity = _density;
  _syncedOffset = _offset;
  _syncedSize = ShapeSize();
}

void Collider2D::WakeOverlapping() {
  // Box2D leaves sleeping bodies alone when a shape appears on them; wake them so they are
  // pushed out, or report the trigger they now stand in.
  b2Body* body = _fixture->GetBody();
  if (!body->IsEnabled() || !_world) return;
  struct Waker : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      b2Body* b = f->GetBody();
      if (b->GetType() == b2_dynamicBody && !b->IsAwake()) b->SetAwake(true);
      // True continues the query; false would stop at the first fixture found.
      return true;
    }
  } waker;
  b2AABB box;
  _fixture->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
  // The query compares bounding boxes, not exact shapes, so a body that is merely close is woken
  // too.
  _world->world().QueryAABB(&waker, box);
}

// Overwrites the shape in place when the type stays the same, because replacing the fixture would
// end its contacts and start them again.
void Collider2D::UpdateShape() {
  if (!_fixture) return;
  Affine local = LocalToBody();
  LocalShape ls = MakeLocalShape();
  BuiltShape built;
  BuildShape(shape(), local, ls, built);
  b2Shape* target = _fixture->GetShape();
  if (built.type != target->GetType() || built.type == b2Shape::e_chain) {
    // Lines own their points and may change kind (edge, chain): a new fixture (contacts with
    // the old one end).
    _fixture->GetBody()->DestroyFixture(_fixture);
    _fixture = nullptr;
    // Refreshes the _synced members itself, which is why this branch can return early. The mass
    // follows because Box2D recomputes it when a fixture is destroyed.
    CreateFixture();
    if (_rigidbody) _rigidbody->ApplyMass();
    return;
  }
  if (built.type == b2Shape::e_circle) {
    *static_cast<b2CircleShape*>(target) = built.circle;
  } else if (built.type == b2Shape::e_edge) {
    *static_cast<b2EdgeShape*>(target) = built.edge;
  } else {
    *static_cast<b2PolygonShape*>(target) = built.polygon;
  }
  // Re-synchronise the broad-phase boxes; contacts survive and are re-evaluated next step.
  b2Body* body = _fixture->GetBody();
  body->SetTransform(body->GetPosition(), body->GetAngle());
  body->SetAwake(true);
  WakeTouching(body);
  _syncedLocal = local;
  _syncedOffset = _offset;
  _syncedSize = ShapeSize();
  if (_rigidbody) _rigidbody->ApplyMass();
}

void Collider2D::Attach() {
  // A second call changes nothing, so OnEnable and Reattach may both lead here.
  if (_fixture || _dying) return;
  GameObject& go = gameObject();
  if (go.isPrototype()) return;
  // Still registered but without a fixture: the earlier attachment lost its body. It is cleared
  // before a new one starts.
  if (_world) Detach(false);
  PhysicsWorld& world = PhysicsWorld::Of(go);
  Rigidbody2D* rb = go.GetComponentInParent<Rigidbody2D>();
  if (rb) {
    // The collider may be enabled before its rigidbody, so the body is created on demand. If the
    // rigidbody still has no body in this world, the collider falls back to a static body of its
    // own.
    rb->EnsureBody();
    if (rb->world() != &world) rb->Migrate();
    if (!rb->body() || rb->world() != &world) rb = nullptr;
  }
  world.Register(*this);
  _rigidbody = rb;
  if (!rb) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(go.transform().position());
    // Transforms use degrees, Box2D radians: 90 becomes about 1.571.
    def.angle = go.transform().rotation() * kDegToRad;
    _ownBody = world.world().CreateBody(&def);
  }
  CreateFixture();
  if (rb) {
    rb->_attached.push_back(this);
    rb->ApplyMass();
  }
}

// Does nothing when not attached, so it can be called twice. Swept pairs end first, while the
// collider still has its fixture and body; then fixture, own body and rigidbody link go, and last
// the registration.
void Collider2D::Detach(bool deliverExits) {
  PhysicsWorld* world = _world;
  if (!world) return;
  world->EndSweptPairs(*this);
  if (_fixture) {
    _fixture->GetBody()->DestroyFixture(_fixture);
    _fixture = nullptr;
  }
  if (_ownBody) {
    world->world().DestroyBody(_ownBody);
    _ownBody = nullptr;
  }
  if (_rigidbody) {
    Rigidbody2D* rb = _rigidbody;
    // Cleared before ApplyMass, which should no longer count this collider.
    _rigidbody = nullptr;
    auto& list = rb->_attached;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    if (!_dying) rb->ApplyMass();
  }
  world->Unregister(*this);
  _world = nullptr;
  // Comes last, through the local `world`, because _world is already cleared. Whoever receives the
  // exits sees a fully detached collider.
  if (deliverExits) world->FlushExits();
}

void Collider2D::Reattach() {
  Detach(true);
  // Asked only after Detach, which delivers exits: a collider switched off by then stays detached.
  if (isActiveAndEnabled()) Attach();
}

// Goes from the largest change to the smallest. A Reattach rebuilds everything and refreshes the
// _synced members, so the function returns after it.
void Collider2D::SyncBeforeStep() {
  GameObject& go = gameObject();
  if (!_fixture) {
    // Lost its body (the Rigidbody2D was removed): attach where it belongs now.
    if (isActiveAndEnabled()) {
      Reattach();
    } else {
      Detach(false);
    }
    return;
  }
  if (go.scene() && go.scene() != &_world->scene()) {
    Reattach();
    return;
  }
  if (_isTrigger != _syncedTrigger) {
    Reattach();
    return;
  }
  bool shapeDirty = !(_offset == _syncedOffset) || !(ShapeSize() == _syncedSize);
  uint64_t version = go.transform().version();
  // The version is a cheap first test; the parent search and the matrix comparison run only when
  // the transform has changed.
  if (version != _syncedVersion) {
    // A move may be a re-parenting that changes which body the collider belongs to.
    if (go.GetComponentInParent<Rigidbody2D>() != _rigidbody) {
      Reattach();
      return;
    }
    // A static body follows its object here. With a rigidbody, the body is moved by that component
    // instead.
    if (!_rigidbody && _ownBody) {
      _ownBody->SetTransform(ToB2(go.transform().position()), go.transform().rotation() * kDegToRad);
      WakeTouching(_ownBody);
    }
    // True when the scale changed, or when a child moved relative to its rigidbody; the shape has
    // to be placed anew then.
    if (!SameAffine(LocalToBody(), _syncedLocal)) shapeDirty = true;
    _syncedVersion = version;
  }
  if (shapeDirty) UpdateShape();
  if (go.layer() != _syncedLayer) {
    _syncedLayer = go.layer();
    // Box2D decides on a pair when it begins, so existing contacts must be filtered again after a
    // layer change.
    _fixture->Refilter();
    WakeOverlapping();  // pairs the new layer allows begin even next to sleeping bodies
    if (_fixture->GetBody()->GetType() == b2_dynamicBody) _fixture->GetBody()->SetAwake(true);
  }
  // Compares the effective values, so no material and one with the default values count as equal.
  if (!(material() == _syncedMaterial)) SetMaterial(_material);
  if (_density != _syncedDensity) {
    // SetDensity returns early if the value is equal, so the old one is put back first. Going from
    // 1 to 3, _density is briefly 1 again and then set to 3.
    float d = _density;
    _density = _syncedDensity;
    SetDensity(d);
  }
}

// Computed from the transform, not the fixture, so it works on a detached collider and follows a
// move before the next step. The minimum sizes of BuildShape are not applied.
Rect Collider2D::bounds() const {
  Affine world = gameObject().transform().WorldMatrix();
  LocalShape ls = MakeLocalShape();
  if (shape() == Shape::Circle) {
    Vec2 c = world.Apply(ls.center);
    float r = std::fabs(ls.radius) * std::max(ColumnLength(world.a, world.b), ColumnLength(world.c, world.d));
    return {c.x - r, c.y - r, 2 * r, 2 * r};
  }
  const Vec2* pts = ls.corners;
  size_t count = 4;
  if (shape() != Shape::Box) {
    if (ls.points.empty()) {
      Vec2 c = world.Apply(ls.center);
      return {c.x, c.y, 0, 0};
    }
    pts = ls.points.data();
    count = ls.points.size();
  }
  // Starts from the first point, not from zero, or the box would always include the world's
  // origin.
  Vec2 lo = world.Apply(pts[0]);
  Vec2 hi = lo;
  for (size_t i = 1; i < count; ++i) {
    Vec2 p = world.Apply(pts[i]);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Asks Box2D when a fixture exists, which is as current as the last sync. Without one it tests the
// shape through the transform.
bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
  if (_fixture) return _fixture->TestPoint(ToB2(worldPoint));
  Affine world = gameObject().transform().WorldMatrix();
  LocalShape ls = MakeLocalShape();
  if (shape() == Shape::Circle) {
    float r = std::fabs(ls.radius) * std::max(ColumnLength(world.a, world.b), ColumnLength(world.c, world.d));
    return Vec2::Distance(world.Apply(ls.center), worldPoint) <= r;
  }
  // Bringing the point into the object's space avoids handling rotation and scale for every edge.
  Vec2 p = world.Inverse().Apply(worldPoint);
  if (shape() == Shape::Edge || shape() == Shape::Chain) return false;  // lines hold no area
  if (shape() == Shape::Polygon) {
    // Inside the convex outline: the same side of every edge.
    const auto& q = ls.points;
    if (q.size() < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < q.size(); ++i) {
      Vec2 a = q[i], b = q[(i + 1) % q.size()];
      float c = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
      int s = c > 0 ? 1 : (c < 0 ? -1 : 0);
      // A point on the line of an edge gives 0 and does not count against it, so the border is
      // inside. Only the agreement of signs matters, so the outline may run either way.
      if (s == 0) continue;
      if (sign == 0) sign = s;
      else if (s != sign) return false;
    }
    return true;
  }
  // Corners 0 and 2 are opposite each other; min and max also cover a negative size.
  Vec2 lo = ls.corners[0], hi = ls.corners[2];
  return p.x >= std::min(lo.x, hi.x) && p.x <= std::max(lo.x, hi.x) && p.y >= std::min(lo.y, hi.y) &&
         p.y <= std::max(lo.y, hi.y);
}

// Box and circle ---------------------------------------------------------------------------------

void BoxCollider2D::SetSize(Vec2 size) {
  if (_size == size) return;
  _size = size;
  ShapeChanged();
}

void BoxCollider2D::DeclareFields(Fields<BoxCollider2D>& f) {
  f.Inherit<Collider2D>().Add("size", &BoxCollider2D::_size);
}

// The corner order matters: BuildShape takes 1 and 3 as the neighbours of 0, and OverlapPoint
// takes 0 and 2 as opposite. Size (2, 1) with offset (1, 0) gives corners from (0, -0.5) to (2,
// 0.5).
Collider2D::LocalShape BoxCollider2D::MakeLocalShape() const {
  LocalShape s;
  Vec2 h = _size * 0.5f;
  s.corners[0] = _offset + Vec2{-h.x, -h.y};
  s.corners[1] = _offset + Vec2{h.x, -h.y};
  s.corners[2] = _offset + Vec2{h.x, h.y};
  s.corners[3] = _offset + Vec2{-h.x, h.y};
  s.center = _offset;
  return s;
}

void CircleCollider2D::SetRadius(float radius) {
  if (_radius == radius) return;
  _radius = radius;
  ShapeChanged();
}

void CircleCollider2D::DeclareFields(Fields<CircleCollider2D>& f) {
  f.Inherit<Collider2D>().Add("radius", &CircleCollider2D::_radius);
}

Collider2D::LocalShape CircleCollider2D::MakeLocalShape() const {
  LocalShape s;
  s.center = _offset;
  s.radius = _radius;
  for (auto& c : s.corners) c = _offset;
  return s;
}

// Polygon, edge and chain -------------------------------------------------------------------------

void PointsCollider2D::SetPoints(std::vector<Vec2> points) {
  // There is no test for equal points as in the other setters, so each call rebuilds the shape.
  _points = std::move(points);
  ++_pointsVersion;
  ShapeChanged();
}

void PointsCollider2D::DeclareFields(Fields<PointsCollider2D>& f) {
  f.Inherit<Collider2D>().Add("points", &PointsCollider2D::_points);
}

// The offset is added here, in object space, so the object's rotation and scale act on it as well.
static Collider2D::LocalShape PointsShape(const std::vector<Vec2>& points, Vec2 offset) {
  Collider2D::LocalShape s;
  s.center = offset;
  s.points.reserve(points.size());
  for (const Vec2& p : points) s.points.push_back(p + offset);
  for (auto& c : s.corners) c = offset;
  return s;
}

// Starts as a unit square, counter-clockwise like the corners of the box.
PolygonCollider2D::PolygonCollider2D() { _points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}; }
void PolygonCollider2D::DeclareFields(Fields<PolygonCollider2D>& f) { f.Inherit<PointsCollider2D>(); }
Collider2D::LocalShape PolygonCollider2D::MakeLocalShape() const { return PointsShape(_points, _offset); }

EdgeCollider2D::EdgeCollider2D() { _points = {{-0.5f, 0}, {0.5f, 0}}; }
void EdgeCollider2D::DeclareFields(Fields<EdgeCollider2D>& f) { f.Inherit<PointsCollider2D>(); }
Collider2D::LocalShape EdgeCollider2D::MakeLocalShape() const { return PointsShape(_points, _offset); }

// While there are only two points, BuildShape makes a two-sided edge of them; the one-sided rule
// starts with the third.
ChainCollider2D::ChainCollider2D() { _points = {{-0.5f, 0}, {0.5f, 0}}; }
void ChainCollider2D::SetLoop(bool loop) {
  if (_loop == loop) return;
  _loop = loop;
  ++_pointsVersion;
  ShapeChanged();
}
void ChainCollider2D::DeclareFields(Fields<ChainCollider2D>& f) {
  f.Inherit<PointsCollider2D>().Add("loop", &ChainCollider2D::_loop);
}
Collider2D::LocalShape ChainCollider2D::MakeLocalShape() const {
  LocalShape s = PointsShape(_points, _offset);
  // PointsShape serves all three point colliders and leaves the loop flag alone, so the chain adds
  // it here.
  s.loop = _loop;
  return s;
}

void PlatformEffector2D::DeclareFields(Fields<PlatformEffector2D>& f) {
  f.Add("useOneWay", &PlatformEffector2D::useOneWay).Add("surfaceArc", &PlatformEffector2D::surfaceArc);
}

}  // namespace engine
