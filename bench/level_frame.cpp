// A frame of a real zone in play: the whole game headless (every subsystem, the level's map,
// pools, soldier and enemies), the autoplay pilot at the controls. The first 20 s of play are
// not timed (the fade-in and the run to the first fight); then each iteration is one 1/60 s
// frame of the pilot playing on, so the figure is the steady cost of a level frame with
// everything the zone brings on screen. Argument: the zone (1 to 5).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/runtime/runtime.h"
#include "game/autoplay/autoplay.h"
#include "game/shell/launch_options.h"
#include "game/shell/register_game.h"

namespace {

void BM_LevelFrame(benchmark::State& state) {
  const int zone = static_cast<int>(state.range(0));
  auto saves = std::filesystem::temp_directory_path() / ("brass_bench_level_" + std::to_string(::getpid()));
  std::filesystem::remove_all(saves);
  engine::RuntimeOptions o;
  o.headless = true;
  o.silent = true;
  o.dataFolder = saves.string();
  o.dataRoot = BRASS_SOURCE_DIR "/data";
  brassfang::LaunchOptions::ResetForTests();
  brassfang::AutoplayPilot::enabled = true;
  {
    std::unique_ptr<engine::Engine> e = engine::CreateRuntime(o);
    brassfang::RegisterGame(*e);
    e->LoadScene(zone == 1 ? std::string("MainGame") : "MainGame_zone" + std::to_string(zone));
    const double dt = 1.0 / 60.0;
    for (int i = 0; i < 20 * 60; ++i) e->Frame(dt);
    for (auto _ : state) e->Frame(dt);
    e->Shutdown();
  }
  brassfang::LaunchOptions::ResetForTests();
  std::filesystem::remove_all(saves);
}
// 3000 frames: 50 s of play after the first 20.
BENCHMARK(BM_LevelFrame)->DenseRange(1, 5)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
