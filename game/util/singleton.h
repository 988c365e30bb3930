#pragma once
// The base of components that exist once per process (the advert facades and the screens that
// reach them). `Instance` finds the one component in the loaded scenes or makes it on a new
// object; a second copy that arrives with a reloaded scene removes its own object at once.
//
//   class KestrelRewardAds : public Singleton<KestrelRewardAds> {
//    protected:
//     void OnAwake() override { ... set-up ... }
//   };
//   KestrelRewardAds::Instance(engine).ShowRewardedAd(...);
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"

namespace brassfang {

template <class T>
class Singleton : public engine::Component {
 public:
  /// The one component of type T: the registered one, else the first one in the loaded scenes
  /// (inactive included), else a new one on a new object named after the type's `kObjectName`
  /// when it has one ("Singleton" otherwise). The object survives scene loads.
  static T& Instance(engine::Engine& engine) {
    if (T* t = _instance.Get()) return *t;
    if (T* found = engine.FindObjectOfType<T>(true)) {
      _instance = found;
      return *found;
    }
    engine::GameObject* o = engine.NewObject(ObjectName());
    T* made = o->AddComponent<T>();
    // Awake of the new component has run and made it the instance.
    if (!_instance.Get()) _instance = made;
    return *_instance.Get();
  }
  /// The instance if there is one, without making it.
  static T* InstanceIfAny() { return _instance.Get(); }
  /// Forgets the instance (tests that build a new world).
  static void ResetInstanceForTests() { _instance.Reset(); }

  void Awake() override {
    T* self = static_cast<T*>(this);
    if (!_instance.Get()) {
      _instance = self;
      if (!gameObject().parent()) engine().DontDestroyOnLoad(&gameObject());
      OnAwake();
    } else if (_instance.Get() != self) {
      engine().Destroy(&gameObject());
    }
  }

 protected:
  /// Set-up of the first (kept) component; runs once.
  virtual void OnAwake() {}

  static inline engine::Handle<T> _instance;

 private:
  static std::string ObjectName() {
    if constexpr (requires { T::kObjectName; }) {
      return T::kObjectName;
    } else {
      return "Singleton";
    }
  }
};

}  // namespace brassfang
