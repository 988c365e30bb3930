#pragma once
// AudioSource: plays one clip at a time on its object (music or a sound), plus one-shots.
// Play state and time advance on real time and hold while Audio is paused or the source paused.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

class Audio;

class AudioSource : public Component {
 public:
  /// Clip name under data/audio ("BulletM", "Music/Level"); loaded on first use.
  std::string clipName;
  bool playOnAwake = false;
  bool loop = false;
  /// 0..1.
  float volume = 1;
  bool mute = false;
  /// The mixer group this source plays through.
  AudioGroup outputAudioMixerGroup = AudioGroup::Sound;

  static void DeclareFields(Fields<AudioSource>& f);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The clip to play (replaces clipName's clip; stops nothing).
  void SetClip(std::shared_ptr<AudioClip> clip);
  /// Sets the clip by name (loaded at once through Audio).
  void SetClip(const std::string& name);
  const std::shared_ptr<AudioClip>& clip();

  /// Starts the clip from the beginning (restarts when playing).
  void Play();
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `clip` once over whatever plays, at volume * volumeScale; not affected by Stop.
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
  void PlayOneShot(const std::string& clipName, float volumeScale = 1);

  bool isPlaying() const { return _playing && !_paused; }
  /// Seconds into the clip.
  float time() const { return _time; }
  void SetVolume(float v);
  void SetMute(bool m);

  /// Advances play state (Audio calls this each frame with real seconds).
  void Advance(float realSeconds);
  /// Re-applies volume to the channel (mixer changes).
  void ApplyGain();

 private:
  Audio* audio() const;
  float Gain() const;
  std::shared_ptr<AudioClip> _clip;
  std::string _loadedName;
  int _channel = -1;
  float _time = 0;
  bool _playing = false;
  bool _waitingForSamples = false;  ///< playing, its clip still being decoded
  bool _paused = false;
  bool _registered = false;
};

}  // namespace engine
