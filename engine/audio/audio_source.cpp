/*
 * Plays one clip at a time on a channel borrowed from Audio and keeps its own clock, so play state
 * and time move on without a device. OnEnable registers the source, and Audio::Advance then drives
 * its Advance. Play resets the state and asks for a channel; disabling or destroying the source
 * stops and unregisters it. _channel can be -1 while _playing is true.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {


void AudioSource::DeclareFields(Fields<AudioSource>& f) {
  f.Add("clip", &AudioSource::clipName)
      .Add("playOnAwake", &AudioSource::playOnAwake)
      .Add("loop", &AudioSource::loop)
      .Add("volume", &AudioSource::volume)
      .Add("mute", &AudioSource::mute)
      .Add("output", &AudioSource::outputAudioMixerGroup);
}

Audio* AudioSource::audio() const { return engine().Get<Audio>(); }

void AudioSource::OnEnable() {
  if (Audio* a = audio()) {
    a->Add(this);
    _registered = true;
  }
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (_registered)
    if (Audio* a = audio()) a->Remove(this);
  _registered = false;
}

void AudioSource::OnDestroy() {
  Stop();
  if (_registered)
    if (Audio* a = audio()) a->Remove(this);
  _registered = false;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  _clip = std::move(clip);
  clipName = _clip ? _clip->name() : std::string();
  // Matching names make clip() keep this object instead of loading one by name.
  _loadedName = clipName;
}

void AudioSource::SetClip(const std::string& name) {
  clipName = name;
  _loadedName.clear();
  _clip.reset();
  clip();
}

const std::shared_ptr<AudioClip>& AudioSource::clip() {
  // Loads only when clipName has changed, so a name written directly to the field is picked up on
  // the next call. _loadedName is set before loading, so a missing clip is not looked up on every
  // call.
  if (_loadedName != clipName) {
    _loadedName = clipName;
    Audio* a = audio();
    _clip = a && !clipName.empty() ? a->LoadClip(clipName) : nullptr;
  }
  return _clip;
}

float AudioSource::Gain() const {
  if (mute) return 0;
  Audio* a = audio();
  return std::clamp(volume, 0.0f, 1.0f) * (a ? a->mixer().gain(outputAudioMixerGroup) : 1.0f);
}

void AudioSource::Play() {
  Audio* a = audio();
  if (!a) {
    static bool logged = false;
    if (!logged) {
      logged = true;
      Log::Error("AudioSource: no Audio subsystem in this engine");
    }
    return;
  }
  const auto& c = clip();
  // The old channel is released first, so playing again restarts the sound instead of overlapping
  // it.
  if (_channel >= 0) a->StopChannel(_channel, this);
  _channel = -1;
  _time = 0;
  _paused = false;
  if (!c) {
    _playing = false;
    return;
  }
  _playing = true;
  _channel = a->StartChannel(c, loop, Gain(), this);
  // Tells a running decode, for which Advance starts the channel later, from having no device or
  // no free channel, where the clip just runs silently.
  _waitingForSamples = _channel < 0 && !c->ready();
}

void AudioSource::Stop() {
  if (_channel >= 0)
    if (Audio* a = audio()) a->StopChannel(_channel, this);
  _channel = -1;
  _playing = false;
  _waitingForSamples = false;
  _paused = false;
  _time = 0;
}

void AudioSource::Pause() {
  if (!_playing) return;
  _paused = true;
  if (Audio* a = audio()) a->PauseChannel(_channel, true, this);
}

void AudioSource::UnPause() {
  if (!_paused) return;
  _paused = false;
  if (Audio* a = audio()) a->PauseChannel(_channel, false, this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
  if (!c) return;
  if (Audio* a = audio()) a->PlayOneShot(c, mute ? 0.0f : std::clamp(volume * volumeScale, 0.0f, 1.0f), outputAudioMixerGroup);
}

void AudioSource::PlayOneShot(const std::string& name, float volumeScale) {
  if (Audio* a = audio()) PlayOneShot(a->LoadClip(name), volumeScale);
}

void AudioSource::SetVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  ApplyGain();
}

void AudioSource::SetMute(bool m) {
  mute = m;
  ApplyGain();
}

void AudioSource::ApplyGain() {
  if (_channel < 0) return;
  if (Audio* a = audio()) {
    a->SetChannelGain(_channel, Gain(), this);
    // Audio::SetPaused depends on this line to pause self-paused sources again after it has
    // resumed all channels.
    a->PauseChannel(_channel, _paused, this);
  }
}

void AudioSource::Advance(float realSeconds) {
  if (!_playing || _paused) return;
  if (_waitingForSamples && _clip && _clip->ready()) {
    // The decode has finished: the clip starts now, from its beginning.
    _waitingForSamples = false;
    _time = 0;
    if (Audio* a = audio()) _channel = a->StartChannel(_clip, loop, Gain(), this);
    return;
  }
  _time += realSeconds;
  float length = _clip ? _clip->length() : 0;
  if (_time < length) return;
  // fmod keeps the overshoot, so a 2-second loop at 2.1 goes on from 0.1. The length test avoids
  // fmod by zero, which would turn the time into NaN.
  if (loop && length > 0) {
    _time = std::fmod(_time, length);
    return;
  }
  // The device finished the channel by itself; forget it (it may be reused).
  if (_waitingForSamples) return;  // a long decode: it has not started yet
  // Reached by clips that do not loop, and by looping ones of zero length, which therefore end at
  // once.
  _playing = false;
  _channel = -1;
  _time = 0;
}

}  // namespace engine
