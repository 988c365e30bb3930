#pragma once
// The busy level both physics benchmarks run in: 150 floor tiles and 50 raised platforms
// (200 static boxes), 50 trigger zones and 300 dynamic bodies (boxes and circles) above them.
#include <memory>
#include <type_traits>

#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"

namespace physics_bench {

struct World {
  std::unique_ptr<engine::Engine> engine;
  engine::Physics2D* physics = nullptr;
};

/// `Extra` is added to every zone and body (a callback counter, say); with `moving`, bodies start
/// with sideways velocities so they keep bumping into each other.
template <class Extra = void>
World MakeWorld(bool moving) {
  using namespace engine;
  World w;
  w.engine = std::make_unique<Engine>(EngineOptions{.dataRoot = BRASS_SOURCE_DIR "/data", .loadProjectSettings = false});
  w.physics = &w.engine->AddSubsystem(std::make_unique<Physics2D>());
  Engine& e = *w.engine;
  auto extra = [](GameObject* o) {
    if constexpr (!std::is_void_v<Extra>) o->AddComponent<Extra>();
  };
  for (int i = 0; i < 150; ++i) {
    GameObject* tile = e.NewObject("tile");
    tile->SetLayer(8);
    tile->transform().SetPosition({-75.0f + i, 0});
    tile->AddComponent<BoxCollider2D>();
  }
  for (int i = 0; i < 50; ++i) {
    GameObject* p = e.NewObject("platform");
    p->SetLayer(15);
    p->transform().SetPosition({-60.0f + i * 2.5f, 4.0f + (i % 3)});
    p->AddComponent<BoxCollider2D>()->SetSize({1.5f, 0.3f});
  }
  for (int i = 0; i < 50; ++i) {
    GameObject* zone = e.NewObject("zone");
    zone->transform().SetPosition({-70.0f + i * 2.8f, 2});
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->SetSize({1.5f, 3});
    box->SetIsTrigger(true);
    extra(zone);
  }
  for (int i = 0; i < 300; ++i) {
    GameObject* b = e.NewObject("body");
    b->SetLayer(11);
    b->transform().SetPosition({-60.0f + (i % 60) * 2.0f, 8.0f + (i / 60) * 1.5f});
    auto* body = b->AddComponent<Rigidbody2D>();
    if (moving) body->SetVelocity({(i % 7) - 3.0f, 0});
    if (i % 2) {
      b->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    } else {
      b->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
    }
    extra(b);
  }
  return w;
}

}  // namespace physics_bench
