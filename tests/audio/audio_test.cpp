/*
 * Checks sound from the mixer's arithmetic up to the clips the game ships. Each engine gets an
 * Audio subsystem that either runs silent, where playback is tracked by frame time, or opens SDL's
 * dummy device, where the tests read SDL_mixer's channels directly. AudioSource components look
 * clips up by name and play them. SDL_AUDIODRIVER is read when the device opens, so it has to be
 * set before the Audio subsystem is created, and like the mixer's channels it is shared by the
 * whole process.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/loader.h"
#include "engine/core/log.h"

namespace {

using engine::Audio;
using engine::AudioGroup;
using engine::AudioMixer;
using engine::AudioSource;

/// Writes a mono 16-bit WAV of `seconds` of a quiet tone.
void WriteWav(const std::filesystem::path& path, float seconds, int rate = 22050) {
  // The product is cut to whole samples: 0.5 s at 22050 gives 11025.
  std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(3000 * std::sin(2 * 3.14159265 * 440 * static_cast<double>(i) / rate));
  // Writes the bytes in the machine's own order. WAV is little-endian, so the files come out right
  // on little-endian machines.
  auto put32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
  auto put16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
  // Lets callers name a path in a folder that does not exist yet.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream o(path, std::ios::binary);
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  o.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  put32(o, 36 + dataBytes);
  o.write("WAVEfmt ", 8);
  // Length of the format chunk's body, followed by 1 for plain PCM and 1 for a single channel.
  put32(o, 16);
  put16(o, 1);
  put16(o, 1);
  put32(o, static_cast<uint32_t>(rate));
  // Bytes per second: one channel of 2 bytes per sample, so 44100 at the default rate. The next
  // two values are the bytes per sample frame and the bits per sample, and all of them must agree
  // with the data.
  put32(o, static_cast<uint32_t>(rate * 2));
  put16(o, 2);
  put16(o, 16);
  o.write("data", 4);
  put32(o, dataBytes);
  o.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

// Covers the conversion in both directions and the named volumes built on it. No engine or device
// is needed.
TEST(AudioMixer, DecibelsConvertToLinearGainAndClamp) {
  struct Case {
    float db;
    float linear;
  };
  // Gain is 10^(dB/20), so -20 dB gives 0.1 and about +6 dB doubles. From -80 dB downwards the
  // result is 0, which makes -80 mean off.
  const Case cases[] = {{0, 1}, {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-80, 0}, {-200, 0}, {6.0206f, 2}};
  for (const Case& c : cases) EXPECT_NEAR(AudioMixer::DecibelsToLinear(c.db), c.linear, 1e-4f) << c.db;
  EXPECT_NEAR(AudioMixer::LinearToDecibels(0.5f), -6.0206f, 1e-3f);
  // The logarithm of zero has no finite value, so silence maps to the lower limit instead.
  EXPECT_EQ(AudioMixer::LinearToDecibels(0), -80.0f);

  AudioMixer m;
  // Starts at a value the mixer would not give, so reading 0 below proves that GetFloat wrote to
  // it.
  float v = 123;
  EXPECT_TRUE(m.GetFloat("MusicVolume", v));
  EXPECT_EQ(v, 0.0f);
  EXPECT_TRUE(m.SetFloat("MusicVolume", -80));
  EXPECT_TRUE(m.SetFloat("SoundVolume", -500));  // clamped to off
  EXPECT_TRUE(m.GetFloat("SoundVolume", v));
  EXPECT_EQ(v, -80.0f);
  EXPECT_EQ(m.gain(AudioGroup::Music), 0.0f);
  EXPECT_TRUE(m.SetFloat("SoundVolume", 0));
  EXPECT_EQ(m.gain(AudioGroup::Sound), 1.0f);
  EXPECT_EQ(m.gain(AudioGroup::Music), 0.0f);  // groups are independent
  engine::LogCapture log;
  EXPECT_FALSE(m.SetFloat("Volume", 0));
  // An unknown name must leave the caller's variable alone. The failed set and the failed get
  // together log one message.
  v = 7;
  EXPECT_FALSE(m.GetFloat("Volume", v));
  EXPECT_EQ(v, 7.0f);
  EXPECT_EQ(log.Count("Volume"), 1);
}

// Works on a small folder of generated files, so the lengths in the tests are known exactly:
// "Beep" lasts 0.5 s and "Loop" 1 s.
class AudioTest : public ::testing::Test {
 protected:
  // Runs once for the suite, and its tests share the files. The process id in the folder name
  // keeps test processes running side by side from writing into each other's files.
  static void SetUpTestSuite() {
    root = std::filesystem::path(::testing::TempDir()) / ("brass_audio_test_" + std::to_string(::getpid()));
    WriteWav(root / "audio" / "Beep.wav", 0.5f);
    WriteWav(root / "audio" / "Music" / "Loop.wav", 1.0f);
    std::filesystem::create_directories(root / "audio");
    // Has the right extension but no WAV content, so it is found and then fails to parse.
    std::ofstream(root / "audio" / "Broken.wav") << "not a sound";
  }
  // The caller owns the engine. The audio member points at a subsystem inside it and is good only
  // until that engine is destroyed, so each test keeps the returned pointer in a local.
  std::unique_ptr<engine::Engine> MakeEngine(engine::AudioOptions options = {}) {
    auto e = std::make_unique<engine::Engine>(
        engine::EngineOptions{.dataRoot = root.string(), .headless = true, .loadProjectSettings = false});
    audio = &e->AddSubsystem(std::make_unique<Audio>(options));
    return e;
  }
  static std::filesystem::path root;
  Audio* audio = nullptr;
};
std::filesystem::path AudioTest::root;

TEST_F(AudioTest, HeadlessRunsSilentSaysSoOnceAndStillTracksPlayback) {
  // Installed before the engine is made, because the message counted at the end is logged while
  // the audio starts up.
  engine::LogCapture log;
  auto e = MakeEngine();
  EXPECT_TRUE(audio->silent());
  auto* src = e->NewObject("Speaker")->AddComponent<AudioSource>();
  src->clipName = "Beep";
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  e->time().timeScale = 0;  // sound runs on real time, through the game's pause
  e->RunFrames(3, 0.1);
  EXPECT_TRUE(src->isPlaying());
  // Three frames of 0.1 s, counted in full although the game's time scale is zero.
  EXPECT_NEAR(src->time(), 0.3f, 1e-4f);
  // The global pause holds it.
  audio->SetPaused(true);
  e->RunFrames(5, 0.1);
  EXPECT_NEAR(src->time(), 0.3f, 1e-4f);
  audio->SetPaused(false);
  e->RunFrames(3, 0.1);
  // 0.3 + 0.3 = 0.6 s is past the clip's 0.5 s, so the source stops by itself.
  EXPECT_FALSE(src->isPlaying());
  // A looping source keeps going and wraps its time.
  src->loop = true;
  src->Play();
  e->RunFrames(7, 0.1);
  EXPECT_TRUE(src->isPlaying());
  // 0.7 s played in a 0.5 s clip leaves 0.2 s into the second round.
  EXPECT_NEAR(src->time(), 0.2f, 1e-4f);
  src->Pause();
  // A paused source reports that it is not playing, but it keeps its place, and UnPause resumes it
  // without another Play.
  EXPECT_FALSE(src->isPlaying());
  src->UnPause();
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
  // One-shots are counted until their clip ends.
  src->PlayOneShot("Beep");
  src->PlayOneShot("Beep", 0.5f);
  EXPECT_EQ(audio->oneShotsPlaying(), 2);
  // 0.6 s outlasts the 0.5 s clip. The volume given to the second one-shot makes no difference to
  // when it ends.
  e->RunFrames(6, 0.1);
  EXPECT_EQ(audio->oneShotsPlaying(), 0);
  EXPECT_EQ(log.Count("no audio device, running silent"), 1);
}

TEST_F(AudioTest, ADeviceThatDoesNotOpenFallsBackToSilence) {
  const char* before = SDL_getenv("SDL_AUDIODRIVER");
  // Copied at once, since the pointer from SDL_getenv may no longer be valid after the variable is
  // changed.
  std::string saved = before ? before : "";
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  engine::LogCapture log;
  // A headless engine does not try a device by default. The option makes it try, and the unknown
  // driver name makes that attempt fail.
  auto e = MakeEngine({.openDeviceWhenHeadless = true});
  // Put back as soon as the engine exists, so tests that run later in this process do not inherit
  // the bad driver name.
  SDL_setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  EXPECT_TRUE(audio->silent());
  // The open bracket at the end matters: a reason follows it, which sets this message apart from
  // that of a headless engine that did not try.
  EXPECT_EQ(log.Count("Audio: no audio device, running silent ("), 1);
  auto* src = e->NewObject("Speaker")->AddComponent<AudioSource>();
  src->SetClip("Beep");
  src->Play();
  e->RunFrames(2, 0.1);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 0.2f, 1e-4f);
}

TEST_F(AudioTest, MissingOrBrokenClipsAreLoggedOnceAndDoNotPlay) {
  auto e = MakeEngine();
  engine::LogCapture log;
  auto* src = e->NewObject("Speaker")->AddComponent<AudioSource>();
  src->clipName = "Nope";
  src->Play();
  // Asks for the missing clip again to show that the second failure is not logged.
  src->Play();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(log.Count("Nope"), 1);
  EXPECT_EQ(audio->LoadClip("Broken"), nullptr);
  EXPECT_EQ(log.Count("Broken.wav: not a WAV"), 1);
  auto clip = audio->LoadClip("Music/Loop");
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 1.0f, 1e-3f);
  // Equal pointers show that the clip is loaded once and shared. The name works with its extension
  // as well as without.
  EXPECT_EQ(audio->LoadClip("Music/Loop.wav"), audio->LoadClip("Music/Loop.wav"));
}

TEST_F(AudioTest, SourcesLoadFromDataAndPlayOnAwake) {
  auto e = MakeEngine();
  // The template below names its component by type, so the type has to be registered before the
  // template is added.
  engine::RegisterAudioComponents(e->registry());
  // The extra braces make "components" a list holding one object. With a pair fewer, the JSON
  // library could read the nested pairs differently.
  engine::Json node = {{"name", "Music"},
                       {"components",
                        {{{"type", "AudioSource"},
                          {"clip", "Music/Loop"},
                          {"playOnAwake", true},
                          {"loop", true},
                          {"volume", 0.5},
                          {"output", "Music"}}}}};
  ASSERT_NE(e->resources().AddTemplate("Test/Music", node), nullptr);
  engine::GameObject* o = e->Instantiate("Test/Music");
  ASSERT_NE(o, nullptr);
  auto* src = o->GetComponent<AudioSource>();
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(src->outputAudioMixerGroup, AudioGroup::Music);
  EXPECT_TRUE(src->isPlaying());
  o->SetActive(false);  // disabling stops it
  EXPECT_FALSE(src->isPlaying());
  engine::LogCapture log;
  engine::Json badNode = {{"name", "Bad"}, {"components", {{{"type", "AudioSource"}, {"output", "Loud"}}}}};
  e->resources().AddTemplate("Test/Bad", badNode);
  // No object is made from this template, so the bad value is already reported when the template
  // is added.
  EXPECT_EQ(log.Count("expected \"Music\" or \"Sound\""), 1);
}

/// Channel volume of the loudest playing channel (0..128), or -1 when none plays.
int LoudestPlayingChannel() {
  int loudest = -1;
  // With -1 SDL_mixer changes nothing and returns the current number of channels. Mix_Volume below
  // likewise just reads when given -1.
  int channels = Mix_AllocateChannels(-1);
  // Mix_Playing also counts paused channels, hence the second check. This keeps two cases apart: a
  // muted sound gives 0, a paused one gives -1.
  for (int ch = 0; ch < channels; ++ch)
    if (Mix_Playing(ch) && !Mix_Paused(ch)) loudest = std::max(loudest, Mix_Volume(ch, -1));
  return loudest;
}

TEST_F(AudioTest, DeviceChannelsFollowTheMixerGroupsAndTheGlobalPause) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  // Without headroom, a source at full volume reaches the mixer's maximum of 128, which makes the
  // numbers below easy to derive.
  auto e = MakeEngine({.openDeviceWhenHeadless = true, .headroomDecibels = 0});
  if (audio->silent()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  auto* music = e->NewObject("Music")->AddComponent<AudioSource>();
  music->clipName = "Music/Loop";
  music->loop = true;
  music->outputAudioMixerGroup = AudioGroup::Music;
  music->Play();
  EXPECT_EQ(LoudestPlayingChannel(), 128);
  audio->mixer().SetFloat("MusicVolume", -6.0206f);
  // A change to a mixer group reaches the channels with the next frame. About -6 dB is half gain,
  // so 128 becomes 64.
  e->Frame(0.01);
  EXPECT_EQ(LoudestPlayingChannel(), 64);
  audio->mixer().SetFloat("MusicVolume", -80);
  e->Frame(0.01);
  EXPECT_EQ(LoudestPlayingChannel(), 0);
  audio->mixer().SetFloat("MusicVolume", 0);
  music->SetMute(true);
  // Checked without a frame in between: muting takes effect on the channel at once, and so do the
  // global pause and Stop below.
  EXPECT_EQ(LoudestPlayingChannel(), 0);
  music->SetMute(false);
  audio->SetPaused(true);
  EXPECT_EQ(LoudestPlayingChannel(), -1);
  audio->SetPaused(false);
  EXPECT_EQ(LoudestPlayingChannel(), 128);
  music->Stop();
  EXPECT_EQ(LoudestPlayingChannel(), -1);
}

}  // namespace

namespace {

// Every sound the game ships loads with and without a device, and both agree on its length.
TEST(GameSounds, EveryClipInTheDataLoadsWithTheSameLengthSilentAndOnADevice) {
  std::vector<std::string> names;
  // Looks at the top folder only, not at folders below it. The name without its extension is what
  // LoadClip takes.
  for (const auto& f : std::filesystem::directory_iterator(BRASS_SOURCE_DIR "/data/audio"))
    if (f.path().extension() == ".wav" || f.path().extension() == ".ogg") names.push_back(f.path().stem().string());
  // Fails if the folder is nearly empty, in which case the loop below would pass without having
  // checked much.
  ASSERT_GE(names.size(), 20u);
  // The binary search at the end needs sorted names, and directory order is not fixed.
  std::sort(names.begin(), names.end());

  engine::Engine silentEngine({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
  auto& silent = silentEngine.AddSubsystem(std::make_unique<Audio>());
  // Set after the silent engine is built and before the second one, whose option lets it open a
  // device while headless.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Engine deviceEngine({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
  auto& device = deviceEngine.AddSubsystem(std::make_unique<Audio>(engine::AudioOptions{.openDeviceWhenHeadless = true}));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    auto a = silent.LoadClip(name);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->length(), 0.02f);
    EXPECT_LT(a->length(), 30.0f);
    // Where no dummy device can be opened, the silent half of the check still runs for every clip.
    if (device.silent()) continue;
    auto b = device.LoadClip(name);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->chunk(), nullptr);
    // Converting to the device's sample rate can shift the length slightly, so 10 ms of difference
    // is accepted.
    EXPECT_NEAR(b->length(), a->length(), 0.01f);
  }
  for (const char* needed : {"BulletM", "Geranade", "ExplosionBig", "Coin", "Click", "LevelTheme", "MenuTheme",
                             "Go_0", "ImReady_1"})
    EXPECT_TRUE(std::binary_search(names.begin(), names.end(), needed)) << needed;
}

}  // namespace

namespace {

// Music (OGG) is decoded on a thread of its own: a source told to play it before its samples
// are there plays them as soon as they are; one stopped before that never starts.
TEST(GameSounds, MusicStillDecodingStartsWhenItsSamplesAreReadyUnlessStopped) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
  auto& audio = e.AddSubsystem(std::make_unique<Audio>(engine::AudioOptions{.openDeviceWhenHeadless = true}));
  if (audio.silent()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  auto* music = e.NewObject("Music")->AddComponent<AudioSource>();
  music->clipName = "MenuTheme";
  music->loop = true;
  music->Play();
  // The source counts as playing from the moment it is told to, even if no channel has started
  // yet.
  EXPECT_TRUE(music->isPlaying());
  // Decoding takes real time on another thread, so running frames alone would not be enough: each
  // round also sleeps for 1 ms. The limit of 2000 rounds turns a start that never comes into a
  // failure instead of a hang.
  for (int i = 0; i < 2000 && LoudestPlayingChannel() < 0; ++i) {
    e.Frame(0.01);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_GE(LoudestPlayingChannel(), 0) << "the decoded music never started";
  EXPECT_TRUE(music->isPlaying());
  e.RunFrames(10, 0.1);
  EXPECT_GE(LoudestPlayingChannel(), 0) << "the music did not keep playing";
  music->Stop();
  EXPECT_EQ(LoudestPlayingChannel(), -1);

  auto* other = e.NewObject("Other")->AddComponent<AudioSource>();
  other->clipName = "LevelTheme";
  other->Play();
  // No frame runs between Play and Stop, so the request is withdrawn before a frame could start
  // it.
  other->Stop();
  ASSERT_TRUE(other->clip());
  EXPECT_NE(other->clip()->chunk(), nullptr);  // waits for the decode
  // The samples are ready by now, so a request that had wrongly survived the Stop would start in
  // these frames.
  e.RunFrames(3, 0.01);
  EXPECT_EQ(LoudestPlayingChannel(), -1);
  EXPECT_FALSE(other->isPlaying());
}

}  // namespace

namespace {

// The music is decoded without SDL_mixer's loader (which holds the device's lock for the whole
// decode, so every sound started meanwhile waited): it must give the very samples that loader
// gives, and data that is not a whole Ogg Vorbis file is an error with a reason, not a crash.
TEST(GameSounds, MusicDecodesToTheSamplesOfTheMixersOwnLoader) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
  auto& audio = e.AddSubsystem(std::make_unique<Audio>(engine::AudioOptions{.openDeviceWhenHeadless = true}));
  if (audio.silent()) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  engine::DeviceFormat device;
  // Reads the format the device really opened with, so the Audio subsystem must exist first. Both
  // decoders have to convert to the same format for their bytes to match.
  ASSERT_TRUE(Mix_QuerySpec(&device.frequency, &device.format, &device.channels));
  for (const char* name : {"MenuTheme", "LevelTheme"}) {
    SCOPED_TRACE(name);
    std::ifstream in(std::string(BRASS_SOURCE_DIR "/data/audio/") + name + ".ogg", std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    engine::DecodedClip ours = engine::DecodeOggVorbis(bytes, device);
    ASSERT_NE(ours.chunk, nullptr) << ours.error;
    // The stream reads straight from the string without copying it, so the string has to outlive
    // this call. The final 1 makes the loader close the stream.
    Mix_Chunk* theirs = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    ASSERT_NE(theirs, nullptr) << Mix_GetError();
    // Must hold before the comparison below, which reads the same number of bytes from both
    // buffers.
    ASSERT_EQ(ours.chunk->alen, theirs->alen);
    EXPECT_EQ(std::memcmp(ours.chunk->abuf, theirs->abuf, theirs->alen), 0);
    Mix_FreeChunk(theirs);
    // The decoded chunk belongs to the caller, so the test frees it just like the loader's own.
    Mix_FreeChunk(ours.chunk);

    // Cut short: what is there decodes (a stream cut mid-page ends early) or it is refused.
    engine::DecodedClip cut = engine::DecodeOggVorbis(bytes.substr(0, bytes.size() / 2), device);
    // Either outcome is accepted, but not an empty chunk and not a refusal without a reason.
    if (cut.chunk) {
      EXPECT_GT(cut.chunk->alen, 0u);
      Mix_FreeChunk(cut.chunk);
    } else {
      EXPECT_FALSE(cut.error.empty());
    }
  }
  // Nothing at all, a correct first marker with nothing behind it, and a longer run of one wrong
  // byte: each has to give the same error and no chunk.
  for (const std::string& junk : {std::string(), std::string("OggS"), std::string(5000, '\x7f')}) {
    engine::DecodedClip bad = engine::DecodeOggVorbis(junk, device);
    EXPECT_EQ(bad.chunk, nullptr);
    EXPECT_EQ(bad.error, "not an Ogg Vorbis stream");
  }
}

}  // namespace
