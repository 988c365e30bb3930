#pragma once
// Small helpers used across the screens: a click sound on a button, a sound when an object
// appears, the sound settings' advert, a toggle's tint, objects hidden by build or language.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brassfang {

/// Plays `sound` through the audio manager when its object's button is clicked.
class PlaySoundOnClick : public engine::Component {
 public:
  std::string sound = "Click";
  static void DeclareFields(engine::Fields<PlaySoundOnClick>& f) { f.Add("sound", &PlaySoundOnClick::sound); }
  void Awake() override;
};

/// Plays `audioClip` once each time its object is enabled.
class PlayOnAwake : public engine::Component {
 public:
  std::string audioClip;
  static void DeclareFields(engine::Fields<PlayOnAwake>& f) { f.Add("audioClip", &PlayOnAwake::audioClip); }
  void OnEnable() override;
};

/// The sound settings screen's advert: the interstitial and the banner of location 2.
class SoundSetting : public engine::Component {
 public:
  void OnEnable() override;
};

/// Its image turns white while its toggle is on and fully transparent while off.
class ToggleState : public engine::Component {
 public:
  void Awake() override;
};

/// Hides its object when MyGamemanager::isHideLogo is set.
class HideLogo : public engine::Component {
 public:
  void OnEnable() override;
};

/// Hides its object in Chinese: English-only decoration.
class OnEnableToHide : public engine::Component {
 public:
  void OnEnable() override;
};

/// Hides its object on the phone targets (Android, WeChat): desktop-only help such as the
/// keyboard keys, which the on-screen controls replace there.
class HideOnPhone : public engine::Component {
 public:
  void OnEnable() override;
};

/// Counts frames and removes itself in its second frame.
class CheckFrame : public engine::Component {
 public:
  int frames = 0;
  void Update() override;
};

/// The display text of a fixed English message in the current language (the screens' own
/// messages; unknown texts are shown as they are).
std::string ScreenText(const std::string& english);

}  // namespace brassfang
