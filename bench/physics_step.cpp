// One physics step of a busy level: 300 dynamic bodies (boxes and circles) falling onto and
// resting on 200 static boxes, with 50 trigger zones they pass through. Includes the transform
// sync before and after the step and the delivery of the step's callbacks.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"
#include "physics_bench_world.h"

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

using physics_bench::World;

World MakeWorld() { return physics_bench::MakeWorld<Listener>(true); }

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
