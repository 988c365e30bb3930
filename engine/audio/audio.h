#pragma once
// The Audio subsystem: clips, the mixer, the global pause and the output device. Add it once:
//   engine.AddSubsystem(std::make_unique<engine::Audio>());
// Headless, or when the device does not open, it runs silent and logs "Audio: no audio device,
// running silent (...)" once; sources then still keep their play state and time, so game logic
// behaves the same.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/object.h"
#include "engine/core/subsystem.h"

namespace engine {

class AudioSource;
class ComponentRegistry;
class Engine;

struct AudioOptions {
  /// Never open a device even when the engine has a window.
  bool forceSilent = false;
  /// Open the device even when the engine is headless (tests with SDL's dummy or disk driver).
  bool openDeviceWhenHeadless = false;
  int frequency = 44100;
  int channels = 32;  ///< SDL_mixer channels for sources and one-shots
  /// Gain in decibels on every channel, so that music and several effects at full volume sum
  /// without clipping (the sounds are mastered to a -3 dBFS peak).
  float headroomDecibels = -6.0f;
};

class Audio : public Subsystem {
 public:
  explicit Audio(AudioOptions options = {});
  ~Audio() override;

  void OnAttach(Engine& engine) override;
  void Advance(float deltaSeconds, float unscaledDeltaSeconds) override;
  void OnQuit() override;

  /// True when no device is open (null backend).
  bool silent() const { return !_deviceOpen; }
  AudioMixer& mixer() { return _mixer; }
  const AudioMixer& mixer() const { return _mixer; }

  /// Pauses (or resumes) all audio: every source and one-shot holds its place.
  void SetPaused(bool paused);
  bool paused() const { return _paused; }

  /// A clip by name: data/audio/NAME.wav, then NAME.ogg ("BulletM", "Music/Level"; a name with
  /// an extension is used as is). Cached; nullptr (logged once) when missing or unreadable.
  std::shared_ptr<AudioClip> LoadClip(const std::string& name);

  /// Plays a clip once on the given group, not tied to a source (still held by the pause).
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume = 1, AudioGroup group = AudioGroup::Sound);
  /// One-shots still sounding.
  int oneShotsPlaying() const { return static_cast<int>(_oneShots.size()); }

  // Used by AudioSource ---------------------------------------------------------------------
  /// Starts `clip` on a free channel for `owner`; returns the channel or -1 (silent, or none
  /// free). The other channel calls act only while `owner` still holds the channel (a channel
  /// that finished may have been reused).
  int StartChannel(const std::shared_ptr<AudioClip>& clip, bool loop, float gain, const void* owner);
  void StopChannel(int channel, const void* owner);
  void SetChannelGain(int channel, float gain, const void* owner);
  void PauseChannel(int channel, bool paused, const void* owner);
  void Add(AudioSource* source);
  void Remove(AudioSource* source);
  Engine& engine() const { return *_engine; }

 private:
  struct OneShot {
    std::shared_ptr<AudioClip> clip;
    float remaining;
    int channel;
    AudioGroup group;
    float volume;
    const void* token;
  };
  void OpenDevice();
  /// SDL_mixer volume (0..128) for a gain in 0..1, with the headroom.
  int ChannelVolume(float gain) const;

  AudioOptions _options;
  Engine* _engine = nullptr;
  AudioMixer _mixer;
  bool _deviceOpen = false;
  bool _paused = false;
  int _appliedMixerVersion = -1;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> _clips;
  std::unordered_map<std::string, bool> _missingLogged;
  std::vector<OneShot> _oneShots;
  std::vector<Handle<AudioSource>> _sources;
  std::vector<const void*> _channelOwner;
  bool _mixInitialised = false;
  bool _sdlAudioInitialised = false;
  uint64_t _oneShotSerial = 0;
};

/// Registers AudioSource.
void RegisterAudioComponents(ComponentRegistry& r);

}  // namespace engine
