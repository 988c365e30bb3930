/*
 * Implements small independent components that hook into a button, a toggle or their own enabling,
 * plus the lookup that translates fixed messages. The listeners are added once in Awake and reach
 * their component through a handle, while the hiding helpers test their condition again at each
 * enable. Language 0 is the Chinese setting, both for hiding decoration and for ScreenText.
 */
#include "game/shell/popups/small_components.h"

#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/plat_utils.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/screen_ads.h"

namespace brassfang {

void PlaySoundOnClick::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) return;
  engine::Handle<PlaySoundOnClick> self(this);
  button->onClick.AddListener([self] {
    PlaySoundOnClick* c = self.Get();
    // The sound name is read at the click, so a change to `sound` after Awake takes effect.
    // Without an audio manager the click stays silent.
    if (c && AudioManager::instance) AudioManager::instance->PlayOneShot(c->sound);
  });
}

void PlayOnAwake::OnEnable() {
  if (audioClip.empty()) return;
  if (AudioManager* m = AudioManager::Instance(engine())) m->PlayOneShot(audioClip);
}

void SoundSetting::OnEnable() {
  showAd([] {
    ShowIntersititialAd(2);
    ShowBannerAd(2);
  });
}

void ToggleState::Awake() {
  auto* toggle = GetComponent<engine::Toggle>();
  if (!toggle) return;
  engine::Handle<ToggleState> self(this);
  toggle->onValueChanged.AddListener([self](bool on) {
    ToggleState* c = self.Get();
    if (!c) return;
    // Off keeps the image component enabled and only sets its alpha to 0.
    if (auto* image = c->GetComponent<engine::Image>()) image->SetColor(on ? engine::Color::White() : engine::Color{1, 1, 1, 0});
  });
}

void HideLogo::OnEnable() {
  if (MyGamemanager::isHideLogo) gameObject().SetActive(false);
}

void OnEnableToHide::OnEnable() {
  if (MyGamemanager::language == 0) gameObject().SetActive(false);
}

void HideOnPhone::OnEnable() {
  if (!PlatUtils::isDebug()) gameObject().SetActive(false);
}

void CheckFrame::Update() {
  // The first Update makes the count 1 and the second makes it 2, which triggers the removal. The
  // component itself is passed to Destroy, not its game object.
  if (++frames >= 2) engine().Destroy(this);
}

std::string ScreenText(const std::string& english) {
  if (MyGamemanager::language != 0) return english;
  // Built once, at the first call made in Chinese. Keys must match the English text exactly,
  // spaces and punctuation included: "Did you want quit game ?" is found only with the space
  // before the question mark.
  static const std::unordered_map<std::string, std::string> kChinese = {
      {"OK", "好"},
      {"Yes", "是"},
      {"No", "否"},
      {"Close", "关闭"},
      {"Did you want quit game ?", "确定要退出游戏吗？"},
      {"No videos to show!", "暂无视频！"},
      {"Oop! No videos to show!", "哎呀！暂无视频！"},
      {"Video was cancelled!", "视频已取消！"},
      {"there are no video !!", "暂无视频！！"},
      {"Settings", "设置"},
      {"Sound", "音效"},
      {"Music", "音乐"},
      {"Continue?", "继续？"},
      {"Mission failed", "任务失败"},
      {"Mission complete", "任务完成"},
  };
  auto it = kChinese.find(english);
  return it == kChinese.end() ? english : it->second;
}

}  // namespace brassfang
