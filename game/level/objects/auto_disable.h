#pragma once
// Deactivates its object `autoDisableTime` seconds after it was enabled (or after ResetTime):
// short-lived effects taken from the effect pool return to it by themselves.
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brassfang {

class AutoDisable : public engine::Component {
 public:
  /// Seconds of game time the object stays active.
  float autoDisableTime = 1;

  static void DeclareFields(engine::Fields<AutoDisable>& f) {
    f.Add("autoDisableTime", &AutoDisable::autoDisableTime);
  }
  void OnEnable() override { ResetTime(); }
  void Update() override;
  /// Starts the countdown again (a muzzle flash shown once more).
  void ResetTime() { _time = autoDisableTime; }

  float timeLeft() const { return _time; }

 private:
  float _time = 0;
};

}  // namespace brassfang
