/*
 * Runs the daily login board: it works out the streak day from the stored date, opens the board on
 * the first visit of a UTC day and pays the claimable items when the button is pressed.
 * CheckDailyReward() records the visit first, then OpenReward() hands each item its gift and the
 * streak day. Claimable items put themselves on a process-wide subscription list, which the button
 * raises, so controller and items meet only through that list. Items pay in coroutines a frame
 * after the press, and the money counter catches up afterwards. An item's Init() must come before
 * its Start(), because Start() subscribes only items that Init() has made claimable.
 */
#include "game/meta/daily_reward.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "engine/tween/tween.h"
#include "game/level/game_controller.h"
#include "game/meta/main_menu_script.h"
#include "game/meta/meta_text.h"
#include "game/meta/zone_properties.h"
#include "game/publisher_sdk/tq_ad_manager.h"
#include "game/publisher_sdk/tq_ad_types.h"
#include "game/publisher_sdk/tq_utils.h"
#include "game/shell/analytics.h"
#include "game/shell/context.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/screen_ads.h"
#include "game/shell/shell_services.h"

namespace brassfang {

// Dates -------------------------------------------------------------------------------------------

namespace daily {

namespace {
/// 100 ns ticks from 1 January of year 1 to 1 January 1970.
constexpr int64_t kEpochTicks = 621355968000000000LL;
constexpr int64_t kTicksPerMs = 10000;
constexpr int64_t kTickMask = (int64_t{1} << 62) - 1;
/// The time kind in the top two bits: UTC.
constexpr int64_t kUtcKind = int64_t{1} << 62;
constexpr int64_t kMsPerDay = 86400000;

// Rounds towards minus infinity, where plain division rounds towards zero. With -1 ms and 86400000
// ms a day, -1 / 86400000 is 0 with a remainder of opposite sign, so the result is -1: the last
// moment of 1969 belongs to day -1, not day 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
}  // namespace

// Turns milliseconds into ticks, shifts them to year 1 and sets the UTC bit. Time 0 gives
// 621355968000000000 ticks and is stored as "5233041986427387904".
std::string PackSaveDate(int64_t utcMilliseconds) {
  // Clamping comes before the multiplication, so neither it nor the addition can overflow. The
  // lowest input lands on tick 0 and the highest stays within 62 bits, which keeps the date from
  // spilling into the kind bits.
  int64_t ticks = std::clamp<int64_t>(utcMilliseconds, -kEpochTicks / kTicksPerMs, (kTickMask - kEpochTicks) / kTicksPerMs) *
                      kTicksPerMs + kEpochTicks;
  return std::to_string(ticks | kUtcKind);
}

// Reverses PackSaveDate(), but ignores the kind bits, so a number stored without the UTC bit is
// read as the same ticks.
std::optional<int64_t> UnpackSaveDate(const std::string& text) {
  int64_t packed = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, packed);
  // The whole text must be one number that fits int64_t. Trailing characters leave ptr short of
  // the end, and a value that is too large sets ec; both give nullopt.
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  int64_t ticks = packed & kTickMask;
  return FloorDiv(ticks - kEpochTicks, kTicksPerMs);
}

int64_t CalendarDay(int64_t utcMilliseconds) { return FloorDiv(utcMilliseconds, kMsPerDay); }

// Decides between "taken today", "streak goes on" and "streak restarts" by comparing calendar
// days, not elapsed hours. With dailyDay 3 and DayRewarded 3, a save from yesterday gives day 4,
// one from today reports day 3 as taken, and one from two days ago gives day 1. Two visits minutes
// apart on either side of UTC midnight therefore count as consecutive days.
Visit CountVisit(engine::Preferences& store, int64_t nowUtcMilliseconds) {
  Visit visit;
  // The floor of 1 covers a zero or negative stored day. With no "SaveDate" key this value is used
  // as it stands.
  int day = std::max(1, prefs::Get(store, prefs::dailyDay));
  if (store.HasKey(prefs::SaveDate.name)) {
    std::optional<int64_t> saved = UnpackSaveDate(prefs::Get(store, prefs::SaveDate));
    if (!saved) {
      engine::Log::Warn("DailyRewardController: \"SaveDate\" holds no date (\"", prefs::Get(store, prefs::SaveDate),
                        "\"); the streak starts again");
      day = 1;
    } else {
      const int64_t today = CalendarDay(nowUtcMilliseconds);
      const int64_t savedDay = CalendarDay(*saved);
      // Both conditions matter: the date alone shows only that a visit was counted, while the
      // equal day numbers show that dailyDay and DayRewarded were written together.
      if (today == savedDay && day == prefs::Get(store, prefs::DayRewarded)) {
        visit.day = day;
        visit.alreadyTaken = true;
        return visit;
      }
      // The day after the last counted visit goes on with the streak; any other day (a gap, a
      // clock set back, a second visit whose board was never opened) starts it again.
      day = today == savedDay + 1 ? (day == INT_MAX ? day : day + 1) : 1;
    }
  }
  // The visit is stored before the board opens and does not wait for a claim. A second check on
  // the same day then takes the alreadyTaken path, even if the button was not pressed. dailyDay
  // and DayRewarded must stay equal here, or that check would restart the streak.
  prefs::Set(store, prefs::SaveDate, PackSaveDate(nowUtcMilliseconds));
  Analytics::LogDailyLogin(day);
  prefs::Set(store, prefs::dailyDay, day);
  prefs::Set(store, prefs::DayRewarded, day);
  store.Save();
  visit.day = day;
  return visit;
}

}  // namespace daily

// The claim event ---------------------------------------------------------------------------------

namespace {

// The handle lets the list notice that an owner has been destroyed; the list does not keep the
// owner alive.
struct ClaimSubscription {
  engine::Handle<engine::Object> owner;
  DailyRewardController::ClickAction action;
};

// One list for the whole process, created on first use. It outlives scenes, which is why the
// functions below drop entries whose owner is gone.
std::vector<ClaimSubscription>& ClaimSubscriptions() {
  static std::vector<ClaimSubscription> list;
  return list;
}

void PlaySound(const std::string& clip) {
  if (!clip.empty() && AudioManager::instance) AudioManager::instance->PlayOneShot(clip);
}

// A clock registered with the engine takes precedence over the system clock, so replacing that
// service also moves the day boundary used by the streak.
int64_t NowMs(engine::Engine& e) {
  static const engine::Clock systemClock;
  const engine::Clock* clock = e.Get<engine::Clock>();
  return (clock ? *clock : systemClock).NowUtcMilliseconds();
}

}  // namespace

void DailyRewardController::AddOnClickClaim(engine::Object* owner, ClickAction action) {
  auto& list = ClaimSubscriptions();
  std::erase_if(list, [&](const ClaimSubscription& s) { return !s.owner || s.owner.Get() == owner; });
  list.push_back({engine::Handle<engine::Object>(owner), std::move(action)});
}

void DailyRewardController::RemoveOnClickClaim(engine::Object* owner) {
  std::erase_if(ClaimSubscriptions(), [&](const ClaimSubscription& s) { return !s.owner || s.owner.Get() == owner; });
}

// An entry removed by an earlier subscriber still runs from the copy, so subscribers must guard
// themselves against a late call, as RewardGold() does. Owners are tested just before their turn,
// so one destroyed during the loop is skipped.
int DailyRewardController::RaiseOnClickClaim() {
  // Copied first: a subscriber may unsubscribe while it runs.
  std::vector<ClaimSubscription> list = ClaimSubscriptions();
  int ran = 0;
  for (auto& s : list) {
    if (!s.owner || !s.action) continue;
    s.action();
    ++ran;
  }
  return ran;
}

// Dead entries are purged before the answer, so a board left behind by an old scene does not make
// the button look payable.
bool DailyRewardController::HasOnClickClaim() {
  auto& list = ClaimSubscriptions();
  std::erase_if(list, [](const ClaimSubscription& s) { return !s.owner; });
  return !list.empty();
}

void DailyRewardController::ResetOnClickClaim() { ClaimSubscriptions().clear(); }

// Controller --------------------------------------------------------------------------------------

void DailyRewardController::DeclareFields(engine::Fields<DailyRewardController>& f) {
  f.Add("_dataGift", &DailyRewardController::_dataGift)
      .Add("PanelGift", &DailyRewardController::PanelGift)
      .Add("Board", &DailyRewardController::Board)
      .Add("imagePanel", &DailyRewardController::imagePanel)
      .Add("MoneyText", &DailyRewardController::MoneyText)
      .Add("claimText", &DailyRewardController::claimText)
      .Add("claimSound", &DailyRewardController::claimSound)
      .Add("closeSound", &DailyRewardController::closeSound);
}

// The board's scale has to be read here, before Start() leads to OpenReward(), which sets it to
// zero. Read later, it would make the opening tween end at nothing.
void DailyRewardController::Awake() {
  if (!imagePanel) imagePanel = GetComponent<engine::Image>();
  if (auto* board = Board.Get()) _boardScale = board->transform().localScale();
  if (auto* m = MoneyText.Get()) {
    _shownMoney = GameController::GetDollar(engine());
    m->SetText(std::to_string(_shownMoney));
  }
}

void DailyRewardController::Start() { CheckDailyReward(); }

// When today's visit is already counted, only the dimming image is switched off and the
// home-screen adverts are requested; the items are not initialised, so they do not become
// claimable through this path.
void DailyRewardController::CheckDailyReward() {
  engine::Engine& e = engine();
  daily::Visit visit = daily::CountVisit(Prefs(e), NowMs(e));
  if (visit.alreadyTaken) {
    if (auto* img = imagePanel.Get()) img->SetEnabled(false);
    canSign = false;
    ShowAd_StartUI();
    return;
  }
  canSign = true;
  OpenReward(visit.day);
  RefreshMoney();
}

// Resets the claim state, starts the board's opening tween and fills the items. Child i takes
// _dataGift[i] and stands for day i + 1. A child without a DailyItem is skipped but still uses up
// its index. On streak day 3 the first three items become claimable; a streak longer than the row
// makes every item with a gift claimable.
void DailyRewardController::OpenReward(int day) {
  showAd_DailyReward();
  if (auto* img = imagePanel.Get()) img->SetEnabled(true);
  Claimed = false;
  _closing = false;
  if (auto* c = claimText.Get()) c->SetText(MetaText("Claim", "领取"));
  if (engine::GameObject* board = Board.Get()) {
    // An unfinished closing tween would otherwise go on shrinking the board while it opens.
    engine::Tween::KillAll(board);
    board->SetActive(true);
    board->transform().SetLocalScale({0, 0});
    engine::Tween::Scale(board, _boardScale, 1.0f).SetEase(engine::Ease::OutBack);
  }
  engine::GameObject* panel = PanelGift.Get();
  if (!panel) return;
  for (int i = 0; i < panel->childCount(); ++i) {
    auto* item = panel->GetChild(i)->GetComponent<DailyItem>();
    if (!item) continue;
    if (i >= static_cast<int>(_dataGift.size())) {
      // A day without a gift stays a future day rather than paying something made up.
      engine::Log::Warn("DailyRewardController: no gift for day ", i + 1, " (", _dataGift.size(), " gifts)");
      // Day 0 is below the lowest position, 1, so this item cannot become claimable.
      item->Init(GiftData{}, 0);
      continue;
    }
    item->Init(_dataGift[static_cast<size_t>(i)], day);
  }
}

// One button does two jobs: the first press pays, a later one closes. Claimed is set even when
// nothing was subscribed, so a board with nothing to pay can still be closed on the second press.
// While _closing is set, further presses are ignored and no second Close() starts.
void DailyRewardController::OnClickedClaim() {
  if (Claimed) {
    if (!_closing) StartCoroutine(Close());
    return;
  }
  if (HasOnClickClaim()) {
    // Each item unsubscribes and starts its own payout during this call, but the currency is added
    // a frame later. The balance has not changed yet when this returns.
    RaiseOnClickClaim();
    PlaySound(claimSound);
    if (auto* c = claimText.Get()) c->SetText(MetaText("Close", "关闭"));
  }
  Claimed = true;
  RefreshMoney();
}

// Shrinks the board for 0.5 s, waits the same time, then hides it and restores its scale. The
// board is held by handle and tested again after the wait, since it may be destroyed meanwhile.
engine::Routine DailyRewardController::Close() {
  _closing = true;
  canSign = false;
  PlaySound(closeSound);
  if (auto* img = imagePanel.Get()) img->SetEnabled(false);
  engine::Handle<engine::GameObject> board(Board.Get());
  if (board) engine::Tween::Scale(board.Get(), 0.0f, 0.5f).SetEase(engine::Ease::InBack);
  co_await engine::WaitForSeconds(0.5f);
  if (board) {
    engine::Tween::KillAll(board.Get());
    board->transform().SetLocalScale(_boardScale);
    board->SetActive(false);
  }
  _closing = false;
  // The map's own counters were behind the board while it paid.
  if (auto* menu = engine().FindObjectOfType<MainMenuScript>()) {
    menu->RefreshMoney();
    if (auto* h = menu->HeartText.Get()) h->SetText(std::to_string(GameController::GetHearts(engine())));
  }
}

// Stops a running count before starting the next, so two routines do not write to the label at
// once.
void DailyRewardController::RefreshMoney() {
  if (_countRoutine) StopCoroutine(_countRoutine);
  _countRoutine = StartCoroutine(CountUp());
}

// Moves the shown number towards the balance, one step a frame, up or down. If CountUpStep() gave
// 100 for a change from 100 to 450, the label would show 200, 300, 400 and then 450. The step must
// be positive, or the loop would not end.
engine::Routine DailyRewardController::CountUp() {
  // The items add their reward on the frame after the press, so reading the balance straight away
  // would miss it.
  co_await engine::WaitForSeconds(0.1f);
  // Starting from the label's own text lets an interrupted count go on from what the player sees.
  if (auto* m = MoneyText.Get()) _shownMoney = ParseShownNumber(m->text, _shownMoney);
  const int target = GameController::GetDollar(engine());
  const int d = target - _shownMoney;
  int n = std::abs(d);
  if (n > 0) {
    const int step = CountUpStep(n);
    while (n > step) {
      _shownMoney += d > 0 ? step : -step;
      n -= step;
      if (auto* m = MoneyText.Get()) m->SetText(std::to_string(_shownMoney));
      co_await engine::NextFrame();
    }
  }
  // The remainder, at most one step, is covered by a direct jump to the target, so the last value
  // is exact. Clearing the id keeps RefreshMoney() from stopping a routine that has already ended.
  _shownMoney = target;
  if (auto* m = MoneyText.Get()) m->SetText(std::to_string(target));
  _countRoutine = 0;
}

// The callbacks hold the engine, not the controller, so one that runs late does not depend on this
// component still existing. The language is read when the inner callback runs; values other than 0
// and 1 show nothing.
void DailyRewardController::showAd_DailyReward() {
  engine::Engine* e = &engine();
  showAd([e] {
    TqUtils::registerServerInitEvent([e] {
      if (MyGamemanager::language == 0) {
        ShowBannerAd(9);
        MyGamemanager::ShowIntersititialAdByConfig(*e, "isInterstitial_gifts", 6);
      } else if (MyGamemanager::language == 1) {
        ShowBannerAd(6);
        ShowIntersititialAd(6);
      }
    });
  });
}

void DailyRewardController::ShowAd_StartUI() { ShowHomeScreenAds(engine(), false); }

// Animation events arrive as method names; names not handled here go on to the base class.
bool DailyRewardController::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "OnClickedClaim") {
    OnClickedClaim();
    return true;
  }
  if (method == "ShowAd_StartUI") {
    ShowAd_StartUI();
    return true;
  }
  return Component::OnAnimationEvent(method, argument);
}

// With everyLanguage the privacy widget is skipped and the plain interstitial is used whatever the
// language. Without it, a language other than 0 or 1 still gets the more-games widget and the
// icon, but no banner or interstitial.
void ShowHomeScreenAds(engine::Engine& engine, bool everyLanguage) {
  engine::Engine* e = &engine;
  showAd([e, everyLanguage] {
    TqUtils::registerServerInitEvent([e, everyLanguage] {
      // Looked up inside the callback, so the canvas is the one present when the adverts are
      // shown, not when they were requested.
      engine::GameObject* canvas = e->Find("Canvas");
      if (MyGamemanager::language == 0 && !everyLanguage) {
        TqAdParame privacy(canvas, 0, 0, 1, -1);
        TqUtils::showPrivacyWidget(&privacy);
      }
      TqAdParame moreGames(canvas, -1, 10, 0, 100);
      TqUtils::showMoreGamesWidget(&moreGames);
      if (TqAdManager* m = AdManager()) {
        TqAdParame icon;
        icon.top = 250;
        icon.right = 0;
        m->showNativeIconAd(icon);
      }
      if (MyGamemanager::language == 0 && !everyLanguage) {
        ShowBannerAd(1);
        MyGamemanager::ShowIntersititialAdByConfig(*e, "isInterstitial_home", 1);
      } else if (MyGamemanager::language == 1 || everyLanguage) {
        ShowBannerAd(1);
        ShowIntersititialAd(1);
      }
    });
  });
}

// Day items ---------------------------------------------------------------------------------------

void DailyItem::DeclareFields(engine::Fields<DailyItem>& f) {
  f.Add("GiftImage", &DailyItem::GiftImage)
      .Add("DoneGift", &DailyItem::DoneGift)
      .Add("DayText", &DailyItem::DayText)
      .Add("GoldText", &DailyItem::GoldText)
      .Add("Gold", &DailyItem::Gold)
      .Add("_stateReward", &DailyItem::_stateReward)
      .Add("Particle", &DailyItem::Particle)
      .Add("isCoin", &DailyItem::isCoin)
      .Add("pixelsPerUnit", &DailyItem::pixelsPerUnit)
      .Add("cardSprite", &DailyItem::cardSprite)
      .Add("claimableCardSprite", &DailyItem::claimableCardSprite);
}

int DailyItem::Position() const { return gameObject().GetSiblingIndex() + 1; }

// Clears the payout flags and decides whether the item can be claimed. A future day returns early
// and keeps its old Gold and DoneGift, which RewardGold() will not pay because of the state.
void DailyItem::Init(const GiftData& gift, int day) {
  _rewarded = false;
  _paying = false;
  const bool claimable = Position() <= day;
  if (auto* card = GetComponent<engine::Image>()) {
    const std::string& sprite = claimable ? claimableCardSprite : cardSprite;
    if (!sprite.empty()) card->SetSprite(sprite);
  }
  if (!claimable) {
    _stateReward = StateReward::NotReward;
    return;
  }
  _stateReward = StateReward::WillReward;
  DoneGift = gift.DoneImage;
  isCoin = gift._type == GiftDailyType::Coin;
  if (isCoin) {
    // Range() is called only when the bounds leave something to draw from: 50 and 100 give 50 to
    // 99, while 100 and 100 give exactly 100. Reversed bounds also fall back to MinCoin.
    Gold = gift.MaxCoin > gift.MinCoin ? engine().random().Range(gift.MinCoin, gift.MaxCoin) : gift.MinCoin;
  } else {
    Gold = gift.MaxCoin;
  }
}

// The particle and the gold label start hidden; Reward() shows them during the payout.
void DailyItem::Start() {
  if (auto* d = DayText.Get()) {
    const std::string n = std::to_string(Position());
    d->SetText(MyGamemanager::language == 0 ? "第" + n + "天" : "Day " + n);
  }
  UpdateState();
  if (auto* p = Particle.Get()) p->SetActive(false);
  if (auto* g = GoldText.Get()) g->gameObject().SetActive(false);
}

// Subscribes a claimable, unpaid item and starts its bounce. The callback holds a handle, so a
// call after the item's destruction does nothing.
void DailyItem::UpdateState() {
  if (_stateReward != StateReward::WillReward || _rewarded) return;
  engine::Handle<DailyItem> self(this);
  DailyRewardController::AddOnClickClaim(this, [self] {
    if (DailyItem* item = self.Get()) item->RewardGold();
  });
  if (engine::Image* gift = GiftImage.Get()) {
    if (_bounce) _bounce.Kill();
    // In the board's own units: the board itself is still scaling in from nothing.
    engine::GameObject* g = &gift->gameObject();
    // The rest position is stored before the tween moves the picture, because Reward() puts it
    // back there. With 100 pixels per unit the bounce rises 50 pixels and repeats until it is
    // killed.
    _giftRest = g->transform().localPosition();
    _bounce = engine::Tween::MoveLocal(g, _giftRest + engine::Vec2{0, 0.5f * pixelsPerUnit}, 0.3f)
                  .SetEase(engine::Ease::InOutBounce)
                  .SetLoops(-1, engine::LoopType::Yoyo);
  }
}

// A single shared flag, not a count: whichever item was enabled or disabled last decides its
// value.
void DailyItem::OnEnable() { Context::isShowingPopUp = true; }
void DailyItem::OnDisable() { Context::isShowingPopUp = false; }
void DailyItem::OnDestroy() {
  // An item destroyed while hidden leaves the flag alone, as another popup may have set it since.
  if (gameObject().activeInHierarchy()) Context::isShowingPopUp = false;
}

void DailyItem::RewardGold() {
  // Pays once: the subscription ends with the first claim.
  if (_paying || _rewarded || _stateReward != StateReward::WillReward) return;
  // Set before the coroutine starts, because _rewarded turns true only a frame later and a second
  // call in between would pay twice.
  _paying = true;
  DailyRewardController::RemoveOnClickClaim(this);
  StartCoroutine(Reward());
}

// Adds the currency first and animates afterwards, so an interrupted animation does not cost the
// player the reward. After the first frame the steps take 0.4 s: shrink for 0.1 s, grow and fade
// for 0.2 s, then 0.1 s more with the label and particle on show.
engine::Routine DailyItem::Reward() {
  co_await engine::NextFrame();
  engine::Engine& e = engine();
  if (isCoin) {
    GameController::AddDollar(e, Gold);
  } else {
    GameController::AddHearts(e, Gold);
  }
  _rewarded = true;
  engine::Image* gift = GiftImage.Get();
  engine::GameObject* g = gift ? &gift->gameObject() : nullptr;
  // Taken before any payout tween, since the later steps are multiples of it and the end restores
  // it. A picture at scale 1 shrinks to 0.3, then grows towards 2.
  engine::Vec2 scale = g ? g->transform().localScale() : engine::Vec2{1, 1};
  engine::Label* goldText = GoldText.Get();
  const engine::Vec2 goldAt = goldText ? goldText->transform().localPosition() : engine::Vec2{};
  if (_bounce) _bounce.Kill();
  if (g) {
    // Back where the bounce started, so the picture pays out from its place.
    engine::Tween::KillAll(g);
    g->transform().SetLocalPosition(_giftRest);
    engine::Tween::Scale(g, scale * 0.3f, 0.1f);
  }
  co_await engine::WaitForSeconds(0.1f);
  if (g) {
    engine::Tween::Scale(g, scale * 2.0f, 0.3f);
    engine::Tween::Fade(gift, 0.0f, 0.3f);
  }
  co_await engine::WaitForSeconds(0.2f);
  if (goldText) {
    engine::GameObject& t = goldText->gameObject();
    t.SetActive(true);
    t.transform().SetLocalPosition(goldAt - engine::Vec2{0, pixelsPerUnit});
    engine::Tween::MoveLocal(&t, goldAt, 0.2f);
    goldText->SetText("+ " + std::to_string(Gold));
  }
  if (auto* p = Particle.Get()) p->SetActive(true);
  co_await engine::WaitForSeconds(0.1f);
  if (g) {
    // The 0.3 s grow and fade tweens are ending about now; killing them first keeps them from
    // overwriting the restored scale and colour.
    engine::Tween::KillAll(g);
    g->transform().SetLocalScale(scale);
  }
  if (gift) gift->color = engine::Color::White();
  SetRewarded();
  _paying = false;
}

void DailyItem::SetRewarded() {
  _rewarded = true;
  // Without a DoneGift the original picture stays, and only the day text shows that the item was
  // claimed.
  if (auto* gift = GiftImage.Get(); gift && !DoneGift.empty()) gift->SetSprite(DoneGift);
  if (auto* d = DayText.Get()) d->SetText(MetaText("Claimed", "已领取"));
}

// Board -------------------------------------------------------------------------------------------

void DailyBoard::ShowAd_StartUI() { ShowHomeScreenAds(engine(), true); }

bool DailyBoard::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "ShowAd_StartUI") {
    ShowAd_StartUI();
    return true;
  }
  return Component::OnAnimationEvent(method, argument);
}

}  // namespace brassfang

namespace engine {

bool FieldCodec<brassfang::GiftData>::Read(const Json& j, brassfang::GiftData& v, LoadContext& ctx) {
  // The names listed here must match those in Write(), or saved gifts would not load back.
  return ReadRecord(j, ctx, {"_type", "MinCoin", "MaxCoin", "DoneImage"}, [&](const std::string& k, const Json& m) {
    if (k == "_type") return FieldCodec<brassfang::GiftDailyType>::Read(m, v._type, ctx);
    if (k == "DoneImage") return FieldCodec<std::string>::Read(m, v.DoneImage, ctx);
    // Every key other than "MinCoin" that gets this far is stored as MaxCoin, so a new field needs
    // its own branch above this line.
    int& field = k == "MinCoin" ? v.MinCoin : v.MaxCoin;
    if (!FieldCodec<int>::Read(m, field, ctx)) return false;
    if (field < 0) {
      ctx.Error("a reward is not negative");
      field = 0;
      return false;
    }
    return true;
  });
}

Json FieldCodec<brassfang::GiftData>::Write(const brassfang::GiftData& v) {
  return Json{{"_type", FieldCodec<brassfang::GiftDailyType>::Write(v._type)},
              {"MinCoin", v.MinCoin},
              {"MaxCoin", v.MaxCoin},
              {"DoneImage", v.DoneImage}};
}

}  // namespace engine
