// One physics step of a busy level: 300 dynamic bodies (boxes and circles) falling onto and
// resting on 200 static boxes, with 50 trigger zones they pass through. Includes the transform
// sync before and after the step and the delivery of the step's callbacks.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"

namespace {

using namespace engine;

/// Counts callbacks so the delivery is not optimised away.
struct Listener : Component {
  int events = 0;
  void OnCollisionEnter2D(const Collision2D&) override { ++events; }
  void OnCollisionStay2D(const Collision2D&) override { ++events; }
  void OnTriggerEnter2D(Collider2D*) override { ++events; }
  void OnTriggerStay2D(Collider2D*) override { ++events; }
};

struct World {
  std::unique_ptr<Engine> engine;
  Physics2D* physics = nullptr;
};

World MakeWorld() {
  World w;
  w.engine = std::make_unique<Engine>(EngineOptions{.dataRoot = BRASS_SOURCE_DIR "/data", .loadProjectSettings = false});
  w.physics = &w.engine->AddSubsystem(std::make_unique<Physics2D>());
  Engine& e = *w.engine;
  // Ground: 150 floor tiles and 50 raised platforms.
  for (int i = 0; i < 150; ++i) {
    GameObject* tile = e.NewObject("tile");
    tile->transform().SetPosition({-75.0f + i, 0});
    tile->AddComponent<BoxCollider2D>();
  }
  for (int i = 0; i < 50; ++i) {
    GameObject* p = e.NewObject("platform");
    p->transform().SetPosition({-60.0f + i * 2.5f, 4.0f + (i % 3)});
    p->AddComponent<BoxCollider2D>()->SetSize({1.5f, 0.3f});
  }
  for (int i = 0; i < 50; ++i) {
    GameObject* zone = e.NewObject("zone");
    zone->transform().SetPosition({-70.0f + i * 2.8f, 2});
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->SetSize({1.5f, 3});
    box->SetIsTrigger(true);
    zone->AddComponent<Listener>();
  }
  for (int i = 0; i < 300; ++i) {
    GameObject* b = e.NewObject("body");
    b->transform().SetPosition({-60.0f + (i % 60) * 2.0f, 8.0f + (i / 60) * 1.5f});
    b->AddComponent<Rigidbody2D>()->SetVelocity({(i % 7) - 3.0f, 0});
    if (i % 2) {
      b->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
    } else {
      b->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
    }
    b->AddComponent<Listener>();
  }
  return w;
}

// While the bodies fall, land, bounce off each other and cross the zones (the world is rebuilt
// every 100 steps, outside the timing, so it never settles to sleep).
void BM_PhysicsStepActive(benchmark::State& state) {
  World w = MakeWorld();
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 100 == 0) {
      state.PauseTiming();
      w = MakeWorld();
      state.ResumeTiming();
    }
    w.physics->FixedStep(0.02f);
  }
}
BENCHMARK(BM_PhysicsStepActive)->Unit(benchmark::kMicrosecond);

// The same world once everything has come to rest.
void BM_PhysicsStepSettled(benchmark::State& state) {
  World w = MakeWorld();
  for (int i = 0; i < 400; ++i) w.physics->FixedStep(0.02f);
  for (auto _ : state) w.physics->FixedStep(0.02f);
}
BENCHMARK(BM_PhysicsStepSettled)->Unit(benchmark::kMicrosecond);

}  // namespace
