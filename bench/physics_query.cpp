// Batches of 1,000 queries against a busy level (300 dynamic bodies, 200 static boxes, 50
// triggers, after one second of simulation).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/physics2d.h"
#include "physics_bench_world.h"

namespace {

using namespace engine;

using physics_bench::World;

/// Settled for one second of simulation before the queries run.
World MakeWorld() {
  World w = physics_bench::MakeWorld(false);
  for (int i = 0; i < 50; ++i) w.physics->FixedStep(0.02f);
  return w;
}

struct Probe {
  Vec2 origin, direction;
};

std::vector<Probe> Probes() {
  Random r(42);
  std::vector<Probe> out;
  for (int i = 0; i < 1000; ++i) {
    Vec2 o{r.Range(-70.0f, 70.0f), r.Range(0.5f, 12.0f)};
    float angle = r.Range(0.0f, 360.0f) * kDegToRad;
    out.push_back({o, {std::cos(angle), std::sin(angle)}});
  }
  return out;
}

// 1,000 first-hit ray casts of `range(0)` units in random directions (ground, platforms and
// enemies; 10 units is a shot's line of sight across the screen, 1 unit a ground check).
void BM_Raycast1000(benchmark::State& state) {
  World w = MakeWorld();
  std::vector<Probe> probes = Probes();
  uint32_t mask = (1u << 8) | (1u << 11) | (1u << 15);
  float length = static_cast<float>(state.range(0));
  int hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const Probe& p : probes)
      if (Physics2D::Raycast(*w.engine, p.origin, p.direction, length, mask)) ++hits;
    benchmark::DoNotOptimize(hits);
  }
  state.counters["hits"] = hits;
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Raycast1000)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMicrosecond);

// 1,000 circle overlaps of radius 1.5 (an explosion's reach), all colliders returned.
void BM_OverlapCircleAll1000(benchmark::State& state) {
  World w = MakeWorld();
  std::vector<Probe> probes = Probes();
  for (auto _ : state) {
    size_t found = 0;
    for (const Probe& p : probes) found += Physics2D::OverlapCircleAll(*w.engine, p.origin, 1.5f, kAllLayers).size();
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_OverlapCircleAll1000)->Unit(benchmark::kMicrosecond);

// 1,000 first-collider circle overlaps of radius 0.3 (a ground check under the feet).
void BM_OverlapCircle1000(benchmark::State& state) {
  World w = MakeWorld();
  std::vector<Probe> probes = Probes();
  for (auto _ : state) {
    int found = 0;
    for (const Probe& p : probes)
      if (Physics2D::OverlapCircle(*w.engine, p.origin, 0.3f, 1u << 8)) ++found;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_OverlapCircle1000)->Unit(benchmark::kMicrosecond);

}  // namespace
