/*
 * Enters the popup boxes, the sound managers and the small screen helpers into the component
 * registry the caller passes in. The work is one flat run of calls with no state kept between
 * them.
 */
#include "game/shell/popups/register_popups.h"

#include "engine/core/component_registry.h"
#include "game/shell/my_sound_manager.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/popups/confirm_box.h"
#include "game/shell/popups/popup_controller.h"
#include "game/shell/popups/setting_box.h"
#include "game/shell/popups/small_components.h"
#include "game/shell/popups/waiting_box.h"

namespace brassfang {

// Each call pairs a C++ type with a string, and here the string equals the class name in every
// case. Renaming a class leaves its string as it was, so anything that looks the component up by
// text depends on the string and not on the type.
void RegisterPopupsComponents(engine::ComponentRegistry& r) {
  r.Register<ConfirmBox>("ConfirmBox");
  r.Register<SettingBox>("SettingBox");
  r.Register<WaitingBox>("WaitingBox");
  r.Register<PanelDefaultPopup>("PanelDefaultPopup");
  r.Register<UITextPooling>("UITextPooling");
  r.Register<PopupController>("PopupController");
  r.Register<AudioManager>("AudioManager");
  r.Register<MySoundManager>("MySoundManager");
  r.Register<PlaySoundOnClick>("PlaySoundOnClick");
  r.Register<PlayOnAwake>("PlayOnAwake");
  r.Register<SoundSetting>("SoundSetting");
  r.Register<ToggleState>("ToggleState");
  r.Register<HideLogo>("HideLogo");
  r.Register<OnEnableToHide>("OnEnableToHide");
  r.Register<HideOnPhone>("HideOnPhone");
  r.Register<CheckFrame>("CheckFrame");
}

}  // namespace brassfang
