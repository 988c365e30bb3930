// The start screen: building the scene from its data with the whole start-up (store, selection,
// sound routine) and its first frames, and reading an ownership text.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_components.h"
#include "game/shell/my_game_data_manager.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/register_game.h"

namespace {

void BM_StartSceneLoad(benchmark::State& state) {
  // Only errors are logged, so messages from the repeated start-ups don't add to the time.
  engine::Log::SetMinLevel(engine::LogLevel::Error);
  brassfang::MyGamemanager::isOpenAd = false;
  // The device's data folder and the preferences file share this scratch folder, which is removed
  // after the loop.
  auto dir = std::filesystem::temp_directory_path() / "brass_bench_shell";
  std::filesystem::create_directories(dir);
  engine::Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true});
  engine::RegisterRenderComponents(e.registry());
  engine::RegisterUiComponents(e.registry());
  engine::RegisterAudioComponents(e.registry());
  e.AddSubsystem(std::make_unique<engine::Device>(engine::Device::Options{.dataFolder = dir.string()}));
  e.AddSubsystem(std::make_unique<engine::Preferences>((dir / "preferences.json").string()));
  e.AddSubsystem(std::make_unique<engine::Input>());
  e.AddSubsystem(std::make_unique<engine::EventSystem>());
  engine::AudioOptions audio;
  audio.forceSilent = true;
  e.AddSubsystem(std::make_unique<engine::Audio>(audio));
  brassfang::RegisterGame(e);
  // One engine and one store serve all passes. From the second pass on, the scene is loaded into
  // an engine that has already run it, with whatever the earlier passes left in the store.
  for (auto _ : state) {
    e.LoadScene("Start");
    // These two frames are part of the measured time, so work that the scene puts off until its
    // first frames is counted too.
    e.RunFrames(2, 1.0 / 60);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartSceneLoad)->Unit(benchmark::kMicrosecond);

void BM_OwnershipText(benchmark::State& state) {
  const std::string text = "0_1_0_1_0_0_1_0_0_0_1_0";
  for (auto _ : state) {
    // A fresh, value-initialised set of entries for each pass, so no parse starts from the result
    // of the one before.
    brassfang::MyGameDataManager::Entries e{};
    benchmark::DoNotOptimize(brassfang::MyGameDataManager::ParseInto(text, e));
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_OwnershipText);

}  // namespace
