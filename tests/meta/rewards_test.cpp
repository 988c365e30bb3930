// The free rewards: the daily streak and its board (claiming pays each day once, together), the
// zone map's timed gift (the five-minute rule, the plain and the tripled video amount), the win
// screen's chest (its bonus by stars, only after a video watched to the end) and the map's coin
// video.
#include <set>

#include "engine/platform/clock.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/meta/daily_reward.h"
#include "game/meta/gift_panel.h"
#include "game/meta/treasue_video.h"
#include "game/meta/watch_video_reward.h"
#include "game/util/utc_text.h"
#include "meta_fixture.h"

namespace brassfang::testing {
namespace {

// Text that does not parse is recorded as a failure and read as 0, the epoch, so the caller
// carries on. A function that returns a value can't use the ASSERT macros, which leave by a bare
// return.
int64_t At(const std::string& utc) {
  auto ms = utc_text::Parse(utc);
  EXPECT_TRUE(ms.has_value()) << utc;
  return ms.value_or(0);
}

// A stored date is a 64-bit count of 100 ns ticks since the year 1, with the time kind in the top
// two bits. For this day that is 739684 days * 864000000000 = 639086976000000000 ticks, and the
// UTC kind adds 2^62 to give 5250772994427387904.
TEST(DailyStreakTest, SaveDateKeepsItsStoredForm) {
  // 10 March 2026 00:00 UTC: its ticks with the UTC kind in the top bits.
  EXPECT_EQ(daily::PackSaveDate(At("2026-03-10 00:00:00")), "5250772994427387904");
  // Reading masks the kind off again, so packing and unpacking must be exact inverses for UTC
  // values.
  EXPECT_EQ(daily::UnpackSaveDate("5250772994427387904"), At("2026-03-10 00:00:00"));
  // Another time kind in the top bits reads the same ticks.
  EXPECT_EQ(daily::UnpackSaveDate(std::to_string(639086976000000000LL | (int64_t{2} << 62))),
            At("2026-03-10 00:00:00"));
  // The whole text has to be one number that fits: nothing at all, words, an inner space, a
  // trailing letter and a value too long for 64 bits each give no date.
  for (const char* bad : {"", "yesterday", "12 34", "5250772994427387904x", "99999999999999999999999"})
    EXPECT_FALSE(daily::UnpackSaveDate(bad).has_value()) << bad;
}

// Each row sets up what an earlier visit left in the store, makes one call of CountVisit and
// checks both the returned visit and what was written back.
TEST(DailyStreakTest, VisitsTable) {
  struct Case {
    const char* name;
    const char* saved;  // "SaveDate" as a UTC time, "" for none, "!" for a damaged value
    int dailyDay;       // stored, 0 for none
    int dayRewarded;    // stored, 0 for none
    const char* now;
    int day;
    bool taken;
  };
  // Days are compared by calendar date, not by elapsed hours: 23:59 to 00:01 is two minutes and
  // still moves the streak from 1 to 2, while 09:00 to 23:59:59 on one date does not. A gap, a
  // clock set back or an unreadable date starts again at day 1. The count has no upper stop here,
  // so day 9 is followed by 10.
  const Case cases[] = {
      {"first visit ever", "", 0, 0, "2026-03-10 09:00:00", 1, false},
      {"no date yet keeps the stored day", "", 4, 0, "2026-03-10 09:00:00", 4, false},
      {"same day again", "2026-03-10 09:00:00", 2, 2, "2026-03-10 23:59:59", 2, true},
      {"same day, board never opened", "2026-03-10 09:00:00", 2, 1, "2026-03-10 10:00:00", 1, false},
      {"next day", "2026-03-10 23:59:00", 1, 1, "2026-03-11 00:01:00", 2, false},
      {"a day missed", "2026-03-10 09:00:00", 3, 3, "2026-03-12 09:00:00", 1, false},
      {"over the new year", "2026-12-31 20:00:00", 5, 5, "2027-01-01 08:00:00", 6, false},
      {"a gap over the new year", "2026-12-31 20:00:00", 5, 5, "2027-01-02 08:00:00", 1, false},
      {"the leap day", "2028-02-28 12:00:00", 2, 2, "2028-02-29 12:00:00", 3, false},
      {"a year later on the same date", "2026-03-10 09:00:00", 2, 2, "2027-03-10 09:00:00", 1, false},
      {"clock set back a day", "2026-03-12 09:00:00", 3, 3, "2026-03-11 09:00:00", 1, false},
      {"clock set back a year", "2027-01-01 09:00:00", 3, 3, "2026-12-31 09:00:00", 1, false},
      {"past the last card", "2026-03-10 09:00:00", 9, 9, "2026-03-11 09:00:00", 10, false},
      {"a damaged date", "!", 4, 4, "2026-03-11 09:00:00", 1, false},
  };
  // The process id keeps test processes that run at the same time from sharing one file.
  auto path = std::filesystem::temp_directory_path() / ("brass_daily_" + std::to_string(::getpid()) + ".json");
  for (const Case& c : cases) {
    // The file is removed before the store opens it, so no key of the previous case is loaded. The
    // previous store has already been destroyed at the end of its loop pass.
    std::filesystem::remove(path);
    engine::Preferences store(path.string());
    std::string saved;
    if (std::string(c.saved) == "!") saved = "not a date";
    else if (*c.saved) saved = daily::PackSaveDate(At(c.saved));
    // For a first visit the key stays absent instead of being stored as an empty text.
    if (!saved.empty()) store.SetString("SaveDate", saved);
    // A zero in the table means the key is not written, which lets CountVisit meet a missing value
    // and not a stored 0.
    if (c.dailyDay) store.SetInt("dailyDay", c.dailyDay);
    if (c.dayRewarded) store.SetInt("DayRewarded", c.dayRewarded);
    daily::Visit v = daily::CountVisit(store, At(c.now));
    EXPECT_EQ(v.day, c.day) << c.name;
    EXPECT_EQ(v.alreadyTaken, c.taken) << c.name;
    // A day already taken must leave the store alone. In "same day again" the date stays at
    // 09:00:00 and is not moved on to 23:59:59.
    if (c.taken) {
      EXPECT_EQ(store.GetString("SaveDate", ""), saved) << c.name << ": nothing is written";
      // The checks below describe a visit that was counted and written, so they don't apply to
      // this case.
      continue;
    }
    // The fallback of -1 is no valid day, so a key that was never written can't pass for a right
    // answer.
    EXPECT_EQ(store.GetInt("dailyDay", -1), c.day) << c.name;
    // After a counted visit both keys hold the same day. That equality is what makes the next
    // visit on the same date come back as taken.
    EXPECT_EQ(store.GetInt("DayRewarded", -1), c.day) << c.name;
    EXPECT_EQ(store.GetString("SaveDate", ""), daily::PackSaveDate(At(c.now))) << c.name;
    // The store was saved: a fresh read of the file sees the visit.
    engine::Preferences reread(path.string());
    EXPECT_EQ(reread.GetInt("DayRewarded", -1), c.day) << c.name;
  }
  // The last case's store is out of scope here, so nothing holds the file any more.
  std::filesystem::remove(path);
}

TEST(GiftTimeTest, StoredTextRoundTrip) {
  for (const char* t : {"2026-03-10 09:05:07", "2028-02-29 23:59:59", "1970-01-01 00:00:00"})
    EXPECT_EQ(utc_text::Format(At(t)), t);
  // One day and one second after the epoch is (86400 + 1) * 1000 = 86401000, which pins the unit
  // to milliseconds.
  EXPECT_EQ(At("1970-01-02 00:00:01"), 86401000);
  // Parsing is strict about the whole text: a month of 13, a missing time of day and extra words
  // after a complete time are all refused.
  for (const char* bad : {"", "2026-13-01 00:00:00", "2026-03-10", "2026-03-10 09:05:07 extra", "soon"})
    EXPECT_FALSE(utc_text::Parse(bad).has_value()) << bad;
}

// Puts the rewards under a clock that moves only when a test sets it, so that streaks and the
// gift's wait have exact answers.
class RewardsTest : public MetaTest {
 protected:
  // The base class builds the world first, because the clock is added to its engine. The claim
  // subscribers are static and outlive a world, so leftovers of an earlier test are cleared before
  // a map is opened.
  void SetUp() override {
    MetaTest::SetUp();
    DailyRewardController::ResetOnClickClaim();
    clock = &world->engine->AddSubsystem(std::make_unique<engine::ManualClock>());
    clock->utcMs = At("2026-03-10 09:00:00");
  }
  // The subscribers go before the world does, so none is left in the static list once the objects
  // of this world are destroyed.
  void TearDown() override {
    DailyRewardController::ResetOnClickClaim();
    MetaTest::TearDown();
  }
  // May be called again within a test: the map then opens anew on the same store, which is how a
  // later visit is played.
  void OpenMap(int frames = 90) { world->Run("MainMenu", frames); }
  /// The video the facade shows from now on.
  ScriptedReward& Video(ShowResult result, bool ready = true) {
    // The facade is marked as initialised by hand, so no real provider has to be started. Tests
    // that install a video do so after opening the map.
    KestrelRewardAds& ads = KestrelRewardAds::Instance(*world->engine);
    ads.isInit = true;
    auto v = std::make_unique<ScriptedReward>(result);
    v->ready = ready;
    // The reference is taken before ownership moves to the facade. The object stays where it is,
    // and the reference holds until the next call of Video replaces the provider.
    ScriptedReward& ref = *v;
    ads.ironsourceRewardAds = std::move(v);
    return ref;
  }
  // Needs an open map and a day from 1 to 7, as the path is used without a null check.
  DailyItem* Day(int n) { return Object("DailyReward/Board/PanelGift/Day" + std::to_string(n))->GetComponent<DailyItem>(); }
  bool BoardShown() { return Object("DailyReward/Board")->activeSelf(); }
  // Reads the stored balance, not the counter on screen, which may lag behind while the board is
  // open.
  int Coins() { return store().GetInt("USER_DATA_DOLLAR", 0); }
  int Hearts() { return store().GetInt("USER_DATA_HEART", 0); }
  engine::ManualClock* clock = nullptr;
};

TEST_F(RewardsTest, FirstVisitOpensTheBoardAndOneClaimPaysOnce) {
  // Starting from 10 coins shows that a claim adds to the balance and does not replace it.
  store().SetInt("USER_DATA_DOLLAR", 10);
  OpenMap();
  ASSERT_TRUE(BoardShown());
  EXPECT_TRUE(Object("DailyReward")->GetComponent<engine::Image>()->enabled());
  EXPECT_TRUE(Context::isShowingPopUp);
  EXPECT_EQ(store().GetInt("dailyDay", 0), 1);
  // The day is marked as rewarded when the board opens, before the claim button is pressed.
  EXPECT_EQ(store().GetInt("DayRewarded", 0), 1);
  EXPECT_EQ(Day(1)->_stateReward, StateReward::WillReward);
  for (int d = 2; d <= 7; ++d) EXPECT_EQ(Day(d)->_stateReward, StateReward::NotReward) << d;
  EXPECT_EQ(Text("DailyReward/Board/PanelGift/Day3/DayText"), "Day 3");
  // The amount is drawn at random when the card is set up, so it is read here and the payment is
  // compared with it.
  const int gold = Day(1)->Gold;
  EXPECT_GE(gold, 50);
  EXPECT_LE(gold, 100);

  // Sixty frames are one second of game time, enough for the claim to pay and the texts to change.
  Press("DailyReward/Board/ClaimButton", 60);
  EXPECT_EQ(Coins(), 10 + gold);
  EXPECT_EQ(Text("DailyReward/Board/PanelGift/Day1/DayText"), "Claimed");
  EXPECT_EQ(Text("DailyReward/Board/PanelGift/Day1/GoldText"), "+ " + std::to_string(gold));
  EXPECT_EQ(Object("DailyReward/Board/PanelGift/Day1/Gift")->GetComponent<engine::Image>()->sprite,
            "art/rewards/day_claimed.svg");
  EXPECT_EQ(Text("DailyReward/Board/ClaimButton/Text"), "Close");
  EXPECT_EQ(Text("DailyReward/Board/Coins/Value"), std::to_string(10 + gold));
  EXPECT_EQ(DailyRewardController::RaiseOnClickClaim(), 0) << "a paid day is no longer subscribed";

  Press("DailyReward/Board/ClaimButton", 40);  // the second tap closes
  EXPECT_FALSE(BoardShown());
  EXPECT_FALSE(Object("DailyReward")->GetComponent<engine::Image>()->enabled());
  EXPECT_FALSE(Context::isShowingPopUp);
  // The hidden board must be back at full scale, or it would come up at the wrong size the next
  // time it is shown.
  EXPECT_EQ(Object("DailyReward/Board")->transform().localScale().x, 1.0f);
  // The same button first claims and then closes, so the closing tap must not pay a second time.
  EXPECT_EQ(Coins(), 10 + gold);
  Frames(40);
  EXPECT_EQ(Text("Coins/Value"), std::to_string(10 + gold)) << "the map's counter catches up once the board is gone";

  // Later the same day the board stays closed.
  clock->utcMs = At("2026-03-10 21:00:00");
  // Twelve hours have passed on the same date, so CountVisit reports the day as taken and the
  // board is not opened.
  OpenMap();
  EXPECT_FALSE(BoardShown());
  EXPECT_FALSE(world->engine->FindObjectOfType<DailyRewardController>()->canSign);
  EXPECT_EQ(Coins(), 10 + gold);
}

TEST_F(RewardsTest, AStreakPaysEveryDayUpToItTogether) {
  // Language 0 gives the Chinese texts that are checked below; the fixture starts with 1, the
  // English ones.
  MyGamemanager::language = 0;
  store().SetInt("dailyDay", 2);
  store().SetInt("DayRewarded", 2);
  // The last visit was 15 hours before the clock's 09:00 but on the previous date, so stored day 2
  // becomes day 3.
  store().SetString("SaveDate", daily::PackSaveDate(At("2026-03-09 18:00:00")));
  OpenMap();
  ASSERT_TRUE(BoardShown());
  EXPECT_EQ(store().GetInt("dailyDay", 0), 3);
  EXPECT_EQ(Text("DailyReward/Board/PanelGift/Day4/DayText"), "第4天");
  EXPECT_EQ(Text("DailyReward/Board/ClaimButton/Text"), "领取");
  // Only coin days are added up. A heart day also keeps its amount in Gold, so without the isCoin
  // check day 3 would add 1 to the expected coins.
  int gold = 0;
  for (int d = 1; d <= 3; ++d) {
    EXPECT_EQ(Day(d)->_stateReward, StateReward::WillReward) << d;
    if (Day(d)->isCoin) gold += Day(d)->Gold;
  }
  EXPECT_FALSE(Day(3)->isCoin);
  EXPECT_EQ(Day(3)->Gold, 1);  // day 3 is a heart
  EXPECT_EQ(Day(4)->_stateReward, StateReward::NotReward);
  // The days that pay now wear the bright card.
  EXPECT_EQ(Day(3)->GetComponent<engine::Image>()->sprite, "art/rewards/day_card_today.svg");
  EXPECT_EQ(Day(4)->GetComponent<engine::Image>()->sprite, "art/rewards/day_card.svg");

  // One press pays all three open days: two of them in coins and the third as one heart.
  Press("DailyReward/Board/ClaimButton", 60);
  EXPECT_EQ(Coins(), gold);
  EXPECT_GE(gold, 150);
  EXPECT_LE(gold, 250);
  EXPECT_EQ(Hearts(), 1);
  for (int d = 1; d <= 3; ++d) EXPECT_EQ(Text("DailyReward/Board/PanelGift/Day" + std::to_string(d) + "/DayText"), "已领取");
  EXPECT_EQ(Text("DailyReward/Board/PanelGift/Day4/DayText"), "第4天");
  EXPECT_EQ(Text("DailyReward/Board/ClaimButton/Text"), "关闭");
  // Taps while the board closes pay nothing more.
  Press("DailyReward/Board/ClaimButton", 2);
  // The first press above starts the closing and runs only two frames, so this one lands while the
  // board is still on its way out.
  Press("DailyReward/Board/ClaimButton", 40);
  EXPECT_EQ(Coins(), gold);
  EXPECT_EQ(Hearts(), 1);
  EXPECT_EQ(Text("Hearts/Value"), "1");
}

// Calls Init directly on a card with hand-made gift data, so the range rules are checked apart
// from the amounts in the scene.
TEST_F(RewardsTest, GiftAmounts) {
  GiftData coins{GiftDailyType::Coin, 50, 100, ""};
  GiftData same{GiftDailyType::Coin, 70, 70, ""};
  GiftData hearts{GiftDailyType::AirBag, 0, 2, ""};
  // Two frames are enough here, as the test only needs the cards to exist.
  OpenMap(2);
  DailyItem* item = Day(1);
  std::set<int> seen;
  // The upper bound of a coin range is exclusive: {50, 100} gives 50 to 99.
  for (int i = 0; i < 300; ++i) {
    item->Init(coins, 1);
    ASSERT_GE(item->Gold, 50);
    ASSERT_LE(item->Gold, 99);
    seen.insert(item->Gold);
  }
  // The range holds 50 different amounts, and 300 draws come close to meeting them all. More than
  // 30 is a loose limit that still catches a draw stuck on a few values.
  EXPECT_GT(seen.size(), 30u);
  // Equal bounds leave an empty range, and the amount is then the bound itself, 70.
  item->Init(same, 1);
  EXPECT_EQ(item->Gold, 70);
  // Gifts that are not coins aren't drawn at random: the second number, 2, is the amount.
  item->Init(hearts, 1);
  EXPECT_EQ(item->Gold, 2);
  EXPECT_FALSE(item->isCoin);
  // The second argument is the day the streak has reached. Card 2 lies beyond day 1, so it does
  // not pay yet.
  Day(2)->Init(coins, 1);
  EXPECT_EQ(Day(2)->_stateReward, StateReward::NotReward);
}

TEST_F(RewardsTest, GiftShowsFiveMinutesAfterTheLastOne) {
  struct Case {
    const char* name;
    const char* stored;  // "" for none
    bool shown;
  };
  // The limit is inclusive: 08:55:01 is 299 seconds before the clock's 09:00:00 and too early,
  // 08:55:00 is exactly 300 and enough. A stored time in the future counts as not yet due.
  const Case cases[] = {
      {"first run", "", false},
      {"4 min 59 s ago", "2026-03-10 08:55:01", false},
      {"5 min ago", "2026-03-10 08:55:00", true},
      {"an hour ago", "2026-03-10 08:00:00", true},
      {"a time ahead of the clock", "2026-03-10 10:00:00", false},
      {"a damaged time", "half past", false},
  };
  for (const Case& c : cases) {
    // The previous case may have had its time rewritten, so the key is removed before this case
    // stores its own or none.
    store().DeleteKey("TimeToGift");
    if (*c.stored) store().SetString("TimeToGift", c.stored);
    OpenMap(5);
    EXPECT_EQ(Object("GiftPanel/GiftBtn")->activeSelf(), c.shown) << c.name;
    // A shown gift, a first run and a damaged time all start the wait now; an unshown one waits on.
    bool rewritten = c.shown || !*c.stored || std::string(c.stored) == "half past";
    // 09:00:00 is the manual clock's present time. A gift that is still waiting keeps its old
    // time; if it were rewritten on each visit, frequent visits would put the gift off for good.
    EXPECT_EQ(store().GetString("TimeToGift", ""), rewritten ? "2026-03-10 09:00:00" : c.stored) << c.name;
  }
}

TEST_F(RewardsTest, PlainGiftPaysAtOnce) {
  store().SetString("TimeToGift", "2026-03-10 08:00:00");
  store().SetInt("USER_DATA_DOLLAR", 0);
  OpenMap(5);
  auto* gift = world->engine->FindObjectOfType<GiftPanel>();
  ASSERT_TRUE(Object("GiftPanel/GiftBtn")->activeSelf());
  // Called directly because a press of the button can lead to the video offer instead of the plain
  // gift.
  gift->ReceiveCoin();
  // Checked after a few frames, while the amount is still on show; the 130 frames further down
  // take it past its hiding.
  Frames(5);
  const int paid = Coins();
  EXPECT_TRUE(paid % 50 == 0 && paid >= 50 && paid <= 250) << paid;
  EXPECT_EQ(Text("GiftPanel/TextShow"), "+ " + std::to_string(paid));
  EXPECT_TRUE(Object("GiftPanel/TextShow")->activeSelf());
  Frames(130);
  EXPECT_FALSE(Object("GiftPanel/GiftBtn")->activeSelf());
  EXPECT_FALSE(Object("GiftPanel/TextShow")->activeSelf());
  EXPECT_EQ(Text("Coins/Value"), std::to_string(paid));
  std::set<int> amounts;
  // There are only five amounts, so 200 draws are plenty to meet each of them, and the exact set
  // also rules out any other value.
  for (int i = 0; i < 200; ++i) amounts.insert(gift->RandomMoneyCoin());
  EXPECT_EQ(amounts, (std::set<int>{50, 100, 150, 200, 250}));
}

TEST_F(RewardsTest, VideoGiftPaysThreeTimesOnlyForAFinishedVideo) {
  struct Case {
    ShowResult result;
    bool ready;
    bool paid;
    bool buttonStays;
    const char* message;  // after Yes
  };
  const Case cases[] = {
      {ShowResult::Finished, true, true, false, ""},
      {ShowResult::Skipped, true, false, false, ""},
      {ShowResult::Failed, true, false, false, ""},
      {ShowResult::Finished, false, false, true, "video not avaiable!"},
  };
  for (const Case& c : cases) {
    // Opening the map with a gift due resets its time to now, so without this line the next case
    // would find no gift.
    store().SetString("TimeToGift", "2026-03-10 08:00:00");
    store().SetInt("USER_DATA_DOLLAR", 0);
    OpenMap(5);
    ScriptedReward& video = Video(c.result, c.ready);
    auto* gift = world->engine->FindObjectOfType<GiftPanel>();
    gift->watchVideo();
    // The offer is fixed before the player answers, so the amount in the message must be the
    // amount that is paid. It is three times a plain gift: 3 * 50 = 150 up to 3 * 250 = 750.
    const int offer = gift->RewardCoin;
    EXPECT_TRUE(offer % 150 == 0 && offer >= 150 && offer <= 750) << offer;
    EXPECT_EQ(BoxMessage(), "watch a short video to receive " + std::to_string(offer) + " coins");
    ConfirmBox::instance->OnClickYesButton();
    Frames(2);
    EXPECT_EQ(BoxMessage(), c.message);
    CloseBox();
    Frames(40);
    EXPECT_EQ(Coins(), c.paid ? offer : 0) << static_cast<int>(c.result);
    // A provider that isn't ready must not be asked to show anything.
    EXPECT_EQ(video.shown, c.ready ? 1 : 0);
    // The gift is used up by a skipped or failed video too; it stays only when no video could be
    // shown at all.
    EXPECT_EQ(Object("GiftPanel/GiftBtn")->activeSelf(), c.buttonStays) << static_cast<int>(c.result);
  }

  // No hides the gift and pays nothing.
  store().SetString("TimeToGift", "2026-03-10 08:00:00");
  // The balance is already 0 here, since the last case above reset it and paid nothing.
  OpenMap(5);
  world->engine->FindObjectOfType<GiftPanel>()->watchVideo();
  ConfirmBox::instance->OnClickNoButton();
  Frames(2);
  EXPECT_FALSE(Object("GiftPanel/GiftBtn")->activeSelf());
  EXPECT_EQ(Coins(), 0);
}

TEST_F(RewardsTest, GiftButtonPaysOnceHoweverOftenItIsTapped) {
  store().SetString("TimeToGift", "2026-03-10 08:00:00");
  store().SetInt("USER_DATA_DOLLAR", 0);
  OpenMap(5);
  Video(ShowResult::Finished);
  // The taps are one frame apart, quicker than the gift can disappear.
  for (int i = 0; i < 4; ++i) Press("GiftPanel/GiftBtn", 1);
  // A press leads either to the plain gift, with no box, or to the video offer. Accepting the
  // offer makes both ways end in one payment.
  if (!BoxMessage().empty()) ConfirmBox::instance->OnClickYesButton();  // the video offer
  Frames(60);
  const int paid = Coins();
  // The limits cover both outcomes: 50 to 250 for the plain gift and 150 to 750 for the tripled
  // one, all multiples of 50.
  EXPECT_TRUE(paid % 50 == 0 && paid >= 50 && paid <= 750) << paid;
  CloseBox();
  // The button can still be found by its path once hidden, so these presses reach it and must pay
  // nothing.
  for (int i = 0; i < 4; ++i) Press("GiftPanel/GiftBtn", 1);
  Frames(30);
  EXPECT_EQ(Coins(), paid);
}

class ChestTest : public RewardsTest {
 protected:
  /// A chest like the win screen's, made after the level stored `stars`.
  TreasueVideo* MakeChest(int stars) {
    // The star count is stored before the chest becomes active, so that it is there when the chest
    // starts.
    store().SetInt("CurrentStar", stars);
    engine::GameObject* root = world->engine->NewObject("Chest");
    // The root stays inactive until every field below is filled in. Otherwise the chest could
    // start with no bonus ranges and no label.
    root->SetActive(false);
    engine::GameObject* picture = world->engine->NewObject("Picture", root);
    picture->AddComponent<engine::Image>();
    picture->AddComponent<engine::Button>();
    auto* chest = picture->AddComponent<TreasueVideo>();
    // One range per star count, from one star up, with an exclusive upper bound: {50, 101} pays 50
    // to 100.
    chest->_bonusCoin = {{50, 101}, {100, 201}, {200, 401}};
    chest->Unlocker = "art/rewards/chest_open.svg";
    engine::GameObject* bonus = world->engine->NewObject("Bonus", root);
    chest->BonusText = bonus->AddComponent<engine::Label>();
    engine::GameObject* light = world->engine->NewObject("Light", root);
    chest->LightImg = light;
    root->SetActive(true);
    return chest;
  }
};

TEST_F(ChestTest, NoStarsNothingToOpen) {
  OpenMap(2);
  Video(ShowResult::Finished);
  TreasueVideo* chest = MakeChest(0);
  Frames(30);
  EXPECT_EQ(chest->transform().localRotation(), 0.0f) << "a chest with nothing in it does not shake";
  EXPECT_EQ(chest->transform().localPosition().y, 0.0f);
  // The press goes through the button, which shows that the chest connects itself to the button on
  // its own object.
  chest->GetComponent<engine::Button>()->Press();
  Frames(2);
  EXPECT_EQ(BoxMessage(), "nothing to open here!");
  EXPECT_FALSE(chest->isShowing);
}

TEST_F(ChestTest, OpensOnlyAfterAFinishedVideoWithTheBonusOfItsStars) {
  OpenMap(2);
  // A pointer, because each call of Video replaces the provider and destroys the one before; it
  // has to be set again each time.
  ScriptedReward* video = &Video(ShowResult::Skipped);
  TreasueVideo* chest = MakeChest(2);
  // The hop is sampled at a single moment, so this frame count must fall where the chest is off
  // the ground.
  Frames(20);
  EXPECT_NE(chest->transform().localPosition().y, 0.0f) << "a chest with stars hops";
  chest->ShowRewardedAd();
  Frames(2);
  EXPECT_EQ(BoxMessage(), "Video was cancelled!");
  EXPECT_FALSE(chest->isShowing) << "a cancelled video leaves the chest to be tapped again";
  CloseBox();
  video = &Video(ShowResult::Finished, false);
  chest->ShowRewardedAd();
  Frames(2);
  EXPECT_EQ(BoxMessage(), "Video is not ready!");
  CloseBox();
  EXPECT_EQ(Coins(), 0);

  video = &Video(ShowResult::Finished);
  store().SetInt("USER_DATA_DOLLAR", 0);
  chest->ShowRewardedAd();
  // The scripted video reports its result inside Show, so the first call has already finished its
  // video. Only the chest's own state can stop this second one.
  chest->ShowRewardedAd();  // a second tap while it opens does nothing
  EXPECT_EQ(video->shown, 1);
  Frames(20);
  EXPECT_NE(chest->transform().localRotation(), 0.0f) << "it rattles while it opens";
  // With the 20 frames above this makes 160, about 2.7 seconds, by which time the bonus is paid
  // and the chest is open.
  Frames(140);
  // Two stars use the second range, {100, 201}, so the bonus lies between 100 and 200.
  const int bonus = chest->paidBonus();
  EXPECT_GE(bonus, 100);
  EXPECT_LE(bonus, 200);
  EXPECT_EQ(Coins(), bonus);
  EXPECT_EQ(chest->BonusText->text, "+" + std::to_string(bonus));
  EXPECT_EQ(chest->GetComponent<engine::Image>()->sprite, "art/rewards/chest_open.svg");
  EXPECT_FALSE(chest->LightImg->activeSelf());
  Frames(70);
  EXPECT_FALSE(chest->gameObject().activeSelf());
  // The rattle must end with the chest upright, not at whatever angle it had when it was hidden.
  EXPECT_EQ(chest->transform().localRotation(), 0.0f);
}

TEST_F(ChestTest, BonusRangeOfEachStarCount) {
  OpenMap(2);
  // The star count stored here has no part in the result, as BonusFor is given the count directly.
  TreasueVideo* chest = MakeChest(1);
  // Counts above the last range use that range, so four stars pay the same 200 to 400 as three.
  for (auto [stars, lo, hi] : {std::tuple{1, 50, 100}, {2, 100, 200}, {3, 200, 400}, {4, 200, 400}}) {
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
      int b = chest->BonusFor(stars);
      ASSERT_GE(b, lo) << stars;
      ASSERT_LE(b, hi) << stars;
      seen.insert(b);
    }
    EXPECT_GT(seen.size(), 20u) << stars;
  }
  EXPECT_EQ(chest->BonusFor(0), 0);
  // Checks the exclusive upper bound: a draw of 200 gives 100 / 101 = 0, while 201 would give 101
  // / 101 = 1.
  EXPECT_EQ((RandomNumber{100, 201}.Number(world->engine->random()) - 100) / 101, 0);
}

TEST_F(RewardsTest, CoinVideoOfTheMap) {
  store().SetInt("USER_DATA_DOLLAR", 7);
  OpenMap();
  struct Case {
    ShowResult result;
    bool ready;
    int coins;
    const char* message;
  };
  // The cases run in this order on one balance. The first two leave the 7 coins alone and the last
  // makes it 7 + 200 = 207.
  for (const Case& c : {Case{ShowResult::Skipped, true, 7, "Video was cancelled!"},
                        Case{ShowResult::Finished, false, 7, "Video not ready!\nPlease go back later!"},
                        Case{ShowResult::Finished, true, 207, "You have received:\n200 COINS"}}) {
    Video(c.result, c.ready);
    Press("CoinVideo", 30);
    EXPECT_EQ(Coins(), c.coins) << c.message;
    EXPECT_EQ(BoxMessage(), c.message);
    CloseBox();
  }
  EXPECT_EQ(Text("Coins/Value"), "207");
  // The constant keeps a {0} where the amount goes; the message box above shows it filled in with
  // 200.
  EXPECT_EQ(WithoutColourMarkup(WatchVideoReward::kReceivedMessage), "You have received:\n{0} COINS");
}

}  // namespace
}  // namespace brassfang::testing
