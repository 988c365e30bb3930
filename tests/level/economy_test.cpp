// The level economy: flying coins worth ten each, the star bar, purchases during a level and the
// HUD counters.
#include "engine/core/log.h"
#include "level_fixture.h"

namespace brassfang::testing {
namespace {

// Plays rewards, purchases and HUD updates on a small built level and reads the results from the
// saved balance, the labels and the effect pool. CoinLevel stores the gold target and gives the
// pool a coin prototype, so that CollectDollar has something to launch; CoinsInFlight then counts
// the copies that are active. The tests set their preferences first, build the level, and step
// once before they act on the controller. The balance lives in the preferences, so it carries over
// between levels built in the same test unless it is set again.
class EconomyTest : public LevelTest {
 protected:
  /// A level whose effect pool holds flying coins; coins rise to the coin label from below.
  LevelRefs& CoinLevel(int goldChest = 1000) {
    // Stored before the level is built, so the controller finds the target when it starts.
    prefs::Set(P(), prefs::GoldChest, goldChest);
    return BuildLevel({}, [](engine::Scene&, LevelRefs& l) {
      engine::GameObject* proto = Prototype(l.gc->engine(), "Dollar");
      proto->AddComponent<Coin>()->speed = 40;
      l.effects->AddTemplate(proto);
      // Three copies are fewer than the coins a reward of 100 puts in the air, which forces the
      // pool to grow.
      l.effects->numberObject = 3;
    });
  }
  int CoinsInFlight(LevelRefs& r) {
    int n = 0;
    // A pooled handle may be empty, so it is tested before the object is asked whether it is
    // active.
    for (const auto& h : r.effects->objectPooledList())
      if (h.Get() && h->activeSelf()) ++n;
    return n;
  }
  std::vector<float> Fills(LevelRefs& r) { return r.gc->StarFills(); }
};

TEST_F(EconomyTest, RewardReleasesOneCoinPerTenSpacedAFifthOfASecondAndPaysThemAll) {
  prefs::Set(P(), prefs::USER_DATA_DOLLAR, 50);
  LevelRefs& r = CoinLevel();
  Step();
  const engine::Vec2 below = r.gc->transform().position() + engine::Vec2{0, -30};
  r.gc->CollectDollar(100, below);
  // No step has run since the call, so the first coin has to leave inside CollectDollar itself.
  EXPECT_EQ(CoinsInFlight(r), 1);  // the first at once
  int most = 0;
  // Ten coins leave over 1.8 s (nine gaps of 0.2 s) and a climb of about 30 units at speed 40
  // takes some 0.75 s, so the last one lands well within the loop.
  for (int f = 0; f < 60 * 4; ++f) {
    Step();
    most = std::max(most, CoinsInFlight(r));
  }
  EXPECT_EQ(GameController::GetDollar(E()), 150);
  EXPECT_EQ(r.gc->moneyLbl->text, "150");
  EXPECT_EQ(CoinsInFlight(r), 0);
  EXPECT_GT(most, 1);  // several in the air: the pool grew past its three copies
  EXPECT_GE(r.effects->objectPooledList().size(), 4u);

  // Rounded down to whole coins; a single coin flies at once; a reward of 9 pays nothing.
  struct Case {
    int reward, coins;
  } cases[] = {{25, 2}, {10, 1}, {9, 0}, {0, 0}, {-30, 0}};
  for (const Case& c : cases) {
    // The balance runs on from case to case, so the gain is measured from here: 25 must add 20,
    // the odd 5 being dropped.
    int before = GameController::GetDollar(E());
    r.gc->CollectDollar(c.reward, below);
    EXPECT_EQ(CoinsInFlight(r), c.coins > 0 ? 1 : 0) << c.reward;
    Seconds(3);
    EXPECT_EQ(GameController::GetDollar(E()) - before, c.coins * 10) << c.reward;
  }
}

TEST_F(EconomyTest, BigRewardIsPaidWholeAfterTheEnemyThatPaidItIsGone) {
  LevelRefs& r = CoinLevel();
  Step();
  engine::GameObject* enemy = E().NewObject("Enemy");
  enemy->transform().SetPosition({0, -30});
  r.gc->CollectDollar(350, enemy->transform().position());
  E().Destroy(enemy);
  // 350 makes 35 coins, the last leaving after 34 gaps of 0.2 s, or 6.8 s. All but the first start
  // once the enemy is destroyed, so the release may not depend on it.
  Seconds(12);
  EXPECT_EQ(GameController::GetDollar(E()), 350);
}

TEST_F(EconomyTest, CoinsWithoutAnEffectPoolArePaidAtOnce) {
  LevelRefs& r = BuildLevel();
  Step();
  // Without the pool there is nothing to fly, yet the 40 must still reach the balance.
  r.gc->effectPooler.Reset();
  r.gc->CollectDollar(40, {0, 0});
  Seconds(1);
  EXPECT_EQ(GameController::GetDollar(E()), 40);
}

TEST_F(EconomyTest, CaughtCoinsReachTheDiskInBatchesNotOneSyncedSaveEach) {
  prefs::Set(P(), prefs::USER_DATA_DOLLAR, 0);
  LevelRefs& r = CoinLevel();
  Step();
  // Clears the dirty flag, so that when it is seen set below the landed coin is the cause.
  P().Save();
  r.gc->CollectDollar(60, r.gc->transform().position() + engine::Vec2{0, -30});
  // Stops at the first landing, while the next coin is still 0.2 s behind; the checks below need
  // that moment.
  for (int f = 0; f < 600 && GameController::GetDollar(E()) == 0; ++f) Step();
  ASSERT_EQ(GameController::GetDollar(E()), 10);  // the balance counts a coin when it lands
  EXPECT_TRUE(P().dirty());                       // but the disk waits for the batch
  Seconds(5);
  EXPECT_EQ(GameController::GetDollar(E()), 60);
  EXPECT_FALSE(P().dirty());
  P().FinishBackgroundSave();  // a batch in play is written while the frames go on
  // A second store on the same file shows what is on disk; P() would answer from memory.
  engine::Preferences reread(P().filePath());
  EXPECT_EQ(reread.GetInt(prefs::USER_DATA_DOLLAR.name), 60);

  // Pausing the application saves what was caught at once.
  r.gc->CollectDollar(10, r.gc->transform().position() + engine::Vec2{0, -30});
  for (int f = 0; f < 600 && GameController::GetDollar(E()) == 60; ++f) Step();
  ASSERT_TRUE(P().dirty());
  // No step follows before the check, so the save cannot be left to a later frame.
  r.gc->OnApplicationPause(true);
  EXPECT_FALSE(P().dirty());
}

TEST_F(EconomyTest, StarBarFillsWithTheCoinsEarnedInTheLevel) {
  // Each of the three stars takes a third of the target, about 333 of 1000. With 500 earned the
  // first is full and the second holds 167 of 333, or 0.5; only full stars are counted, and 1200
  // stops at three.
  struct Case {
    int earned;
    std::vector<float> fills;
    int stars;
  } cases[] = {
      {0, {0, 0, 0}, 0},
      {500, {1, 0.5f, 0}, 1},
      {1200, {1, 1, 1}, 3},
  };
  for (const Case& c : cases) {
    // The 70 coins owned beforehand must not count as earned: the first case expects an empty bar.
    prefs::Set(P(), prefs::USER_DATA_DOLLAR, 70);
    LevelRefs& r = CoinLevel(1000);
    Step();
    GameController::AddDollar(E(), c.earned);
    r.gc->UpdateDollarStatus();
    std::vector<float> fills = Fills(r);
    ASSERT_EQ(fills.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(fills[k], c.fills[k], 0.01f) << c.earned << " star " << k;
    EXPECT_EQ(r.gc->getNumberStar(), c.stars) << c.earned;
  }
}

TEST_F(EconomyTest, StarBarWithNoUsableTargetStaysEmptyWithOneLogLine) {
  for (int target : {0, 2}) {  // no target; fewer coins than stars
    // Opened before the level is built, so a line logged during its creation is counted too.
    engine::LogCapture log;
    LevelRefs& r = CoinLevel(target);
    Step();
    for (int i = 0; i < 3; ++i) {
      GameController::AddDollar(E(), 400);
      r.gc->UpdateDollarStatus();
    }
    for (float f : Fills(r)) EXPECT_EQ(f, 0) << target;
    EXPECT_EQ(r.gc->getNumberStar(), 0);
    EXPECT_EQ(log.Count("the bar stays empty"), 1) << target;
  }
}

TEST_F(EconomyTest, SpendingDuringTheLevelKeepsEarnedStarsAndRefusesTooLittle) {
  prefs::Set(P(), prefs::USER_DATA_DOLLAR, 3000);
  prefs::Set(P(), prefs::USER_DATA_HEART, 2);
  LevelRefs& r = CoinLevel(900);
  Step();
  GameController::AddDollar(E(), 700);  // two stars and a bit
  r.gc->UpdateDollarStatus();
  EXPECT_EQ(r.gc->getNumberStar(), 2);
  // 3700 less 2500 leaves 1200, below the 3000 the level began with. Earnings taken as balance
  // minus opening balance would turn negative and empty the bar, but the 700 earned must still
  // show: 300, 300 and 100 of 300.
  ASSERT_TRUE(GameController::SubtractDollar(E(), 2500));
  r.gc->UpdateDollarStatus();
  std::vector<float> fills = Fills(r);
  EXPECT_EQ(fills[0], 1);
  EXPECT_EQ(fills[1], 1);
  EXPECT_NEAR(fills[2], 100.0f / 300.0f, 0.01f);

  // One coin more than the balance is refused, and nothing is taken.
  EXPECT_FALSE(GameController::SubtractDollar(E(), 1201));
  EXPECT_EQ(GameController::GetDollar(E()), 1200);
  EXPECT_FALSE(GameController::SubtractHearts(E(), 3));
  EXPECT_TRUE(GameController::SubtractHearts(E(), 2));
  EXPECT_EQ(GameController::GetHearts(E()), 0);
  GameController::AddHearts(E(), -1);  // no clamping
  EXPECT_EQ(GameController::GetHearts(E()), -1);
}

TEST_F(EconomyTest, HudCountersShowUnlimitedEmptyAndWeaponIcons) {
  LevelRefs& r = BuildLevel();
  Step();
  const engine::Color white{1, 1, 1, 1};
  struct Case {
    int armor;
    const char* text;
    bool red;
  } armor[] = {{1000, "\u221E", false}, {-3, "0", true}, {0, "0", true}, {35, "35", false}};
  for (const Case& c : armor) {
    r.gc->ChangeNumberOfArmor(c.armor);
    EXPECT_EQ(r.gc->armorLbl->text, c.text) << c.armor;
    // Only white or not white is compared, so the exact shade of the warning colour is left open.
    EXPECT_EQ(r.gc->armorLbl->color == white, !c.red) << c.armor;
  }
  r.gc->ChangeNumberOfGrenade(0);
  EXPECT_EQ(r.gc->grenadeLbl->text, "0");
  EXPECT_FALSE(r.gc->grenadeLbl->color == white);
  r.gc->ChangeNumberOfGrenade(3);
  EXPECT_EQ(r.gc->grenadeLbl->text, "3");
  EXPECT_TRUE(r.gc->grenadeLbl->color == white);

  engine::GameObject* icon = UiObject(E(), "Icon", nullptr);
  r.gc->_AmmoSprt = icon->AddComponent<engine::Image>();
  r.gc->_gunSpri = {"art/a.svg", "art/b.svg"};
  // The number is a zero-based index: 1 picks the second icon.
  r.gc->UpdateAmmo(1);
  EXPECT_EQ(r.gc->_AmmoSprt->sprite, "art/b.svg");
  r.gc->UpdateAmmo(7);  // no icon for it: unchanged
  EXPECT_EQ(r.gc->_AmmoSprt->sprite, "art/b.svg");
}

TEST_F(EconomyTest, CoinLabelPulsesFromAboutTwoDownToAboutOnePointThree) {
  LevelRefs& r = BuildLevel();
  Step();
  r.gc->SetCointTextTimeScale();
  Step();
  float start = r.gc->moneyLbl->transform().localScale().x;
  EXPECT_NEAR(start, 2.0f, 0.05f);
  Seconds(1);
  float end = r.gc->moneyLbl->transform().localScale().x;
  EXPECT_NEAR(end, 1.30f, 0.03f);
  Seconds(1);
  // An exact comparison on purpose: after one second the pulse is over and the scale rests near
  // 1.3, not 1.
  EXPECT_EQ(r.gc->moneyLbl->transform().localScale().x, end);
}

}  // namespace
}  // namespace brassfang::testing
