/*
 * Applies the stored sound preference to the global audio pause and passes volumes to the mixer.
 * No state is kept here: each call fetches the Audio subsystem again, and the pause follows
 * whatever the preference holds at that moment.
 */
#include "game/shell/my_sound_manager.h"

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_services.h"

namespace brassfang {

void MySoundManager::SetSound(engine::Engine& engine) {
  auto* audio = engine.Get<engine::Audio>();
  if (!audio) return;
  // Any value other than 1 pauses, so 2 counts as off.
  audio->SetPaused(prefs::Get(Prefs(engine), prefs::soundForGlobalPause) != 1);
}

void MySoundManager::OnEnable() {
  // The start scene is recognised by name alone; renaming it would apply the pause there too.
  if (engine().activeScene().name() != "Start") SetSound(engine());
}

void MySoundManager::SetMusicVolume(engine::Engine& engine, float decibels) {
  if (auto* audio = engine.Get<engine::Audio>()) audio->mixer().SetFloat("MusicVolume", decibels);
}

void MySoundManager::SetSoundVolume(engine::Engine& engine, float decibels) {
  if (auto* audio = engine.Get<engine::Audio>()) audio->mixer().SetFloat("SoundVolume", decibels);
}

}  // namespace brassfang
