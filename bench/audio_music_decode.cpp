// Decoding the level's music (LevelTheme.ogg) into a chunk on a thread of its own, and what a
// sound started on the main thread meanwhile waits: arg 0 is SDL_mixer's own loader (it holds
// the audio device's lock for the whole decode), arg 1 the engine's DecodeOggVorbis. The
// "sound_wait_ms" counter is the Mix_PlayChannel call's time, 2 ms into the decode.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/audio/audio_clip.h"

namespace {

void BM_MusicDecode(benchmark::State& state) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    state.SkipWithError("no dummy audio device");
    return;
  }
  Mix_AllocateChannels(8);
  std::ifstream in(BRASS_SOURCE_DIR "/data/audio/LevelTheme.ogg", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ifstream clickIn(BRASS_SOURCE_DIR "/data/audio/Click.wav", std::ios::binary);
  const std::string clickBytes((std::istreambuf_iterator<char>(clickIn)), std::istreambuf_iterator<char>());
  Mix_Chunk* click = Mix_LoadWAV_RW(SDL_RWFromConstMem(clickBytes.data(), static_cast<int>(clickBytes.size())), 1);
  engine::DeviceFormat device;
  Mix_QuerySpec(&device.frequency, &device.format, &device.channels);
  const bool ours = state.range(0) == 1;
  double waited = 0;
  for (auto _ : state) {
    Mix_Chunk* music = nullptr;
    std::thread decoder([&] {
      if (ours)
        music = engine::DecodeOggVorbis(bytes, device).chunk;
      else
        music = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    auto t0 = std::chrono::steady_clock::now();
    int channel = click ? Mix_PlayChannel(-1, click, 0) : -1;
    waited += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    decoder.join();
    if (channel >= 0) Mix_HaltChannel(channel);
    Mix_FreeChunk(music);
  }
  state.counters["sound_wait_ms"] = benchmark::Counter(waited / static_cast<double>(state.iterations()));
  state.SetLabel(ours ? "DecodeOggVorbis" : "Mix_LoadWAV_RW");
  if (click) Mix_FreeChunk(click);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
BENCHMARK(BM_MusicDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
