#pragma once
// A level panel (pause, win) with its "Show" and "Hide" animations: Show activates the panel and
// grows it in from `hiddenScale`; Hide shrinks it and deactivates it at the end. Both run on real
// time, so they play while the game is frozen.
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brassfang {

class LevelPanel : public engine::Component {
 public:
  float seconds = 0.3f;
  float hiddenScale = 0.6f;

  static void DeclareFields(engine::Fields<LevelPanel>& f) {
    f.Add("seconds", &LevelPanel::seconds).Add("hiddenScale", &LevelPanel::hiddenScale);
  }

  void Show();
  void Hide();
  /// Shown, or on its way in.
  bool shown() const { return gameObject().activeSelf() && !_hiding; }

 private:
  bool _hiding = false;
};

}  // namespace brassfang
