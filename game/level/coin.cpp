/*
 * Moves an active coin toward its target at a steady speed; on arrival it credits the controller's
 * coin value, refreshes the money display and deactivates itself.
 */
#include "game/level/coin.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "game/level/game_controller.h"

namespace brassfang {

void Coin::OnEnable() {
  if (GameController* gc = GameController::instance.Get()) gc->PlaySound(sound);
}

engine::Vec2 Coin::TargetWorld() const {
  engine::GameObject* t = target.Get();
  if (!t) return transform().position();
  engine::Camera* cam = engine::Camera::main(engine());
  if (auto* rt = t->GetComponent<engine::RectTransform>(); rt && cam) return cam->CanvasToWorld(rt->canvasPosition());
  return t->transform().position();
}

void Coin::Update() {
  GameController* gc = GameController::instance.Get();
  engine::Vec2 goal = TargetWorld();
  engine::Vec2 p = transform().position();
  engine::Vec2 d = goal - p;
  float len = std::sqrt(d.x * d.x + d.y * d.y);
  float v = speed > 0 ? speed : (gc ? gc->coinSpeed : 12.0f);
  if (len > 1e-5f) p = p + d * (v * time().deltaTime / len);
  transform().SetPosition(p);
  // The step can overshoot the goal, so arrival is tested by height, which still holds beyond it.
  // With no target the goal is the coin's own position, and the payout comes in the first update.
  if (p.y < goal.y) return;
  if (gc) {
    gc->AddDollarInPlay(gc->coinValue);
    gc->UpdateDollarStatus();
    gc->SetCointTextTimeScale();
  }
  gameObject().SetActive(false);
}

}  // namespace brassfang
