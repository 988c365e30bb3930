#pragma once
// The camera shake. Every shake of the game goes through one Shake_Mobile, which moves the main
// camera's object for the duration and then puts its height back. Paused games (time scale 0)
// do not shake.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/camera.h"

namespace brassfang {

class Shake_Mobile : public engine::Component {
 public:
  /// Value of CameraOldYPos while no shake is in progress.
  static constexpr float kNoShake = -100;

  /// Seconds of shake left (game time).
  float shakeTimer = 0;
  /// Shake radius in world units.
  float shakeAmount = 0;
  /// Camera height before the shake; kNoShake when none is in progress.
  float CameraOldYPos = kNoShake;

  static void DeclareFields(engine::Fields<Shake_Mobile>& f) {
    f.Add("shakeTimer", &Shake_Mobile::shakeTimer)
        .Add("shakeAmount", &Shake_Mobile::shakeAmount)
        .Add("CameraOldYPos", &Shake_Mobile::CameraOldYPos);
  }

  /// Shakes the main camera by `shakePwr` world units for `shakeDur` seconds; a call during a
  /// shake restarts it with the new values.
  void ShakeCamera(float shakePwr, float shakeDur);
  /// The main camera becomes the camera in use (the level's camera changed).
  void UpdateCamera();
  engine::Camera* usingCam() const { return _usingCam.Get(); }

  void Update() override;

 private:
  engine::Handle<engine::Camera> _usingCam;
};

}  // namespace brassfang
