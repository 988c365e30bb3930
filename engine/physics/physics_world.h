#pragma once
// The Box2D world of one scene (a scene extension) with our layer filter and the contact
// bookkeeping that turns Box2D's begin/end notices into Enter/Stay/Exit callbacks.
// Internal to engine/physics; game code uses Physics2D, Rigidbody2D and the colliders.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/physics2d.h"

namespace engine {

class PhysicsWorld : public SceneExtension, private b2ContactFilter, private b2ContactListener {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  Scene& scene() const { return *_scene; }
  Engine& engine() const;
  b2World& world() { return *_world; }
  const b2World& world() const { return *_world; }
  bool stepping() const { return _stepping; }

  /// Pushes moved transforms, changed shapes and layers to Box2D.
  void SyncTransforms();
  /// SyncTransforms, gravity, and the move targets of this step.
  void SyncBeforeStep(float dt);
  void Step(float dt, int velocityIterations, int positionIterations);
  /// Writes body positions to transforms; finishes MovePosition.
  void SyncAfterStep();
  /// Flies the swept triggers (Rigidbody2D::sweptTrigger) one step and finds their pairs, after
  /// Box2D's step, so they see the other bodies where that step left them.
  void StepSwept(float dt);
  /// Turns the contact state of the last step into callbacks and delivers them.
  void DeliverStepCallbacks();
  /// Ends the swept pairs of the body's colliders, or of one collider (either side): they get
  /// their Exit with the next FlushExits, as Box2D's pairs do when a collider leaves.
  void EndSweptPairs(Rigidbody2D& body);
  void EndSweptPairs(Collider2D& collider);
  /// Delivers queued Exit events (after a collider left outside the step).
  void FlushExits();
  /// Between these calls, contacts that Box2D ends (a body type switch rebuilds them) are held
  /// back: a pair that touches again in the next step continues without Exit and Enter; the
  /// others get their Exit after that step.
  void BeginSuspend() { _suspending = true; }
  void EndSuspend();
  /// Called before the scene's objects are unloaded: bodies of objects that moved to another
  /// scene go to that scene's world; no more callbacks from this world.
  void PrepareUnload();

  void Register(Rigidbody2D& body);
  void Unregister(Rigidbody2D& body);
  void Register(Collider2D& collider);
  void Unregister(Collider2D& collider);

  const std::vector<Collider2D*>& colliders() const { return _colliders; }
  /// Re-filters every fixture (after a matrix change).
  void RefilterAll();
  /// True when a is touching b now.
  bool IsTouching(const Collider2D& a, const Collider2D& b) const;
  bool IsTouchingLayers(const Collider2D& c, uint32_t layerMask) const;
  void CollectDebugContacts(std::vector<PhysicsDebugContact>& out) const;

  /// The world of the scene the object belongs to (made on first use).
  static PhysicsWorld& Of(GameObject& object);

 private:
  struct Pair {
    b2Contact* contact = nullptr;  ///< null once Box2D ended it
    Handle<Collider2D> a, b;
    bool trigger = false;
    bool began = false;  ///< began in this step, Enter not yet delivered
    bool ended = false;
    bool exitHandled = false;  ///< ended outside the step: its Exit was queued (or dropped)
    uint64_t serial = 0;
    Vec2 point, normal;  ///< normal from a to b
    Vec2 velocityA, velocityB;
    /// One-way platforms: decided at the pair's first solve and kept until it ends. A passing
    /// pair (a body coming through from below or the side) is never solved and never reported.
    enum class OneWay : uint8_t { Undecided, Solid, Passing } oneWay = OneWay::Undecided;
  };
  enum class EventKind { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    bool trigger;
    Handle<Collider2D> a, b;
    Vec2 point, normal, velocityA, velocityB;
    uint64_t serial = 0;  ///< the pair's
  };

  bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
  void Capture(Pair& pair, b2Contact* contact) const;
  void Deliver(std::vector<Event>& events);
  void DeliverOne(const Event& e, bool toA);
  void DeliverTo(Component& c, const Event& e, Collider2D* other, const Collision2D& collision);

  /// A swept trigger touching another collider. Raw pointers for the search, handles for the
  /// events; a pair leaves the list before either collider is detached or destroyed.
  struct SweptPair {
    Collider2D* shot = nullptr;
    Collider2D* other = nullptr;
    uint64_t serial = 0;
    bool seen = false;   ///< touched in the step being swept
    bool began = true;   ///< its Enter is not delivered yet
  };
  /// The colliders `shot` touches on its way from `from` to `to` (the body's transforms).
  void SweepCollider(Collider2D& shot, const b2Transform& from, const b2Transform& to);
  void EndSweptPair(size_t index);

  Scene* _scene;
  std::unique_ptr<b2World> _world;
  std::vector<Rigidbody2D*> _bodies;
  std::vector<Collider2D*> _colliders;
  std::vector<Pair> _pairs;
  std::unordered_map<b2Contact*, size_t> _pairIndex;
  std::vector<Event> _pendingExits;
  std::vector<Event> _stepEvents;  ///< reused buffer of DeliverStepCallbacks
  std::vector<Event> _suspended;
  std::vector<SweptPair> _sweptPairs;
  std::vector<Event> _sweptEvents;  ///< made by StepSwept, delivered with the step's callbacks
  std::vector<b2Fixture*> _sweepCandidates;  ///< reused buffer of SweepCollider
  bool _suspending = false;
  bool _stepping = false;
  bool _unloading = false;
  int _deliveryDepth = 0;
  uint64_t _nextSerial = 1;
  /// Pairs a callback ended while callbacks were being delivered: their later Enter/Stay drop.
  std::vector<uint64_t> _endedDuringDelivery;
};

/// Collider stored in a fixture's user data.
inline Collider2D* ColliderOf(const b2Fixture* fixture) {
  // GetUserData has no const overload in Box2D 2.4.
  return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}
inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
/// Wakes the bodies touching `body` (after it was teleported or reshaped: sleeping neighbours
/// would otherwise keep resting on where it was).
void WakeTouching(b2Body* body);
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace engine
