#pragma once
// The daily login board of the zone map: the streak of consecutive days ("dailyDay"), the board
// of day items that opens on the first visit of a day, the one Claim button that pays every day
// up to the streak together, and the home-screen adverts of a later visit the same day.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_field.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace brassfang {

enum class GiftDailyType { Coin = 0, AirBag = 1 };
enum class StateReward { WillReward = 0, NotReward = 1 };

/// One day's reward, in day order in the controller's `_dataGift`.
struct GiftData {
  GiftDailyType _type = GiftDailyType::Coin;
  /// Lower bound of a coin reward.
  int MinCoin = 0;
  /// Upper bound (excluded) of a coin reward; the hearts of a heart reward.
  int MaxCoin = 0;
  /// Picture of the day once claimed.
  std::string DoneImage;
};

namespace daily {

/// "SaveDate" as stored: UTC milliseconds since 1970 as 100 ns ticks since 1 January of year 1
/// in the low 62 bits, the time kind (UTC) in the top two, written as a decimal number.
std::string PackSaveDate(int64_t utcMilliseconds);
/// The UTC milliseconds of a stored "SaveDate"; nothing for text that is no such number.
std::optional<int64_t> UnpackSaveDate(const std::string& text);
/// Whole calendar days (UTC) since 1 January 1970 of `utcMilliseconds`.
int64_t CalendarDay(int64_t utcMilliseconds);

/// What the day count found on a visit.
struct Visit {
  /// The streak day of this visit (1 on a first visit or after a gap).
  int day = 1;
  /// Today's board was opened already; nothing was written.
  bool alreadyTaken = false;
};

/// The day count of a visit at `nowUtcMilliseconds`: reads "dailyDay", "DayRewarded" and
/// "SaveDate"; unless today's board was opened already, writes the three keys and saves. A
/// "SaveDate" that cannot be read counts as a first visit (and is written anew).
Visit CountVisit(engine::Preferences& store, int64_t nowUtcMilliseconds);

}  // namespace daily

/// The board's controller, on the full-screen object whose image dims the menu behind it.
class DailyRewardController : public engine::Component {
 public:
  std::vector<GiftData> _dataGift;
  /// Parent of the day items; its children in order are days 1, 2, ...
  engine::Handle<engine::GameObject> PanelGift;
  /// The board, scaled in and out.
  engine::Handle<engine::GameObject> Board;
  bool Claimed = false;
  /// The dimming image on the controller's own object.
  engine::Handle<engine::Image> imagePanel;
  engine::Handle<engine::Label> MoneyText;
  /// True while today's board is open.
  bool canSign = false;
  engine::Handle<engine::Label> claimText;
  /// Played when the board pays and when it closes.
  std::string claimSound = "DailyClaim";
  std::string closeSound = "ClickBack";

  static void DeclareFields(engine::Fields<DailyRewardController>& f);

  /// Raised by the Claim button; every claimable item on show is subscribed.
  using ClickAction = std::function<void()>;
  /// Subscribes `action` for `owner` (one subscription per owner: a second replaces the first).
  /// A subscription ends when its owner is destroyed or unsubscribes.
  static void AddOnClickClaim(engine::Object* owner, ClickAction action);
  static void RemoveOnClickClaim(engine::Object* owner);
  /// Runs every live subscription; returns how many ran.
  static int RaiseOnClickClaim();
  static bool HasOnClickClaim();
  /// Drops every subscription (tests and a fresh process start).
  static void ResetOnClickClaim();

  void CheckDailyReward();
  void OpenReward(int day);
  void OnClickedClaim();
  void RefreshMoney();
  void showAd_DailyReward();
  void ShowAd_StartUI();

  void Awake() override;
  void Start() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

 private:
  engine::Routine CountUp();
  engine::Routine Close();
  engine::RoutineId _countRoutine = 0;
  int _shownMoney = 0;
  engine::Vec2 _boardScale{1, 1};
  bool _closing = false;
};

/// One day of the board. Claimable days bounce until the Claim button pays them.
class DailyItem : public engine::Component {
 public:
  engine::Handle<engine::Image> GiftImage;
  std::string DoneGift;
  engine::Handle<engine::Label> DayText;
  engine::Handle<engine::Label> GoldText;
  int Gold = 0;
  StateReward _stateReward = StateReward::NotReward;
  engine::Handle<engine::GameObject> Particle;
  bool isCoin = true;
  /// Canvas pixels per world unit of the menu camera (the bounce and the label's slide).
  float pixelsPerUnit = 100;
  /// The card's picture for a future day and for a day that can be claimed ("" keeps it).
  std::string cardSprite;
  std::string claimableCardSprite;

  static void DeclareFields(engine::Fields<DailyItem>& f);

  /// Day `day` of the streak: this item is claimable when its place (sibling index + 1) is not
  /// after it, and then holds the gift's amount.
  void Init(const GiftData& gift, int day);
  void UpdateState();
  void RewardGold();
  void SetRewarded();
  /// The item's day: its sibling index + 1.
  int Position() const;
  bool IsRewarded() const { return _rewarded; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  /// A board left behind with its scene no longer counts as a popup on show.
  void OnDestroy() override;

 private:
  engine::Routine Reward();
  engine::Tween _bounce;
  /// The gift picture's place at rest (local), where the bounce starts and the payout happens.
  engine::Vec2 _giftRest{};
  bool _rewarded = false;
  bool _paying = false;
};

/// The board's own home-screen advert request (the same as the controller's, at location 1 for
/// every language).
class DailyBoard : public engine::Component {
 public:
  static void DeclareFields(engine::Fields<DailyBoard>&) {}
  void ShowAd_StartUI();
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;
};

/// The home-screen adverts of the zone map: the privacy widget (Chinese only, unless
/// `everyLanguage`), the more-games widget, the native icon, then the banner and interstitial of
/// location 1 (the Chinese interstitial gated by "isInterstitial_home" unless `everyLanguage`).
/// Waits for the SDK to be ready; only where the screen advert routine runs the Android one.
void ShowHomeScreenAds(engine::Engine& engine, bool everyLanguage);

}  // namespace brassfang

namespace engine {

template <>
struct FieldCodec<brassfang::GiftDailyType> : NamedEnumCodec<brassfang::GiftDailyType> {
  static constexpr const char* kNames[] = {"Coin", "AirBag"};
};

template <>
struct FieldCodec<brassfang::StateReward> : NamedEnumCodec<brassfang::StateReward> {
  static constexpr const char* kNames[] = {"WillReward", "NotReward"};
};

template <>
struct FieldCodec<brassfang::GiftData> : FieldCodecDefaultCopy<brassfang::GiftData> {
  static bool Read(const Json& j, brassfang::GiftData& v, LoadContext& ctx);
  static Json Write(const brassfang::GiftData& v);
};

}  // namespace engine
