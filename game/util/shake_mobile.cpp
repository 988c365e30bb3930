#include "game/util/shake_mobile.h"

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "game/level/game_controller.h"
#include "game/util/text_utils.h"

namespace brassfang {

void Shake_Mobile::ShakeCamera(float shakePwr, float shakeDur) {
  shakeTimer = shakeDur;
  shakeAmount = shakePwr;
  engine::Camera* main = engine::Camera::main(engine());
  if (_usingCam.Get() != main) _usingCam = main;
}

void Shake_Mobile::UpdateCamera() { _usingCam = engine::Camera::main(engine()); }

void Shake_Mobile::Update() {
  engine::Camera* cam = _usingCam.Get();
  if (!cam || time().timeScale == 0) return;
  engine::Transform& t = cam->transform();
  engine::Vec2 p = t.position();
  if (shakeTimer <= 0) {
    if (CameraOldYPos != kNoShake) {
      t.SetPosition({p.x, CameraOldYPos});
      CameraOldYPos = kNoShake;
    }
    return;
  }
  if (CameraOldYPos == kNoShake) CameraOldYPos = p.y;
  engine::Vec2 o = engine().random().InsideUnitCircle() * shakeAmount;
  // The second zone's levels shake vertically only.
  if (GameController* gc = GameController::instance.Get(); gc && ContainsText(ToLower(gc->zoneName), "2"))
    o.x = 0;
  // The height swings around the height the shake started from and never dips below it, so the
  // ground line does not jump up on screen.
  float y = o.y < 0 ? CameraOldYPos : CameraOldYPos + o.y;
  t.SetPosition({p.x + o.x, y});
  shakeTimer -= time().deltaTime;
}

}  // namespace brassfang
