#pragma once
// Base of the start and shop scene components: maps the Android back key (and Escape) and the
// menu key to scene actions, and tracks whether the application is paused or out of focus.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brassfang {

class BaseScene : public engine::Component {
 public:
  /// True while the application is paused or out of focus.
  bool isPaused = false;

  /// Closes the top popup box when one is open; returns true when it did. Unset, the popup
  /// layer and the box stack take the key first (TakeBackKey).
  static inline std::function<bool(engine::Engine&)> closeTopBox;

  static void DeclareFields(engine::Fields<BaseScene>& f) { f.Add("isPaused", &BaseScene::isPaused); }

  void Update() override;
  void OnApplicationFocus(bool focused) override { isPaused = !focused; }
  void OnApplicationPause(bool paused) override { isPaused = paused; }

  /// The back key when no popup box took it.
  virtual void OnPressEscape() {}
  virtual void OnPressMenu() {}
};

}  // namespace brassfang
