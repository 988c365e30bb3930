/*
 * Derives world placement from local values by walking up the owner's parents on each query, with
 * no cached result. Every setter ends in Touch, so code that keeps derived data can compare
 * version() to notice a change.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = _owner->parent();
  return p ? &p->transform() : nullptr;
}

void Transform::Touch() { ++_version; }

void Transform::SetLocalPosition(Vec2 p) {
  _localPosition = p;
  Touch();
}
void Transform::SetLocalRotation(float degrees) {
  _localRotation = degrees;
  Touch();
}
void Transform::SetLocalScale(Vec2 s) {
  _localScale = s;
  Touch();
}

uint64_t Transform::version() const {
  uint64_t v = _version;
  // Summing the chain makes an ancestor's change visible here: 3 plus a parent's 2 gives 5, and
  // moving the parent gives 6.
  for (const GameObject* p = _owner->parent(); p; p = p->parent()) v += p->transform()._version;
  return v;
}

Affine Transform::WorldMatrix() const {
  Affine m = LocalMatrix();
  // Each parent multiplies from the left, so the local matrix applies first and the root's last.
  for (const GameObject* p = _owner->parent(); p; p = p->parent()) m = p->transform().LocalMatrix() * m;
  return m;
}

Vec2 Transform::position() const {
  const Transform* p = parent();
  return p ? p->TransformPoint(_localPosition) : _localPosition;
}

float Transform::rotation() const {
  // Local 30 under a mirrored parent turned by 10 gives -30 + 10 = -20.
  float r = _localRotation;
  for (const GameObject* p = _owner->parent(); p; p = p->parent()) {
    const Transform& t = p->transform();
    // A mirrored parent turns its children the other way.
    if (t._localScale.x * t._localScale.y < 0) r = -r;
    r += t._localRotation;
  }
  return r;
}

Vec2 Transform::lossyScale() const {
  Vec2 s = _localScale;
  for (const GameObject* p = _owner->parent(); p; p = p->parent()) {
    s.x *= p->transform()._localScale.x;
    s.y *= p->transform()._localScale.y;
  }
  return s;
}

void Transform::SetPosition(Vec2 world) {
  const Transform* p = parent();
  _localPosition = p ? p->InverseTransformPoint(world) : world;
  Touch();
}

void Transform::SetRotation(float worldDegrees) {
  const Transform* p = parent();
  if (!p) {
    _localRotation = worldDegrees;
  } else {
    float parentRotation = p->rotation();
    Vec2 ps = p->lossyScale();
    float r = worldDegrees - parentRotation;
    // Undoes the flip in rotation(): world -20 minus 10 is -30, stored as 30.
    _localRotation = ps.x * ps.y < 0 ? -r : r;
  }
  Touch();
}

}  // namespace engine
