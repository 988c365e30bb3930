#pragma once
// The game's persistent sound player: one-shot clicks and pickups on its own source, the
// "I'm ready" voice when it starts and the "go" voice when a stop zone opens, both chosen by the
// stored voice index ("sex"). The mixer's music and sound groups are its volumes.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brassfang {

class AudioManager : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/AudioManager";
  static inline AudioManager* instance = nullptr;

  /// Voice clips by voice index.
  std::vector<std::string> gogoSound;
  std::vector<std::string> imReadySound;
  engine::Handle<engine::AudioSource> audioSource;

  static void DeclareFields(engine::Fields<AudioManager>& f) {
    f.Add("gogoSound", &AudioManager::gogoSound)
        .Add("imReadySound", &AudioManager::imReadySound)
        .Add("audioSource", &AudioManager::audioSource);
  }

  /// The one manager, built from its template when none is loaded.
  static AudioManager* Instance(engine::Engine& engine);

  void PlayOneShot(const std::string& clip);
  void PlayGoGo();
  void SetMusicVolume(float vol);
  void SetSoundVolume(float vol);
  /// The current value in decibels, as text.
  std::string GetMusicVolume() const;
  std::string GetSoundVolume() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::string VoiceClip(const std::vector<std::string>& list) const;
};

}  // namespace brassfang
