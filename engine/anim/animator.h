#pragma once
// Animator: plays a frame-animation controller on its object (sprite frames, and property curves
// for user-interface show and hide animations). Advanced by the Animations
// subsystem in frame step 5 (game time, or real time with `unscaledTime`). The current frame's
// art path goes to the object's sprite (the SpriteRenderer on the same object) or to a setter
// installed with SetSpriteSetter. Animation events call OnAnimationEvent(function, argument) on
// every component of the object.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

class Animator : public Component {
 public:
  /// Controller file under the data root ("anim/Player.json").
  std::string controller;
  /// Playback speed multiplier.
  float speed = 1;
  /// Advance on real time (runs while the time scale is 0).
  bool unscaledTime = false;

  static void DeclareFields(Fields<Animator>& f);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Replaces the controller (from data or built in code) and enters its default state.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controllerData() const { return _controller.get(); }
  bool hasController() const { return _controller != nullptr; }

  /// Enters state `stateName` at `normalizedTime` (0..1), even when already in it. Unknown
  /// names log a warning and change nothing.
  void Play(const std::string& stateName, float normalizedTime = 0);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  /// Length in seconds of the clip called `clipName` (the last one when several share the
  /// name); 0 when there is none.
  float GetClipLength(const std::string& clipName) const;

  /// Name of the current state ("" without a controller).
  const std::string& currentStateName() const;
  bool IsInState(const std::string& stateName) const { return currentStateName() == stateName; }
  /// Seconds in the current state (scaled by the state's speed).
  float stateTime() const { return _stateTime; }
  /// Time in the state over the clip length (grows past 1 for looping clips).
  float normalizedTime() const;
  /// The art path of the current frame ("" when the clip has no frames).
  const std::string& currentSprite() const;

  /// Receives the art path whenever the frame changes (replaces the SpriteRenderer link).
  void SetSpriteSetter(std::function<void(const std::string& artPath)> setter);

  /// Advances by `deltaSeconds` (the Animations subsystem calls this each frame).
  void Advance(float deltaSeconds);

 private:
  void EnterState(int state, float normalizedTime);
  bool TryTransitions();
  void FireEvents(const AnimationClipData& clip, float fromTime, float toTime);
  void ApplyFrame(bool force);
  void ApplyCurves(const AnimationClipData& clip);
  void LoadIfNeeded();

  std::shared_ptr<const AnimatorController> _controller;
  std::vector<float> _values;  ///< parameter values (bool and trigger as 0/1)
  int _state = -1;
  float _stateTime = 0;
  int _frame = -1;
  std::function<void(const std::string&)> _spriteSetter;
  std::string _loadedFrom;
  bool _registered = false;
  uint64_t _entered = 0;  ///< counts state entries (event receivers may change state)
  std::vector<Handle<GameObject>> _curveTargets;
  uint64_t _curveTargetsState = ~0ull;  ///< the state entry the targets were resolved for
};

}  // namespace engine
