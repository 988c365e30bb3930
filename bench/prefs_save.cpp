// Saving the player's store: 300 keys of mixed types, the size of a well-played profile.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/platform/preferences.h"

namespace {

std::string ScratchFile(const char* name) {
  auto folder = std::filesystem::temp_directory_path() /
                ("brass_bench_prefs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

void Fill(engine::Preferences& store, int keys) {
  for (int i = 0; i < keys; ++i) {
    std::string key = "KEY_" + std::to_string(i);
    switch (i % 3) {
      case 0: store.SetInt(key, i * 37); break;
      case 1: store.SetFloat(key, i * 0.25f); break;
      default: store.SetString(key, "0/1/0/1/1/0/0/0/0/0/0/0_" + std::to_string(i)); break;
    }
  }
}

// The full durable save: serialise, write, fsync, keep the backup, rename.
void BM_PrefsSave300Keys(benchmark::State& state) {
  engine::Preferences store(ScratchFile("save.prefs"));
  Fill(store, static_cast<int>(state.range(0)));
  int counter = 0;
  for (auto _ : state) {
    store.SetInt("COUNTER", ++counter);
    if (!store.Save()) state.SkipWithError("save failed");
  }
  state.SetLabel(std::to_string(std::filesystem::file_size(store.filePath())) + " bytes on disk");
  std::filesystem::remove_all(std::filesystem::path(store.filePath()).parent_path());
}
BENCHMARK(BM_PrefsSave300Keys)->Arg(300)->Unit(benchmark::kMicrosecond);

// What the game's frames spend on a save in play: the entries serialised and handed to the
// writer thread, and, in the frames after, the polls until its outcome is picked up. The
// writer's file work runs on its own thread meanwhile and is not counted (the time is the main
// thread's own, timed around those calls; a fixed count of saves, as each waits for the disk).
// 14 keys is the store of a zone played from a fresh profile, 300 a well-played one.
void BM_PrefsSaveInBackground(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  engine::Preferences store(ScratchFile("background.prefs"));
  Fill(store, static_cast<int>(state.range(0)) - 1);
  int counter = 0;
  for (auto _ : state) {
    store.SetInt("COUNTER", ++counter);
    auto start = Clock::now();
    store.SaveInBackground();
    Clock::duration spent = Clock::now() - start;
    while (store.backgroundSaving()) {
      ::usleep(200);  // the frame's other work; the writer thread goes on meanwhile
      start = Clock::now();
      store.BeginFrame(engine::Preferences::kBackgroundSaveSpacing);  // the next save is due at once
      spent += Clock::now() - start;
    }
    state.SetIterationTime(std::chrono::duration<double>(spent).count());
  }
  std::filesystem::remove_all(std::filesystem::path(store.filePath()).parent_path());
}
BENCHMARK(BM_PrefsSaveInBackground)
    ->Arg(14)
    ->Arg(300)
    ->UseManualTime()
    ->Iterations(1000)
    ->Unit(benchmark::kMicrosecond);

// Loading (read, verify the checksum, parse) the same store.
void BM_PrefsLoad300Keys(benchmark::State& state) {
  std::string path = ScratchFile("load.prefs");
  {
    engine::Preferences store(path);
    Fill(store, static_cast<int>(state.range(0)));
    store.Save();
  }
  for (auto _ : state) {
    engine::Preferences store(path);
    benchmark::DoNotOptimize(store.HasKey("KEY_1"));
  }
  std::filesystem::remove_all(std::filesystem::path(path).parent_path());
}
BENCHMARK(BM_PrefsLoad300Keys)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
