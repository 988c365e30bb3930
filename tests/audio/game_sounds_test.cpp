// The sounds the game ships: mastered levels, the format the mixer expects, and that the
// committed files are what the generator makes today.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Levels {
  float peakDb = -200, rmsDb = -200, dc = 0, seconds = 0;
  int fullScale = 0;
};

bool Load(const fs::path& path, Levels& out, SDL_AudioSpec& spec) {
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &spec, &buffer, &length)) return false;
  if (spec.format != AUDIO_S16LSB || spec.channels != 1) {
    SDL_FreeWAV(buffer);
    return true;  // the caller reports the wrong format
  }
  const auto* s = reinterpret_cast<const int16_t*>(buffer);
  size_t n = length / 2;
  double sum = 0, sq = 0;
  int peak = 0;
  for (size_t i = 0; i < n; ++i) {
    sum += s[i];
    sq += static_cast<double>(s[i]) * s[i];
    peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    if (s[i] >= 32767 || s[i] <= -32767) ++out.fullScale;
  }
  out.peakDb = 20 * std::log10(std::max(peak, 1) / 32768.0f);
  out.rmsDb = static_cast<float>(20 * std::log10(std::max(std::sqrt(sq / std::max<size_t>(n, 1)), 1.0) / 32768.0));
  out.dc = static_cast<float>(sum / std::max<size_t>(n, 1) / 32768.0);
  out.seconds = static_cast<float>(n) / static_cast<float>(spec.freq);
  SDL_FreeWAV(buffer);
  return true;
}

TEST(GameSounds, EveryEffectIsMasteredForTheMixer) {
  int checked = 0;
  for (const auto& f : fs::directory_iterator(BRASS_SOURCE_DIR "/data/audio")) {
    if (f.path().extension() == ".ogg") {
      EXPECT_LT(fs::file_size(f.path()), 400u * 1024) << f.path();  // short loops stay small
      continue;
    }
    if (f.path().extension() != ".wav") continue;
    SCOPED_TRACE(f.path().filename().string());
    Levels l;
    SDL_AudioSpec spec{};
    ASSERT_TRUE(Load(f.path(), l, spec)) << SDL_GetError();
    EXPECT_EQ(spec.freq, 22050);
    EXPECT_EQ(spec.channels, 1);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    EXPECT_LE(l.peakDb, -2.9f);   // headroom: never at full scale
    EXPECT_GE(l.peakDb, -10.0f);  // and not so quiet that it vanishes under the music
    EXPECT_EQ(l.fullScale, 0);
    EXPECT_LT(std::fabs(l.dc), 0.005f);
    EXPECT_LE(l.rmsDb, -13.9f);   // dense sounds are capped in loudness
    EXPECT_GT(l.rmsDb, -24.0f);
    EXPECT_GT(l.seconds, 0.02f);
    EXPECT_LT(l.seconds, 2.0f);
    ++checked;
  }
  EXPECT_GE(checked, 25);
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The generator is seeded: run today it writes exactly the committed effects (so nobody edits a
// recipe without regenerating, or a WAV by hand).
TEST(GameSounds, CommittedEffectsAreWhatTheGeneratorMakes) {
  fs::path tool = fs::path(BRASS_BINARY_DIR) / "sfxgen";
  if (!fs::exists(tool)) GTEST_SKIP() << "sfxgen is not built in " << BRASS_BINARY_DIR;
  // A folder of this run's own: other checkouts on the machine run the same test at once.
  fs::path out = fs::path(::testing::TempDir()) / ("brass_sfxgen_" + std::to_string(::getpid()));
  fs::remove_all(out);
  fs::create_directories(out);
  std::string command = "\"" + tool.string() + "\" --out \"" + out.string() + "\" > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  int compared = 0;
  for (const auto& f : fs::directory_iterator(out)) {
    std::string name = f.path().stem().string();
    SCOPED_TRACE(name);
    fs::path committed = fs::path(BRASS_SOURCE_DIR "/data/audio") / (name + ".wav");
    if (name == "LevelTheme" || name == "MenuTheme") {
      // Committed as Ogg (lossy); the loop is mastered like the effects.
      EXPECT_TRUE(fs::exists(fs::path(BRASS_SOURCE_DIR "/data/audio") / (name + ".ogg")));
      Levels l;
      SDL_AudioSpec spec{};
      ASSERT_TRUE(Load(f.path(), l, spec));
      EXPECT_LE(l.peakDb, -2.9f);
      EXPECT_EQ(l.fullScale, 0);
      EXPECT_GT(l.seconds, 20.0f);
      EXPECT_LT(l.seconds, 30.0f);
      continue;
    }
    ASSERT_TRUE(fs::exists(committed));
    EXPECT_TRUE(ReadAll(f.path()) == ReadAll(committed)) << "regenerate with tools/sfxgen/make_sounds.sh";
    ++compared;
  }
  EXPECT_GE(compared, 20);
  fs::remove_all(out);
}

}  // namespace
