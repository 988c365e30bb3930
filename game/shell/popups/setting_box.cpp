/*
 * Builds or re-shows the settings box and keeps three things in step for each switch: the stored
 * preference, the mixer volume and the toggle's sprite. Setup finds or makes the box, Awake wires
 * the toggle buttons, and OnBoxEnable pushes the stored switches to the mixer and the images.
 * After that, each press runs one of the click handlers, which can also be reached by name through
 * OnAnimationEvent.
 */
#include "game/shell/popups/setting_box.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "engine/ui/selectable.h"
#include "game/shell/my_sound_manager.h"
#include "game/shell/shell_services.h"

namespace brassfang {

namespace {

// On picks index 0 and off picks index 1. A list with a single sprite therefore leaves the image
// unchanged for off, and an unset image is skipped.
void SetSprite(const engine::Handle<engine::Image>& image, const std::vector<std::string>& sprites, bool on) {
  size_t index = on ? 0 : 1;
  if (engine::Image* i = image.Get(); i && index < sprites.size()) i->SetSprite(sprites[index]);
}

float Decibels(bool on) { return on ? MySoundManager::kOnDecibels : MySoundManager::kOffDecibels; }

}  // namespace

SettingBox* SettingBox::Setup(engine::Engine& engine) {
  // A handle that no longer resolves counts as no box, so a new one is made from the template.
  if (!instance.Get()) {
    engine::GameObject* made = engine.Instantiate(kTemplate);
    if (!made) return nullptr;
    made->name = "SettingBox";
    instance = made->GetComponent<SettingBox>();
    if (!instance.Get()) {
      engine::Log::Error(std::string(kTemplate) + ": the template has no SettingBox");
      // The object just made is of no use without its component, so it is destroyed before null is
      // returned. Callers must be ready for null, here and when the template can't be
      // instantiated.
      engine.Destroy(made);
      return nullptr;
    }
    return instance.Get();  // enabled (and stacked) as it was made
  }
  instance->gameObject().SetActive(true);
  return instance.Get();
}

void SettingBox::Awake() {
  // Buttons on the toggle images call back by name ("OnClickSound", "OnClickMusic", "OnClickCloseButton").
  for (engine::Image* image : {musicImage.Get(), soundImage.Get()}) {
    if (!image) continue;
    auto* button = image->gameObject().GetComponent<engine::Button>();
    if (!button) continue;
    // The listener holds a handle instead of a bare pointer, so a press does nothing once the box
    // is gone.
    engine::Handle<SettingBox> self(this);
    // Which switch a button drives is settled here, once, and captured as a plain bool. The
    // listener needs no image later.
    bool music = image == musicImage.Get();
    button->onClick.AddListener([self, music] {
      if (SettingBox* box = self.Get()) music ? box->OnClickMusic() : box->OnClickSound();
    });
  }
}

void SettingBox::OnBoxEnable() {
  BaseBox::OnBoxEnable();
  engine::Preferences& store = Prefs(engine());
  bool music = store.GetInt("music", 1) != 0;
  ShowMusic(music);
  MySoundManager::SetMusicVolume(engine(), Decibels(music));
  bool sound = store.GetInt("sound", 1) != 0;
  ShowSound(sound);
  MySoundManager::SetSoundVolume(engine(), Decibels(sound));
}

void SettingBox::ShowMusic(bool on) { SetSprite(musicImage, musicBtnSprites, on); }
void SettingBox::ShowSound(bool on) { SetSprite(soundImage, soundBtnSprites, on); }

void SettingBox::OnClickSound() {
  engine::Preferences& store = Prefs(engine());
  // Read with default 0, as the level's toggles do: a switch never written turns on.
  bool on = store.GetInt("sound", 0) == 0;
  store.SetInt("sound", on ? 1 : 0);
  MySoundManager::SetSoundVolume(engine(), Decibels(on));
  ShowSound(on);
  store.Save();
}

void SettingBox::OnClickMusic() {
  engine::Preferences& store = Prefs(engine());
  bool on = store.GetInt("music", 0) == 0;
  store.SetInt("music", on ? 1 : 0);
  MySoundManager::SetMusicVolume(engine(), Decibels(on));
  ShowMusic(on);
  store.Save();
}

bool SettingBox::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "OnClickSound") OnClickSound();
  else if (method == "OnClickMusic") OnClickMusic();
  else return BaseBox::OnAnimationEvent(method, argument);
  // True tells the caller the event was handled; names other than these two go to the base box.
  return true;
}

}  // namespace brassfang
