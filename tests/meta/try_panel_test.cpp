// The try-a-character panel: when it may open (ten minutes after the last check or try, a video
// ready, a character not owned), its attempts and messages, what a completed video applies, the
// offer panel's texts and way to the shop, and the revive price labels.
#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/meta/try_character.h"
#include "game/util/utc_text.h"
#include "meta_fixture.h"

namespace brassfang::testing {
namespace {

// Drives the TryCharacter panel on a running main menu with a hand-set clock and a scripted reward
// video, so that the time, the readiness of a video and its result are all inputs of the test.
// SetUp puts both in place. A test then writes "TimeToTry" through Stamp, opens the panel with
// StartShowDemo, and reads the outcome from the store, the message box and the static Context that
// holds the character being played. TryTimeTest checks the time text by itself, because the other
// tests compare stamps as text.
class TryPanelTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    // The cast gives null both for a missing clock and for one of another kind; in either case a
    // ManualClock is added, so the tests can rely on clock being set.
    clock = dynamic_cast<engine::ManualClock*>(world->engine->Get<engine::Clock>());
    if (!clock) clock = &world->engine->AddSubsystem(std::make_unique<engine::ManualClock>());
    KestrelRewardAds& ads = KestrelRewardAds::Instance(*world->engine);
    ads.isInit = true;
    auto v = std::make_unique<ScriptedReward>(ShowResult::Finished);
    // The raw pointer is taken before the move, because v is empty afterwards. The ads object owns
    // the video from then on, so the pointer holds only until ironsourceRewardAds is replaced.
    video = v.get();
    ads.ironsourceRewardAds = std::move(v);
  }
  TryCharacter& Try() { return TryCharacter::Instance(*world->engine); }
  // The reference is tested first, so a panel that does not resolve counts as not shown instead of
  // being dereferenced.
  bool PanelShown() { return Try().Panel.Get() && Try().Panel->activeInHierarchy(); }
  // Minutes become milliseconds: Stamp(9) lies 540000 ms before the clock. A negative argument
  // gives a time ahead of it, so Stamp(-60) is one hour in the future.
  std::string Stamp(double minutesAgo) {
    return utc_text::Format(clock->utcMs - static_cast<int64_t>(minutesAgo * 60000));
  }
  engine::ManualClock* clock = nullptr;
  ScriptedReward* video = nullptr;
};

TEST(TryTimeTest, TextFormRoundTrips) {
  EXPECT_EQ(utc_text::Format(0), "1970-01-01 00:00:00");
  EXPECT_EQ(utc_text::Format(1700000000000), "2023-11-14 22:13:20");
  EXPECT_EQ(utc_text::Parse("2023-11-14 22:13:20"), 1700000000000);
  // The leap day of a century year: 2000 divides by 400 and so has a 29 February, which a plain
  // "centuries are common years" rule would lose.
  EXPECT_EQ(utc_text::Parse(utc_text::Format(951782400000)), 951782400000);  // 29 February 2000
  // The whole text has to fit the form: month 13, missing seconds and one extra character at the
  // end are each refused with an empty result.
  for (const char* bad : {"", "yesterday", "2023-13-01 00:00:00", "2023-11-14 22:13", "2023-11-14 22:13:20x"})
    EXPECT_FALSE(utc_text::Parse(bad).has_value()) << bad;
}

TEST_F(TryPanelTest, OpensTenMinutesAfterTheLastCheckWithAVideoReady) {
  world->Run("MainMenu", 2);
  struct Case {
    const char* name;
    // nullopt leaves the key deleted, which is the state of a player who was never checked before.
    std::optional<std::string> stored;  // "TimeToTry"
    bool ready;
    const char* flags;  // "KeyCharacter"
    bool opens;
    // The stored text is compared only for rows where this is true.
    bool restamped;  // "TimeToTry" written as now
  };
  // The stamps are worked out once, while the table is built, so the rows hold as long as nothing
  // moves the clock inside the loop.
  const Case cases[] = {
      {"first check only stores the time", std::nullopt, true, "10000000000", false, true},
      {"nine minutes", Stamp(9), true, "10000000000", false, false},
      {"ten minutes", Stamp(10), true, "10000000000", true, false},
      {"no video ready", Stamp(30), false, "10000000000", false, false},
      {"every character owned", Stamp(30), true, "11111111111", false, false},
      {"a clock set back", Stamp(-60), true, "10000000000", false, false},
      {"a damaged time", std::string("soon"), true, "10000000000", false, true},
  };
  for (const Case& c : cases) {
    // The rows share one TryCharacter. Without this, the panel opened by the "ten minutes" row
    // would still be showing in the next row, which expects it closed.
    Try().CloseAllPanel();
    store().DeleteKey("TimeToTry");
    if (c.stored) store().SetString("TimeToTry", *c.stored);
    store().SetString("KeyCharacter", c.flags);
    video->ready = c.ready;
    EXPECT_EQ(Try().StartShowDemo(), c.opens) << c.name;
    EXPECT_EQ(PanelShown(), c.opens) << c.name;
    if (c.restamped) {
      EXPECT_EQ(store().GetString("TimeToTry", ""), utc_text::Format(clock->utcMs)) << c.name;
    }
    if (c.opens) {
      // The character shown is one not owned.
      const std::string& shown = Try()._currentSkinData.id;
      // The one opening row has just position 0 owned, so differing from skinList[0] is the same
      // as not being owned.
      EXPECT_NE(shown, Try()._characterDatabase.skinList[0].id) << c.name;
      EXPECT_EQ(Try().IsOpeningPanel(), true);
    }
  }
  // Only the characters not owned are ever shown.
  store().SetString("KeyCharacter", "11111011111");
  // Position 5 holds the single '0' of the text, so one character is left to show. Ten rounds give
  // a wrong pick the chance to turn up, and StartShowDemo has to return true although the panel of
  // the round before was not closed.
  for (int i = 0; i < 10; ++i) {
    store().SetString("TimeToTry", Stamp(11));
    ASSERT_TRUE(Try().StartShowDemo());
    EXPECT_EQ(Try()._currentSkinData.id, Try()._characterDatabase.skinList[5].id);
  }
}

// An attempt is used up by the click, not by a video being shown: the skipped video is the first,
// the click with no video ready the second, and the third is refused. That is why the shown
// counter stands at 1 after three clicks.
TEST_F(TryPanelTest, TwoVideoAttemptsPerOpeningAndTheirMessages) {
  world->Run("MainMenu", 2);
  store().SetString("TimeToTry", Stamp(20));
  ASSERT_TRUE(Try().StartShowDemo());
  const std::string own = Context::skinState;
  video->result = ShowResult::Skipped;
  Try().OnClickTry();
  EXPECT_EQ(BoxMessage(), "Video was cancelled!");
  CloseBox();
  video->ready = false;
  Try().OnClickTry();
  EXPECT_EQ(BoxMessage(), "No videos to show!");
  CloseBox();
  // Ready again, so the refusal that follows must come from the attempt count and not from the
  // video.
  video->ready = true;
  Try().OnClickTry();  // a third attempt in the same opening
  EXPECT_EQ(BoxMessage(), "No videos to show, try later!");
  CloseBox();
  EXPECT_EQ(video->shown, 1);
  EXPECT_EQ(Context::skinState, own);
  EXPECT_EQ(store().GetInt("istry", 0), 0);
  // Closing the panel gives the next opening its two attempts again.
  Try().OnClickBackBtn();
  EXPECT_FALSE(PanelShown());
  store().SetString("TimeToTry", Stamp(20));
  ASSERT_TRUE(Try().StartShowDemo());
  // A failed video gives the same message as a skipped one; the shown counter going from 1 to 2
  // proves that the new opening really played it.
  video->result = ShowResult::Failed;
  Try().OnClickTry();
  EXPECT_EQ(BoxMessage(), "Video was cancelled!");
  EXPECT_EQ(video->shown, 2);
}

TEST_F(TryPanelTest, ACompletedVideoPlaysTheCharacterAndKeepsTheOwnOne) {
  world->Run("MainMenu", 2);
  const CharacterDatabase& db = Try()._characterDatabase;
  // Selected explicitly, so the character the try has to put aside is known to be index 0.
  Context::Select(db.skinList[0]);
  store().SetString("TimeToTry", Stamp(20));
  ASSERT_TRUE(Try().StartShowDemo());
  // Replaces whatever character the opening picked, which makes the expected values those of index
  // 7.
  Try().SelectItem(db.skinList[7]);
  Try().OnClickTry();
  EXPECT_EQ(Context::Id, db.skinList[7].id);
  EXPECT_EQ(Context::skinState, db.skinList[7].skinState);
  EXPECT_EQ(Context::shieldAmount, db.skinList[7].shieldAmount);
  EXPECT_EQ(store().GetInt("istry", 0), 1);
  // A completed try writes the time too, so the ten minutes start again from here.
  EXPECT_EQ(store().GetString("TimeToTry", ""), utc_text::Format(clock->utcMs));
  EXPECT_FALSE(store().dirty());
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Try()._DefaultSkinData.id, db.skinList[0].id);
  // A second try while this one runs keeps the player's own character to come back to.
  Try().SelectItem(db.skinList[9]);
  // Called directly, this applies the selection without a video. The character goes from 0 to 7 to
  // 9, and the one kept aside must stay 0; if it were taken again here, RestoreSkin would hand
  // back 7.
  Try().ApplyNewDemo();
  EXPECT_EQ(Context::skinState, db.skinList[9].skinState);
  Try().RestoreSkin();
  EXPECT_EQ(Context::Id, db.skinList[0].id);
  EXPECT_EQ(Context::skinState, db.skinList[0].skinState);
  EXPECT_EQ(Context::bulletType, db.skinList[0].bulletType);
}

TEST_F(TryPanelTest, RestoreAfterARestartGoesBackToTheStoredSelection) {
  // The game was closed during a try: nothing was kept in memory, the stored selection counts.
  world->Run("MainMenu", 2);
  const CharacterDatabase& db = Try()._characterDatabase;
  // "CURRENT_PAGE" is used as an index into skinList, so 4 must win over character 8, which stands
  // for what the interrupted try left in Context.
  store().SetInt("CURRENT_PAGE", 4);
  Context::Select(db.skinList[8]);
  Try().RestoreSkin();
  EXPECT_EQ(Context::Id, db.skinList[4].id);
  EXPECT_EQ(Context::skinState, db.skinList[4].skinState);
}

TEST_F(TryPanelTest, OfferPanelShowsTheMarkedCharacterAndLeadsToTheShop) {
  world->Run("MainMenu", 2);
  NewOfferPanel* offer = Try().OfferPanel.Get();
  ASSERT_NE(offer, nullptr);
  // A copy, so the mark and the price cut set below do not reach the database.
  SkinData marked = Try()._characterDatabase.skinList[6];
  marked.HasMark = true;
  Try().UpdateOfferShow(marked, 6);
  EXPECT_EQ(Try().counterCharacter, 6);
  EXPECT_EQ(offer->SellOffText->text, "buy");
  EXPECT_EQ(offer->PlayerName->text, marked.SkinName);
  EXPECT_EQ(offer->ShieldBonus->text, "Shield bonus :" + std::to_string(marked.shieldAmount));
  EXPECT_EQ(offer->CoinBonus->text, "Bonus : " + std::to_string(marked.coinBonus));
  // The cut is a fraction and is shown as a whole percentage with a minus sign: 0.3 becomes
  // "-30%".
  marked.SellOfPercent = 0.3f;
  offer->UpdateCharacter(marked);
  EXPECT_EQ(offer->SellOffText->text, "-30%");
  offer->gameObject().SetActive(true);
  // IsOpeningPanel counts the offer panel as well as the try panel.
  EXPECT_TRUE(Try().IsOpeningPanel());
  store().SetInt("FirstTimeGoShop", 1);
  offer->GoToShopAndChooseCharacter();
  Frames(3);
  EXPECT_EQ(world->Scene(), "Shop");
  // This holds the scene the player came from, while world->Scene() already gives the shop.
  EXPECT_EQ(Context::currentScene, "MainMenu");
  EXPECT_EQ(Context::TabInShop, 0);
  EXPECT_TRUE(Try().isShowHarleyQuinn);
  EXPECT_FALSE(Try().IsOpeningPanel());
  EXPECT_TRUE(Object("Pages/CharacterPage")->activeInHierarchy());
}

}  // namespace
}  // namespace brassfang::testing
