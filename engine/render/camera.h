#pragma once
// The orthographic 2D camera and the follow camera.
//
// A camera looks at its object's world position plus the shake offset. `orthographicSize` is
// half the view height in world units; the view's width follows the reference aspect (the
// window is letterboxed to it), so with the default 5.4 one world unit is 100 canvas pixels.
// Screen positions are window pixels (origin top-left, y down), as the input reports them.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Engine;
class GameObject;

class Camera : public Component {
 public:
  /// Half the view height in world units.
  float orthographicSize = 5.4f;
  /// Clears the letterboxed view before the world is drawn.
  Color backgroundColor{0.12f, 0.14f, 0.18f, 1};
  /// Among several enabled cameras without the "MainCamera" tag, the lowest depth is main.
  int depth = 0;

  /// Width over height of the view (the reference aspect).
  float aspect() const;
  /// Half the view width in world units.
  float halfWidth() const { return orthographicSize * aspect(); }
  /// Where the camera looks: object position plus shake offset.
  Vec2 viewCenter() const;
  /// View edges in world units.
  float left() const { return viewCenter().x - halfWidth(); }
  float right() const { return viewCenter().x + halfWidth(); }
  float bottom() const { return viewCenter().y - orthographicSize; }
  float top() const { return viewCenter().y + orthographicSize; }
  Rect viewRect() const;
  /// Canvas pixels per world unit.
  float pixelsPerUnit() const;

  /// Window pixels <-> world. Points in the letterbox bars map outside the view.
  Vec2 ScreenToWorld(Vec2 windowPx) const;
  Vec2 WorldToScreen(Vec2 world) const;
  /// Canvas pixels (y up) <-> world: the user interface uses these.
  Vec2 CanvasToWorld(Vec2 canvasPx) const;
  Vec2 WorldToCanvas(Vec2 world) const;
  /// 0..1 across the view (0,0 bottom-left) <-> world.
  Vec2 ViewportToWorld(Vec2 viewport01) const;
  Vec2 WorldToViewport(Vec2 world) const;

  /// The offset camera shakes move the view by; it adds to the object position and stays until
  /// changed (SetShakeOffset({0, 0}) ends a shake).
  void SetShakeOffset(Vec2 offset) { _shakeOffset = offset; }
  void AddShakeOffset(Vec2 delta) { _shakeOffset += delta; }
  Vec2 shakeOffset() const { return _shakeOffset; }

  /// The main camera: the first active, enabled camera tagged "MainCamera", else the enabled
  /// camera with the lowest depth; nullptr when there is none.
  static Camera* main(const Engine& engine);

  static void DeclareFields(Fields<Camera>& f);
  /// Cameras join the engine's camera list when they wake (so a component that wakes beside
  /// one already finds it) and leave it when destroyed; Camera::main reads the list.
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  Vec2 _shakeOffset;
  int _listSlot = -1;
};

/// Moves its object (normally the camera's) after the target in LateUpdate. With
/// `smoothTime` 0 it snaps; otherwise it closes the gap with a critically damped spring of that
/// time. `useBounds` keeps the camera's view inside `bounds` (world units; a view larger than the
/// bounds is centred on them).
class FollowCamera : public Component {
 public:
  Handle<GameObject> target;
  bool followEnabled = true;
  bool followX = true;
  bool followY = true;
  Vec2 offset;
  /// Seconds to about reach the target; 0 snaps.
  float smoothTime = 0;
  bool useBounds = false;
  Rect bounds;
  /// Follow with unscaled time (moves while the game is paused).
  bool unscaledTime = false;

  void SetTarget(GameObject* newTarget) { target = newTarget; }
  void SetFollowEnabled(bool enabled) { followEnabled = enabled; }
  /// Moves to the target position at once (bounds applied).
  void SnapToTarget();

  void LateUpdate() override;
  static void DeclareFields(Fields<FollowCamera>& f);

 private:
  Vec2 Goal(Vec2 current) const;
  Vec2 ClampToBounds(Vec2 p) const;
  Vec2 _velocity;
};

}  // namespace engine
