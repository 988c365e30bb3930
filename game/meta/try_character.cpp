/*
 * Keeps the text of character ownership flags in shape and uses it to decide which character to
 * offer for a one-level try. Awake repairs the stored text and claims the single instance that
 * Instance and Existing hand out. StartShowDemo gates the try panel and passes a character not
 * owned to SelectItem, which dresses both panels. From there control runs OnClickTry, the video
 * callback, OnVideoResult and HandleInterstitialClosed to ApplyNewDemo, which puts the character
 * into Context and restarts the level. RestoreSkin later undoes the change to Context. Preferences
 * hold what must outlive the run.
 */
#include "game/meta/try_character.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/skeleton.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/level/game_controller.h"
#include "game/meta/character_view.h"
#include "game/shell/analytics.h"
#include "game/shell/context.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/popups/confirm_box.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_services.h"
#include "game/util/shake_mobile.h"
#include "game/util/utc_text.h"

namespace brassfang {

namespace key_character {

// Starts from all zeros and copies only the '1's, so any other character falls back to '0'. For
// example, "1x01" with count 6 gives "100100". The length is at least 1 even for an empty text and
// count 0, which keeps the write to position 0 valid.
std::string Normalised(const std::string& stored, int count) {
  const size_t length = std::max(stored.size(), static_cast<size_t>(std::max(count, 1)));
  std::string text(length, '0');
  for (size_t i = 0; i < stored.size(); ++i)
    if (stored[i] == '1') text[i] = '1';
  text[0] = '1';
  return text;
}

// The sign is tested before the cast, because a negative index would turn into a huge unsigned
// one. An index past the end of a short text reads as not owned, so the answer holds for a text
// that was never padded.
bool IsOwned(const std::string& stored, int index) {
  if (index == 0) return true;
  return index > 0 && static_cast<size_t>(index) < stored.size() && stored[static_cast<size_t>(index)] == '1';
}

// For example, "1" with count 4 and index 2 gives "1010". The bound is `count`, not the text
// length: a position that exists only in an overlong text keeps its value but can't be set here.
std::string WithOwned(const std::string& stored, int count, int index) {
  std::string text = Normalised(stored, count);
  if (index >= 0 && index < count) text[static_cast<size_t>(index)] = '1';
  return text;
}

}  // namespace key_character

// The _isInstance test skips a copy that is removing itself, because Awake returns before setting
// the flag on it.
TryCharacter* TryCharacter::Existing(engine::Engine& engine) {
  for (TryCharacter* t : engine.FindObjectsOfType<TryCharacter>(true))
    if (t->_isInstance) return t;
  return nullptr;
}

TryCharacter& TryCharacter::Instance(engine::Engine& engine) {
  if (TryCharacter* t = Existing(engine)) return *t;
  // The template is looked up before it is instantiated, so a project without it goes straight to
  // the bare object. The second Existing call accepts the new object only if its Awake has claimed
  // the instance; otherwise the bare object is made as well.
  if (engine.resources().LoadText(kTemplate))
    if (engine::GameObject* made = engine.Instantiate(kTemplate)) {
      made->name = "TryCharacter";
      if (TryCharacter* t = Existing(engine)) return *t;
    }
  engine::GameObject* holder = engine.NewObject("TryCharacter");
  return *holder->AddComponent<TryCharacter>();  // its Awake makes it the instance and keeps it
}

// The floor of 1 keeps index 0 valid when the list is empty, so the starting character can still
// be marked and read.
int TryCharacter::CharacterCount() const {
  return std::max(1, static_cast<int>(_characterDatabase.skinList.size()));
}

void TryCharacter::Awake() {
  _characterDatabase = CharacterDatabase::Load(engine().resources(), characterDatabasePath);
  engine::Preferences& store = Prefs(engine());
  // A null type means the key is absent, which is a normal first run and logs nothing. A value of
  // another type and a damaged text are each logged before being replaced.
  const char* type = store.TypeName(KeyCharacter);
  const bool isText = type && std::string_view(type) == "string";
  const std::string stored = store.GetString(KeyCharacter, "");
  const std::string shaped = key_character::Normalised(stored, CharacterCount());
  if (type && !isText) {
    // Only the part that was stored is compared, so padding alone is not damage. With three
    // characters, "1" becomes "100" and is saved silently, while "0x1" becomes "101" and is
    // logged.
    engine::Log::Warn("stored \"", KeyCharacter, "\" is a number, not a text of flags; stored as \"", shaped, "\"");
  } else if (type && shaped.compare(0, stored.size(), stored) != 0) {
    engine::Log::Warn("stored \"", KeyCharacter, "\" is damaged (\"", stored,
                      "\"): positions other than '1' read as not owned; stored as \"", shaped, "\"");
  }
  // Writes only when the stored value differs or is no text, so a normal start doesn't touch the
  // store.
  if (!(isText && shaped == stored)) {
    store.SetString(KeyCharacter, shaped);
    store.Save();
  }

  // This must come before _isInstance is set and the object is made persistent. A later copy
  // returns here with the flag still false, so lookups keep finding the first instance.
  for (TryCharacter* t : engine().FindObjectsOfType<TryCharacter>(true)) {
    if (t != this && t->_isInstance) {
      engine().Destroy(&gameObject());
      return;
    }
  }
  _isInstance = true;
  if (!gameObject().parent()) engine().DontDestroyOnLoad(&gameObject());
  if (engine::GameObject* p = Panel.Get()) p->SetActive(false);
  _shakeCam = GetComponent<Shake_Mobile>();
}

// A value is stored on every path, so the target of the previous zone never carries over. With two
// entries, zone 2 is out of range and stores 0. The range test comes first because the later
// branches index the list.
void TryCharacter::UpdateGoldChest(int zoneIndex) {
  int coins = 0;
  if (zoneIndex < 0 || zoneIndex >= static_cast<int>(SumGoldChest.size())) {
    engine::Log::Warn("TryCharacter: no star target for zone ", zoneIndex, " (", SumGoldChest.size(),
                      " zones listed); GoldChest 0");
  } else if (SumGoldChest[static_cast<size_t>(zoneIndex)] < 0) {
    engine::Log::Warn("TryCharacter: star target ", SumGoldChest[static_cast<size_t>(zoneIndex)], " of zone ",
                      zoneIndex, " is negative; GoldChest 0");
  } else {
    coins = SumGoldChest[static_cast<size_t>(zoneIndex)];
  }
  prefs::Set(Prefs(engine()), prefs::GoldChest, coins);
}

int TryCharacter::GetGoldChest() { return prefs::Get(Prefs(engine()), prefs::GoldChest); }

bool TryCharacter::CheckBought(int index) {
  return key_character::IsOwned(Prefs(engine()).GetString(KeyCharacter, "1"), index);
}

// Rewrites the whole text from what is stored, so flags set earlier survive. The index is checked
// first, so a bad one causes neither a write nor a save.
void TryCharacter::BoughtItemAtIndex(int index) {
  const int count = CharacterCount();
  if (index < 0 || index >= count) {
    engine::Log::Warn("BoughtItemAtIndex: character ", index, " is outside the list of ", count, "; ignored");
    return;
  }
  engine::Preferences& store = Prefs(engine());
  store.SetString(KeyCharacter, key_character::WithOwned(store.GetString(KeyCharacter, ""), count, index));
  store.Save();
}

// Offer panel ------------------------------------------------------------------------------------

void NewOfferPanel::DeclareFields(engine::Fields<NewOfferPanel>& f) {
  // Only scene data is declared; _record, states and _stateIndex are run state that
  // UpdateCharacter and the pose routine fill.
  f.Add("graphic", &NewOfferPanel::graphic)
      .Add("PlayerName", &NewOfferPanel::PlayerName)
      .Add("SellOffText", &NewOfferPanel::SellOffText)
      .Add("ShieldBonus", &NewOfferPanel::ShieldBonus)
      .Add("CoinBonus", &NewOfferPanel::CoinBonus)
      .Add("StartCounter", &NewOfferPanel::StartCounter)
      .Add("BasicWeapon", &NewOfferPanel::BasicWeapon)
      .Add("starOnSprite", &NewOfferPanel::starOnSprite)
      .Add("starOffSprite", &NewOfferPanel::starOffSprite)
      .Add("poseSeconds", &NewOfferPanel::poseSeconds);
}

namespace {

/// Every `poseSeconds` the next of `states` (wrapping) is posed by `graphic` in `record`'s skin;
/// first the picture is hidden for one frame, so it never shows the previous character.
engine::Routine PoseInTurn(engine::Handle<engine::SkeletonGraphic> graphic, const SkinData* record,
                           const std::vector<std::string>* states, int* stateIndex, float poseSeconds) {
  // The handle is read again after each wait, because the graphic may be destroyed in between.
  // `record`, `states` and `stateIndex` are raw pointers to members of the component that starts
  // the routine, so they must stay at the same address while it runs.
  if (engine::SkeletonGraphic* g = graphic.Get()) g->gameObject().SetActive(false);
  co_await engine::NextFrame();
  if (engine::SkeletonGraphic* g = graphic.Get()) g->gameObject().SetActive(true);
  for (;;) {
    co_await engine::WaitForSeconds(poseSeconds);
    engine::SkeletonGraphic* g = graphic.Get();
    // Going back to the wait, rather than ending, lets posing resume once the list is filled. The
    // modulo below also pulls an old index into a shorter list: index 4 with two states gives (4 +
    // 1) % 2 = 1.
    if (!g || states->empty()) continue;
    *stateIndex = (*stateIndex + 1) % static_cast<int>(states->size());
    g->initialSkinName = record->skinState;
    if (g->EnsureLoaded()) g->SetAnimation(0, (*states)[static_cast<size_t>(*stateIndex)], true);
  }
}

/// Puts `record`'s skeleton and skin on `g`, standing; the names of its animations in order.
std::vector<std::string> Dress(engine::SkeletonGraphic* g, const SkinData& record) {
  // The list stays empty when there is no graphic or its skeleton doesn't load, and PoseInTurn
  // then changes no pose. The skin and animation names are set before EnsureLoaded as well as
  // after it.
  std::vector<std::string> names;
  if (!g) return names;
  g->skeletonDataAsset = record.skeletonDataAsset;
  g->initialSkinName = record.skinState;
  g->animationName = "stand_idle";
  if (!g->EnsureLoaded() || !g->skeleton()) return names;
  g->SetSkin(record.skinState);
  g->SetAnimation(0, "stand_idle", true);
  for (const auto& a : g->skeleton()->data().animations) names.push_back(a.name);
  return names;
}

// Stars light from the front: `lit` 3 of 5 lights indices 0 to 2, and 0 or less lights none.
// Sprites are swapped only when both names are given; otherwise the same picture is tinted white
// or black.
void LightStars(const std::vector<engine::Image*>& stars, int lit, const std::string& on, const std::string& off) {
  for (size_t i = 0; i < stars.size(); ++i) {
    const bool isLit = static_cast<int>(i) < lit;
    if (!on.empty() && !off.empty()) {
      stars[i]->SetSprite(isLit ? on : off);
    } else {
      stars[i]->color = isLit ? engine::Color::White() : engine::Color{0, 0, 0, 1};
    }
  }
}

std::string ShieldLine(int amount) {
  return amount <= 0 ? std::string("Shield bonus : none") : "Shield bonus : +" + std::to_string(amount);
}

}  // namespace

// Works on its own copy of the record, because the pose routine reads _record and states long
// after the caller's data may be gone. Children of StartCounter without an Image are skipped and
// don't count as stars. _stateIndex is not reset, since PoseInTurn wraps it into the new list.
void NewOfferPanel::UpdateCharacter(const SkinData& record) {
  _record = record;
  std::vector<engine::Image*> stars;
  if (engine::GameObject* holder = StartCounter.Get())
    for (const auto& child : holder->children())
      if (auto* img = child->GetComponent<engine::Image>()) stars.push_back(img);
  LightStars(stars, record.numberStar, starOnSprite, starOffSprite);
  if (auto* t = SellOffText.Get()) {
    if (!record.MarkString.empty() || record.SellOfPercent != 0) {
      t->SetText(character_unlock::MarkText(record));
    } else {
      t->SetText("buy");
    }
  }
  states = Dress(graphic.Get(), record);
  if (auto* t = PlayerName.Get()) t->SetText(record.SkinName);
  if (auto* img = BasicWeapon.Get()) img->SetSprite(record.bulletIcon);
  if (auto* t = ShieldBonus.Get()) t->SetText("Shield bonus :" + std::to_string(record.shieldAmount));
  if (auto* t = CoinBonus.Get()) t->SetText("Bonus : " + std::to_string(record.coinBonus));
}

void NewOfferPanel::OnEnable() {
  if (engine::SkeletonGraphic* g = graphic.Get()) g->gameObject().SetActive(true);
  // Stops any earlier routine first, so that two of them never advance the same _stateIndex.
  if (_routine) StopCoroutine(_routine);
  _routine = StartCoroutine(PoseInTurn(graphic, &_record, &states, &_stateIndex, poseSeconds));
}

void NewOfferPanel::OnDisable() {
  if (_routine) StopCoroutine(_routine);
  _routine = 0;
}

void NewOfferPanel::GoToShopAndChooseCharacter() {
  engine::Engine& e = engine();
  // The scene name is taken before the load, while the scene being left is still the active one.
  Context::currentScene = e.activeScene().name();
  TryCharacter::Instance(e).isShowHarleyQuinn = true;
  Context::TabInShop = 0;
  gameObject().SetActive(false);
  e.LoadScene("Shop");
}

void NewOfferPanel::OffBtn() { gameObject().SetActive(false); }

bool NewOfferPanel::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "GoToShopAndChooseCharacter") return GoToShopAndChooseCharacter(), true;
  if (method == "OffBtn") return OffBtn(), true;
  return Component::OnAnimationEvent(method, argument);
}

// Try panel ---------------------------------------------------------------------------------------

void TryCharacter::DeclareFields(engine::Fields<TryCharacter>& f) {
  // _characterDatabase is not declared, because Awake loads it from characterDatabasePath.
  f.Add("characterDatabasePath", &TryCharacter::characterDatabasePath)
      .Add("SumGoldChest", &TryCharacter::SumGoldChest)
      .Add("Panel", &TryCharacter::Panel)
      .Add("OfferPanel", &TryCharacter::OfferPanel)
      .Add("StarCounter", &TryCharacter::StarCounter)
      .Add("nameText", &TryCharacter::nameText)
      .Add("decriptionText", &TryCharacter::decriptionText)
      .Add("shieldText", &TryCharacter::shieldText)
      .Add("shieldIcon", &TryCharacter::shieldIcon)
      .Add("bulletIcon", &TryCharacter::bulletIcon)
      .Add("graphic", &TryCharacter::graphic)
      .Add("starOnSprite", &TryCharacter::starOnSprite)
      .Add("starOffSprite", &TryCharacter::starOffSprite)
      .Add("minutesBetweenTries", &TryCharacter::minutesBetweenTries)
      .Add("attemptsPerOpening", &TryCharacter::attemptsPerOpening)
      .Add("poseSeconds", &TryCharacter::poseSeconds)
      .Add("showSound", &TryCharacter::showSound)
      .Add("trySound", &TryCharacter::trySound);
}

// A clock registered with the engine takes precedence, and the static one is only a fallback. The
// waits in StartShowDemo and the time ApplyNewDemo stores both come from here, so they share one
// time base.
int64_t TryCharacter::NowMilliseconds() {
  if (auto* clock = engine().Get<engine::Clock>()) return clock->NowUtcMilliseconds();
  static const engine::Clock system;
  return system.NowUtcMilliseconds();
}

void TryCharacter::Play(const std::string& clip) {
  if (clip.empty()) return;
  if (AudioManager* audio = AudioManager::Instance(engine())) audio->PlayOneShot(clip);
}

// Fills the offer panel without showing it; SelectItem calls this each time, so the offer follows
// the character on the try panel.
void TryCharacter::UpdateOfferShow(const SkinData& data, int index) {
  counterCharacter = index;
  if (NewOfferPanel* offer = OfferPanel.Get()) offer->UpdateCharacter(data);
}

void TryCharacter::ShowNewOffer(const std::string& sceneName) {
  engine::Preferences& store = Prefs(engine());
  // The count matters only for the main menu: a count of 3 still passes there, 4 does not.
  if (prefs::Get(store, prefs::RATING_OPENED_COUNT) > 3 && sceneName == "MainMenu") return;
  if (prefs::Has(store, prefs::BuyAll)) return;
  if (sceneName == "none") return;
  StartCoroutine(WaitForScene(sceneName));
}

// The name is taken by value because the routine outlives the reference passed to ShowNewOffer.
engine::Routine TryCharacter::WaitForScene(std::string sceneName) {
  while (engine().activeScene().name() != sceneName) co_await engine::NextFrame();
  co_await engine::NextFrame();
}

bool TryCharacter::IsOpeningPanel() const {
  const engine::GameObject* p = Panel.Get();
  const NewOfferPanel* o = OfferPanel.Get();
  return (p && p->activeInHierarchy()) || (o && o->gameObject().activeInHierarchy());
}

void TryCharacter::CloseAllPanel() {
  if (engine::GameObject* p = Panel.Get()) p->SetActive(false);
  if (NewOfferPanel* o = OfferPanel.Get()) o->gameObject().SetActive(false);
  counter = 0;
}

// Each gate returns false without opening anything. Only a missing or unreadable time is written
// here; the other refusals leave the stored time alone, so the next call can succeed as soon as
// the condition is met.
bool TryCharacter::StartShowDemo() {
  engine::Engine& e = engine();
  engine::Preferences& store = Prefs(e);
  const int64_t now = NowMilliseconds();
  if (!store.HasKey(prefs::TimeToTry.name)) {
    prefs::Set(store, prefs::TimeToTry, utc_text::Format(now));
    store.Save();
    return false;
  }
  const std::string stored = prefs::Get(store, prefs::TimeToTry);
  const std::optional<int64_t> then = utc_text::Parse(stored);
  if (!then) {
    // A damaged time counts as a check now: the next panel comes a full wait later.
    engine::Log::Warn("stored \"", prefs::TimeToTry.name, "\" is not a time (\"", stored, "\"); stored as now");
    prefs::Set(store, prefs::TimeToTry, utc_text::Format(now));
    store.Save();
    return false;
  }
  // A clock set back (now before the stored time) waits like a fresh check.
  if (now - *then < static_cast<int64_t>(minutesBetweenTries * 60000.0f)) return false;
  if (!KestrelRewardAds::Instance(e).IsReady()) return false;
  const std::string flags = store.GetString(KeyCharacter, "1");
  // Holds list indices, not characters. Flags "1010" with five characters give 1, 3 and 4, the
  // last because it lies past the text. A draw of 1 then picks character 3. Index 0 never enters,
  // as it always counts as owned.
  std::vector<int> notOwned;
  for (int i = 0; i < static_cast<int>(_characterDatabase.skinList.size()); ++i)
    if (!key_character::IsOwned(flags, i)) notOwned.push_back(i);
  if (notOwned.empty() || !Panel.Get()) return false;
  Panel->SetActive(true);
  counter = 0;
  const int pick = notOwned[static_cast<size_t>(e.random().Range(0, static_cast<int>(notOwned.size())))];
  SelectItem(_characterDatabase.skinList[static_cast<size_t>(pick)]);
  Play(showSound);
  return true;
}

// The copy in _currentSkinData is what ApplyNewDemo later plays, so whatever was presented last is
// what the video grants.
void TryCharacter::SelectItem(const SkinData& record) {
  _currentSkinData = record;
  if (auto* t = nameText.Get()) t->SetText(record.SkinName);
  if (auto* t = decriptionText.Get()) t->SetText(record.Decription);
  if (engine::GameObject* s = shieldIcon.Get()) s->SetActive(record.shieldAmount > 0);
  if (auto* t = shieldText.Get()) t->SetText(ShieldLine(record.shieldAmount));
  if (auto* img = bulletIcon.Get()) img->SetSprite(record.bulletIcon);
  states = Dress(graphic.Get(), record);
  _stateIndex = 0;
  // The routine starts only while this object is active; the old one is stopped first so a single
  // routine drives the poses. Since _stateIndex was just set to 0, the first timed change shows
  // states[1].
  if (gameObject().activeInHierarchy()) {
    if (_routine) StopCoroutine(_routine);
    _routine = StartCoroutine(PoseInTurn(graphic, &_currentSkinData, &states, &_stateIndex, poseSeconds));
  }
  std::vector<engine::Image*> stars;
  for (auto& h : StarCounter)
    if (engine::Image* img = h.Get()) stars.push_back(img);
  LightStars(stars, record.numberStar, starOnSprite, starOffSprite);
  // Finds the list position by id: an id not in the list gives 0, and of several equal ids the
  // last one wins.
  int index = 0;
  for (size_t i = 0; i < _characterDatabase.skinList.size(); ++i)
    if (_characterDatabase.skinList[i].id == record.id) index = static_cast<int>(i);
  UpdateOfferShow(record, index);
}

void TryCharacter::OnClickTry() {
  engine::Engine& e = engine();
  if (counter >= attemptsPerOpening) {
    if (ConfirmBox* box = Context::Confirm(e)) box->AddMessageYes("No videos to show, try later!");
    return;
  }
  // Counted before the readiness test, so a click with no video ready also uses up an attempt.
  // With two attempts allowed, the third click gets the "try later" message.
  ++counter;
  KestrelRewardAds& ads = KestrelRewardAds::Instance(e);
  if (!ads.IsReady()) {
    if (ConfirmBox* box = Context::Confirm(e)) box->AddMessageYes("No videos to show!");
    return;
  }
  // A handle rather than `this`, because the object may be destroyed while the video plays; the
  // answer is then dropped.
  engine::Handle<TryCharacter> self(this);
  ads.Show(
      [self](ShowResult result) {
        if (TryCharacter* t = self.Get()) t->OnVideoResult(result);
      },
      VideoReason::boost);
}

void TryCharacter::OnVideoResult(ShowResult result) {
  // A skipped or failed video grants no try.
  if (result == ShowResult::Finished) HandleRewardBasedVideoRewarded();
  HandleInterstitialClosed();
}

// The flag works once: it is cleared after the try is applied, otherwise a later skipped video
// would be granted too.
void TryCharacter::HandleInterstitialClosed() {
  if (!isRecievedReward) {
    if (ConfirmBox* box = Context::Confirm(engine())) box->AddMessageYes("Video was cancelled!");
    return;
  }
  ApplyNewDemo();
  isRecievedReward = false;
}

void TryCharacter::OnClickBackBtn() {
  if (engine::GameObject* p = Panel.Get()) p->SetActive(false);
  counter = 0;
}

void TryCharacter::ApplyNewDemo() {
  engine::Engine& e = engine();
  // A try started while one is running keeps the player's own character, not the tried one.
  engine::Preferences& store = Prefs(e);
  // For example, with own character A, a try of B and then of C: at the second call Context holds
  // B, but istry is 1, so the kept selection stays A.
  if (prefs::Get(store, prefs::istry) != 1)
    _DefaultSkinData.Set(Context::Id, Context::skinState, Context::shieldAmount, Context::bulletType);
  Context::Select(_currentSkinData);
  OnClickBackBtn();
  // Restarts the wait for the next try panel from the moment the try is granted. Everything is
  // saved before the level restarts.
  prefs::Set(store, prefs::TimeToTry, utc_text::Format(NowMilliseconds()));
  prefs::Set(store, prefs::istry, 1);
  prefs::Set(store, prefs::CounterDemo, 0);
  store.Save();
  Analytics::LogTryCharacter(_currentSkinData.id);
  Play(trySound);
  if (GameController* gc = GameController::instance.Get()) gc->OnClickRestart();
}

// Writes only Context and leaves the stored istry as it is. An empty id means ApplyNewDemo kept
// nothing in this run; a stored page outside the list then leaves Context unchanged.
void TryCharacter::RestoreSkin() {
  if (_DefaultSkinData.id.empty()) {
    // No try of this run (the game was closed during one): the stored selection is the own one.
    const int page = Context::currentPage(engine());
    if (page >= 0 && page < static_cast<int>(_characterDatabase.skinList.size()))
      Context::Select(_characterDatabase.skinList[static_cast<size_t>(page)]);
    return;
  }
  Context::Id = _DefaultSkinData.id;
  Context::skinState = _DefaultSkinData._skinstate;
  Context::shieldAmount = _DefaultSkinData.numberSheild;
  Context::bulletType = _DefaultSkinData._bullet;
}

void TryCharacter::ShakeCamera(float shakePwr, float shakeDur) {
  // Awake already looks this up; it is searched again only while the handle is empty. Without the
  // component the call does nothing.
  if (!_shakeCam) _shakeCam = GetComponent<Shake_Mobile>();
  if (Shake_Mobile* s = _shakeCam.Get()) s->ShakeCamera(shakePwr, shakeDur);
}

void TryCharacter::UpdateCamera() {
  if (!_shakeCam) _shakeCam = GetComponent<Shake_Mobile>();
  if (Shake_Mobile* s = _shakeCam.Get()) s->UpdateCamera();
}

void TryCharacter::OnApplicationQuit() {
  engine::Preferences& store = Prefs(engine());
  prefs::Set(store, prefs::CheckInternet, 0);
  store.Save();
}

// The comma operator runs the handler and reports the event as handled. For StartShowDemo its own
// result is dropped, so true doesn't mean the panel opened. Other names go to the base class.
bool TryCharacter::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "OnClickTry") return OnClickTry(), true;
  if (method == "OnClickBackBtn") return OnClickBackBtn(), true;
  if (method == "StartShowDemo") return StartShowDemo(), true;
  return Component::OnAnimationEvent(method, argument);
}

}  // namespace brassfang
