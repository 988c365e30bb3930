// Core frame costs: Update dispatch, template instantiation, waiting routines.
#include <benchmark/benchmark.h>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/frame_stats.h"

namespace {

engine::EngineOptions Options() {
  engine::EngineOptions o;
  o.dataRoot = BRASS_SOURCE_DIR "/data";
  o.loadProjectSettings = false;
  return o;
}

struct Counter : engine::Component {
  int ticks = 0;
  float speed = 1;
  static void DeclareFields(engine::Fields<Counter>& f) { f.Add("ticks", &Counter::ticks).Add("speed", &Counter::speed); }
  void Update() override { ++ticks; }
};

struct Waiter : engine::Component {
  engine::Routine Wait() {
    for (;;) co_await engine::WaitForSeconds(1e9f);
  }
};

// One frame with 10,000 enabled components (100 objects of 100 components); per component.
void BM_UpdateDispatch(benchmark::State& state) {
  engine::Engine e(Options());
  const int count = 10000;
  for (int i = 0; i < count / 100; ++i) {
    auto* o = e.NewObject("o");
    for (int j = 0; j < 100; ++j) o->AddComponent<Counter>();
  }
  e.Frame(0.001);
  for (auto _ : state) e.Frame(0.001);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UpdateDispatch)->Unit(benchmark::kMicrosecond);

// Instantiate and destroy a 20-object template with two components each.
void BM_InstantiateDestroyTemplate(benchmark::State& state) {
  engine::Engine e(Options());
  e.registry().Register<Counter>("BenchCounter");
  engine::Json root = {{"name", "Root"}, {"components", engine::Json::array({{{"type", "BenchCounter"}, {"speed", 2}}})}};
  engine::Json children = engine::Json::array();
  for (int i = 0; i < 19; ++i)
    children.push_back({{"name", "Part" + std::to_string(i)},
                        {"components", engine::Json::array({{{"type", "BenchCounter"}}, {{"type", "BenchCounter"}}})}});
  root["children"] = children;
  engine::GameObject* proto = e.resources().AddTemplate("Bench/Twenty", root);
  for (auto _ : state) {
    engine::GameObject* copy = e.Instantiate(*proto);
    e.Destroy(copy);
    e.Frame(0.0);
  }
}
BENCHMARK(BM_InstantiateDestroyTemplate)->Unit(benchmark::kMicrosecond);

// A frame in which 10,000 routines check their waits and none resumes; per routine.
void BM_WaitingRoutines(benchmark::State& state) {
  engine::Engine e(Options());
  const int count = 10000;
  auto* o = e.NewObject("waiters");
  auto* w = o->AddComponent<Waiter>();
  for (int i = 0; i < count; ++i) w->StartCoroutine(w->Wait());
  e.Frame(0.001);
  for (auto _ : state) e.Frame(0.001);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WaitingRoutines)->Unit(benchmark::kMicrosecond);

// A small frame (100 updates, 100 waiting routines) without frame statistics (0) and with them
// (1): the price of --stats, and that a run without it pays nothing but a pointer test per step.
void BM_FrameWithStats(benchmark::State& state) {
  engine::Engine e(Options());
  auto* o = e.NewObject("o");
  auto* w = o->AddComponent<Waiter>();
  for (int i = 0; i < 100; ++i) {
    o->AddComponent<Counter>();
    w->StartCoroutine(w->Wait());
  }
  engine::FrameStats stats(1 << 20);
  if (state.range(0)) e.SetFrameStats(&stats);
  e.Frame(0.001);
  for (auto _ : state) {
    e.Frame(0.001);
    if (stats.frames() >= (1 << 20) - 1) {  // keep the samples from growing past their room
      state.PauseTiming();
      stats = engine::FrameStats(1 << 20);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_FrameWithStats)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace
