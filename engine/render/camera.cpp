/*
 * Converts between window pixels, canvas pixels, viewport fractions and world units for an
 * orthographic view, picks the main camera, and moves a following object towards its target. Every
 * conversion starts from the object's position plus the shake offset, so a shake moves drawing and
 * picking together. Cameras enter the engine's shared RenderList on waking, and the main-camera
 * lookup reads that list first. Following runs in LateUpdate: a goal is built from the target,
 * clamped to the bounds, then snapped to or approached by a spring whose velocity persists between
 * frames.
 */
#include "engine/render/camera.h"

#include "engine/render/render_list.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/screen_mapping.h"

namespace engine {

// A reference height of zero or less falls back to 16:9 instead of dividing by it.
float Camera::aspect() const {
  const ProjectSettings& s = engine().settings();
  return s.referenceHeight > 0 ? static_cast<float>(s.referenceWidth) / static_cast<float>(s.referenceHeight) : 16.0f / 9.0f;
}

Vec2 Camera::viewCenter() const { return transform().position() + _shakeOffset; }

Rect Camera::viewRect() const {
  Vec2 c = viewCenter();
  float hw = halfWidth();
  return {c.x - hw, c.y - orthographicSize, hw * 2, orthographicSize * 2};
}

float Camera::pixelsPerUnit() const {
  // The floor keeps the division finite when orthographicSize is zero or negative.
  float size = std::max(orthographicSize, 1e-4f);
  return static_cast<float>(engine().settings().referenceHeight) / (2 * size);
}

// Canvas origin is a corner, so half the reference size is subtracted first. With a 1920x1080
// reference and size 5.4, canvas (1060, 540) lies 100 pixels right of the middle, one world unit
// from the view centre.
Vec2 Camera::CanvasToWorld(Vec2 canvasPx) const {
  const ProjectSettings& s = engine().settings();
  Vec2 half{s.referenceWidth * 0.5f, s.referenceHeight * 0.5f};
  return viewCenter() + (canvasPx - half) / pixelsPerUnit();
}

Vec2 Camera::WorldToCanvas(Vec2 world) const {
  const ProjectSettings& s = engine().settings();
  Vec2 half{s.referenceWidth * 0.5f, s.referenceHeight * 0.5f};
  return half + (world - viewCenter()) * pixelsPerUnit();
}

Vec2 Camera::ScreenToWorld(Vec2 windowPx) const {
  return CanvasToWorld(ScreenMapping::For(engine()).WindowToCanvas(windowPx));
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
  return ScreenMapping::For(engine()).CanvasToWindow(WorldToCanvas(world));
}

Vec2 Camera::ViewportToWorld(Vec2 v) const {
  Rect r = viewRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height};
}

Vec2 Camera::WorldToViewport(Vec2 w) const {
  Rect r = viewRect();
  return {(w.x - r.x) / r.width, (w.y - r.y) / r.height};
}

Camera* Camera::main(const Engine& engine) {
  // The list lives in the engine; reading it does not change what the engine holds.
  auto& list = const_cast<Engine&>(engine).Extension<RenderList>();
  Camera* lowest = nullptr;
  for (Camera* c : list.cameras.Compacted([](Camera& cam) -> int& { return cam._listSlot; })) {
    // Disabled cameras stay listed until destroyed, so each one is checked here.
    if (!c->enabled() || !c->gameObject().activeInHierarchy()) continue;
    if (c->gameObject().CompareTag("MainCamera")) return c;
    if (!lowest || c->depth < lowest->depth) lowest = c;
  }
  // Any usable listed camera wins here, even over a tagged one that has not woken.
  if (lowest) return lowest;
  // A camera on an object that has not woken yet (a scene still being built) is not listed.
  Camera* tagged = nullptr;
  engine.VisitObjects([&](GameObject& o) {
    // Returning from the lambda ends only this object's visit, so later objects must be skipped
    // once a tagged camera is found.
    if (tagged || !o.activeInHierarchy()) return;
    for (Camera* c : o.GetComponents<Camera>()) {
      if (!c->enabled()) continue;
      if (o.CompareTag("MainCamera")) {
        tagged = c;
        return;
      }
      if (!lowest || c->depth < lowest->depth) lowest = c;
    }
  });
  return tagged ? tagged : lowest;
}

void Camera::Awake() {
  // A negative slot means not listed; the test lets OnEnable call this again without adding the
  // camera twice.
  if (_listSlot < 0) engine().Extension<RenderList>().cameras.Add(this, _listSlot);
}
void Camera::OnEnable() { Awake(); }
void Camera::OnDestroy() { engine().Extension<RenderList>().cameras.Remove(this, _listSlot); }

void Camera::DeclareFields(Fields<Camera>& f) {
  f.Add("orthographicSize", &Camera::orthographicSize)
      .Add("backgroundColor", &Camera::backgroundColor)
      .Add("depth", &Camera::depth);
}

// FollowCamera --------------------------------------------------------------------------------

Vec2 FollowCamera::ClampToBounds(Vec2 p) const {
  if (!useBounds) return p;
  // Without a Camera on the same object both halves stay 0, and the position itself is kept inside
  // the bounds.
  float hh = 0, hw = 0;
  if (const Camera* cam = GetComponent<Camera>()) {
    hh = cam->orthographicSize;
    hw = cam->halfWidth();
  }
  auto clampAxis = [](float v, float lo, float hi, float half) {
    // Also guarantees std::clamp a low limit below its high one. For bounds 0 to 30 and half 9.6
    // the centre may range from 9.6 to 20.4; for bounds 0 to 10 it sits at 5.
    if (hi - lo <= 2 * half) return (lo + hi) * 0.5f;
    return std::clamp(v, lo + half, hi - half);
  };
  return {clampAxis(p.x, bounds.x, bounds.x + bounds.width, hw), clampAxis(p.y, bounds.y, bounds.y + bounds.height, hh)};
}

Vec2 FollowCamera::Goal(Vec2 current) const {
  // An axis that is not followed, or a missing target, keeps the current coordinate, which is
  // still clamped.
  Vec2 goal = current;
  if (GameObject* t = target.Get()) {
    Vec2 tp = t->transform().position() + offset;
    if (followX) goal.x = tp.x;
    if (followY) goal.y = tp.y;
  }
  return ClampToBounds(goal);
}

void FollowCamera::SnapToTarget() {
  Vec2 cur = transform().position();
  transform().SetPosition(Goal(cur));
  // Leftover spring velocity would otherwise carry the object off the target in the next smoothed
  // frame.
  _velocity = {};
}

void FollowCamera::LateUpdate() {
  if (!followEnabled || !target) return;
  Vec2 cur = transform().position();
  Vec2 goal = Goal(cur);
  float dt = unscaledTime ? time().unscaledDeltaTime : time().deltaTime;
  if (smoothTime <= 0) {
    transform().SetPosition(goal);
    return;
  }
  // While time stands still, position and velocity are both kept, so the motion resumes where it
  // paused.
  if (dt <= 0) return;
  // Critically damped spring (stable for any dt).
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // Approximates exp(-x) without overshooting on long frames. With smoothTime 0.5 and dt 0.25,
  // omega is 4, x is 1 and e about 0.368; a gap of 10 from rest shrinks to (10 + 10) * 0.368,
  // about 7.4.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec2 change = cur - goal;
  Vec2 temp = (_velocity + change * omega) * dt;
  _velocity = (_velocity - temp * omega) * e;
  Vec2 next = goal + (change + temp) * e;
  transform().SetPosition(next);
}

void FollowCamera::DeclareFields(Fields<FollowCamera>& f) {
  f.Add("target", &FollowCamera::target)
      .Add("followEnabled", &FollowCamera::followEnabled)
      .Add("followX", &FollowCamera::followX)
      .Add("followY", &FollowCamera::followY)
      .Add("offset", &FollowCamera::offset)
      .Add("smoothTime", &FollowCamera::smoothTime)
      .Add("useBounds", &FollowCamera::useBounds)
      .Add("bounds", &FollowCamera::bounds)
      .Add("unscaledTime", &FollowCamera::unscaledTime);
}

}  // namespace engine
