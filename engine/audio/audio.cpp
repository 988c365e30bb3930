/*
 * Loads clips by name, plays them on SDL_mixer channels and keeps playback time running even
 * without a device. OnAttach decides whether to open one; LoadClip measures a clip from its file
 * and caches it. StartChannel records an owner for the channel it takes, and the stop, gain and
 * pause calls act only for that owner. Advance pushes mixer changes to the channels, moves the
 * sources on and retires one-shots by the clock, without asking the device what is still sounding.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <future>
#include <fstream>
#include <sstream>

#include "engine/audio/audio_source.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace engine {
namespace {

// The top byte is widened before its shift, because as an int a value of 128 or more would reach
// the sign bit. The bytes 44 AC 00 00 (hex) give 44100.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

/// Length in seconds of a RIFF/WAVE file; <0 when it is not one.
float WavLength(const std::string& bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  if (n < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) return -1;
  uint32_t rate = 0, blockAlign = 0, dataSize = 0;
  bool haveData = false;
  // Each chunk is a 4-byte id and a 4-byte size, then the body. The walk ends when no complete
  // header is left.
  for (size_t pos = 12; pos + 8 <= n;) {
    uint32_t size = Le32(b + pos + 4);
    const unsigned char* body = b + pos + 8;
    if (std::memcmp(b + pos, "fmt ", 4) == 0 && pos + 8 + 16 <= n) {
      rate = Le32(body + 4);
      blockAlign = Le16(body + 12);
    } else if (std::memcmp(b + pos, "data", 4) == 0) {
      // A stated size that runs past the end of the file is cut to the bytes present, so a
      // truncated file gets the length of what it still holds.
      dataSize = static_cast<uint32_t>(std::min<size_t>(size, n - pos - 8));
      haveData = true;
    }
    // Chunk bodies are padded to an even size: a size of 5 moves on by 8 + 5 + 1 = 14 bytes.
    pos += 8 + static_cast<size_t>(size) + (size & 1);
  }
  if (!haveData || rate == 0 || blockAlign == 0) return -1;
  // The integer division drops an incomplete last frame. 176400 bytes at a block size of 4 are
  // 44100 frames, which is one second at 44100 Hz.
  return static_cast<float>(dataSize / blockAlign) / static_cast<float>(rate);
}

/// Length in seconds of an Ogg Vorbis file (last page's granule over the sample rate); <0 when
/// it is not one.
float OggLength(const std::string& bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t n = bytes.size();
  if (n < 64 || std::memcmp(b, "OggS", 4) != 0) return -1;
  size_t id = bytes.find("\x01vorbis");
  if (id == std::string::npos || id + 16 > n) return -1;
  // The rate follows the packet type (1 byte), "vorbis" (6), the version (4) and the channel count
  // (1), hence offset 12.
  uint32_t rate = Le32(b + id + 12);
  if (rate == 0) return -1;
  // Searches backwards so that the last page is found first. Starting at n - 14 keeps the granule,
  // bytes 6 to 13 of the page header, inside the file. A granule of 441000 at 44100 Hz means 10
  // seconds.
  for (size_t pos = n - 14; pos > 0; --pos) {
    if (std::memcmp(b + pos, "OggS", 4) == 0) {
      uint64_t granule = 0;
      for (int i = 7; i >= 0; --i) granule = (granule << 8) | b[pos + 6 + i];
      return static_cast<float>(static_cast<double>(granule) / rate);
    }
  }
  return -1;
}

// Only a dot after the last slash counts: "Music/Level.ogg" has an extension, "v1.2/Level" has
// none.
bool HasExtension(const std::string& name) {
  size_t slash = name.find_last_of('/');
  size_t dot = name.find_last_of('.');
  return dot != std::string::npos && (slash == std::string::npos || dot > slash);
}

}  // namespace

Audio::Audio(AudioOptions options) : _options(options) {}

Audio::~Audio() {
  // One-shots and cached clips are dropped while the mixer is still open, since the last reference
  // to a clip frees its chunk through SDL_mixer. The rest undoes OpenDevice in reverse, and the
  // flags cover an open that stopped halfway.
  _oneShots.clear();
  _clips.clear();
  if (_deviceOpen) {
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    _deviceOpen = false;
  }
  if (_mixInitialised) Mix_Quit();
  if (_sdlAudioInitialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::OnAttach(Engine& engine) {
  _engine = &engine;
  if (_options.forceSilent) {
    Log::Info("Audio: no audio device, running silent (switched off)");
  } else if (engine.headless() && !_options.openDeviceWhenHeadless) {
    Log::Info("Audio: no audio device, running silent (headless)");
  } else {
    OpenDevice();
  }
}

void Audio::OpenDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warn("Audio: no audio device, running silent (", SDL_GetError(), ")");
    return;
  }
  _sdlAudioInitialised = true;
  // Missing Ogg support in SDL_mixer does not stop the device from opening; the result only tells
  // the destructor whether to call Mix_Quit.
  _mixInitialised = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
  if (Mix_OpenAudio(_options.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warn("Audio: no audio device, running silent (", Mix_GetError(), ")");
    return;
  }
  _deviceOpen = true;
  int channels = Mix_AllocateChannels(std::max(1, _options.channels));
  // Sized by the count SDL_mixer reports, so a channel number indexes this table directly. A null
  // entry has no owner.
  _channelOwner.assign(static_cast<size_t>(channels), nullptr);
  Log::Info("Audio: device open (", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", ", ",
            channels, " channels)");
}

std::shared_ptr<AudioClip> Audio::LoadClip(const std::string& name) {
  if (name.empty()) return nullptr;
  auto cached = _clips.find(name);
  if (cached != _clips.end()) return cached->second;

  // "BulletM" becomes "audio/BulletM", while a name that already starts with "audio/" is not
  // prefixed again.
  std::string base = name.rfind("audio/", 0) == 0 ? name : "audio/" + name;
  std::vector<std::string> candidates;
  if (HasExtension(base)) {
    candidates.push_back(base);
  } else {
    candidates.push_back(base + ".wav");
    candidates.push_back(base + ".ogg");
  }
  for (const std::string& relative : candidates) {
    std::optional<std::string> bytes =
        _engine ? _engine->resources().ReadDataFile(relative) : std::optional<std::string>{};
    if (!bytes) continue;
    // The length is read from the file's own headers, so it is known before any decoding and also
    // when running silent.
    float length = WavLength(*bytes);
    if (length < 0) length = OggLength(*bytes);
    if (length < 0) {
      Log::Error("Audio: ", relative, ": not a WAV or Ogg Vorbis file");
      break;
    }
    Mix_Chunk* chunk = nullptr;
    if (_deviceOpen && !EndsWithIgnoreCase(relative, ".wav")) {
      // A compressed clip (the music) takes tens of milliseconds to decode: that happens on a
      // thread of its own, and the length is the one the file states.
      DeviceFormat device;
      Mix_QuerySpec(&device.frequency, &device.format, &device.channels);
      // The closure takes over the file's bytes, because this function returns while the decode
      // may still be reading them.
      auto decode = [file = std::move(*bytes), device] { return DecodeOggVorbis(file, device); };
      auto clip = std::make_shared<AudioClip>(name, length, std::async(std::launch::async, std::move(decode)), relative);
      _clips[name] = clip;
      return clip;
    }
    if (_deviceOpen) {
      // SDL_RWFromConstMem does not copy, so the bytes must outlive the load. The 1 passed to
      // Mix_LoadWAV_RW makes it close rw, on failure too.
      SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
      chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
      // A failed load still produces a clip with the length from the header: it is timed like any
      // other but makes no sound.
      if (!chunk) {
        Log::Error("Audio: ", relative, ": ", Mix_GetError());
      } else {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
          int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
          // The chunk is already in the device's format, so its size over the device's byte rate
          // is the length: 352800 / (44100 * 2 * 2) = 2 seconds.
          length = static_cast<float>(chunk->alen) / static_cast<float>(freq * channels * bytesPerSample);
        }
      }
    }
    auto clip = std::make_shared<AudioClip>(name, length, chunk);
    _clips[name] = clip;
    return clip;
  }
  // Only the logging is remembered, not the miss itself: a later call looks for the files again.
  if (!_missingLogged[name]) {
    _missingLogged[name] = true;
    Log::Error("Audio: no clip \"", name, "\" (looked for data/", candidates.front(),
               candidates.size() > 1 ? " and .ogg" : "", ")");
  }
  return nullptr;
}

// Tests ready() before chunk(), because chunk() would block the caller until the decode ends.
int Audio::StartChannel(const std::shared_ptr<AudioClip>& clip, bool loop, float gain, const void* owner) {
  // A clip still being decoded does not wait here; its source starts it when it is ready.
  if (!_deviceOpen || !clip || !clip->ready() || !clip->chunk()) return -1;
  int ch = Mix_PlayChannel(-1, clip->chunk(), loop ? -1 : 0);
  if (ch < 0) return -1;
  if (static_cast<size_t>(ch) >= _channelOwner.size()) _channelOwner.resize(static_cast<size_t>(ch) + 1, nullptr);
  // Overwriting the entry ends the previous owner's hold, so its later calls with this channel
  // number do nothing.
  _channelOwner[static_cast<size_t>(ch)] = owner;
  Mix_Volume(ch, ChannelVolume(gain));
  // A channel started during the global pause is held at once and waits for SetPaused(false).
  if (_paused) Mix_Pause(ch);
  return ch;
}

// With the default -6 dB headroom a gain of 1 becomes about 0.501, and 0.501 * 128 + 0.5 truncates
// to volume 64.
int Audio::ChannelVolume(float gain) const {
  float g = std::clamp(gain, 0.0f, 1.0f) * AudioMixer::DecibelsToLinear(_options.headroomDecibels);
  return std::clamp(static_cast<int>(g * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

void Audio::StopChannel(int channel, const void* owner) {
  if (!_deviceOpen || channel < 0 || static_cast<size_t>(channel) >= _channelOwner.size()) return;
  if (_channelOwner[static_cast<size_t>(channel)] != owner) return;
  // Without this, a second stop by the same owner would still match and halt the channel again.
  _channelOwner[static_cast<size_t>(channel)] = nullptr;
  Mix_HaltChannel(channel);
}

void Audio::SetChannelGain(int channel, float gain, const void* owner) {
  if (!_deviceOpen || channel < 0 || static_cast<size_t>(channel) >= _channelOwner.size()) return;
  if (_channelOwner[static_cast<size_t>(channel)] != owner) return;
  Mix_Volume(channel, ChannelVolume(gain));
}

void Audio::PauseChannel(int channel, bool paused, const void* owner) {
  if (!_deviceOpen || channel < 0 || static_cast<size_t>(channel) >= _channelOwner.size()) return;
  if (_channelOwner[static_cast<size_t>(channel)] != owner) return;
  // Resuming one source during the global pause leaves its channel paused; SetPaused(false) wakes
  // it later.
  if (paused || _paused)
    Mix_Pause(channel);
  else
    Mix_Resume(channel);
}

void Audio::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume, AudioGroup group) {
  if (!clip) return;
  OneShot shot{clip, clip->length(), -1, group, std::clamp(volume, 0.0f, 1.0f), nullptr};
  // Each one-shot owns its channel through a unique odd token, which no object address equals.
  shot.token = reinterpret_cast<const void*>(static_cast<uintptr_t>(++_oneShotSerial * 2 + 1));
  // A result of -1 is kept as it is: the shot is still counted and timed, and later gain calls
  // ignore the negative channel.
  shot.channel = StartChannel(clip, false, shot.volume * _mixer.gain(group), shot.token);
  _oneShots.push_back(std::move(shot));
}

void Audio::SetPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  if (_deviceOpen) {
    if (paused) {
      Mix_Pause(-1);
    } else {
      // This also wakes the channels of sources that paused themselves. _paused must already be
      // false here, so that PauseChannel, called through ApplyGain, pauses again only those whose
      // own flag is set.
      Mix_Resume(-1);
      // Sources paused on their own stay paused.
      for (auto& h : _sources)
        if (AudioSource* s = h.Get()) s->ApplyGain();
    }
  }
}

// A source listed twice would be advanced twice in each step, so its clock would run at double
// speed.
void Audio::Add(AudioSource* source) {
  for (auto& h : _sources)
    if (h.Get() == source) return;
  _sources.emplace_back(source);
}

void Audio::Remove(AudioSource* source) {
  _sources.erase(std::remove_if(_sources.begin(), _sources.end(),
                                [source](const Handle<AudioSource>& h) { return !h || h.Get() == source; }),
                 _sources.end());
}

// The scaled time is ignored, so audio clocks follow real time when the game is slowed.
// _appliedMixerVersion starts at -1 and the mixer's version at 0, so the first call applies the
// gains.
void Audio::Advance(float, float unscaledDeltaSeconds) {
  bool mixerChanged = _mixer.version() != _appliedMixerVersion;
  _appliedMixerVersion = _mixer.version();
  // Sources may stop (and others start) while advancing; iterate over a copy of the handles.
  std::vector<Handle<AudioSource>> sources = _sources;
  for (auto& h : sources) {
    AudioSource* s = h.Get();
    if (!s) continue;
    if (mixerChanged) s->ApplyGain();
    if (!_paused) s->Advance(unscaledDeltaSeconds);
  }
  for (auto& shot : _oneShots) {
    if (mixerChanged) SetChannelGain(shot.channel, shot.volume * _mixer.gain(shot.group), shot.token);
    if (!_paused) shot.remaining -= unscaledDeltaSeconds;
  }
  _oneShots.erase(std::remove_if(_oneShots.begin(), _oneShots.end(),
                                 [](const OneShot& s) { return s.remaining <= 0; }),
                  _oneShots.end());
  _sources.erase(std::remove_if(_sources.begin(), _sources.end(), [](const Handle<AudioSource>& h) { return !h; }),
                 _sources.end());
}

// Silences everything but leaves the device open; the destructor closes it.
void Audio::OnQuit() {
  if (_deviceOpen) Mix_HaltChannel(-1);
  _oneShots.clear();
}

void RegisterAudioComponents(ComponentRegistry& r) { r.Register<AudioSource>("AudioSource"); }

}  // namespace engine
