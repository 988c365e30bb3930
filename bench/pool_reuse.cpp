// A shot handed out by a pool (activating a ready copy, and later deactivating it) against a
// shot made from its template: what the pools of a level save each time a gun fires. Frames
// between hand-outs run outside the timing.
#include <benchmark/benchmark.h>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/physics/physics2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace {

using namespace engine;

struct World {
  Engine e{{.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false}};
  GameObject* proto = nullptr;
  World() {
    RegisterPhysicsComponents(e.registry());
    RegisterRenderComponents(e.registry());
    e.AddSubsystem(std::make_unique<Physics2D>());
    proto = e.resources().AddTemplate("Bench/Shot", Json::parse(R"({
      "name": "Shot", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.1},
        {"type": "SpriteRenderer", "sprite": "art/demo/spark.svg", "size": [0.3, 0.3]}],
      "children": [{"name": "Trail", "components": [{"type": "SpriteRenderer", "sprite": "art/demo/beam.svg"}]}]})"));
  }
};

void BM_ShotFromTemplate(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    GameObject* shot = w.e.Instantiate(*w.proto);
    shot->transform().SetPosition({1, 2});
    benchmark::DoNotOptimize(shot);
    state.PauseTiming();
    w.e.Destroy(shot);
    w.e.RunFrames(1, 0.02);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ShotFromTemplate)->Unit(benchmark::kMicrosecond);

void BM_ShotFromPool(benchmark::State& state) {
  World w;
  std::vector<GameObject*> pool;
  for (int i = 0; i < 32; ++i) {
    GameObject* c = w.e.Instantiate(*w.proto);
    c->SetActive(false);
    pool.push_back(c);
  }
  size_t next = 0;
  for (auto _ : state) {
    GameObject* shot = pool[next];
    next = (next + 1) % pool.size();
    shot->transform().SetPosition({1, 2});
    shot->SetActive(true);  // handed out
    benchmark::DoNotOptimize(shot);
    state.PauseTiming();
    // A frame passes while the shot flies (the physics step empties Box2D's move buffer, as in
    // play), then it goes back.
    w.e.RunFrames(1, 0.02);
    state.ResumeTiming();
    shot->SetActive(false);  // back to the pool
  }
}
BENCHMARK(BM_ShotFromPool)->Unit(benchmark::kMicrosecond);

}  // namespace
