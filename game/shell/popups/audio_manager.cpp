/*
 * Plays one-shot clips and hands volume changes to MySoundManager. Awake claims the shared
 * pointer, Start resolves the audio source and plays a greeting, and OnDestroy clears the pointer
 * so that the next Instance call builds a new object.
 */
#include "game/shell/popups/audio_manager.h"

#include <cstdio>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "game/shell/my_sound_manager.h"
#include "game/shell/shell_services.h"

namespace brassfang {

AudioManager* AudioManager::Instance(engine::Engine& engine) {
  if (instance) return instance;
  // Awake fills the shared pointer during this call, which is why the pointer and not the new
  // object is returned.
  engine::GameObject* made = engine.Instantiate(kTemplate);
  if (made) made->name = "AudioManager";
  return instance;
}

void AudioManager::Awake() {
  if (instance && instance != this) {
    engine().Destroy(&gameObject());
    return;
  }
  instance = this;
  if (!gameObject().parent()) engine().DontDestroyOnLoad(&gameObject());
}

void AudioManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AudioManager::Start() {
  // A duplicate that Awake has marked for destruction must not greet a second time.
  if (instance != this) return;
  if (!audioSource.Get()) audioSource = GetComponent<engine::AudioSource>();
  std::string clip = VoiceClip(imReadySound);
  if (!clip.empty()) PlayOneShot(clip);
}

std::string AudioManager::VoiceClip(const std::vector<std::string>& list) const {
  if (list.empty()) return "";
  // With two clips, a stored 1 picks the second, while 5 or -1 falls back to the first.
  int sex = Prefs(engine()).GetInt("sex", 0);
  if (sex < 0 || sex >= static_cast<int>(list.size())) sex = 0;  // an unknown voice speaks with the first
  return list[sex];
}

void AudioManager::PlayOneShot(const std::string& clip) {
  if (clip.empty()) return;
  // The manager's own source is preferred; without one the clip is loaded and played through the
  // engine's audio module.
  if (engine::AudioSource* source = audioSource.Get()) {
    source->PlayOneShot(clip);
  } else if (auto* audio = engine().Get<engine::Audio>()) {
    audio->PlayOneShot(audio->LoadClip(clip));
  }
}

void AudioManager::PlayGoGo() {
  std::string clip = VoiceClip(gogoSound);
  if (!clip.empty()) PlayOneShot(clip);
}

void AudioManager::SetMusicVolume(float vol) { MySoundManager::SetMusicVolume(engine(), vol); }
void AudioManager::SetSoundVolume(float vol) { MySoundManager::SetSoundVolume(engine(), vol); }

namespace {
std::string Volume(engine::Engine& engine, const char* name) {
  // Stays 0 without an audio module, so the text is then "0"; -12.5 gives "-12.5".
  float db = 0;
  if (auto* audio = engine.Get<engine::Audio>()) audio->mixer().GetFloat(name, db);
  char text[32];
  std::snprintf(text, sizeof text, "%g", db);
  return text;
}
}  // namespace

std::string AudioManager::GetMusicVolume() const { return Volume(engine(), "MusicVolume"); }
std::string AudioManager::GetSoundVolume() const { return Volume(engine(), "SoundVolume"); }

}  // namespace brassfang
