#pragma once
// Components: behaviour attached to a game object. The engine calls the virtual callbacks in
// the order of the frame (see ARCHITECTURE.md). A component is made by AddComponent or by the
// loader from data, and is owned by its object.
#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Scene;
class Collider2D;
struct Collision2D;
struct Time;

/// Identifies a delayed call; 0 is "none".
using DelayedCallId = uint64_t;

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  Engine& engine() const;
  const Time& time() const;

  bool enabled() const { return _enabled; }
  /// Enabling runs OnEnable (and later Start) when the object is active; disabling runs
  /// OnDisable. Routines keep running while only the component is disabled.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  /// Registered type name ("" for unregistered components).
  const std::string& typeName() const;

  // Shortcuts to the object's components.
  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  /// Starts a routine owned by this component; it runs at once up to its first wait.
  /// Returns 0 (and runs nothing) when the object is inactive.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  /// Calls `fn` after `delaySeconds` of game time (real time when `realtime`) unless cancelled
  /// or this component is destroyed first.
  DelayedCallId Invoke(std::function<void()> fn, float delaySeconds, bool realtime = false);
  void CancelInvoke(DelayedCallId id);
  /// Cancels every delayed call of this component.
  void CancelInvoke();

  // Lifecycle callbacks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) { (void)paused; }
  virtual void OnApplicationFocus(bool focused) { (void)focused; }
  virtual void OnApplicationQuit() {}

  // Physics callbacks, delivered after the step (the physics subsystem fills them).
  virtual void OnCollisionEnter2D(const Collision2D& collision) { (void)collision; }
  virtual void OnCollisionStay2D(const Collision2D& collision) { (void)collision; }
  virtual void OnCollisionExit2D(const Collision2D& collision) { (void)collision; }
  virtual void OnTriggerEnter2D(Collider2D* other) { (void)other; }
  virtual void OnTriggerStay2D(Collider2D* other) { (void)other; }
  virtual void OnTriggerExit2D(Collider2D* other) { (void)other; }

  /// Animation events call a component method by name; components that take them override this
  /// and return true when they know `method`.
  virtual bool OnAnimationEvent(const std::string& method, const std::string& argument) {
    (void)method;
    (void)argument;
    return false;
  }

  bool started() const { return _started; }
  bool awakened() const { return _awakened; }

 private:
  friend class Engine;
  friend class GameObject;
  friend class RoutineScheduler;
  GameObject* _gameObject = nullptr;
  int _listIndex = -1;      ///< slot in the engine's list of enabled components
  int _routineCount = 0;    ///< routines started and not yet ended
  bool _enabled = true;
  bool _awakened = false;
  bool _started = false;
  bool _enabledCalled = false;  ///< OnEnable ran without a matching OnDisable
  bool _pendingStart = false;
};

}  // namespace engine

#include "engine/core/game_object.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}
}  // namespace engine
