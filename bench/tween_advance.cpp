// 2,000 live tweens (moves, rotations and fades on 500 objects) advancing one frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"

// Four tweens on each of 500 objects make the 2,000. They all loop without end, so the load stays
// the same for any number of iterations, and their different lengths spread the loop ends over
// different frames.
static void BM_TweenAdvance2000(benchmark::State& state) {
  engine::Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
  auto& tweens = e.AddSubsystem(std::make_unique<engine::Tweens>());
  float sink = 0;
  for (int i = 0; i < 500; ++i) {
    engine::GameObject* o = e.NewObject("Tweened");
    engine::Tween::Move(o, {static_cast<float>(i), 3}, 2).SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tween::RotateBy(o, 360, 1).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Incremental);
    engine::Tween::Scale(o, 1.5f, 0.7f).SetEase(engine::Ease::OutElastic).SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tween::Float(e, 0, 1, 0.9f, [&sink](float v) { sink += v; }, o)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1);
  }
  // One untimed step first, so whatever a tween does only on its first advance stays out of the
  // measurement.
  tweens.Advance(1.0f / 60, 1.0f / 60);
  for (auto _ : state) {
    tweens.Advance(1.0f / 60, 1.0f / 60);
    benchmark::DoNotOptimize(sink);
  }
  state.counters["tweens"] = static_cast<double>(tweens.count());
}
BENCHMARK(BM_TweenAdvance2000)->Unit(benchmark::kMicrosecond);
