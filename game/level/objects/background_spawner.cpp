/*
 * Scrolls background tiles left at each physics step and moves those left behind back to the
 * front. Start measures the tiles and lays them out from the camera; FixedUpdate then recycles
 * each tile index before moving it. Recycling works either from the measured widths around the
 * camera or from fixed distances around the player, as isAutoCaculate selects. CharacterMove is
 * independent of this and steers its own object.
 */
#include "game/level/objects/background_spawner.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy_level.h"
#include "game/level/game_controller.h"

namespace brassfang {

namespace {
// Null past the layer's end, so layers of unequal length can share one loop.
engine::GameObject* At(const std::vector<engine::Handle<engine::GameObject>>& layer, size_t i) {
  return i < layer.size() ? layer[i].Get() : nullptr;
}
void MoveLeft(engine::GameObject* o, float by) {
  if (o) o->transform().SetPosition(o->transform().position() - engine::Vec2{by, 0});
}
void SetX(engine::GameObject* o, float x) {
  if (o) o->transform().SetPosition({x, o->transform().position().y});
}
}  // namespace

void BackgroundSpawner::DeclareFields(engine::Fields<BackgroundSpawner>& f) {
  f.Add("layers1", &BackgroundSpawner::layers1)
      .Add("layers2", &BackgroundSpawner::layers2)
      .Add("layers3", &BackgroundSpawner::layers3)
      .Add("layers4", &BackgroundSpawner::layers4)
      .Add("speed_1", &BackgroundSpawner::speed_1)
      .Add("speed_2", &BackgroundSpawner::speed_2)
      .Add("speed_3", &BackgroundSpawner::speed_3)
      .Add("speed_4", &BackgroundSpawner::speed_4)
      .Add("_maxDis_1", &BackgroundSpawner::_maxDis_1)
      .Add("_maxDis_2", &BackgroundSpawner::_maxDis_2)
      .Add("_maxDis_3", &BackgroundSpawner::_maxDis_3)
      .Add("isAutoCaculate", &BackgroundSpawner::isAutoCaculate)
      .Add("isAutoMove", &BackgroundSpawner::isAutoMove);
}

void BackgroundSpawner::Start() {
  if (auto* p = enemy_level::FindPlayer(engine())) playerRig = p->GetComponent<engine::Rigidbody2D>();
  SetUpPos(transform().position());
}

float BackgroundSpawner::CameraX() const {
  auto* cam = engine::Camera::main(engine());
  return cam ? cam->transform().position().x : 0.0f;
}

// Searches for the player on each call while no rigidbody is cached; 0 when there is no player.
float BackgroundSpawner::PlayerX() const {
  if (playerRig) return playerRig->transform().position().x;
  auto* p = enemy_level::FindPlayer(engine());
  return p ? p->transform().position().x : 0.0f;
}

// Without a controller the camera counts as following, so the layers keep scrolling.
bool BackgroundSpawner::CameraFollowing() const {
  if (auto* gc = GameController::instance.Get()) return gc->cameraFollowing();
  return true;
}

void BackgroundSpawner::SetUpPos(engine::Vec2 _originPos) {
  (void)_originPos;
  // Taking 0.1 off makes neighbours overlap slightly: a 20 wide sprite gives a spacing of 19.9.
  if (auto* t = At(layers1, 0))
    if (auto* s = t->GetComponent<engine::SpriteRenderer>()) _width_layer1 = s->WorldBounds().width - 0.1f;
  if (isAutoCaculate && !layers4.empty())
    if (auto* t = At(layers4, 0)) {
      engine::BoundsBuilder b;
      for (auto* s : t->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        // Only direct children count towards the width; deeper sprites are left out.
        if (s->gameObject().parent() != t) continue;
        engine::Rect r = s->WorldBounds();
        b.Add({r.x, r.y});
        b.Add({r.x + r.width, r.y + r.height});
      }
      _width_layer4 = b.ToRect().width - 1;
    }
  float cx = CameraX();
  for (size_t i = 0; i < 3; ++i) {
    // Moving the parent carries everything under it along. With the camera at 10 and a width of
    // 19.9, the three go to 10, 29.9 and 49.8.
    if (auto* t = At(layers1, i)) SetX(t->parent() ? t->parent() : t, cx + _width_layer1 * static_cast<float>(i));
    SetX(At(layers4, i), cx + _width_layer4 * static_cast<float>(i));
  }
}

void BackgroundSpawner::Recycle(size_t i) {
  float cx = CameraX(), px = PlayerX();
  const std::vector<engine::Handle<engine::GameObject>>* layers[] = {&layers1, &layers2, &layers3};
  if (isAutoCaculate) {
    // Layers 1 to 3 all use layer 1's width. With width 20 and the camera at 100, a tile at 80
    // goes to 140, behind those at 100 and 120. The player test spares the tile at 120, which is
    // just as far from the camera but ahead.
    for (auto* layer : layers)
      if (auto* t = At(*layer, i); t && std::fabs(t->transform().position().x - cx) >= _width_layer1 &&
                                    t->transform().position().x < px)
        SetX(t, cx + _width_layer1 * 2);
    if (auto* t = At(layers4, i); t && std::fabs(t->transform().position().x - cx) >= _width_layer4 &&
                                  t->transform().position().x < px)
      SetX(t, cx + _width_layer4 * 2);
    return;
  }
  const float limits[] = {_maxDis_1, _maxDis_2, _maxDis_3};
  const float ahead[] = {2.8f, 2.6f, 2.4f};
  // With the player at 100 and a limit of 21, a layer 1 tile left of 79 jumps to 100 + 21 * 2.8 =
  // 158.8.
  for (int k = 0; k < 3; ++k)
    if (auto* t = At(*layers[k], i); t && std::fabs(t->transform().position().x - px) > limits[k] &&
                                     t->transform().position().x < px)
      SetX(t, px + limits[k] * ahead[k]);
}

void BackgroundSpawner::FixedUpdate() {
  float dt = time().fixedDeltaTime;
  size_t n = std::max({layers1.size(), layers2.size(), layers3.size(), layers4.size()});
  // The first held step still recycles once, then _isStop skips the work until scrolling resumes.
  // isAutoMove ignores the hold.
  if (!isAutoMove && !CameraFollowing()) {
    if (!_isStop) {
      _isStop = true;
      for (size_t i = 0; i < n; ++i) Recycle(i);
    }
    return;
  }
  _isStop = false;
  for (size_t i = 0; i < n; ++i) {
    Recycle(i);
    MoveLeft(At(layers1, i), speed_1 * dt);
    MoveLeft(At(layers2, i), speed_2 * dt);
    MoveLeft(At(layers3, i), speed_3 * dt);
    if (isAutoMove) MoveLeft(At(layers4, i), speed_4 * dt);
  }
}

void CharacterMove::FixedUpdate() {
  auto* p = Player.Get();
  if (!p) return;
  MoveDirition = (p->transform().position() - transform().position()).Normalized();
  // t climbs from 0 towards 0.5 and drops back twice a second. At time 1.3 it is 0.3, so a
  // direction of (1, 0) becomes (0.7, 0) before Speed applies.
  float t = static_cast<float>(std::fmod(time().time, 0.5));
  engine::Vec2 step = (MoveDirition + engine::Vec2{-1, 0} * t) * Speed * time().fixedDeltaTime;
  transform().SetPosition(transform().position() + step);
}

}  // namespace brassfang
