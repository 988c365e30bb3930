/*
 * Counts _time down each frame and deactivates the object below zero.
 */
#include "game/level/objects/auto_disable.h"

#include "engine/core/engine.h"

namespace brassfang {

void AutoDisable::Update() {
  _time -= time().deltaTime;
  if (_time < 0) gameObject().SetActive(false);
}

}  // namespace brassfang
