#pragma once
// The start screen's component. At creation it sets the global switches, starts the publisher SDK
// once per process, decides the interface language, loads the ownership store, copies the
// selected character into Context and brings up the music with the stored sound settings; when it
// starts, it probes connectivity once per application run. Its buttons are Play, Shop, Settings;
// the back key asks whether to quit.
#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/platform/device.h"
#include "engine/ui/selectable.h"
#include "game/shell/base_scene.h"
#include "game/shell/character_database.h"

namespace brassfang {

class StartScene : public BaseScene {
 public:
  /// The background-music source.
  engine::Handle<engine::AudioSource> bgmSource;
  /// Resource path of the character list.
  std::string characterDatabasePath = "Data/CharacterDatabase";
  engine::Handle<engine::Button> playButton;
  engine::Handle<engine::Button> shopButton;
  engine::Handle<engine::Button> settingButton;

  CharacterDatabase characterDatabase;

  static void DeclareFields(engine::Fields<StartScene>& f) {
    f.Inherit<BaseScene>()
        .Add("bgmSource", &StartScene::bgmSource)
        .Add("characterDatabasePath", &StartScene::characterDatabasePath)
        .Add("playButton", &StartScene::playButton)
        .Add("shopButton", &StartScene::shopButton)
        .Add("settingButton", &StartScene::settingButton);
  }

  void Awake() override;
  void Start() override;

  void OnClickPlayButton();
  void OnClickShopButton();
  /// Opens the settings box.
  void OnClickSettingButton();
  /// The back key with no box open: the quit question.
  void OnPressEscape() override;
  void OnClickLeaderBoardButton() {}
  void OnClickAchievementButton() {}
  /// Deletes every stored preference.
  void DeleteAll();

  /// The system-language rule: Chinese (any script) gives 0, English or an unrecognised language
  /// gives 1, any other language leaves `current` unchanged.
  static int LanguageFor(engine::SystemLanguage language, int current);
  /// Activates the publisher SDK's object pair ("TqUtilsPar") once per process when adverts are
  /// on, and keeps it across scenes.
  static void StartPublisherSdk(engine::Engine& e);

 private:
  void initGameSet();
  void CheckCharacter();
  engine::Routine SetSoundVolume();
  void StartConnectivityProbe();
};

}  // namespace brassfang
