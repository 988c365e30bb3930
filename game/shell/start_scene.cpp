/*
 * Brings the game up from the start screen. Awake wires the buttons, starts the SDK and picks the
 * language, then prepares the stored data, Context and the selected character, and leaves the
 * sound to a coroutine that goes on after Awake returns. Start sends the connectivity probe, whose
 * answer is written to the preferences. The steps in Awake build on each other, so their order
 * matters.
 */
#include "game/shell/start_scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "engine/platform/preferences.h"
#include "game/shell/context.h"
#include "game/shell/launch_options.h"
#include "game/shell/my_game_data_manager.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/my_sound_manager.h"
#include "game/shell/plat_utils.h"
#include "game/shell/player_pref_manager.h"
#include "game/shell/popups/popup_controller.h"
#include "game/shell/popups/setting_box.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_services.h"

namespace brassfang {

int StartScene::LanguageFor(engine::SystemLanguage language, int current) {
  using L = engine::SystemLanguage;
  switch (language) {
    case L::Chinese:
    case L::ChineseSimplified:
    case L::ChineseTraditional:
      return 0;
    case L::English:
    case L::Unknown:
      return 1;
    // A French device, for example, keeps whatever language was set before.
    default:
      return current;
  }
}

void StartScene::Awake() {
  if (auto* b = playButton.Get()) b->onClick.AddListener([this] { OnClickPlayButton(); });
  if (auto* b = shopButton.Get()) b->onClick.AddListener([this] { OnClickShopButton(); });
  if (auto* b = settingButton.Get()) b->onClick.AddListener([this] { OnClickSettingButton(); });
  // Runs before Context::Init because it may wipe the preferences or set the coins.
  initGameSet();
  Context::Init(engine());
  // The list must be loaded before CheckCharacter, which searches it.
  characterDatabase = CharacterDatabase::Load(engine().resources(), characterDatabasePath);
  CheckCharacter();
  StartCoroutine(SetSoundVolume());
}

void StartScene::StartPublisherSdk(engine::Engine& e) {
  if (MyGamemanager::isOpenAd && !MyGamemanager::hasInitAdCompent) {
    // Set before the lookup, so a missing object pair is reported once and not tried again in this
    // process.
    MyGamemanager::hasInitAdCompent = true;
    engine::GameObject* par = e.FindIncludingInactive("TqUtilsPar");
    if (!par) {
      engine::Log::Warn("StartScene: no \"TqUtilsPar\" object in the scene; the publisher SDK is not started");
    } else {
      // Only a root object is moved to the persistent scene; one with a parent stays where it is.
      if (!par->parent()) e.DontDestroyOnLoad(par);
      if (engine::GameObject* sdk = par->Find("TqUtils")) {
        sdk->SetActive(true);
      } else {
        engine::Log::Warn("StartScene: \"TqUtilsPar\" has no child \"TqUtils\"");
      }
    }
  }
}

void StartScene::initGameSet() {
  engine::Engine& e = engine();
  StartPublisherSdk(e);

  // A forced language wins over the device's. Without one, a debug run keeps the current value,
  // and a missing Device counts as Unknown, which gives English (1).
  if (LaunchOptions::forcedLanguage) {
    MyGamemanager::language = *LaunchOptions::forcedLanguage;
  } else if (!PlatUtils::isDebug()) {
    auto* device = e.Get<engine::Device>();
    engine::SystemLanguage system = device ? device->systemLanguage() : engine::SystemLanguage::Unknown;
    MyGamemanager::language = LanguageFor(system, MyGamemanager::language);
  }

  MyGameDataManager::Instance(e).Init();
  if (MyGamemanager::isTest_ClearGameData) Prefs(e).DeleteAll();
  // Comes after the wipe, so with both test switches on the game starts with 20 coins and
  // otherwise empty preferences.
  if (MyGamemanager::isTest_Set_OwnMoney) PlayerPrefManager::SetCoin(e, 20);
}

void StartScene::CheckCharacter() {
  int page = Context::currentPage(engine());
  const auto& list = characterDatabase.skinList;
  for (size_t i = 0; i < list.size(); ++i) {
    // The page is an index into skinList. A page outside the list, such as -1 or 3 in a list of
    // three, matches nothing and leaves Context's selection alone.
    if (static_cast<int>(i) == page) {
      Context::Select(list[i]);
      return;
    }
  }
}

// The music is muted first and played only after both volumes are set, so it is not heard at a
// wrong level. The waits add up to about 0.21 seconds.
engine::Routine StartScene::SetSoundVolume() {
  engine::Engine& e = engine();
  if (auto* bgm = bgmSource.Get()) bgm->SetMute(true);
  co_await engine::WaitForSeconds(0.01f);
  engine::Preferences& store = Prefs(e);
  MySoundManager::SetMusicVolume(e, prefs::Get(store, prefs::music) != 0 ? MySoundManager::kOnDecibels
                                                                         : MySoundManager::kOffDecibels);
  MySoundManager::SetSoundVolume(e, prefs::Get(store, prefs::sound) != 0 ? MySoundManager::kOnDecibels
                                                                         : MySoundManager::kOffDecibels);
  co_await engine::WaitForSeconds(0.2f);
  // The handle is resolved again because the source may have gone during the waits.
  if (auto* bgm = bgmSource.Get()) {
    bgm->Play();
    bgm->SetMute(false);
  }
}

void StartScene::Start() {
  // The flag turns 1 once an answer arrives, so later visits skip the probe for as long as it
  // stays 1.
  if (prefs::Get(Prefs(engine()), prefs::CheckInternet) == 0) StartConnectivityProbe();
}

void StartScene::StartConnectivityProbe() {
  engine::Engine* e = &engine();
  auto* http = e->Get<engine::HttpClient>();
  if (!http) {
    engine::Log::Warn("StartScene: no HTTP client; connectivity probe skipped");
    return;
  }
  auto settings = e->resources().ReadDataFile("settings.json");
  // Without a settings file the function gets a null pointer in place of the text.
  std::string url = ConnectivityProbeUrl(settings ? &*settings : nullptr);
  // The outcome does not matter: an answer of any kind means the probe of this run is done.
  // The callback holds the engine, not this component, so leaving the screen early is safe.
  http->Get(url, [e](const engine::HttpResponse&) {
    engine::Preferences& store = Prefs(*e);
    prefs::Set(store, prefs::CheckInternet, 1);
    store.Save();
  });
}

void StartScene::OnClickPlayButton() { engine().LoadScene("MainMenu"); }

void StartScene::OnClickShopButton() {
  // Noted before the load, while this scene is still the active one.
  Context::currentScene = engine().activeScene().name();
  engine().LoadScene("Shop");
}

void StartScene::OnClickSettingButton() { SettingBox::Setup(engine()); }

void StartScene::OnPressEscape() { PopupController::ShowPopupQuitGame(engine()); }

void StartScene::DeleteAll() {
  engine::Preferences& store = Prefs(engine());
  store.DeleteAll();
  store.Save();
}

}  // namespace brassfang
