/*
 * Drives the zone map: it moves the strip of zone cards, shows progress and milestones for the
 * zone in _currenZoneIndex, and handles unlocking, playing, resetting, settings and quitting. Zone
 * state lives in Preferences, and the screen is redrawn from it after a change of zone. A zone
 * move passes through MoveStrip, which first sets the progress bar and then rebuilds the milestone
 * buttons from the bar's value. Popups and transitions run as coroutines, with flags that swallow
 * repeated clicks until they finish. Button presses arrive by name in OnAnimationEvent.
 */
#include "game/meta/main_menu_script.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/tween/tween.h"
#include "game/level/game_controller.h"
#include "game/meta/meta_text.h"
#include "game/meta/progress_btn.h"
#include "game/meta/try_character.h"
#include "game/shell/analytics.h"
#include "game/shell/context.h"
#include "game/shell/loading_controller.h"
#include "game/shell/more_game_context.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/my_sound_manager.h"
#include "game/shell/plat_utils.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/popups/confirm_box.h"
#include "game/shell/pref_keys.h"
#include "game/shell/rate_panel_controller.h"
#include "game/shell/scene_names.h"
#include "game/shell/screen_ads.h"
#include "game/shell/shell_services.h"

namespace brassfang {

namespace {

engine::Preferences& Store(engine::Engine& e) { return Prefs(e); }

// A clip the animator doesn't have, or one of zero length, is skipped, so panels without
// animations still work.
void PlayClip(engine::Animator* anim, const std::string& clip) {
  if (anim && anim->hasController() && anim->GetClipLength(clip) > 0) anim->Play(clip);
}

/// Plays `clip` on the first child of `panel` (the popup's own board).
void PlayOnFirstChild(engine::GameObject* panel, const std::string& clip) {
  if (!panel || panel->childCount() == 0) return;
  PlayClip(panel->GetChild(0)->GetComponent<engine::Animator>(), clip);
}

// An index past the list leaves the image as it is. The sound and music buttons pass 0 for on and
// 1 for off.
void SetSprite(engine::Image* image, const std::vector<std::string>& sprites, size_t index) {
  if (image && index < sprites.size()) image->SetSprite(sprites[index]);
}

}  // namespace

void MainMenuScript::DeclareFields(engine::Fields<MainMenuScript>& f) {
  f.Add("zoneNameText", &MainMenuScript::zoneNameText)
      .Add("zoneObject", &MainMenuScript::zoneObject)
      .Add("_ZoneRequest", &MainMenuScript::_ZoneRequest)
      .Add("_ZoneCoin", &MainMenuScript::_ZoneCoin)
      .Add("resetButton", &MainMenuScript::resetButton)
      .Add("clearedText", &MainMenuScript::clearedText)
      .Add("BuyPanel", &MainMenuScript::BuyPanel)
      .Add("_Rater", &MainMenuScript::_Rater)
      .Add("nextZoneButton", &MainMenuScript::nextZoneButton)
      .Add("previousZoneButton", &MainMenuScript::previousZoneButton)
      .Add("quitPanel", &MainMenuScript::quitPanel)
      .Add("audioManagerTemplate", &MainMenuScript::audioManagerTemplate)
      .Add("playButton", &MainMenuScript::playButton)
      .Add("progressBar", &MainMenuScript::progressBar)
      .Add("percentText", &MainMenuScript::percentText)
      .Add("_zoneProperties", &MainMenuScript::_zoneProperties)
      .Add("UnlockRequest", &MainMenuScript::UnlockRequest)
      .Add("resetPanel", &MainMenuScript::resetPanel)
      .Add("ZoneDetailText", &MainMenuScript::ZoneDetailText)
      .Add("TargetPanel", &MainMenuScript::TargetPanel)
      .Add("settingPanel", &MainMenuScript::settingPanel)
      .Add("musicBtnSprites", &MainMenuScript::musicBtnSprites)
      .Add("musicBtnImage", &MainMenuScript::musicBtnImage)
      .Add("soundBtnImage", &MainMenuScript::soundBtnImage)
      .Add("clickedBtnSound", &MainMenuScript::clickedBtnSound)
      .Add("TransitionTime", &MainMenuScript::TransitionTime)
      .Add("_myAnim", &MainMenuScript::_myAnim)
      .Add("MoneyText", &MainMenuScript::MoneyText)
      .Add("HeartText", &MainMenuScript::HeartText)
      .Add("_currenZoneIndex", &MainMenuScript::_currenZoneIndex)
      .Add("zoneNameArrays_CN", &MainMenuScript::zoneNameArrays_CN)
      .Add("zoneNameArrays_EN", &MainMenuScript::zoneNameArrays_EN)
      .Add("_audioSource", &MainMenuScript::_audioSource)
      .Add("hiddenUnlockTarget", &MainMenuScript::hiddenUnlockTarget)
      .Add("keyUnlockTarget", &MainMenuScript::keyUnlockTarget)
      .Add("Avatars", &MainMenuScript::Avatars);
}

int MainMenuScript::GetCurrentZone(engine::Engine& engine) {
  // The stored number is clamped, so the result can be used as a zone index even after the stored
  // value has gone out of range.
  return ClampZoneIndex(prefs::Get(Store(engine), prefs::Czone));
}

void MainMenuScript::SetCurrentZone() {
  engine::Preferences& store = Store(engine());
  // Called on the way into a level, so that Start opens the menu on the same zone next time.
  prefs::Set(store, prefs::Czone, _currenZoneIndex);
  store.Save();
}

float MainMenuScript::GetFirstShowTime() const {
  return Context::GetAnimationTime(_myAnim.Get(), "Show");
}

bool MainMenuScript::ZoneIsUnlocked() const {
  // The cast is there because engine() can't be called on a const object; the check only reads the
  // store.
  return IsZoneUnlocked(Store(const_cast<MainMenuScript*>(this)->engine()), _currenZoneIndex);
}

const ZoneProperties* MainMenuScript::CurrentProperties() const {
  // Outside the configured list the answer is nullptr, which the callers take as a zone without
  // price, texts or milestones.
  if (_currenZoneIndex < 0 || _currenZoneIndex >= static_cast<int>(_zoneProperties.size())) return nullptr;
  return &_zoneProperties[static_cast<size_t>(_currenZoneIndex)];
}

void MainMenuScript::Click() {
  // The menu's own audio source comes first and the shared AudioManager second; with neither, the
  // click is silent.
  if (auto* source = _audioSource.Get()) {
    source->PlayOneShot(clickedBtnSound);
  } else if (AudioManager::instance) {
    AudioManager::instance->PlayOneShot(clickedBtnSound);
  }
}

// Creation and the first frame ---------------------------------------------------------------

void MainMenuScript::Awake() {
  if (auto* anim = _myAnim.Get()) {
    // The clip's real length replaces the configured time, so the waits in ChangeZone and the
    // slide of the strip fit the animation. Without the clip the configured value stays.
    float fly = anim->GetClipLength("FlyIn");
    if (fly > 0) TransitionTime = fly;
  }
  if (auto* label = MoneyText.Get()) {
    // The label starts from a whole number so the count-up has somewhere to start.
    _shownMoney = ParseShownNumber(label->text, 0);
    label->SetText(std::to_string(_shownMoney));
  }
  // Comes after _shownMoney has been read from the label, because the count-up starts from that
  // number.
  RefreshMoney();
  if (auto* u = UnlockRequest.Get()) u->SetActive(false);
}

void MainMenuScript::OnEnable() {
  showAd([this] { showAndroidScreenAd(engine(), "isInterstitial_mode", 2); });
}

void MainMenuScript::Start() {
  engine::Engine& e = engine();
  engine::Preferences& store = Store(e);
  if (auto* h = HeartText.Get()) h->SetText(std::to_string(GameController::GetHearts(e)));

  if (engine::GameObject* strip = zoneObject.Get(); strip && strip->childCount() >= 2) {
    // The gap between the first two cards sets the spacing for the whole strip, which is why two
    // cards are needed. With a gap of 500 the cards are placed at 0, 500, 1000 and so on.
    zoneOffset = strip->GetChild(1)->transform().localPosition().x - strip->GetChild(0)->transform().localPosition().x;
    for (int i = 0; i < strip->childCount(); ++i) {
      engine::Transform& t = strip->GetChild(i)->transform();
      t.SetLocalPosition({zoneOffset * static_cast<float>(i), t.localPosition().y});
    }
    // The strip begins one card to the right and slides into place, as an entrance.
    strip->transform().SetLocalPosition({zoneOffset, 0});
    engine::Tween::MoveLocal(strip, {0, 0}, 0.5f).SetEase(engine::Ease::InOutSine);
  }
  if (_currenZoneIndex == 0) ProcessZone();
  // Whatever time scale was set before this menu opened, time runs at normal speed from here on.
  e.time().timeScale = 1;
  MoreGameContext::LoadJSON(e);
  MoreGameContext::LoadGameConfig(e);
  AudioManager::Instance(e);
  TryCharacter::Instance(e);  // the ownership flags are in shape before any milestone writes them

  // One stored flag sets both the button picture and the volume, so the two agree from the first
  // frame.
  bool musicOn = prefs::Get(store, prefs::music) != 0;
  SetSprite(musicBtnImage.Get(), musicBtnSprites, musicOn ? 0 : 1);
  MySoundManager::SetMusicVolume(e, musicOn ? MySoundManager::kOnDecibels : MySoundManager::kOffDecibels);
  bool soundOn = prefs::Get(store, prefs::sound) != 0;
  SetSprite(soundBtnImage.Get(), musicBtnSprites, soundOn ? 0 : 1);
  MySoundManager::SetSoundVolume(e, soundOn ? MySoundManager::kOnDecibels : MySoundManager::kOffDecibels);

  // Runs before the walk to the stored zone, because the lock checks made on each step read the
  // same store.
  UnlockZonesByProgress(store);
  ShowProgress(ZoneProgress(store, _currenZoneIndex));
  CreateTargetBonus();

  // A stored zone outside the list opens on the nearest real zone.
  int target = GetCurrentZone(e);
  // Walks there step by step instead of setting the index, so that the arrows, the panels and the
  // strip are updated as by real clicks. From zone 0, a stored zone 3 takes three steps.
  for (int i = 0; i < target; ++i) OnClickNextZone();
  ShowTitle();
  RefreshCards();
  UpdateZone();
}

void MainMenuScript::ShowProgress(float value) {
  if (auto* bar = progressBar.Get()) bar->SetValueWithoutNotify(value);
  // The percentage is cut off, not rounded: 0.999 shows as 99 %, so 100 % can't appear before the
  // zone is finished.
  if (auto* p = percentText.Get()) p->SetText(std::to_string(static_cast<int>(value * 100)) + " %");
  // Finished means exactly 1. The reset button and the cleared text swap places on this test.
  bool done = value == 1.0f;
  if (auto* r = resetButton.Get()) r->gameObject().SetActive(!done);
  if (auto* c = clearedText.Get()) c->SetActive(done);
}

// Zone changes ---------------------------------------------------------------------------------

void MainMenuScript::ChooZone(bool IsNext) {
  // Calls are ignored only while the cards fly out. Once the zone has changed, a new call stops
  // the routine that is still waiting to fly in and starts over from the new zone.
  if (isTransiting) return;
  if (_changeRoutine) StopCoroutine(_changeRoutine);
  _changeRoutine = StartCoroutine(ChangeZone(IsNext));
}

engine::Routine MainMenuScript::ChangeZone(bool next) {
  isTransiting = true;
  PlayClip(_myAnim.Get(), "FlyOut");
  co_await engine::WaitForSeconds(TransitionTime);
  // The gate opens before the index changes. From here on _changeRoutine is what lets ChooZone cut
  // the rest short.
  isTransiting = false;
  if (next) {
    OnClickNextZone();
  } else {
    OnClickPreviousZone();
  }
  co_await engine::WaitForSeconds(TransitionTime);
  PlayClip(_myAnim.Get(), "FlyIn");
  // Zero stands for no running routine, so a later ChooZone won't try to stop one that has ended.
  _changeRoutine = 0;
}

void MainMenuScript::OnClickNextZone() {
  if (auto* p = previousZoneButton.Get()) p->SetActive(true);
  // The number of cards sets the limit; kZoneCount stands in when there is no strip. With five
  // cards the index stops at 4 and the next button disappears.
  int cards = zoneObject ? zoneObject->childCount() : kZoneCount;
  // Running moves on the strip end before a new one starts, or two tweens would pull it to
  // different places.
  if (zoneObject) engine::Tween::KillAll(zoneObject.Get(), true);
  if (_currenZoneIndex < cards - 1) ++_currenZoneIndex;
  if (auto* n = nextZoneButton.Get(); n && _currenZoneIndex >= cards - 1) n->SetActive(false);
  MoveStrip(TransitionTime);
}

void MainMenuScript::OnClickPreviousZone() {
  if (auto* n = nextZoneButton.Get()) n->SetActive(true);
  if (zoneObject) engine::Tween::KillAll(zoneObject.Get(), true);
  if (_currenZoneIndex > 0) --_currenZoneIndex;
  // Mirrors the next button: at zone 0 there is nothing further back, and the first step forward
  // shows this arrow again.
  if (auto* p = previousZoneButton.Get(); p && _currenZoneIndex == 0) p->SetActive(false);
  MoveStrip(TransitionTime);
}

void MainMenuScript::MoveStrip(float seconds) {
  // Either branch sets the progress bar, and that has to happen before UpdateZone, whose milestone
  // buttons compare their thresholds with the bar's value.
  if (ZoneIsUnlocked()) {
    ProcessZone();
  } else {
    ShowLocked();
  }
  const int i = _currenZoneIndex;
  ShowTitle();
  // The strip moves against the index: with an offset of 500, zone 2 puts it at -1000, which
  // brings the third card to the origin.
  if (engine::GameObject* strip = zoneObject.Get())
    engine::Tween::MoveLocal(strip, {-zoneOffset * static_cast<float>(i), 0}, seconds).SetEase(engine::Ease::InOutSine);
  UpdateZone();
}

void MainMenuScript::ShowLocked() {
  if (auto* c = clearedText.Get()) c->SetActive(false);
  if (auto* r = resetButton.Get()) r->SetInteractable(false);
  // A locked zone shows zero whatever is stored for it, and this zero also keeps milestones with a
  // threshold above it from being claimed.
  if (auto* bar = progressBar.Get()) bar->SetValueWithoutNotify(0);
  if (auto* p = percentText.Get()) p->SetText("0 %");
  if (auto* p = playButton.Get()) p->SetActive(false);
  if (auto* b = BuyPanel.Get()) {
    // The three settings go together: the panel becomes visible, accepts input and stops clicks
    // from passing through. ProcessZone reverses all three, or an invisible panel would still
    // catch the clicks meant for the map.
    b->alpha = 1;
    b->interactable = true;
    b->blocksRaycasts = true;
  }
  RefreshCards();
}

void MainMenuScript::ProcessZone() {
  if (auto* r = resetButton.Get()) r->SetInteractable(true);
  // Takes the value from the store and replaces the zero that ShowLocked may have left in the bar.
  ShowProgress(ZoneProgress(Store(engine()), _currenZoneIndex));
  RefreshCards();
  if (auto* p = playButton.Get()) p->SetActive(true);
  if (auto* b = BuyPanel.Get()) {
    b->alpha = 0;
    b->interactable = false;
    b->blocksRaycasts = false;
  }
}

void MainMenuScript::RefreshCards() {
  engine::GameObject* strip = zoneObject.Get();
  if (!strip) return;
  engine::Preferences& store = Store(engine());
  // Open zones in their own colours, locked ones dimmed behind a padlock.
  for (int i = 0; i < strip->childCount(); ++i) {
    engine::GameObject* card = strip->GetChild(i);
    bool open = IsZoneUnlocked(store, i);
    if (auto* img = card->GetComponent<engine::Image>())
      img->color = open ? engine::Color::White() : engine::Color{0.55f, 0.58f, 0.66f, 1};
    // While an unlock animation runs, the padlocks are left alone; otherwise a redraw would hide
    // the opening one halfway through.
    if (engine::GameObject* lock = card->Find("Lock"); lock && !_unlocking) lock->SetActive(!open);
  }
}

void MainMenuScript::ShowTitle() {
  // Language 0 picks the Chinese list. When the list has no entry for the zone, the previous title
  // stays.
  const auto& names = MyGamemanager::language == 0 ? zoneNameArrays_CN : zoneNameArrays_EN;
  if (auto* t = zoneNameText.Get(); t && _currenZoneIndex >= 0 && _currenZoneIndex < static_cast<int>(names.size()))
    t->SetText(names[static_cast<size_t>(_currenZoneIndex)]);
}

void MainMenuScript::UpdateZone() {
  const ZoneProperties* z = CurrentProperties();
  const bool chinese = MyGamemanager::language == 0;
  const int i = _currenZoneIndex;
  if (auto* d = ZoneDetailText.Get()) d->SetText(chinese ? ZoneDetailChinese(i) : (z ? z->ZoneDetail : ""));
  if (auto* r = _ZoneRequest.Get()) {
    std::string request = z ? z->ZoneRequest : "";
    // The first zone takes its request text from the zone data in both languages; the Chinese
    // table is used from index 1 on.
    if (chinese && i >= 1) request = ZoneRequestChinese(i);
    r->SetText(request);
  }
  if (auto* c = _ZoneCoin.Get()) {
    // Without zone data the price reads 0, but OnClickUnlockNowBtn refuses to sell such a zone.
    std::string price = std::to_string(z ? z->CoinToUnlock : 0);
    c->SetText((chinese ? std::string("立刻解锁\n") : std::string("Unlock Now\n")) + price);
  }
  CreateTargetBonus();
}

// Milestones -----------------------------------------------------------------------------------

void MainMenuScript::CreateTargetBonus() {
  engine::GameObject* panel = TargetPanel.Get();
  if (!panel) return;
  // All buttons are hidden first, so those of claimed milestones, and those left from a zone with
  // more of them, stay hidden unless the loop shows them.
  for (int c = 0; c < panel->childCount(); ++c) panel->GetChild(c)->SetActive(false);
  const ZoneProperties* z = CurrentProperties();
  if (!z) return;
  engine::Preferences& store = Store(engine());
  // The bar is the source here, not the store. It must therefore be up to date before this method
  // runs, and a missing bar counts as no progress.
  const float value = progressBar ? progressBar->value : 0;
  float width = 0;
  if (auto* rect = panel->GetComponent<engine::RectTransform>()) width = rect->sizeDelta.x;
  for (size_t j = 0; j < z->_zoneTarget.size(); ++j) {
    if (static_cast<int>(j) >= panel->childCount()) {
      engine::Log::Warn("MainMenuScript: zone ", _currenZoneIndex, " has more milestones than buttons");
      break;
    }
    const ZoneTarget& target = z->_zoneTarget[j];
    // The key exists once the reward has been claimed, and its button is then not shown again.
    if (store.HasKey(MilestoneKey(_currenZoneIndex, static_cast<int>(j)))) continue;
    engine::GameObject* child = panel->GetChild(static_cast<int>(j));
    child->SetActive(true);
    if (auto* button = child->GetComponent<engine::Button>()) {
      // One binding per rebuild: the old listener goes, so one click grants once.
      if (_targetListeners.size() <= j) _targetListeners.resize(j + 1, 0);
      // Listeners are kept per button, and 0 means none yet. The bound index is only the
      // milestone's number; RewardBonus looks up the zone at the time of the click.
      if (_targetListeners[j]) button->onClick.RemoveListener(_targetListeners[j]);
      int index = static_cast<int>(j);
      _targetListeners[j] = button->onClick.AddListener([this, index] { RewardBonus(index); });
      button->SetInteractable(value >= target.Percent);
    }
    engine::Transform& t = child->transform();
    // Places the button along the bar, measured from its middle: at a width of 400, a threshold of
    // 0.75 gives x = 100 and 0.25 gives x = -100.
    t.SetLocalPosition({width * (target.Percent - 0.5f), t.localPosition().y});
    // Rounds, unlike the progress text, so a float product just below a whole number still shows
    // that number.
    if (engine::GameObject* label = child->Find("PercentText"))
      if (auto* l = label->GetComponent<engine::Label>()) l->SetText(std::to_string(static_cast<int>(std::lround(target.Percent * 100))) + "%");
    if (auto* btn = child->GetComponent<ProgressBtn>()) {
      bool isCharacter = target._bonusTarget == BonusTarget::Character;
      std::string avatar;
      // Characters are numbered from 1 and avatars from 0, so character 3 uses Avatars[2]. Gold,
      // or a number below 1, takes entry 0, and a number past the list leaves the path empty.
      size_t a = isCharacter && target.BonusNumber >= 1 ? static_cast<size_t>(target.BonusNumber - 1) : 0;
      if (a < Avatars.size()) avatar = Avatars[a];
      btn->Init(isCharacter, target.BonusNumber, avatar);
    }
  }
}

void MainMenuScript::RewardBonus(int index) {
  const ZoneProperties* z = CurrentProperties();
  // The index comes from a button, so it is checked against the current zone. Progress isn't
  // tested again; the button's interactable state has settled that.
  if (!z || index < 0 || index >= static_cast<int>(z->_zoneTarget.size())) return;
  engine::Engine& e = engine();
  engine::Preferences& store = Store(e);
  const std::string key = MilestoneKey(_currenZoneIndex, index);
  if (store.HasKey(key)) return;  // claimed already
  const ZoneTarget& target = z->_zoneTarget[static_cast<size_t>(index)];
  if (target._bonusTarget == BonusTarget::Gold) {
    GameController::AddDollar(e, target.BonusNumber);
    RefreshMoney();
  } else {
    // The two records count differently: for BonusNumber 3 the key is "Freecharacter3", while the
    // character list gets index 2.
    store.SetInt("Freecharacter" + std::to_string(target.BonusNumber), 1);
    TryCharacter::Instance(e).BoughtItemAtIndex(target.BonusNumber - 1);
  }
  // This key is what makes a second click on a button that is still visible do nothing. It is
  // saved together with the character flag.
  store.SetInt(key, 1);
  store.Save();
}

// Unlock, play and reset -----------------------------------------------------------------------

void MainMenuScript::OnClickUnlockNowBtn() {
  engine::Engine& e = engine();
  const ZoneProperties* z = CurrentProperties();
  if (!z || ZoneIsUnlocked()) return;
  const int price = z->CoinToUnlock;
  // The balance is looked at first so the player can be offered a way to get coins; answering Yes
  // calls OnClickButtonShop(2), which shows a video.
  if (GameController::GetDollar(e) < price) {
    if (ConfirmBox* box = Context::Confirm(e)) {
      box->AddMessageYesNo(MetaText("Not enough coin!!", "硬币不够!"),
                           [this](std::shared_ptr<void>) { OnClickButtonShop(2); }, {}, {}, {}, "Yes", "No");
    }
    return;
  }
  // The subtraction has the last word: if it fails, the zone stays locked.
  if (!GameController::SubtractDollar(e, price)) return;
  engine::Preferences& store = Store(e);
  // Stored before ProcessZone, whose redraw of the cards reads this flag to show the zone as open.
  store.SetInt(ZoneUnlockKey(_currenZoneIndex), 1);
  store.Save();
  if (ConfirmBox* box = Context::Confirm(e)) box->AddMessageYes(MetaText("Unlocked!!", "已解锁"), {}, {}, "OK");
  ProcessZone();
  if (auto* source = _audioSource.Get()) source->PlayOneShot("ZoneUnlock");
  // The index is passed along because the player may move to another zone while the animation
  // runs.
  StartCoroutine(UnlockAnimation(_currenZoneIndex));
  RefreshMoney();
}

engine::Routine MainMenuScript::UnlockAnimation(int index) {
  engine::GameObject* strip = zoneObject.Get();
  // Without a card for this zone there is nothing to animate; the unlock itself is already stored.
  if (!strip || index >= strip->childCount()) co_return;
  engine::GameObject* card = strip->GetChild(index);
  engine::Handle<engine::GameObject> cardHandle(card);
  _unlocking = true;
  // The padlock springs open and fades, the card pulses once in its full colours.
  if (engine::GameObject* lock = card->Find("Lock")) {
    // The redraw in ProcessZone has already hidden the padlock, so it is shown once more for its
    // farewell.
    lock->SetActive(true);
    if (auto* img = lock->GetComponent<engine::Image>()) {
      img->color.a = 1;
      engine::Tween::Fade(img, 0.0f, 0.6f).SetDelay(0.15f);
    }
    engine::Tween::Scale(lock, 1.6f, 0.6f).SetEase(engine::Ease::OutBack);
  }
  engine::Tween::PunchScale(card, {0.08f, 0.08f}, 0.5f, 6, 0.5f);
  // Covers the longest effect, the fade, which ends after 0.15 + 0.6 = 0.75 s.
  co_await engine::WaitForSeconds(0.8f);
  // Cleared before the handle is tested, so a card that has vanished doesn't leave the padlocks
  // frozen.
  _unlocking = false;
  if (!cardHandle) co_return;
  if (engine::GameObject* lock = cardHandle->Find("Lock")) {
    lock->SetActive(false);
    // Size and opacity go back to normal with the padlock hidden, so it looks right if it is shown
    // again.
    lock->transform().SetLocalScale({1, 1});
    if (auto* img = lock->GetComponent<engine::Image>()) img->color.a = 1;
  }
}

void MainMenuScript::OnClickPlay() { StartCoroutine(PlayRoutine()); }

void MainMenuScript::StartLevel() {
  std::string scene = ZoneSceneName(_currenZoneIndex);
  // Only notes the destination; the caller then loads the "Loading" scene. A scene name without a
  // level number leaves curMapLevel as it was.
  LoadingController::destinationSceneName = scene;
  if (int level = LevelNumberOfScene(scene); level > 0) MyGamemanager::curMapLevel = level;
}

engine::Routine MainMenuScript::PlayRoutine() {
  Click();
  // Blocks a second press while the animation plays or the reset question is open.
  if (clickedPlay) co_return;
  clickedPlay = true;
  if (!ZoneIsUnlocked()) {
    clickedPlay = false;  // a locked zone is no play; Play works again once it opens
    co_return;
  }
  TryCharacter::Instance(engine()).UpdateGoldChest(_currenZoneIndex);
  engine::Preferences& store = Store(engine());
  // A finished zone asks for a reset first. clickedPlay stays true on purpose here: it tells
  // OnClickYes to go on into the level, and OnClickNo clears it.
  if (ZoneProgress(store, _currenZoneIndex) >= 1.0f) {
    OnClickReset();
    SetCurrentZone();
    co_return;
  }
  StartLevel();
  // The scene changes after the clip has played; without a clip the wait is zero and the level
  // loads at once.
  float wait = Context::GetAnimationTime(_myAnim.Get(), "ChoosedLevel");
  PlayClip(_myAnim.Get(), "ChoosedLevel");
  if (wait > 0) co_await engine::WaitForSeconds(wait);
  SetCurrentZone();
  engine().LoadScene("Loading");
}

void MainMenuScript::OnClickReset() {
  Click();
  if (auto* r = resetPanel.Get()) {
    r->SetActive(true);
    PlayOnFirstChild(r, "Show");
  }
}

void MainMenuScript::OnClickYes() {
  Click();
  if (clickYesReset) return;
  // Swallows further clicks until HideReset has closed the panel and cleared the flag.
  clickYesReset = true;
  StartCoroutine(HideReset());
  engine::Preferences& store = Store(engine());
  // Progress and checkpoint are reset together and saved before the level can load, so a run
  // doesn't begin with only one of them cleared.
  store.SetFloat(ZoneProgressKey(_currenZoneIndex), 0);
  store.SetInt(ZoneCheckpointKey(_currenZoneIndex), -1);
  store.Save();
  float value = ZoneProgress(store, _currenZoneIndex);
  if (auto* bar = progressBar.Get()) bar->SetValueWithoutNotify(value);
  if (auto* p = percentText.Get()) p->SetText(std::to_string(static_cast<int>(value * 100)) + " %");
  // True when the question came from Play, which then continues into the level. After a plain
  // reset the player stays on the map.
  if (clickedPlay) {
    StartLevel();
    SetCurrentZone();
    engine().LoadScene("Loading");
  }
}

void MainMenuScript::OnClickNo() {
  Click();
  if (clickNoReset) return;
  // The run is called off, so Play has to accept clicks again.
  clickedPlay = false;
  clickNoReset = true;
  StartCoroutine(HideReset());
}

engine::Routine MainMenuScript::HideReset() {
  PlayOnFirstChild(resetPanel.Get(), "Hide");
  co_await engine::WaitForSeconds(0.5f);
  if (auto* r = resetPanel.Get()) r->SetActive(false);
  // Both flags are released only now, so neither answer can be pressed while the panel is closing.
  clickNoReset = false;
  clickYesReset = false;
}

// Quit and settings ----------------------------------------------------------------------------

void MainMenuScript::Quit() {
  Click();
  StopAllCoroutines();
  // The stopped routines can't clear their own ids any more, so that happens here; otherwise the
  // next ChooZone or RefreshMoney would try to stop routines that are gone.
  _changeRoutine = 0;
  _countRoutine = 0;
  if (auto* q = quitPanel.Get()) {
    q->SetActive(true);
    PlayOnFirstChild(q, "Show");
  }
  // Started after StopAllCoroutines, which would otherwise end it as well.
  StartCoroutine(ShowQuit());
}

engine::Routine MainMenuScript::ShowQuit() {
  co_await engine::WaitForSeconds(0.5f);
  // Set half a second after opening. Until then OnPressEscape ignores the back key, so one press
  // can't open and close the panel.
  _isShowQuitPopup = true;
}

void MainMenuScript::OnClickYesQuit() {
  Click();
  if (clickYesQuit) return;
  clickYesQuit = true;
  if (auto* q = quitPanel.Get()) q->SetActive(false);
  // Leaves for the "Start" scene; the application itself keeps running. The back key comes here
  // too when nothing is open.
  engine().LoadScene("Start");
}

void MainMenuScript::OnClickNoQuit() {
  Click();
  if (clickNoQuit) return;
  clickNoQuit = true;
  StartCoroutine(HideQuit());
}

engine::Routine MainMenuScript::HideQuit() {
  PlayOnFirstChild(quitPanel.Get(), "Hide");
  co_await engine::WaitForSeconds(0.5f);
  if (auto* q = quitPanel.Get()) q->SetActive(false);
  // All quit flags are released together once the panel is hidden, ready for the next opening.
  clickNoQuit = false;
  clickYesQuit = false;
  _isShowQuitPopup = false;
}

void MainMenuScript::OnClickSetting() {
  Click();
  if (auto* s = settingPanel.Get()) {
    s->SetActive(true);
    PlayOnFirstChild(s, "Show");
  }
}

void MainMenuScript::OnClickHideSetting() {
  Click();
  StopAllCoroutines();
  _changeRoutine = 0;
  _countRoutine = 0;
  // Has to follow StopAllCoroutines, or the panel would never be hidden.
  StartCoroutine(HideSetting());
}

engine::Routine MainMenuScript::HideSetting() {
  // This popup's board is looked up by its name, \"Setting\", while the opening animation plays on
  // the first child; both must lead to the same object for the animations to match.
  if (engine::GameObject* s = settingPanel.Get())
    if (engine::GameObject* board = s->Find("Setting"))
      PlayClip(board->GetComponent<engine::Animator>(), "Hide");
  co_await engine::WaitForSeconds(0.5f);
  if (auto* s = settingPanel.Get()) s->SetActive(false);
}

void MainMenuScript::OnClickSound() {
  Click();
  engine::Engine& e = engine();
  engine::Preferences& store = Store(e);
  // Holds the state before the click, so each line below uses its opposite: when it was on, 0 is
  // stored, the volume goes to the off level and sprite 1 appears.
  bool on = store.GetInt("sound", 0) != 0;
  store.SetInt("sound", on ? 0 : 1);
  MySoundManager::SetSoundVolume(e, on ? MySoundManager::kOffDecibels : MySoundManager::kOnDecibels);
  SetSprite(soundBtnImage.Get(), musicBtnSprites, on ? 1 : 0);
  store.Save();
  MySoundManager::SetSound(e);
}

void MainMenuScript::OnClickMusic() {
  Click();
  engine::Engine& e = engine();
  engine::Preferences& store = Store(e);
  // Works like the sound switch with its own key and volume, and shares the same pair of sprites.
  bool on = store.GetInt("music", 0) != 0;
  store.SetInt("music", on ? 0 : 1);
  MySoundManager::SetMusicVolume(e, on ? MySoundManager::kOffDecibels : MySoundManager::kOnDecibels);
  SetSprite(musicBtnImage.Get(), musicBtnSprites, on ? 1 : 0);
  store.Save();
}

// Shop, videos and rating ----------------------------------------------------------------------

void MainMenuScript::OnClickButtonShop(int TabNumber) {
  engine::Engine* e = &engine();
  engine::Handle<MainMenuScript> self(this);
  // Numbers 2 and 3 don't open the shop: they play a video for coins or hearts. Other numbers are
  // passed on as the shop tab to open.
  if (TabNumber == 2) {
    MyGamemanager::ShowVideoAd(*e, [e, self] {
      // The reward is paid even if the menu has gone by the time the video ends; only the label
      // needs a living menu.
      GameController::AddDollar(*e, kVideoCoins);
      if (MainMenuScript* m = self.Get(); m && m->MoneyText) {
        // Jumps straight to the new balance. _shownMoney is moved along with the text, so the next
        // count-up starts from what the player sees.
        m->_shownMoney = GameController::GetDollar(*e);
        m->MoneyText->SetText(std::to_string(m->_shownMoney));
      }
    });
    return;
  }
  if (TabNumber == 3) {
    MyGamemanager::ShowVideoAd(*e, [e, self] {
      GameController::AddHearts(*e, kVideoHearts);
      if (MainMenuScript* m = self.Get(); m && m->HeartText)
        m->HeartText->SetText(std::to_string(GameController::GetHearts(*e)));
    });
    return;
  }
  Click();
  // The tab and the present scene's name are left in Context before the scene changes, since this
  // menu's own members don't carry over.
  Context::TabInShop = TabNumber;
  Context::currentScene = e->activeScene().name();
  e->LoadScene("Shop");
}

void MainMenuScript::OnClickLike() {
  engine::Engine& e = engine();
  std::string url = StorePageUrl(e);
  // Opens the page only with a device and a known address; the flag below is stored either way.
  if (auto* device = e.Get<engine::Device>(); device && !url.empty()) device->OpenUrl(url);
  engine::Preferences& store = Store(e);
  store.SetInt("IS_OPENED_LIKE", 1);
  store.Save();
  Analytics::LogRate();
}

void MainMenuScript::OnClickUnlockRequest() {
  if (auto* u = UnlockRequest.Get()) u->SetActive(true);
}

void MainMenuScript::OnClickCloseUnlockRequest() {
  if (auto* u = UnlockRequest.Get()) u->SetActive(false);
}

// Hidden unlock ---------------------------------------------------------------------------------

void MainMenuScript::ClickUnlockHiddenButton() {
  ++_clickUnlockHiddenButtonCount;
  // Both counters must stand exactly on their targets. With targets of 3 and 2, three hidden
  // clicks and two key clicks unlock in either order, but a fourth hidden click goes past the
  // mark, and only LevelUnlock sets the counters back.
  if (_clickUnlockHiddenButtonCount == hiddenUnlockTarget && _clickUnlockKeyButtonCount == keyUnlockTarget)
    LevelUnlock();
}

void MainMenuScript::ClickUnlockKeyButton() {
  ++_clickUnlockKeyButtonCount;
  if (_clickUnlockKeyButtonCount == keyUnlockTarget && _clickUnlockHiddenButtonCount == hiddenUnlockTarget)
    LevelUnlock();
}

void MainMenuScript::LevelUnlock() {
  // Zone 0 gets no unlock flag, yet the counters below start again in that case too.
  if (_currenZoneIndex >= 1) {
    engine::Preferences& store = Store(engine());
    store.SetInt(ZoneUnlockKey(_currenZoneIndex), 1);
    store.Save();
  }
  _clickUnlockHiddenButtonCount = 0;
  _clickUnlockKeyButtonCount = 0;
}

// Coins ----------------------------------------------------------------------------------------

void MainMenuScript::RefreshMoney() {
  // One count-up runs at a time; a new one carries on from the number reached so far in
  // _shownMoney.
  if (_countRoutine) StopCoroutine(_countRoutine);
  _countRoutine = StartCoroutine(CountUp());
}

engine::Routine MainMenuScript::CountUp() {
  co_await engine::WaitForSeconds(0.1f);
  // Read after the short wait, so coins booked in the meantime are included.
  const int target = GameController::GetDollar(engine());
  const int d = target - _shownMoney;
  int n = std::abs(d);
  if (n > 0) {
    const int step = CountUpStep(n);
    while (n > 0) {
      // From 100 to 130 with a step of 7, the label shows 107, 114, 121 and 128. The next step
      // would overshoot, so the loop ends without showing it and the exact target is written
      // below. The step must be positive for the loop to end.
      _shownMoney += d > 0 ? step : -step;
      n -= step;
      if (n <= 0) break;
      if (auto* m = MoneyText.Get()) m->SetText(std::to_string(_shownMoney));
      co_await engine::NextFrame();
    }
  }
  _shownMoney = target;
  if (auto* m = MoneyText.Get()) m->SetText(std::to_string(target));
  _countRoutine = 0;
}

// Back key and data-wired buttons ---------------------------------------------------------------

void MainMenuScript::Update() {
  auto* input = engine().Get<engine::Input>();
  if (input && (input->backKeyDown() || input->GetKey(engine::KeyCode::Home))) OnPressEscape();
}

void MainMenuScript::OnPressEscape() {
  engine::Preferences& store = Store(engine());
  // The back key does nothing until this key has been stored.
  if (!store.HasKey("1stMainMenu")) return;
  RatePanelController* rater = _Rater ? _Rater->GetComponent<RatePanelController>() : nullptr;
  // One press closes one thing, tested in a fixed order: the unlock request, the rating panel,
  // then the reset, settings and quit panels. The empty branch for an open popup uses up the
  // press, so nothing behind the popup reacts.
  if (auto* u = UnlockRequest.Get(); u && u->activeSelf()) {
    u->SetActive(false);
  } else if (rater && rater->isOpening()) {
    rater->OnClickCancelVote();
  } else if (Context::isShowingPopUp) {
  } else if (auto* r = resetPanel.Get(); r && r->activeSelf()) {
    OnClickNo();
  } else if (auto* s = settingPanel.Get(); s && s->activeSelf()) {
    OnClickHideSetting();
  } else if (auto* q = quitPanel.Get(); q && q->activeSelf()) {
    // During the opening half second the press is dropped, because the popup flag isn't set yet.
    if (_isShowQuitPopup) OnClickNoQuit();
  } else if (!_isShowQuitPopup) {
    // With nothing open, the back key leaves at once and doesn't bring up the quit panel.
    OnClickYesQuit();
  }
}

bool MainMenuScript::OnAnimationEvent(const std::string& method, const std::string& argument) {
  static const std::unordered_map<std::string, void (MainMenuScript::*)()> kButtons = {
      {"OnClickNextZone", &MainMenuScript::OnClickNextZone},
      {"OnClickPreviousZone", &MainMenuScript::OnClickPreviousZone},
      {"OnClickPlay", &MainMenuScript::OnClickPlay},
      {"OnClickUnlockNowBtn", &MainMenuScript::OnClickUnlockNowBtn},
      {"OnClickReset", &MainMenuScript::OnClickReset},
      {"OnClickYes", &MainMenuScript::OnClickYes},
      {"OnClickNo", &MainMenuScript::OnClickNo},
      {"Quit", &MainMenuScript::Quit},
      {"OnClickYesQuit", &MainMenuScript::OnClickYesQuit},
      {"OnClickNoQuit", &MainMenuScript::OnClickNoQuit},
      {"OnClickSetting", &MainMenuScript::OnClickSetting},
      {"OnClickHideSetting", &MainMenuScript::OnClickHideSetting},
      {"OnClickSound", &MainMenuScript::OnClickSound},
      {"OnClickMusic", &MainMenuScript::OnClickMusic},
      {"OnClickLike", &MainMenuScript::OnClickLike},
      {"OnClickLeaderBoardButton", &MainMenuScript::OnClickLeaderBoardButton},
      {"OnClickAchievementButton", &MainMenuScript::OnClickAchievementButton},
      {"ClickUnlockHiddenButton", &MainMenuScript::ClickUnlockHiddenButton},
      {"ClickUnlockKeyButton", &MainMenuScript::ClickUnlockKeyButton},
      {"OnClickUnlockRequest", &MainMenuScript::OnClickUnlockRequest},
      {"OnClickCloseUnlockRequest", &MainMenuScript::OnClickCloseUnlockRequest},
  };
  // Buttons without an argument are found in the table, so a new one needs an entry there; the two
  // that take an argument are handled below.
  if (auto it = kButtons.find(method); it != kButtons.end()) {
    (this->*(it->second))();
    return true;
  }
  if (method == "ChooZone") {
    // Everything except "false" and "0" means forward, an empty argument included.
    ChooZone(argument != "false" && argument != "0");
    return true;
  }
  if (method == "OnClickButtonShop") {
    // An unreadable argument becomes -1 and is logged. The event still counts as handled, so it
    // isn't passed on to Component.
    int tab = ParseShownNumber(argument, -1);
    if (tab < 0) {
      engine::Log::Warn("MainMenuScript: OnClickButtonShop wants a tab number, not \"", argument, "\"");
      return true;
    }
    OnClickButtonShop(tab);
    return true;
  }
  return Component::OnAnimationEvent(method, argument);
}

}  // namespace brassfang
