#pragma once
// Tweens: values that change over a time with an ease, advanced by the Tweens subsystem in frame
// step 5. A factory starts a tween and returns a small handle for fluent settings:
//
//   engine::Tween::Move(&gameObject(), {3, 0}, 0.5f)
//       .SetEase(engine::Ease::OutQuad)
//       .SetDelay(0.2f)
//       .OnComplete([this] { Arrived(); });
//
//   engine::Tween::RotateBy(gear, 360, 2).SetEase(engine::Ease::Linear)
//       .SetLoops(-1, engine::LoopType::Incremental);             // spins for ever
//
// The default ease is OutQuad (punches, shakes and Delay run linear). Settings made in the same
// frame as the factory call apply before the first step. Start values
// are read when the tween starts (after its delay), so chained tweens begin where the last one
// ended. A tween with a target object ends silently (no OnComplete) when the object is
// destroyed. Game-time tweens (the default) freeze while the time scale is 0; SetUpdate(true)
// runs a tween on real time. A handle is a weak reference: calls on a finished tween do nothing.
#include <cstdint>
#include <functional>
#include <concepts>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/subsystem.h"
#include "engine/tween/ease.h"
#include "engine/core/fadeable.h"

namespace engine {

class Engine;
class GameObject;
class Tweens;

enum class LoopType {
  Restart,      ///< every loop starts again from the start value
  Yoyo,         ///< every other loop runs backwards
  Incremental,  ///< every loop continues from where the last one ended (endless spins)
};

class Tween {
 public:
  Tween() = default;

  // Transforms of a game object (the object is the target) --------------------------------
  /// World position to `to`.
  static Tween Move(GameObject* target, Vec2 to, float seconds);
  static Tween MoveX(GameObject* target, float toX, float seconds);
  static Tween MoveY(GameObject* target, float toY, float seconds);
  /// Local position to `to`.
  static Tween MoveLocal(GameObject* target, Vec2 to, float seconds);
  /// Local scale to `to`.
  static Tween Scale(GameObject* target, Vec2 to, float seconds);
  static Tween Scale(GameObject* target, float to, float seconds) { return Scale(target, Vec2{to, to}, seconds); }
  /// Local scale multiplied by `factor` (read at start).
  static Tween ScaleBy(GameObject* target, Vec2 factor, float seconds);
  /// Local rotation to `toDegrees` (no wrapping: 0 to 370 turns more than once).
  static Tween Rotate(GameObject* target, float toDegrees, float seconds);
  /// Local rotation by `byDegrees`; with SetLoops(-1, LoopType::Incremental) it spins for ever.
  static Tween RotateBy(GameObject* target, float byDegrees, float seconds);
  /// A kick of the local position by `punch` that springs back to the start: `vibrato`
  /// oscillations, `elasticity` 0..1 (how far it swings past the start on the way back).
  static Tween PunchPosition(GameObject* target, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
  static Tween PunchScale(GameObject* target, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
  static Tween PunchRotation(GameObject* target, float punchDegrees, float seconds, int vibrato = 10,
                             float elasticity = 1);
  /// Shakes the local rotation around its start value: `strengthDegrees` at most, `vibrato`
  /// shakes per second, `randomness` 0..180 degrees of direction jitter; fades out towards the
  /// end and ends at the start rotation. Randomness comes from the engine's seeded random.
  static Tween ShakeRotation(GameObject* target, float seconds, float strengthDegrees, int vibrato = 10,
                             float randomness = 90);
  static Tween ShakePosition(GameObject* target, float seconds, float strength, int vibrato = 10,
                             float randomness = 90);

  /// A user-interface rect's anchored position to `to` (canvas pixels); ends with the rect. Any
  /// component with anchoredPosition() and SetAnchoredPosition(Vec2) will do (RectTransform).
  template <class T>
    requires std::is_base_of_v<Component, T> && requires(T& t, Vec2 p) {
      { t.anchoredPosition() } -> std::convertible_to<Vec2>;
      t.SetAnchoredPosition(p);
    }
  static Tween MoveAnchored(T* target, Vec2 to, float seconds) {
    if (!target) return {};
    return To(
        target->engine(), [target] { return target->anchoredPosition(); },
        [target](Vec2 p) { target->SetAnchoredPosition(p); }, to, seconds, target);
  }

  // Anything with alpha or colour ---------------------------------------------------------
  /// Fades a component that has alpha (Image, Label, CanvasGroup, SpriteRenderer); ends with it.
  template <class T>
    requires std::is_base_of_v<Component, T> && std::is_base_of_v<IFadeable, T>
  static Tween Fade(T* target, float toAlpha, float seconds) {
    if (!target) return {};
    return Fade(target->engine(), static_cast<IFadeable*>(target), toAlpha, seconds);
  }
  /// Colours a component that has a colour (Image, Label, SpriteRenderer, SkeletonAnimation).
  template <class T>
    requires std::is_base_of_v<Component, T> && std::is_base_of_v<IColorable, T>
  static Tween ColorTo(T* target, Color to, float seconds) {
    if (!target) return {};
    return ColorTo(target->engine(), static_cast<IColorable*>(target), to, seconds);
  }
  /// Fades an image, label or fading group. The tween ends with the component when `target` is
  /// also an engine Object (component).
  static Tween Fade(Engine& engine, IFadeable* target, float toAlpha, float seconds);
  static Tween ColorTo(Engine& engine, IColorable* target, Color to, float seconds);
  /// Fade or colour through a getter/setter pair; `owner` (optional) ends the tween when destroyed.
  static Tween Fade(Engine& engine, std::function<float()> get, std::function<void(float)> set, float toAlpha,
                    float seconds, Object* owner = nullptr);
  static Tween ColorTo(Engine& engine, std::function<Color()> get, std::function<void(Color)> set, Color to,
                       float seconds, Object* owner = nullptr);

  // Generic values ------------------------------------------------------------------------
  /// A float from `from` to `to`; `set` receives every value.
  static Tween Float(Engine& engine, float from, float to, float seconds, std::function<void(float)> set,
                     Object* owner = nullptr);
  static Tween Vector(Engine& engine, Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> set,
                      Object* owner = nullptr);
  /// From the getter's value at start to `to` (anchored positions of user-interface rects).
  static Tween To(Engine& engine, std::function<float()> get, std::function<void(float)> set, float to,
                  float seconds, Object* owner = nullptr);
  static Tween To(Engine& engine, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                  float seconds, Object* owner = nullptr);
  /// Does nothing for `seconds` then completes (a timer with OnComplete).
  static Tween Delay(Engine& engine, float seconds, Object* owner = nullptr);

  /// Kills every tween whose target is `target` (optionally completing them first). Returns the count.
  static int KillAll(GameObject* target, bool complete = false);
  static int KillAll(Engine& engine, Object* target, bool complete = false);

  // Settings (fluent; each returns the handle) --------------------------------------------
  Tween& SetEase(Ease ease, float overshoot = kBackOvershoot, float period = 0);
  /// A custom curve (t in 0..1 to eased progress).
  Tween& SetEase(std::function<float(float)> curve);
  Tween& SetDelay(float delaySeconds);
  /// `loops` total runs (1 = once; -1 = endless). Delay applies once, before the first run.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// true: advance on real (unscaled) time, running while the time scale is 0.
  Tween& SetUpdate(bool realtime);
  /// The end value is an offset from the start value (Move, MoveLocal, Rotate, Scale, To).
  Tween& SetRelative(bool relative = true);
  /// Binds the tween's life to `object` (it ends silently when the object is destroyed).
  Tween& SetTarget(Object* object);
  /// Called once when the last loop ends (also on Complete(); not on Kill()).
  Tween& OnComplete(std::function<void()> fn);
  /// Called at the end of every loop.
  Tween& OnStepComplete(std::function<void()> fn);
  /// Called after every step that changed the value.
  Tween& OnUpdate(std::function<void()> fn);
  /// Called when the delay is over and the tween starts.
  Tween& OnStart(std::function<void()> fn);
  /// Called when the tween is killed or completes, whichever way.
  Tween& OnKill(std::function<void()> fn);

  // Control ---------------------------------------------------------------------------------
  /// Stops the tween where it is (with `complete`, jumps to the end and runs OnComplete first).
  void Kill(bool complete = false);
  /// Jumps to the end value (the end of the last loop; endless loops end at the current loop's
  /// end), runs OnComplete and ends.
  void Complete();
  void Pause();
  void Play();
  /// True while the tween exists (waiting, running or paused).
  bool IsActive() const;
  bool IsPlaying() const;
  /// Seconds elapsed in the current loop (after the delay).
  float Elapsed() const;
  int CompletedLoops() const;
  float Duration() const;

  uint64_t id() const { return _id; }
  explicit operator bool() const { return IsActive(); }

 private:
  friend class Tweens;
  Tween(Tweens* owner, uint64_t id) : _owner(owner), _id(id) {}
  Tweens* _owner = nullptr;
  uint64_t _id = 0;
};

}  // namespace engine
