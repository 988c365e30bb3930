#pragma once
// Collision shapes. A collider belongs to the nearest Rigidbody2D on its object or its parents;
// a collider with no body there is static (it still follows its transform when moved).
// Shapes scale with the object's world scale (a circle by the larger axis).
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

/// Surface response of a collider (or of every collider of a body that has one).
struct PhysicsMaterial2D {
  float friction = 0.4f;
  /// Restitution 0..1: 0 stops dead, 1 bounces back at full speed.
  float bounciness = 0.0f;
  constexpr bool operator==(const PhysicsMaterial2D&) const = default;
};

/// {"friction": 0.4, "bounciness": 0}; missing keys keep their defaults; null means "none".
template <>
struct FieldCodec<std::optional<PhysicsMaterial2D>> : FieldCodecDefaultCopy<std::optional<PhysicsMaterial2D>> {
  static bool Read(const Json& j, std::optional<PhysicsMaterial2D>& v, LoadContext& ctx);
  static Json Write(const std::optional<PhysicsMaterial2D>& v);
};

class Collider2D : public Component {
 public:
  /// Box and Circle are solid; Polygon is a solid convex polygon of 3 to 8 points; Edge is an
  /// open line of points and Chain a line of points, open or closed: both collide at the line
  /// only (seamless ground, slopes), are meant for static ground and give a body no mass.
  enum class Shape { Box, Circle, Polygon, Edge, Chain };

  Collider2D();
  ~Collider2D() override;

  virtual Shape shape() const = 0;

  /// Centre of the shape in the object's local space.
  Vec2 offset() const { return _offset; }
  void SetOffset(Vec2 offset);

  /// A trigger reports overlaps (OnTrigger...) and never pushes. Switchable at run time: the
  /// switch ends current contacts (Exit) and begins them anew as the new kind.
  bool isTrigger() const { return _isTrigger; }
  void SetIsTrigger(bool trigger);

  bool hasMaterial() const { return _material.has_value(); }
  /// The collider's own material, or the default (friction 0.4, no bounce).
  PhysicsMaterial2D material() const;
  void SetMaterial(std::optional<PhysicsMaterial2D> material);

  /// Used for the body's mass only when the body derives its mass from its colliders.
  float density() const { return _density; }
  void SetDensity(float density);

  /// World-space bounding box of the shape as simulated (the transform's when not simulated).
  Rect bounds() const;
  /// True when the world point lies inside the shape.
  bool OverlapPoint(Vec2 worldPoint) const;

  /// The body this collider moves with (nullptr: static).
  Rigidbody2D* attachedRigidbody() const { return _rigidbody; }
  /// Order of creation (ties in query results are broken by it).
  uint64_t creationIndex() const { return _creationIndex; }
  /// The collider currently takes part in the simulation (enabled, on an active object, and its
  /// body, if any, simulated; a swept trigger's collider too).
  bool simulating() const;

  static void DeclareFields(Fields<Collider2D>& f);

  void OnEnable() override;
  void OnDisable() override;

  // Used by the physics module --------------------------------------------------------------------
  b2Fixture* fixture() const { return _fixture; }
  PhysicsWorld* world() const { return _world; }

  /// Local-space corners (box) or centre and radius (circle), before the object's transform.
  struct LocalShape {
    Vec2 corners[4];
    Vec2 center;
    float radius = 0;
    std::vector<Vec2> points;  ///< Polygon, Edge, Chain: offset already added
    bool loop = false;         ///< Chain: closed
  };

 protected:
  /// Tells the simulation the shape data changed (rebuilds the shape).
  void ShapeChanged();
  virtual LocalShape MakeLocalShape() const = 0;
  /// The shape's own numbers (size or radius), to notice data writes.
  virtual Vec2 ShapeSize() const = 0;

  Vec2 _offset;
  bool _isTrigger = false;
  std::optional<PhysicsMaterial2D> _material;
  float _density = 1.0f;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  void Attach();
  void Detach(bool deliverExits);
  /// Detach (Exit delivered) and attach again where the collider belongs now.
  void Reattach();
  /// Builds the Box2D shape in the body's frame and adds the fixture.
  void CreateFixture();
  /// Replaces the fixture's shape without ending its contacts.
  void UpdateShape();
  /// Wakes sleeping dynamic bodies around the shape.
  void WakeOverlapping();
  /// The shape's placement in its body's frame, from the transforms.
  Affine LocalToBody() const;
  /// Notices data writes, moves, re-parenting and layer changes (before each step).
  void SyncBeforeStep();

  b2Fixture* _fixture = nullptr;
  b2Body* _ownBody = nullptr;  ///< static body made for a collider with no Rigidbody2D
  Rigidbody2D* _rigidbody = nullptr;
  PhysicsWorld* _world = nullptr;
  int _worldIndex = -1;
  uint64_t _creationIndex = 0;
  // What the simulation holds, to notice changes made by data writes.
  uint64_t _syncedVersion = 0;
  int _syncedLayer = 0;
  Affine _syncedLocal;  ///< placement of the shape in the body's frame
  bool _syncedTrigger = false;
  PhysicsMaterial2D _syncedMaterial;
  float _syncedDensity = 1.0f;
  Vec2 _syncedOffset;
  Vec2 _syncedSize;
  bool _dying = false;
};

class BoxCollider2D : public Collider2D {
 public:
  Shape shape() const override { return Shape::Box; }
  /// Width and height in the object's local units.
  Vec2 size() const { return _size; }
  void SetSize(Vec2 size);

  static void DeclareFields(Fields<BoxCollider2D>& f);

 protected:
  LocalShape MakeLocalShape() const override;
  Vec2 ShapeSize() const override { return _size; }

 private:
  Vec2 _size{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  Shape shape() const override { return Shape::Circle; }
  float radius() const { return _radius; }
  void SetRadius(float radius);

  static void DeclareFields(Fields<CircleCollider2D>& f);

 protected:
  LocalShape MakeLocalShape() const override;
  Vec2 ShapeSize() const override { return {_radius, _radius}; }

 private:
  float _radius = 0.5f;
};

/// Points (object-local, before the offset) shared by the point shapes; SetPoints rebuilds the
/// shape at the next step.
class PointsCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return _points; }
  void SetPoints(std::vector<Vec2> points);
  static void DeclareFields(Fields<PointsCollider2D>& f);

 protected:
  Vec2 ShapeSize() const override { return {static_cast<float>(_pointsVersion), 0}; }
  std::vector<Vec2> _points;
  uint32_t _pointsVersion = 0;
};

/// A solid convex polygon. Points beyond Box2D's eight, or points that are not convex, give the
/// convex hull of the first eight (logged once); cut concave ground into several polygons or use
/// a closed ChainCollider2D.
class PolygonCollider2D : public PointsCollider2D {
 public:
  PolygonCollider2D();
  Shape shape() const override { return Shape::Polygon; }
  static void DeclareFields(Fields<PolygonCollider2D>& f);

 protected:
  LocalShape MakeLocalShape() const override;
};

/// An open line through its points (two or more).
class EdgeCollider2D : public PointsCollider2D {
 public:
  EdgeCollider2D();
  Shape shape() const override { return Shape::Edge; }
  static void DeclareFields(Fields<EdgeCollider2D>& f);

 protected:
  LocalShape MakeLocalShape() const override;
};

/// A line through its points; with `loop` the last point joins the first (three or more).
/// Bodies slide over the joins without catching on them. A loop is solid from outside, drawn
/// either way round; an open chain is solid on the left of its direction only (the top of
/// ground drawn from left to right), so bodies may come up through it from below. Two points
/// make a plain line, solid from both sides.
class ChainCollider2D : public PointsCollider2D {
 public:
  ChainCollider2D();
  Shape shape() const override { return Shape::Chain; }
  bool loop() const { return _loop; }
  void SetLoop(bool loop);
  static void DeclareFields(Fields<ChainCollider2D>& f);

 protected:
  LocalShape MakeLocalShape() const override;
  bool _loop = false;
};

/// Makes the colliders of its object one-way platforms: a body passes through from below and
/// from the sides and lands on the top (the object's up direction). Ray casts and overlap
/// queries still see the colliders, so ground checks find them.
class PlatformEffector2D : public Component {
 public:
  bool useOneWay = true;
  /// Half-angle in degrees around the up direction within which a contact normal counts as a
  /// landing on the top.
  float surfaceArc = 60;
  static void DeclareFields(Fields<PlatformEffector2D>& f);
};

}  // namespace engine
