/*
 * Runs one level: it creates and places the player, handles pausing, winning, losing and
 * continues, and keeps dollars, hearts and stars in the preference store. Awake publishes the
 * instance and records the starting balance; Start then finds the player, whom the other methods
 * reach through _playerTrans. Coins pass from CollectDollar through ReleaseCoins to the flying
 * Coin, which pays through AddDollarInPlay and refreshes the display. A defeat passes from Lose to
 * one of the continue handlers, then to Respawn and OnClickResume. The pause state is spread over
 * _isPause, _isShowPopup, the time scale and delayed routines, so these must change together.
 */
#include "game/level/game_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/tilemap/map_loader.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/anim/animator.h"
#include "game/ads/admob_ads.h"
#include "game/level/check_head_player.h"
#include "game/level/coin.h"
#include "game/level/config_controller.h"
#include "game/level/level_panel.h"
#include "game/level/object_pooler.h"
#include "game/meta/try_character.h"
#include "game/shell/analytics.h"
#include "game/shell/context.h"
#include "game/shell/key_string_utils.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/my_sound_manager.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/popups/base_box.h"
#include "game/shell/popups/popup_controller.h"
#include "game/shell/pref_keys.h"
#include "game/shell/screen_ads.h"
#include "game/shell/shell_services.h"
#include "game/shell/simple_screens.h"
#include "game/util/shake_mobile.h"
#include "game/util/text_utils.h"

namespace brassfang {

namespace {

const engine::Color kPressedTint{1, 0, 0, 0.3f};
const engine::Color kReleasedTint{1, 1, 1, 0.3f};
const engine::Color kRed{0.86f, 0.2f, 0.16f, 1};
const engine::Color kWhite{1, 1, 1, 1};

engine::Preferences& Store(engine::Engine& e) { return Prefs(e); }

}  // namespace

void GameController::DeclareFields(engine::Fields<GameController>& f) {
  f.Add("clickedBtnSound", &GameController::clickedBtnSound)
      .Add("rightBounder", &GameController::rightBounder)
      .Add("leftBounder", &GameController::leftBounder)
      .Add("buttonImages", &GameController::buttonImages)
      .Add("grenadeLbl", &GameController::grenadeLbl)
      .Add("armorLbl", &GameController::armorLbl)
      .Add("moneyLbl", &GameController::moneyLbl)
      .Add("HeartText", &GameController::HeartText)
      .Add("background", &GameController::background)
      .Add("gundataBase", &GameController::gundataBase)
      .Add("zoneName", &GameController::zoneName)
      .Add("levelScene", &GameController::levelScene)
      .Add("heartSprites", &GameController::heartSprites)
      .Add("bloodyScreen", &GameController::bloodyScreen)
      .Add("joyStickObj", &GameController::joyStickObj)
      .Add("settingControlPanel", &GameController::settingControlPanel)
      .Add("enemyPooler", &GameController::enemyPooler)
      .Add("bulletPooler", &GameController::bulletPooler)
      .Add("effectPooler", &GameController::effectPooler)
      .Add("_AmmoSprt", &GameController::_AmmoSprt)
      .Add("_gunSpri", &GameController::_gunSpri)
      .Add("BackPanel", &GameController::BackPanel)
      .Add("musicBtnSprites", &GameController::musicBtnSprites)
      .Add("musicBtnImage", &GameController::musicBtnImage)
      .Add("soundBtnImage", &GameController::soundBtnImage)
      .Add("pausePanel", &GameController::pausePanel)
      .Add("pauseBackground", &GameController::pauseBackground)
      .Add("winPanel", &GameController::winPanel)
      .Add("failedPanel", &GameController::failedPanel)
      .Add("_tableSpr", &GameController::_tableSpr)
      .Add("StarsPanel", &GameController::StarsPanel)
      .Add("goText", &GameController::goText)
      .Add("cameraObject", &GameController::cameraObject)
      .Add("continueCoinPrice", &GameController::continueCoinPrice)
      .Add("coinValue", &GameController::coinValue)
      .Add("coinIntervalSeconds", &GameController::coinIntervalSeconds)
      .Add("coinSaveSeconds", &GameController::coinSaveSeconds)
      .Add("coinSpeed", &GameController::coinSpeed)
      .Add("fadeInSeconds", &GameController::fadeInSeconds)
      .Add("interstitialAfterSeconds", &GameController::interstitialAfterSeconds)
      .Add("panelSeconds", &GameController::panelSeconds)
      .Add("respawnImmunitySeconds", &GameController::respawnImmunitySeconds)
      .Add("checkpointStartHeight", &GameController::checkpointStartHeight)
      .Add("isPlaying", &GameController::isPlaying)
      .Add("isWin", &GameController::isWin)
      .Add("_isPause", &GameController::_isPause)
      .Add("_gameTime", &GameController::_gameTime)
      .Add("maxGoldChest", &GameController::maxGoldChest);
}

// Creation and start ------------------------------------------------------------------------------

void GameController::Awake() {
  engine::Preferences& p = Store(engine());
  prefs::Set(p, prefs::max, 0);
  // The level's first frame does not wait for the disk: the flush finishes in the frames after.
  p.SaveInBackground();
  prefs::Set(p, prefs::CurrentStar, 0);
  prefs::Set(p, prefs::countTimeDie, 0);
  prefs::Set(p, prefs::Ads, 0);
  // The balance at the start of the level is the baseline from which UpdateGoldChest measures
  // earnings, so it has to be taken before any coin is paid.
  _currentGoldChest = GetDollar(engine());
  maxGoldChest = prefs::Get(p, prefs::GoldChest);
  isPlaying = true;
  isWin = false;
  // Coins reach the controller through this handle for their sound, speed and payout.
  instance = this;
  if (!cameraObject.Get())
    if (engine::Camera* cam = engine::Camera::main(engine())) cameraObject = &cam->gameObject();
  _audioSource = GetComponent<engine::AudioSource>();
  // An audio source on this object comes first; the camera's is the substitute.
  if (!_audioSource.Get() && cameraObject.Get()) _audioSource = cameraObject->GetComponent<engine::AudioSource>();
  // The start: an object of the map named "PlayerStart" when there is one, else where the camera
  // starts.
  _startPosition = cameraObject.Get() ? cameraObject->transform().position() : transform().position();
  if (engine::GameObject* start = engine().FindIncludingInactive("PlayerStart")) _startPosition = start->transform().position();
  // CreatePlayer puts the body at _startPosition, so that must be settled by now.
  CreatePlayer();
}

void GameController::CreatePlayer() {
  // A level built with its own body (the scene's objects may not be awake yet).
  bool hasBody = false;
  engine().VisitObjects([&hasBody](engine::GameObject& o) { hasBody = hasBody || o.CompareTag("Player"); });
  if (hasBody) return;
  const std::string path = PlayerBodyPath(Context::Id);
  engine::GameObject* body = engine().Instantiate(path);
  // The shared body is tried once more only when the first path was a different one.
  if (!body && path != "Players/NewPlayer") body = engine().Instantiate("Players/NewPlayer");
  if (!body) {
    engine::Log::Warn("GameController: no player body (", path, ")");
    return;
  }
  // Start finds the player by this tag, and so does the check above that prevents a second body.
  body->tag = "Player";
  body->transform().SetPosition(_startPosition);
}

// The lowered copy serves only the test; the path keeps the id's own letter case. An empty id, or
// one with none of the listed digits, takes the shared body.
std::string GameController::PlayerBodyPath(const std::string& id) {
  const std::string lower = ToLower(id);
  bool own = false;
  for (const char* digit : {"8", "7", "9", "10", "11"}) own = own || ContainsText(lower, digit);
  return !id.empty() && own ? "Players/" + id : std::string("Players/NewPlayer");
}

void GameController::Start() {
  Analytics::LogSceneName(engine().activeScene().name());
  _isRequestedAds = false;
  // This can be null when no body could be created. The steps that follow test for it, so the
  // level still starts.
  _playerTrans = engine().FindWithTag("Player");
  if (engine::FollowCamera* follow = followCamera()) {
    follow->SetTarget(_playerTrans.Get());
    follow->SetFollowEnabled(true);
    // The view stays inside the level's map: it never shows past the map's ends, and its
    // bottom rests on the map's bottom (a map lower than the view is centred).
    if (!follow->useBounds)
      if (engine::MapInfo* map = engine().FindObjectOfType<engine::MapInfo>()) {
        follow->bounds = map->WorldBounds();
        follow->useBounds = true;
      }
  }
  // The HUD objects are handed over before RestoreHealth is called further down; keep that order.
  if (auto* health = _playerTrans.Get() ? _playerTrans->GetComponent<ILevelPlayerHealth>() : nullptr)
    health->SetHud(heartSprites, bloodyScreen.Get());
  // The camera shake picks up this level's camera on the next frame.
  StartCoroutine([](GameController* self) -> engine::Routine {
    co_await engine::NextFrame();
    for (auto* shake : self->engine().FindObjectsOfType<Shake_Mobile>(true)) shake->UpdateCamera();
  }(this));
  RestoreHealth();
  if (ILevelPlayer* pc = playerControl(); pc && !Context::skinState.empty()) pc->SetInitialSkin(Context::skinState);
  ApplySoundButtons();

  // Checkpoints, left to right.
  listStopObject.clear();
  for (CheckHeadPlayer* c : engine().FindObjectsOfType<CheckHeadPlayer>(true))
    if (c->isCheckPoint) listStopObject.emplace_back(c);
  // The stored checkpoint number is an index into this sorted list. Adding a checkpoint to the
  // left of others therefore changes which one a stored number means.
  std::stable_sort(listStopObject.begin(), listStopObject.end(), [](const auto& a, const auto& b) {
    return a->transform().position().x < b->transform().position().x;
  });
  // This needs the sorted checkpoints and has to come before the background, which is placed
  // relative to the player.
  PlacePlayerAtStart();

  if (engine::GameObject* bg = background.Get()) {
    if (_playerTrans.Get()) bg->transform().SetPosition({_playerTrans->transform().position().x + 11, 1});
  }
  UpdateDollarStatus();
  if (auto* heart = HeartText.Get()) heart->SetText(std::to_string(GetHearts(engine())));
  _gameTime = 0;
  if (BackPanel.Get()) StartCoroutine(FadeIn());
}

void GameController::PlacePlayerAtStart() {
  engine::GameObject* body = _playerTrans.Get();
  if (!body) return;
  int index = KeyStringUtils::GetCheckpointNumber(Store(engine()), zoneName);
  engine::Vec2 at = _startPosition;
  // With three checkpoints the valid indexes are 0 to 2; a stored 3 is logged and becomes -1. Any
  // negative index means the start position.
  if (index >= static_cast<int>(listStopObject.size())) {
    engine::Log::Warn("GameController: stored checkpoint ", index, " of ", zoneName, " is beyond the ",
                      listStopObject.size(), " checkpoints of this level; starting at the start");
    index = -1;
  }
  if (index >= 0) {
    at = listStopObject[static_cast<size_t>(index)]->transform().position() + engine::Vec2{0, checkpointStartHeight};
  }
  body->transform().SetPosition(at);
  // A camera that follows this body jumps straight to it. Otherwise the camera takes the player's
  // x and keeps its own height.
  if (engine::FollowCamera* follow = followCamera(); follow && follow->target.Get() == body) {
    follow->SnapToTarget();
  } else if (engine::GameObject* cam = cameraObject.Get()) {
    engine::Vec2 c = cam->transform().position();
    cam->transform().SetPosition({at.x, c.y});
  }
}

engine::Routine GameController::FadeIn() {
  engine::Image* panel = BackPanel.Get();
  if (!panel) co_return;
  panel->gameObject().SetActive(true);
  panel->color = engine::Color{0, 0, 0, 1};
  engine::Tween::Fade(panel, 0.0f, fadeInSeconds);
  co_await engine::WaitForSeconds(fadeInSeconds);
  // The panel is looked up again because it may have been destroyed during the wait.
  if (BackPanel.Get()) BackPanel->gameObject().SetActive(false);
}

void GameController::FixedUpdate() {
  // The clock stands still while paused, so the interstitial is requested after time played, not
  // after time spent in the level.
  if (_isPause) return;
  _gameTime += time().fixedDeltaTime;
  if (!_isRequestedAds && _gameTime >= interstitialAfterSeconds) {
    // Set before the request, so the advert is requested once per level start.
    _isRequestedAds = true;
    AdmobAds::Instance(engine()).RequestInterstitial();
  }
}

void GameController::Update() {
  auto* input = engine().Get<engine::Input>();
  // In this test mode the middle mouse button jumps, and the right button fires for as long as it
  // is held.
  if (input && MyGamemanager::isTest_PlayMode_PC) {
    if (input->GetMouseButtonDown(2)) OnJumpPlayer();
    if (input->GetMouseButtonDown(1)) OnPlayerFire(true);
    if (input->GetMouseButtonUp(1)) OnPlayerFire(false);
  }
  // A box or popup on screen takes the back key first, for the whole press.
  if (input && input->backKeyDown()) {
    // An open try-a-character panel closes, and that is all the key does.
    TryCharacter* tryPanels = TryCharacter::Existing(engine());
    if (tryPanels && tryPanels->IsOpeningPanel()) {
      tryPanels->CloseAllPanel();
      _backKeyTakenByBox = true;
    } else {
      // The result is kept until the key is released. Without it, closing a box would let the same
      // press go on to pause the game.
      _backKeyTakenByBox = TakeBackKey(engine()) || Context::isShowingPopUp || PopupController::isShowing();
    }
  }
  if (input && !input->backKey()) _backKeyTakenByBox = false;
  // The tutorial is looked for only while the back key is held: the search walks the scene.
  if (input && input->backKey() && !_backKeyTakenByBox && TutorialDone()) {
    bool blocked = PanelShown(winPanel) || (losePanelObject() && losePanelObject()->activeInHierarchy()) ||
                   PanelShown(settingControlPanel);
    // After OnClickPause, _isPause is set but _isShowPopup is not until PauseAppear ends; after a
    // resume it is the other way round until HideRoutine ends. In both gaps neither branch fires,
    // so a held key cannot act while the panel is moving.
    if (!blocked && !_isPause && !_isShowPopup) {
      OnClickPause();
    } else if (!blocked && _isPause && _isShowPopup) {
      OnClickResume();
    }
  }
  if (_coinsUnsaved) {
    // Unscaled time lets caught coins be saved even while the game is frozen.
    _coinSaveClock += time().unscaledDeltaTime;
    if (_coinSaveClock >= coinSaveSeconds) SaveCaughtCoins(false);
  }
  if (_coinTextScaleTime > 0) {
    // The timer starts at 0.7 and loses 1.2 a second, so the pulse lasts about 0.58 seconds. The
    // label's scale falls from about 2.0 to about 1.3 and stays there.
    _coinTextScaleTime -= 1.2f * time().deltaTime;
    if (auto* l = moneyLbl.Get()) {
      float s = _coinTextScaleTime + 1.301128f;
      l->transform().SetLocalScale({s, s});
    }
  }
}

void GameController::OnApplicationPause(bool paused) {
  // Caught coins are written first, since an app sent to the background may be ended without
  // another call.
  if (paused) SaveCaughtCoins();
  if (paused && TutorialDone() && isPlaying && !_isPause) OnClickPause();
}

void GameController::OnDestroy() {
  // Another controller may have put itself here already, and its registration must not be cleared.
  if (instance.Get() == this) instance.Reset();
  SaveCaughtCoins();
  engine::Preferences& p = Store(engine());
  // A trial spans two of these teardowns. While istry is 1, the first sets CounterDemo to 1 and
  // leaves the skin alone; the second clears both values and restores the skin.
  if (prefs::Get(p, prefs::istry) != 1) return;
  if (prefs::Get(p, prefs::CounterDemo) == 0) {
    prefs::Set(p, prefs::CounterDemo, 1);
    return;
  }
  prefs::Set(p, prefs::CounterDemo, 0);
  prefs::Set(p, prefs::istry, 0);
  if (TryCharacter* t = TryCharacter::Existing(engine())) t->RestoreSkin();
  p.Save();
}

// Helpers ------------------------------------------------------------------------------------------

ILevelPlayer* GameController::playerControl() const {
  // The component is looked up on each call, and the result is null without a body, so callers
  // have to test it.
  engine::GameObject* body = _playerTrans.Get();
  return body ? body->GetComponent<ILevelPlayer>() : nullptr;
}

engine::FollowCamera* GameController::followCamera() const {
  engine::GameObject* cam = cameraObject.Get();
  return cam ? cam->GetComponent<engine::FollowCamera>() : nullptr;
}

bool GameController::cameraFollowing() const {
  engine::FollowCamera* f = followCamera();
  return f && f->followEnabled && f->enabled();
}

void GameController::SetCameraFollow(bool on) {
  if (engine::FollowCamera* f = followCamera()) f->SetFollowEnabled(on);
}

// A bounder object placed in the level decides the edge; otherwise it is the camera's current
// edge, which moves with the camera. With neither, the result is 0.
float GameController::LeftEdgeX() const {
  if (engine::GameObject* b = leftBounder.Get()) return b->transform().position().x;
  engine::Camera* cam = cameraObject.Get() ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  return cam ? cam->left() : 0;
}

float GameController::RightEdgeX() const {
  if (engine::GameObject* b = rightBounder.Get()) return b->transform().position().x;
  engine::Camera* cam = cameraObject.Get() ? cameraObject->GetComponent<engine::Camera>() : nullptr;
  return cam ? cam->right() : 0;
}

// The audio manager plays the clip when there is one; otherwise it is loaded and played directly.
// An empty name is silent, so a sound field can be left blank.
void GameController::PlaySound(const std::string& clip) {
  if (clip.empty()) return;
  if (AudioManager* manager = AudioManager::Instance(engine())) {
    manager->PlayOneShot(clip);
    return;
  }
  auto* audio = engine().Get<engine::Audio>();
  if (!audio) return;
  if (auto c = audio->LoadClip(clip)) audio->PlayOneShot(c);
}

// "zone1" gives "MainGame" and "Zone3" gives "MainGame_zone3". The comparison with "zone1" is case
// sensitive.
std::string GameController::LevelSceneName() const {
  return zoneName == "zone1" ? std::string("MainGame") : "MainGame_" + ToLower(zoneName);
}

engine::GameObject* GameController::losePanelObject() const {
  if (engine::GameObject* o = failedPanel.Get()) return o;
  // The search includes inactive objects, because the panel is hidden until a defeat. The cast
  // goes from the interface across to the component that implements it, which owns the game
  // object.
  if (ILevelLosePanel* p = engine().FindObjectOfType<ILevelLosePanel>(true))
    return &dynamic_cast<engine::Component*>(p)->gameObject();
  return nullptr;
}

ILevelLosePanel* GameController::losePanel() const {
  // With failedPanel set, the search stays on that object and its children and does not go on to
  // the rest of the scene.
  if (engine::GameObject* o = failedPanel.Get()) {
    if (auto* p = o->GetComponent<ILevelLosePanel>()) return p;
    return o->GetComponentInChildren<ILevelLosePanel>(true);
  }
  return engine().FindObjectOfType<ILevelLosePanel>(true);
}

ILevelTutorial* GameController::tutorial() const { return engine().FindObjectOfType<ILevelTutorial>(true); }

bool GameController::TutorialDone() const {
  // The presence of the key is enough, whatever its value, and it spares the scene search. A level
  // without a tutorial counts as done.
  if (prefs::Has(Store(engine()), prefs::FirstTime)) return true;
  ILevelTutorial* t = tutorial();
  return !t || t->DoneFirstTutorial();
}

bool GameController::TutorialAllowsFreeze() const {
  ILevelTutorial* t = tutorial();
  if (!t) return true;
  auto* c = dynamic_cast<engine::Component*>(t);
  // An inactive tutorial cannot hold the game up, so it allows the freeze whatever state it
  // reports.
  return t->GetStateTutorial() || (c && !c->gameObject().activeInHierarchy());
}

bool GameController::PanelShown(const engine::Handle<engine::GameObject>& panel) const {
  engine::GameObject* o = panel.Get();
  return o && o->activeInHierarchy();
}

void GameController::ShowPanel(engine::GameObject* panel, bool show) {
  if (!panel) return;
  // A LevelPanel controls its own showing and hiding, so it takes precedence over an animator, and
  // an animator over plain activation.
  if (auto* lp = panel->GetComponent<LevelPanel>()) {
    show ? lp->Show() : lp->Hide();
    return;
  }
  if (auto* anim = panel->GetComponent<engine::Animator>(); anim && anim->hasController()) {
    // The object is activated before "Show" is played, so that the animator is on an active object
    // when it starts.
    if (show) panel->SetActive(true);
    anim->Play(show ? "Show" : "Hide");
    if (!show) panel->SetActive(false);
    return;
  }
  panel->SetActive(show);
}

void GameController::SetMusicMuted(bool muted) {
  if (auto* src = _audioSource.Get()) src->SetMute(muted);
}

void GameController::ApplySoundButtons() {
  engine::Preferences& p = Store(engine());
  bool musicOn = prefs::Get(p, prefs::music) != 0;
  bool soundOn = prefs::Get(p, prefs::sound) != 0;
  // Sprite 0 stands for on and sprite 1 for off. A missing sprite gives an empty name, and the
  // button then keeps its picture.
  auto sprite = [this](bool on) { return musicBtnSprites.size() > (on ? 0u : 1u) ? musicBtnSprites[on ? 0 : 1] : std::string(); };
  if (auto* img = musicBtnImage.Get(); img && !sprite(musicOn).empty()) img->SetSprite(sprite(musicOn));
  if (auto* img = soundBtnImage.Get(); img && !sprite(soundOn).empty()) img->SetSprite(sprite(soundOn));
  MySoundManager::SetMusicVolume(engine(), musicOn ? MySoundManager::kOnDecibels : MySoundManager::kOffDecibels);
  MySoundManager::SetSoundVolume(engine(), soundOn ? MySoundManager::kOnDecibels : MySoundManager::kOffDecibels);
}

// Pause and resume --------------------------------------------------------------------------------

void GameController::OnClickPause() {
  if (_isPause) return;
  engine::Engine* e = &engine();
  // The callback captures the engine, not the controller, so it does not rely on this object still
  // being there.
  showAd([e] { showAndroidScreenAd(*e, "isInterstitial_stop", 4); });
  _isPause = true;
  PlaySound(clickedBtnSound);
  // The music stops under the same condition as the clock in PauseAppear: a running tutorial keeps
  // both going.
  if (TutorialAllowsFreeze()) SetMusicMuted(true);
  if (auto* bg = pauseBackground.Get()) bg->SetActive(true);
  ShowPanel(pausePanel.Get(), true);
  // A routine still waiting is replaced, so at most one can freeze the game.
  if (_appearRoutine) StopCoroutine(_appearRoutine);
  _appearRoutine = StartCoroutine(PauseAppear());
}

engine::Routine GameController::PauseAppear() {
  // Real time: the panel appears the same way whatever the game's speed.
  co_await engine::WaitForSecondsRealtime(panelSeconds);
  // 0 means that no routine is waiting; OnClickResume relies on that to decide whether to stop
  // one.
  _appearRoutine = 0;
  _isShowPopup = true;
  // The conditions are tested after the wait, not before it, because the panel or the tutorial may
  // have changed meanwhile.
  if (PanelShown(pausePanel) && _isPause && TutorialAllowsFreeze()) engine().time().timeScale = 0;
}

void GameController::OnClickResume() {
  if (engine::GameObject* joy = joyStickObj.Get()) {
    joy->SetActive(false);
    joy->SetActive(true);
  }
  // Left running, the routine would set _isShowPopup after the resume, and the back key would then
  // do nothing.
  if (_appearRoutine) {
    StopCoroutine(_appearRoutine);
    _appearRoutine = 0;
  }
  StartCoroutine(UnmuteRoutine());
  _isPause = false;
  engine().time().timeScale = 1;
  if (auto* bg = pauseBackground.Get()) bg->SetActive(false);
  // If the pause panel was showing, the popup flag stays set until HideRoutine clears it, which
  // keeps the back key idle while the panel leaves. With no panel to wait for, it is cleared at
  // once.
  if (PanelShown(pausePanel)) {
    ShowPanel(pausePanel.Get(), false);
    StartCoroutine(HideRoutine());
  } else {
    _isShowPopup = false;
  }
  // Respawn and OnClickRestart also come through here, so an open win or defeat panel is closed as
  // well.
  if (PanelShown(winPanel)) ShowPanel(winPanel.Get(), false);
  if (engine::GameObject* lose = losePanelObject(); lose && lose->activeInHierarchy()) {
    if (ILevelLosePanel* lp = losePanel()) lp->HideAnim();
    else lose->SetActive(false);
  }
}

engine::Routine GameController::UnmuteRoutine() {
  // Real time is used so that the delay does not depend on the game's speed. The click sounds at
  // the end of it, together with the music's return.
  co_await engine::WaitForSecondsRealtime(panelSeconds);
  PlaySound(clickedBtnSound);
  SetMusicMuted(false);
}

engine::Routine GameController::HideRoutine() {
  co_await engine::WaitForSecondsRealtime(panelSeconds);
  _isShowPopup = false;
  // The player may have paused again during the wait, and that pause must keep its frozen clock.
  if (!_isPause) engine().time().timeScale = 1;
}

// Sound and music ----------------------------------------------------------------------------------

void GameController::OnClickSound() {
  PlaySound(clickedBtnSound);
  engine::Preferences& p = Store(engine());
  // A stored 1 becomes 0 and anything else becomes 1, so the value written is 0 or 1 whatever was
  // there.
  int v = p.GetInt("sound", 0) == 1 ? 0 : 1;
  p.SetInt("sound", v);
  MySoundManager::SetSoundVolume(engine(), v ? MySoundManager::kOnDecibels : MySoundManager::kOffDecibels);
  if (auto* img = soundBtnImage.Get(); img && musicBtnSprites.size() >= 2) img->SetSprite(musicBtnSprites[v ? 0 : 1]);
  p.Save();
  MySoundManager::SetSound(engine());
}

void GameController::OnClickMusic() {
  PlaySound(clickedBtnSound);
  engine::Preferences& p = Store(engine());
  // The switch works as in OnClickSound, with the same sprite pair: 0 for on, 1 for off.
  int v = p.GetInt("music", 0) == 1 ? 0 : 1;
  p.SetInt("music", v);
  MySoundManager::SetMusicVolume(engine(), v ? MySoundManager::kOnDecibels : MySoundManager::kOffDecibels);
  if (auto* img = musicBtnImage.Get(); img && musicBtnSprites.size() >= 2) img->SetSprite(musicBtnSprites[v ? 0 : 1]);
  p.Save();
}

// Leaving the level --------------------------------------------------------------------------------

void GameController::OnClickHome() {
  PlaySound(clickedBtnSound);
  AdmobAds& ads = AdmobAds::Instance(engine());
  if (ads.IsLoaded()) ads.ShowInterstitial();
  // Whatever the advert did, the next scene runs at full speed.
  engine().time().timeScale = 1;
  LoadThroughLoading(engine(), "MainMenu");
}

void GameController::OnClickButtonShop() {
  engine().time().timeScale = 1;
  Context::TabInShop = 1;
  PlaySound(clickedBtnSound);
  // Recorded before the load, while this level is still the active scene.
  Context::currentScene = engine().activeScene().name();
  LoadThroughLoading(engine(), "Shop");
}

void GameController::OnClickRestart() {
  // Resuming first clears the pause flags, the pending routine and the panels before the scene is
  // loaded again.
  OnClickResume();
  if (!isTrying()) engine().time().timeScale = 1;
  int level = LevelSceneName() == "MainGame" ? 1 : 0;
  // The last character of the zone name is the level: "zone3" gives 3. A character outside 1 to 5,
  // a letter included, leaves curMapLevel as it was.
  if (!level && !zoneName.empty()) level = zoneName.back() - '0';
  if (level >= 1 && level <= 5) MyGamemanager::curMapLevel = level;
  engine().LoadScene(RestartSceneName());
}

void GameController::OnClickConfigController() {
  engine::GameObject* panel = settingControlPanel.Get();
  if (!panel) return;
  panel->SetActive(true);
  // The real controls and the pause panel make room for the layout panel.
  // ConfigController::OnClickDone brings them back.
  if (auto* config = panel->GetComponent<ConfigController>()) config->EnabledSetting(false);
}

void GameController::OnClickLike() {
  std::string url = StorePageUrl(engine());
  if (auto* device = engine().Get<engine::Device>(); device && !url.empty()) device->OpenUrl(url);
  // The rating is logged even when there was no page to open.
  Analytics::LogRate();
}

// Win, defeat and continues ------------------------------------------------------------------------

void GameController::Win() {
  // Czone is raised below, so a second call must not count the same win again.
  if (isWin) return;
  // With this cleared, sending the app to the background no longer opens the pause panel over the
  // result.
  isPlaying = false;
  isWin = true;
  if (auto* p = settingControlPanel.Get()) p->SetActive(false);
  if (auto* bg = pauseBackground.Get()) bg->SetActive(true);
  if (auto* p = pausePanel.Get()) p->SetActive(false);
  if (engine::GameObject* lose = losePanelObject()) lose->SetActive(false);
  ShowPanel(winPanel.Get(), true);
  engine::Preferences& p = Store(engine());
  prefs::Set(p, prefs::Czone, prefs::Get(p, prefs::Czone) + 1);
  p.Save();
  Analytics::LogPassLevel(zoneName);
}

void GameController::Lose() {
  // A defeat timer still running when the level was won changes nothing.
  if (isWin) return;
  isPlaying = false;
  // Subscribers hear the price of a continue before the defeat panel appears.
  UpdatePriceLife();
  if (engine::GameObject* lose = losePanelObject()) {
    // The object is made active before its animation and its continue board are asked for.
    lose->SetActive(true);
    if (ILevelLosePanel* lp = losePanel()) {
      lp->ShowAnim();
      lp->ShowContinueBoard();
    }
  }
  if (auto* p = settingControlPanel.Get()) p->SetActive(false);
  if (auto* bg = pauseBackground.Get()) bg->SetActive(true);
  if (auto* p = pausePanel.Get()) p->SetActive(false);
  if (auto* p = winPanel.Get()) p->SetActive(false);
  AdmobAds& ads = AdmobAds::Instance(engine());
  if (ads.IsLoaded()) ads.ShowInterstitial();
}

void GameController::UpdatePriceLife() {
  // The loop walks a copy, so a subscriber may add or remove entries in the original list while it
  // is being called.
  auto subscribers = _updatePrice;
  for (auto& fn : subscribers)
    if (fn) fn(continueCoinPrice);
}

int GameController::getTimeDie() const { return prefs::Get(Store(engine()), prefs::countTimeDie); }

int GameController::getHeartRequiet() const {
  // The price grows with both counts: at a death count of 2 and a Czone of 3 it is 2 × 4 = 8
  // hearts. At a death count of 0 it is 0.
  return getTimeDie() * (prefs::Get(Store(engine()), prefs::Czone) + 1);
}

// The new count is not flushed here. The three continue handlers go on to Respawn, which saves the
// store.
void GameController::IncreaseDieTime() {
  engine::Preferences& p = Store(engine());
  prefs::Set(p, prefs::countTimeDie, getTimeDie() + 1);
}

bool GameController::isTrying() const { return prefs::Get(Store(engine()), prefs::istry) == 1; }

void GameController::OnClickBuyToRespawn() {
  if (ILevelLosePanel* lp = losePanel()) lp->CancelFail();
  // With too few dollars nothing is taken, the death count stays and the player is not revived.
  if (!SubtractDollar(engine(), continueCoinPrice)) return;
  IncreaseDieTime();
  UpdateDollarStatus();
  Respawn();
  RestoreHealth();
}

void GameController::OnClickBuyHeartsToRespawn() {
  if (ILevelLosePanel* lp = losePanel()) lp->CancelFail();
  // The price is read before IncreaseDieTime, so this continue does not raise its own cost, only
  // that of the next one.
  if (!SubtractHearts(engine(), getHeartRequiet())) return;
  IncreaseDieTime();
  Respawn();
  RestoreHealth();
  if (auto* heart = HeartText.Get()) heart->SetText(std::to_string(GetHearts(engine())));
}

void GameController::OnClickWatchVedioToRespawn() {
  if (ILevelLosePanel* lp = losePanel()) lp->CancelFail();
  // The video may end after the level is gone; the handle then yields null and the reward is
  // dropped.
  engine::Handle<GameController> self(this);
  MyGamemanager::ShowVideoAd(engine(), [self] {
    GameController* gc = self.Get();
    if (!gc) return;
    gc->IncreaseDieTime();
    gc->Respawn();
    gc->RestoreHealth();
  });
}

void GameController::Respawn() {
  isPlaying = true;
  Store(engine()).Save();
  engine::GameObject* body = _playerTrans.Get();
  if (body) {
    if (auto* health = body->GetComponent<ILevelPlayerHealth>()) health->Revive();
    if (ILevelPlayer* pc = playerControl()) pc->OnRespawn();
    // On this layer the player is immune. RespawnImmunity puts the body back on "Character", so
    // the two layer names belong together.
    body->SetLayer(engine().settings().NameToLayer("NotCollisionWithBullet"));
    if (ILevelPlayer* pc = playerControl()) pc->UpdatePos();
    // A following camera is moved to the player's x at once and keeps its height. One that is held
    // in place stays there.
    if (cameraFollowing()) {
      if (engine::GameObject* cam = cameraObject.Get()) {
        engine::Vec2 c = cam->transform().position();
        cam->transform().SetPosition({body->transform().position().x, c.y});
      }
    }
  }
  ResetHandRotation();
  // This closes the defeat panel and sets the clock running again.
  OnClickResume();
  // An older timer must be stopped, or it would end the new immunity too early after two quick
  // continues.
  if (_immunityRoutine) StopCoroutine(_immunityRoutine);
  _immunityRoutine = StartCoroutine(RespawnImmunity());
}

engine::Routine GameController::RespawnImmunity() {
  co_await engine::WaitForSeconds(respawnImmunitySeconds);
  _immunityRoutine = 0;
  if (engine::GameObject* body = _playerTrans.Get()) body->SetLayer(engine().settings().NameToLayer("Character"));
}

void GameController::RestoreHealth() {
  if (auto* health = _playerTrans.Get() ? _playerTrans->GetComponent<ILevelPlayerHealth>() : nullptr)
    health->RestoreHealth();
}

void GameController::BonusHealth(int j) {
  if (auto* health = _playerTrans.Get() ? _playerTrans->GetComponent<ILevelPlayerHealth>() : nullptr)
    health->BonusHealth(j);
}

void GameController::PlayerChangeGun(int number) {
  if (ILevelPlayer* pc = playerControl()) pc->ChangeGun(number);
}

void GameController::AddEnemySpawner(engine::Component* spawner) {
  if (!spawner) return;
  // A spawner that registers twice is listed once, and a null one is ignored.
  for (const auto& h : listEnemySpawner)
    if (h.Get() == spawner) return;
  listEnemySpawner.emplace_back(spawner);
}

// On-screen controls -------------------------------------------------------------------------------

void GameController::OnJumpPlayer() {
  // Image 0 belongs to the jump button and image 1 to the grenade button. The tint stays until the
  // matching release method puts it back, and it changes even when there is no player to act.
  if (!buttonImages.empty())
    if (auto* img = buttonImages[0].Get()) img->color = kPressedTint;
  if (ILevelPlayer* pc = playerControl()) pc->Jump();
}

void GameController::OnUpJumpButton() {
  if (!buttonImages.empty())
    if (auto* img = buttonImages[0].Get()) img->color = kReleasedTint;
}

void GameController::OnThrowGrenade() {
  if (buttonImages.size() > 1)
    if (auto* img = buttonImages[1].Get()) img->color = kPressedTint;
  if (ILevelPlayer* pc = playerControl()) pc->ThrowGrenade();
}

void GameController::OnUpGrenadeButton() {
  if (buttonImages.size() > 1)
    if (auto* img = buttonImages[1].Get()) img->color = kReleasedTint;
}

void GameController::OnPlayerFire(bool _isFire) {
  // The same call starts and ends firing, so each true must be followed by a false when the button
  // is released.
  if (ILevelPlayer* pc = playerControl()) pc->OnFire(_isFire);
}

void GameController::SetRotateHand(bool _isRotate) {
  if (ILevelPlayer* pc = playerControl()) pc->SetRotating(_isRotate);
}

void GameController::ResetHandRotation() {
  if (ILevelPlayer* pc = playerControl()) pc->ResetHandRotation();
}

bool GameController::OnAnimationEvent(const std::string& method, const std::string& argument) {
  // These are the methods that take no argument, looked up by the event's name. A new button
  // method of that kind needs an entry here to be reached.
  static const std::unordered_map<std::string, void (GameController::*)()> kButtons = {
      {"OnClickPause", &GameController::OnClickPause},
      {"OnClickResume", &GameController::OnClickResume},
      {"OnClickRestart", &GameController::OnClickRestart},
      {"OnClickHome", &GameController::OnClickHome},
      {"OnClickButtonShop", &GameController::OnClickButtonShop},
      {"OnClickLike", &GameController::OnClickLike},
      {"OnClickConfigController", &GameController::OnClickConfigController},
      {"OnClickSound", &GameController::OnClickSound},
      {"OnClickMusic", &GameController::OnClickMusic},
      {"OnClickBuyToRespawn", &GameController::OnClickBuyToRespawn},
      {"OnClickBuyHeartsToRespawn", &GameController::OnClickBuyHeartsToRespawn},
      {"OnClickWatchVedioToRespawn", &GameController::OnClickWatchVedioToRespawn},
      {"OnJumpPlayer", &GameController::OnJumpPlayer},
      {"OnUpJumpButton", &GameController::OnUpJumpButton},
      {"OnThrowGrenade", &GameController::OnThrowGrenade},
      {"OnUpGrenadeButton", &GameController::OnUpGrenadeButton},
      {"ResetHandRotation", &GameController::ResetHandRotation},
  };
  if (auto it = kButtons.find(method); it != kButtons.end()) {
    (this->*(it->second))();
    return true;
  }
  // Only "true" and "1" count as on; an empty or unknown argument releases the trigger or stops
  // the rotation.
  bool on = argument == "true" || argument == "1";
  if (method == "OnPlayerFire") {
    OnPlayerFire(on);
    return true;
  }
  if (method == "SetRotateHand") {
    SetRotateHand(on);
    return true;
  }
  return false;
}

// Economy ------------------------------------------------------------------------------------------

int GameController::GetDollar(engine::Engine& e) { return prefs::Get(Store(e), prefs::USER_DATA_DOLLAR); }
int GameController::GetHearts(engine::Engine& e) { return prefs::Get(Store(e), prefs::USER_DATA_HEART); }

// The balance is written and saved at once. During play AddDollarInPlay is used, which spares a
// save for each coin caught.
void GameController::AddDollar(engine::Engine& e, int _dollar) {
  engine::Preferences& p = Store(e);
  prefs::Set(p, prefs::USER_DATA_DOLLAR, GetDollar(e) + _dollar);
  p.Save();
}

void GameController::AddDollarInPlay(int _dollar) {
  engine::Preferences& p = Store(engine());
  prefs::Set(p, prefs::USER_DATA_DOLLAR, GetDollar(engine()) + _dollar);
  // The balance in the store is already up to date here; only the save is put off. Update makes it
  // after coinSaveSeconds, and pausing the app or destroying this object makes it sooner.
  _coinsUnsaved = true;
}

void GameController::SaveCaughtCoins(bool waitForDisk) {
  if (!_coinsUnsaved) return;
  // Flag and clock are reset together, so the next coin caught starts a full interval.
  _coinsUnsaved = false;
  _coinSaveClock = 0;
  if (waitForDisk) Store(engine()).Save();
  else Store(engine()).SaveInBackground();
}

void GameController::AddHearts(engine::Engine& e, int hearts) {
  engine::Preferences& p = Store(e);
  prefs::Set(p, prefs::USER_DATA_HEART, GetHearts(e) + hearts);
  p.Save();
}

bool GameController::SubtractDollar(engine::Engine& e, int dollar) {
  int balance = GetDollar(e);
  if (balance < dollar) return false;
  // The baseline falls with the balance, so spending does not cost stars. Starting at 100 with 150
  // now, earnings are 50; after paying 30 they are 120 - 70, still 50.
  _currentGoldChest -= dollar;
  engine::Preferences& p = Store(e);
  prefs::Set(p, prefs::USER_DATA_DOLLAR, balance - dollar);
  p.Save();
  return true;
}

bool GameController::SubtractHearts(engine::Engine& e, int hearts) {
  // Unlike dollars, hearts have no baseline to adjust, since the star bar does not measure them.
  int balance = GetHearts(e);
  if (balance < hearts) return false;
  engine::Preferences& p = Store(e);
  prefs::Set(p, prefs::USER_DATA_HEART, balance - hearts);
  p.Save();
  return true;
}

void GameController::UpdateDollarStatus() {
  // The text is read back from the store, so the balance must be changed before this is called.
  if (auto* l = moneyLbl.Get()) l->SetText(std::to_string(GetDollar(engine())));
  UpdateGoldChest();
}

int GameController::getNumberStar() const { return prefs::Get(Store(engine()), prefs::CurrentStar); }

std::vector<float> GameController::StarFills() const {
  std::vector<float> out;
  if (engine::GameObject* bar = StarsPanel.Get())
    for (const auto& child : bar->children()) {
      auto* img = child->GetComponent<engine::Image>();
      // A child without an image counts as 0, which keeps the list in step with the bar's
      // children.
      out.push_back(img ? img->fillAmount : 0.0f);
    }
  return out;
}

void GameController::UpdateGoldChest() {
  engine::GameObject* bar = StarsPanel.Get();
  if (!bar || bar->childCount() == 0) return;
  const int stars = bar->childCount();
  // The division drops the remainder: a target of 100 over 3 stars asks 33 for each, so 99 earned
  // fills the bar.
  const int perStar = maxGoldChest / stars;
  auto setFill = [bar](int k, float v) {
    if (auto* img = bar->GetChild(k)->GetComponent<engine::Image>()) img->fillAmount = v;
  };
  // This also guards the divisions below against a zero divisor. The warning is logged once, since
  // this method runs with each coin.
  if (perStar <= 0) {
    // A target of 0, or fewer coins than stars: nothing can be measured against it.
    if (!_loggedBadStarBar) {
      engine::Log::Warn("GameController: star bar target ", maxGoldChest, " for ", stars,
                        " stars; the bar stays empty");
      _loggedBadStarBar = true;
    }
    for (int k = 0; k < stars; ++k) setFill(k, 0);
    return;
  }
  const int earned = GetDollar(engine()) - _currentGoldChest;
  // With a target of 300 over 3 stars and 250 earned, full is 2 and rest is 0.5, so the fills are
  // 1, 1 and 0.5. Earnings beyond the target are held at the number of stars, and negative ones at
  // none.
  int full = std::min(earned / perStar, stars);
  if (full < 0) full = 0;
  float rest = static_cast<float>(earned - full * perStar) / static_cast<float>(perStar);
  for (int k = 0; k < stars; ++k) setFill(k, k < full ? 1.0f : (k == full ? std::clamp(rest, 0.0f, 1.0f) : 0.0f));
  // Started on every update; the routine ends at once when the number of full stars has not
  // changed.
  StartCoroutine(StarHighlight(full));
}

engine::Routine GameController::StarHighlight(int full) {
  if (full == 0 || full == getNumberStar()) co_return;
  engine::GameObject* bar = StarsPanel.Get();
  if (!bar) co_return;
  // The count is recorded before the first wait, so another coin caught during the pulse does not
  // start it again.
  prefs::Set(Store(engine()), prefs::CurrentStar, full);
  auto* layout = bar->GetComponent<engine::LayoutGroup>();
  // The layout group is switched off so that it does not interfere while the stars change size.
  if (layout) layout->SetEnabled(false);
  for (int k = 0; k < full && k < bar->childCount(); ++k) {
    engine::GameObject* star = bar->GetChild(k);
    engine::Vec2 base = star->transform().localScale();
    engine::Handle<engine::GameObject> h(star);
    // Each star grows by 1 in 0.2 seconds and shrinks back in another 0.2, which makes up the 0.4
    // seconds waited below. The handle covers a star destroyed in between.
    engine::Tween::Scale(star, base + engine::Vec2{1, 1}, 0.2f).OnComplete([h, base] {
      if (engine::GameObject* s = h.Get()) engine::Tween::Scale(s, base, 0.2f);
    });
  }
  co_await engine::WaitForSeconds(0.4f);
  // The bar is checked first because `layout` is a plain pointer into it, no longer valid if the
  // bar was destroyed during the wait.
  if (layout && StarsPanel.Get()) layout->SetEnabled(true);
}

void GameController::CollectDollar(int _dollar, engine::Vec2 _pos) {
  // 25 dollars with a coin value of 10 release 2 coins; the remaining 5 are not paid. A coin value
  // of 0 or less releases none and avoids a division by zero.
  int count = coinValue > 0 ? _dollar / coinValue : 0;
  if (count <= 0) return;
  StartCoroutine(ReleaseCoins(count, _pos));
}

engine::Routine GameController::ReleaseCoins(int count, engine::Vec2 pos) {
  for (int i = 0; i < count; ++i) {
    // The pool is fetched again on each round, because it may have gone during the wait between
    // coins.
    ObjectPooler* pool = effectPooler.Get();
    engine::GameObject* coin = pool ? pool->GetObject("Dollar") : nullptr;
    if (!coin) {
      // Without a coin to fly the coin is paid at once.
      AddDollarInPlay(coinValue);
      UpdateDollarStatus();
    } else {
      coin->transform().SetPosition(pos);
      // The target is set before the coin is activated, since a coin without one arrives and pays
      // in its first update.
      if (auto* c = coin->GetComponent<Coin>()) c->target = moneyLbl.Get() ? &moneyLbl->gameObject() : nullptr;
      // A coin that has flown before was left at twice its size, so the scale goes back to 1
      // before the tween.
      coin->transform().SetLocalScale({1, 1});
      coin->SetActive(true);
      engine::Tween::Scale(coin, engine::Vec2{2, 2}, 0.5f).SetEase(engine::Ease::InOutSine);
    }
    // There is no wait after the last coin, nor for a single one.
    if (count >= 2 && i + 1 < count) co_await engine::WaitForSeconds(coinIntervalSeconds);
  }
}

// Each arriving coin starts the pulse again from its full size; Update then shrinks the label.
void GameController::SetCointTextTimeScale() { _coinTextScaleTime = 0.7f; }

void GameController::ChangeNumberOfArmor(int armor) {
  engine::Label* l = armorLbl.Get();
  if (!l) return;
  // Exactly 1000 is shown as the infinity sign; 999 and 1001 appear as plain numbers. Below zero
  // the label reads a red "0", the same as an empty armor.
  if (armor == 1000) {
    l->SetText("\u221E");
    l->color = kWhite;
  } else if (armor < 0) {
    l->SetText("0");
    l->color = kRed;
  } else {
    l->SetText(std::to_string(armor));
    l->color = armor > 0 ? kWhite : kRed;
  }
}

void GameController::ChangeNumberOfGrenade(int _grenadeNum) {
  engine::Label* l = grenadeLbl.Get();
  if (!l) return;
  l->SetText(std::to_string(_grenadeNum));
  // Red marks an empty stock, as it does for armor, but a negative count is printed as it is.
  l->color = _grenadeNum <= 0 ? kRed : kWhite;
}

void GameController::UpdateAmmo(int Sprt) {
  engine::Image* img = _AmmoSprt.Get();
  // An index without a sprite leaves the current picture in place.
  if (!img || Sprt < 0 || Sprt >= static_cast<int>(_gunSpri.size())) return;
  img->SetSprite(_gunSpri[static_cast<size_t>(Sprt)]);
}

}  // namespace brassfang
