// SDK costs per frame and per payload: one timer pass over N live timers, and encrypting an
// analytics-sized payload.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "game/publisher_sdk/tq_aes_utils.h"
#include "game/publisher_sdk/tq_sdk_settings.h"
#include "game/publisher_sdk/tq_timer.h"

namespace {

using namespace brassfang;

void BM_TimerFrame(benchmark::State& state) {
  TqTimer::ResetForTests();
  engine::Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
  TqTimer::Bind(e);
  int fired = 0;
  // Periods run from 0.05 s to 0.35 s (i = 9 gives 0.15 s), so at 1/60 s a frame the shortest is
  // due about every third frame and most passes find many timers still waiting.
  for (int i = 0; i < state.range(0); ++i) TqTimer::SetInterval(0.05f * static_cast<float>(i % 7 + 1), [&] { ++fired; }, -1);
  for (auto _ : state) e.Frame(1.0 / 60);
  benchmark::DoNotOptimize(fired);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // The callbacks refer to the local `fired`, and the timers are reached through static calls, so
  // they are reset before the function returns.
  TqTimer::ResetForTests();
}
BENCHMARK(BM_TimerFrame)->Arg(8)->Arg(64);

void BM_AesEncrypt(benchmark::State& state) {
  // The settings are read and applied once, before the loop, so only encryption is timed.
  if (auto s = TqSdkSettings::LoadFile(BRASS_SOURCE_DIR "/data/settings.json")) TqAESUtils::Configure(*s);
  std::string payload(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(TqAESUtils::AESEncrypt(payload));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AesEncrypt)->Arg(256)->Arg(4096);

}  // namespace
