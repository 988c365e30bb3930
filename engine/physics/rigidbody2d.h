#pragma once
// A physics body on a game object. Colliders on the object and on its children (down to the next
// body) move with it. The body follows its transform when game code moves the transform, and
// writes its simulated position and rotation back to the transform after every physics step.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D {
  Dynamic = 0,    ///< moved by gravity, forces and contacts
  Kinematic = 1,  ///< moved only by its velocity (and MovePosition); forces have no effect
  Static = 2,     ///< never moves by itself
};

enum class ForceMode2D {
  Force = 0,    ///< applied during the next physics step: Δv = F·dt/m
  Impulse = 1,  ///< applied at once: Δv = F/m
};

/// "Dynamic", "Kinematic", "Static"; Dynamic for unknown names.
const char* RigidbodyType2DName(RigidbodyType2D type);

template <>
struct FieldCodec<RigidbodyType2D> : FieldCodecDefaultCopy<RigidbodyType2D> {
  /// An integer (0 Dynamic, 1 Kinematic, 2 Static) or one of the names.
  static bool Read(const Json& j, RigidbodyType2D& v, LoadContext& ctx);
  static Json Write(const RigidbodyType2D& v) { return RigidbodyType2DName(v); }
};

/// Disabling the component (or its object) takes the body and its colliders out of the
/// simulation, like SetSimulated(false); touching pairs get their Exit.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return _bodyType; }
  /// Switchable at any time outside the physics step; contacts are re-evaluated.
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return _bodyType == RigidbodyType2D::Kinematic; }
  /// true: Kinematic; false: Dynamic.
  void SetIsKinematic(bool kinematic) { SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

  /// Metres per second (world units per second).
  Vec2 velocity() const;
  /// No effect on static bodies.
  void SetVelocity(Vec2 v);
  /// Degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  float gravityScale() const { return _gravityScale; }
  void SetGravityScale(float scale);
  /// Kilograms; the body's mass whatever the collider sizes (> 0).
  float mass() const { return _mass; }
  void SetMass(float mass);
  /// Velocity damping per second (0: none).
  float drag() const { return _drag; }
  void SetDrag(float drag);
  float angularDrag() const { return _angularDrag; }
  void SetAngularDrag(float drag);
  bool fixedRotation() const { return _fixedRotation; }
  void SetFixedRotation(bool fixed);
  /// Continuous collision against other dynamic bodies (fast shots).
  bool isBullet() const { return _isBullet; }
  void SetIsBullet(bool bullet);
  /// A body that is not simulated has no contacts and is not found by queries.
  bool simulated() const { return _simulated; }
  void SetSimulated(bool simulated);
  /// A swept trigger is a shot the engine flies itself instead of stepping it in Box2D: each
  /// fixed step it integrates the velocity (gravity scale, forces, impulses, drag) like a lone
  /// Box2D body and sweeps each of its trigger colliders along the move, so a fast shot cannot
  /// step over a thin wall or enemy. Its trigger pairs report Enter, Stay and Exit under the
  /// same rules and in the same delivery as Box2D's (after the Box2D pairs of the step). Meant
  /// for hundreds of shots in flight: a swept body costs no broad-phase update and no island.
  /// What it does not do: its solid colliders touch nothing, swept bodies never touch each
  /// other, queries do not find its colliders, and MovePosition, MoveRotation and AddTorque
  /// have no effect on it. Switchable at any time outside the physics step.
  bool sweptTrigger() const { return _sweptTrigger; }
  void SetSweptTrigger(bool swept);

  /// Force mode: added to the forces of the next physics step, so Δv = F·dt/m over that step
  /// (forces added in Update wait for the next fixed step; they never carry over further).
  /// Impulse mode: Δv = F/m at once. No effect on kinematic and static bodies.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  /// Force at a world point (adds torque); same modes.
  void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
  /// Torque in N·m for the next step (Force) or angular impulse (Impulse).
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  /// Moves the body to `position` during the next physics step (it sweeps there, pushing
  /// dynamic bodies on the way, instead of teleporting). The velocity is kept.
  void MovePosition(Vec2 position);
  /// Turns the body to `degrees` during the next physics step.
  void MoveRotation(float degrees);

  /// World position and rotation of the body (the transform's, between steps).
  Vec2 position() const;
  float rotation() const;
  /// Position of the centre of mass in world space.
  Vec2 worldCenterOfMass() const;
  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  /// The colliders attached to this body (its own and its children's), in attach order.
  const std::vector<Collider2D*>& attachedColliders() const { return _attached; }

  static void DeclareFields(Fields<Rigidbody2D>& f);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Used by the physics module --------------------------------------------------------------------
  b2Body* body() const { return _body; }
  PhysicsWorld* world() const { return _world; }

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  void EnsureBody();
  /// Moves the body (and its colliders) to the world of the scene its object is in now.
  void Migrate();
  void ApplyMass();
  void ApplySettings();
  /// Whether the Box2D body takes part in Box2D's step (swept triggers never do).
  bool Box2DEnabled() const { return _simulated && !_sweptTrigger && isActiveAndEnabled(); }

  RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
  float _mass = 1.0f;
  float _gravityScale = 1.0f;
  float _drag = 0.0f;
  float _angularDrag = 0.05f;
  bool _fixedRotation = false;
  bool _isBullet = false;
  bool _simulated = true;
  bool _sweptTrigger = false;
  Vec2 _velocity;              ///< kept while there is no body
  float _angularVelocity = 0;  ///< degrees per second, kept while there is no body

  b2Body* _body = nullptr;
  PhysicsWorld* _world = nullptr;
  int _worldIndex = -1;
  std::vector<Collider2D*> _attached;
  uint64_t _syncedVersion = 0;  ///< transform version the body was last synced with
  bool _hasMoveTarget = false;
  bool _hasRotationTarget = false;
  Vec2 _moveTarget;
  float _rotationTarget = 0;
  Vec2 _pendingForce;  ///< Force-mode forces added while there was no body
  Vec2 _savedVelocity;
  float _savedAngularVelocity = 0;
  bool _moving = false;  ///< a MovePosition/MoveRotation is in flight in this step
};

}  // namespace engine
