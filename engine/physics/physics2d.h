#pragma once
// 2D physics: the subsystem that steps the worlds, contact and trigger callbacks, queries and the
// data for the debug overlay. Units: world units are metres, angles in degrees.
//
// One world per scene (the active scene and the persistent scene each have one, made when the
// first body or collider appears). Each fixed step: transforms that game code moved are pushed to
// their bodies, forces added since the last step are applied, both worlds step, bodies write their
// positions back to their transforms, the swept triggers (Rigidbody2D::sweptTrigger) fly and find
// their pairs, then the callbacks of that step are delivered.
//
// Which pairs report. A pair of colliders touches only when their layers collide in the project's
// collision matrix and at least one of the two belongs to a Dynamic body ("static" below means a
// collider without a body or on a Static body):
//   dynamic vs static, kinematic or dynamic           OnCollision... on both sides
//   kinematic vs static, kinematic vs kinematic, static vs static      nothing
//   a trigger on a dynamic body vs anything            OnTrigger... on both sides
//   anything on a dynamic body vs a trigger            OnTrigger... on both sides
//   trigger vs trigger                                 OnTrigger... when one is on a dynamic body
//   a trigger on a kinematic body vs a dynamic body    OnTrigger...
//   a trigger on a static or kinematic body vs static  nothing
// A trigger pair calls OnTrigger... on both sides with the other collider; a solid pair calls
// OnCollision... with a Collision2D seen from the receiver. A body type switch keeps the pairs
// that still touch afterwards (no Exit and no new Enter) and ends the others.
//
// Delivery. Enter, Stay (every step while touching) and Exit go to every enabled component of the
// collider's object, and of its body's object when that is another object; components on inactive
// objects get nothing. Callbacks of a step run after the step, in the order the contacts began,
// each event to both sides before the next event. Before each call the receiver and the other
// collider are checked again: a callback may destroy, deactivate or move objects. A pair that a
// callback ends gets no more Enter or Stay (one that nobody saw begin reports nothing at all), and
// its Exit follows once the current events are through. When a touching collider is disabled,
// deactivated or destroyed outside the step, Exit is delivered at once to the side that is still
// active, with the leaving collider as the other one (it is still alive then: destroys are carried
// out at the end of the frame). Exceptions thrown by callbacks are logged and go no further.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

class ComponentRegistry;
class Engine;
class GameObject;
class Scene;
class PhysicsWorld;

/// A solid contact as seen from the component receiving it.
struct Collision2D {
  /// The other side's collider, body (nullptr for a static collider) and object.
  Collider2D* collider = nullptr;
  /// The receiver's own collider.
  Collider2D* otherCollider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  GameObject* gameObject = nullptr;
  /// A world point of the contact.
  Vec2 point;
  /// Unit normal pointing from the other collider towards the receiver.
  Vec2 normal;
  /// The other body's velocity minus the receiver's (at Enter: before the impact was resolved).
  Vec2 relativeVelocity;
};

/// Result of a ray or line cast; converts to false when nothing was hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Vec2 point;
  Vec2 normal;
  /// 0..1 along the cast (distance / cast length).
  float fraction = 0;
  /// World units from the origin.
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
  GameObject* gameObject() const;
};

/// Every layer.
constexpr uint32_t kAllLayers = 0xffffffffu;
/// Every layer but 2 ("Ignore Raycast"): the default mask of the queries.
constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);

/// Shapes and contacts for the debug overlay, in world space.
struct PhysicsDebugShape {
  Collider2D::Shape shape = Collider2D::Shape::Box;
  /// Box and polygon: the corners counter-clockwise. Edge and chain: the points of the line
  /// (`open`; a closed chain repeats its first point last). Circle: empty.
  std::vector<Vec2> vertices;
  bool open = false;
  Vec2 center;
  float radius = 0;
  /// Static for colliders without a body.
  RigidbodyType2D bodyType = RigidbodyType2D::Static;
  bool isTrigger = false;
  bool awake = false;
  int layer = 0;
  const Collider2D* collider = nullptr;
};
struct PhysicsDebugContact {
  Vec2 point;
  Vec2 normal;  ///< from the first collider towards the second
  bool isTrigger = false;
};
struct PhysicsDebugData {
  std::vector<PhysicsDebugShape> shapes;
  std::vector<PhysicsDebugContact> contacts;
};

class Physics2D : public Subsystem {
 public:
  FrameStep frameStep() const override { return FrameStep::Physics; }
  /// Velocity and position iterations of the solver.
  int velocityIterations = 8;
  int positionIterations = 3;

  void OnAttach(Engine& engine) override;
  void FixedStep(float fixedDeltaSeconds) override;
  void OnSceneUnloading(Scene& scene) override;

  // Settings of every query, per subsystem so each engine (each test world) has its own; the
  // static queries read them through the engine.
  /// Ray casts, line casts and overlaps also return triggers. Default true.
  bool queriesHitTriggers = true;
  /// A ray or line cast whose origin lies inside a collider reports that collider first, at
  /// fraction 0, with the origin as point and the reversed direction as normal. When false such
  /// colliders are skipped (the cast only finds shapes it enters). Default true.
  bool queriesStartInColliders = true;

  // Queries. All search the active scene's world and the persistent scene's world and use only
  // simulating colliders (enabled, on active objects, body simulated) whose object's layer is in
  // `layerMask`. Results are sorted as stated; equal keys keep collider creation order.
  // Queries see the bodies as of the last step plus what changed through the physics API
  // (colliders enabled or disabled, shapes, body types); transforms moved by game code since the
  // last step are picked up by the next step, or at once by SyncTransforms.
  /// First hit along the ray (smallest fraction). distance < 0 or infinite: 1e6 units.
  static RaycastHit2D Raycast(Engine& engine, Vec2 origin, Vec2 direction, float distance = -1,
                              uint32_t layerMask = kDefaultRaycastLayers);
  /// Every collider the ray meets once (its entry point), sorted by fraction.
  static std::vector<RaycastHit2D> RaycastAll(Engine& engine, Vec2 origin, Vec2 direction,
                                              float distance = -1, uint32_t layerMask = kDefaultRaycastLayers);
  /// A ray cast from `start` to `end`.
  static RaycastHit2D Linecast(Engine& engine, Vec2 start, Vec2 end, uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> LinecastAll(Engine& engine, Vec2 start, Vec2 end,
                                               uint32_t layerMask = kDefaultRaycastLayers);
  /// Colliders overlapping the circle. The single form returns the first in creation order.
  static Collider2D* OverlapCircle(Engine& engine, Vec2 center, float radius, uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Engine& engine, Vec2 center, float radius,
                                                   uint32_t layerMask = kDefaultRaycastLayers);
  /// A box of `size` centred at `center`, turned by `angleDegrees`.
  static Collider2D* OverlapBox(Engine& engine, Vec2 center, Vec2 size, float angleDegrees = 0,
                                uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapBoxAll(Engine& engine, Vec2 center, Vec2 size, float angleDegrees = 0,
                                                uint32_t layerMask = kDefaultRaycastLayers);
  static Collider2D* OverlapPoint(Engine& engine, Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Engine& engine, Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);

  /// Pushes transforms moved since the last step (and layer and shape changes) to the bodies.
  static void SyncTransforms(Engine& engine);

  /// True when the two colliders are touching now (as of the last step).
  static bool IsTouching(const Collider2D& a, const Collider2D& b);
  /// True when the collider touches any collider whose object's layer is in `layerMask`.
  static bool IsTouchingLayers(const Collider2D& collider, uint32_t layerMask = kAllLayers);

  /// Changes the collision matrix and re-filters existing contacts at the next step.
  static void IgnoreLayerCollision(Engine& engine, int layerA, int layerB, bool ignore = true);

  /// Gravity of every world, from the project settings (m/s²).
  static Vec2 gravity(const Engine& engine);
  static void SetGravity(Engine& engine, Vec2 gravity);

  /// Shapes of every simulating collider and the touching contact points.
  static PhysicsDebugData DebugData(Engine& engine);

  /// Call counts since start (tests and the overlay).
  int64_t stepCount() const { return _stepCount; }

 private:
  Engine* _engine = nullptr;
  int64_t _stepCount = 0;
};

/// Registers Rigidbody2D, BoxCollider2D and CircleCollider2D with the component registry.
void RegisterPhysicsComponents(ComponentRegistry& r);

}  // namespace engine
