#pragma once
// The settings box with the sound and music toggles. Each press flips the stored switch ("sound"
// or "music": 1 on, 0 off), sets the mixer volume (0 dB on, -80 dB off) and the toggle's sprite,
// and saves; the start screen applies the stored switches again at the next start.
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "game/shell/popups/base_box.h"

namespace brassfang {

class SettingBox : public BaseBox {
 public:
  static constexpr const char* kTemplate = "Prefabs/Boxs/SettingBox";
  static inline engine::Handle<SettingBox> instance;

  engine::Handle<engine::Image> musicImage;
  engine::Handle<engine::Image> soundImage;
  /// [0] on, [1] off.
  std::vector<std::string> musicBtnSprites;
  std::vector<std::string> soundBtnSprites;

  static void DeclareFields(engine::Fields<SettingBox>& f) {
    f.Inherit<BaseBox>()
        .Add("musicImage", &SettingBox::musicImage)
        .Add("soundImage", &SettingBox::soundImage)
        .Add("musicBtnSprites", &SettingBox::musicBtnSprites)
        .Add("soundBtnSprites", &SettingBox::soundBtnSprites);
  }

  /// The box of this scene, built from the template if needed, active.
  static SettingBox* Setup(engine::Engine& engine);

  void OnClickSound();
  void OnClickMusic();

  void Awake() override;
  void OnBoxEnable() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

 private:
  void ShowMusic(bool on);
  void ShowSound(bool on);
};

}  // namespace brassfang
