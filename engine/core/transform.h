#pragma once
// The placement of a game object: local position, z rotation in degrees and scale relative to
// the parent (negative x scale mirrors). World values are derived through the parent chain.
#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : _owner(&owner) {}

  GameObject& gameObject() const { return *_owner; }
  Transform* parent() const;

  Vec2 localPosition() const { return _localPosition; }
  float localRotation() const { return _localRotation; }  ///< degrees, counter-clockwise
  Vec2 localScale() const { return _localScale; }
  /// Depth used only to break ties in drawing order; not inherited.
  float localZ() const { return _z; }
  void SetLocalPosition(Vec2 p);
  void SetLocalRotation(float degrees);
  void SetLocalScale(Vec2 s);
  void SetLocalZ(float z) { _z = z; }

  Vec2 position() const;
  float rotation() const;  ///< world z rotation in degrees
  Vec2 lossyScale() const;
  void SetPosition(Vec2 world);
  void SetRotation(float worldDegrees);
  void Translate(Vec2 delta) { SetPosition(position() + delta); }

  Affine LocalMatrix() const { return Affine::Trs(_localPosition, _localRotation, _localScale); }
  Affine WorldMatrix() const;
  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
  /// The object's right direction in world space (mirrors with negative scale).
  Vec2 right() const { return WorldMatrix().ApplyVector({1, 0}).Normalized(); }
  Vec2 up() const { return WorldMatrix().ApplyVector({0, 1}).Normalized(); }

  /// Increases whenever this transform or one of its parents moves (readers cache by it).
  uint64_t version() const;

 private:
  friend class GameObject;
  friend class Engine;
  void Touch();
  GameObject* _owner;
  Vec2 _localPosition;
  float _localRotation = 0;
  Vec2 _localScale{1, 1};
  float _z = 0;
  uint64_t _version = 1;
};

}  // namespace engine
