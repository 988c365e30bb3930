// The shop: weapon levels (price, ammunition and shot lifetime, the top-level rules), upgrades
// and their refusals, the first-visit top-up, the badge, the tabs and the coin page's video.
#include "engine/ui/canvas.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/level/game_controller.h"
#include "game/meta/gun_view.h"
#include "game/meta/shop_controller.h"
#include "meta_fixture.h"

namespace brassfang::testing {
namespace {

// Drives the real shop scene through its paths and buttons, and reads prices from the game's own
// weapon data so that a change of balance does not break the tests.
class ShopTest : public MetaTest {
 protected:
  void Open(int frames = 10) { world->Run("Shop", frames); }
  GunView* Guns() { return world->engine->FindObjectOfType<GunView>(); }
  const GunData& Gun(const std::string& id) {
    // Loaded once and kept in the fixture, so the references handed out stay valid when the shop
    // is opened again.
    if (_guns.gunList.empty()) _guns = GunDatabase::Load(world->engine->resources());
    const GunData* g = _guns.Find(id);
    EXPECT_NE(g, nullptr) << id;
    // An unknown id is recorded as a failure and answered with an empty weapon, which keeps the
    // reference valid.
    return g ? *g : _none;
  }
  /// Chooses weapon `id` on the weapon page, as a tap on its card does.
  void Choose(const std::string& id) {
    // Handles that no longer resolve and cards without weapon data are passed over. An id that
    // matches no card leaves the choice as it was.
    for (auto& h : Guns()->items())
      if (GunItem* item = h.Get(); item && item->gunData() && item->gunData()->id == id) item->OnClickSelectButton();
    Frames(1);
  }
  int LitPips() {
    int lit = 0;
    // A pip counts as lit by its picture; unlit pips are there too, with another sprite.
    for (int i = 0; i < 5; ++i)
      if (Object("Pages/WeaponPage/Panel/Levels/Pip" + std::to_string(i))->GetComponent<engine::Image>()->sprite ==
          "art/meta/pip_on.svg")
        ++lit;
    return lit;
  }
  // Also false when a parent is hidden, so an element on a closed page does not count as shown.
  bool Shown(const std::string& path) { return Object(path)->activeInHierarchy(); }

 private:
  GunDatabase _guns;
  GunData _none;
};

TEST_F(ShopTest, WeaponLevelRules) {
  world->Run("Start", 1);
  engine::Engine& e = *world->engine;
  const GunData& m = Gun("BulletM");
  const GunData& n = Gun("BulletN");
  // The table stores level 2, which needs at least the indices 0 to 2 to be a real level.
  ASSERT_GE(m.gunList.size(), 3u);
  struct Case {
    const char* name;
    int stored;
    int max;
    std::string defaultBullet;
    int expectM, expectN;
  };
  const int top = m.MaxIndex();
  // A stored level past the list is cut to the last index. The "max" flag lifts every weapon to
  // its top, while "DefaultBullet" lifts only the weapon it names, and never BulletN. A stored
  // value of -1 means that no level key is written.
  for (const Case& c : {Case{"nothing stored", -1, 0, "", 0, 0}, Case{"stored level", 2, 0, "None", 2, 2},
                        Case{"a level past the list", 99, 0, "", top, n.MaxIndex()},
                        Case{"a video's top weapons", 1, 1, "", top, n.MaxIndex()},
                        Case{"the character's own weapon", 1, 0, "BulletM", top, 1},
                        Case{"the normal gun is never free", 1, 0, "BulletN", 1, 1}}) {
    // Each case starts from an empty store, or the levels of the case before would count in it.
    store().DeleteAll();
    if (c.stored >= 0) {
      store().SetInt("GUN_LEVEL_BulletM", c.stored);
      store().SetInt("GUN_LEVEL_BulletN", c.stored);
    }
    store().SetInt("max", c.max);
    store().SetString("DefaultBullet", c.defaultBullet);
    EXPECT_EQ(m.Index(e), c.expectM) << c.name;
    EXPECT_EQ(n.Index(e), c.expectN) << c.name;
    const GunLevel& lv = m.gunList[static_cast<size_t>(c.expectM)];
    // CurrentLevel must pick the same entry as Index, so that ammunition, lifetime and price
    // belong to one level.
    EXPECT_EQ(m.CurrentLevel(e).cap, lv.cap) << c.name;
    EXPECT_EQ(m.CurrentLevel(e).range, lv.range) << c.name;
    EXPECT_EQ(m.CurrentLevel(e).money, lv.money) << c.name;
  }
  // Every weapon has more levels than pips, so each purchasable level exists.
  for (const GunData& g : GunDatabase::Load(e.resources()).gunList) EXPECT_GE(g.gunList.size(), 6u) << g.id;
}

TEST_F(ShopTest, UpgradeTakesThePriceOfTheCurrentLevel) {
  store().SetInt("FirstTimeGoShop", 1);
  store().SetInt("USER_DATA_DOLLAR", 1000);
  Open();
  Choose("BulletM");
  // An entry's money is the cost of leaving that level: entry 0 is paid to go from level 0 to 1,
  // and afterwards the button shows the price in entry 1.
  const int price = Gun("BulletM").gunList[0].money;
  EXPECT_EQ(Text("Pages/WeaponPage/Panel/Buy/UpgradeButton/Price"), std::to_string(price));
  EXPECT_EQ(Text("Pages/WeaponPage/Panel/Name"), "Machine Bullet");
  EXPECT_EQ(LitPips(), 0);
  Press("Pages/WeaponPage/Panel/Buy/UpgradeButton");
  EXPECT_EQ(store().GetInt("USER_DATA_DOLLAR", 0), 1000 - price);
  EXPECT_EQ(store().GetInt("GUN_LEVEL_BulletM", 0), 1);
  EXPECT_EQ(LitPips(), 1);
  EXPECT_EQ(Text("Coins/Value"), std::to_string(1000 - price));
  EXPECT_EQ(Text("Pages/WeaponPage/Panel/Buy/UpgradeButton/Price"), std::to_string(Gun("BulletM").gunList[1].money));
  EXPECT_TRUE(Shown("Pages/WeaponPage/Panel/Glow"));
}

TEST_F(ShopTest, RefusedUpgradesChangeNothingAndSaySo) {
  // Marks the shop as visited before. On a first visit a balance below 200 is topped up, which
  // could make the upgrade affordable.
  store().SetInt("FirstTimeGoShop", 1);
  const GunData& m = Gun("BulletM");
  // One coin short of the price, the closest balance that must still be refused.
  store().SetInt("USER_DATA_DOLLAR", m.gunList[0].money - 1);
  Open();
  Choose("BulletM");
  Press("Pages/WeaponPage/Panel/Buy/UpgradeButton");
  EXPECT_EQ(store().GetInt("USER_DATA_DOLLAR", 0), m.gunList[0].money - 1);
  EXPECT_EQ(store().GetInt("GUN_LEVEL_BulletM", 0), 0);
  EXPECT_EQ(BoxMessage(), "You don't have enough money to upgrade!");
  CloseBox();

  // At the top level the button gives way to the mark and the trait turns white; a purchase
  // from code is refused the same way.
  store().SetInt("GUN_LEVEL_BulletM", m.MaxIndex());
  // With plenty of coins, the top level is the only reason left for a refusal.
  store().SetInt("USER_DATA_DOLLAR", 100000);
  Open();
  Choose("BulletM");
  EXPECT_FALSE(Shown("Pages/WeaponPage/Panel/Buy"));
  EXPECT_TRUE(Shown("Pages/WeaponPage/Panel/Max"));
  EXPECT_EQ(Object("Pages/WeaponPage/Panel/Special")->GetComponent<engine::Label>()->color, engine::Color::White());
  EXPECT_EQ(LitPips(), 5);
  // The button is hidden at the top level, so the handler is called directly to reach its own
  // check.
  Guns()->OnClickUpgradeButton();
  EXPECT_EQ(store().GetInt("USER_DATA_DOLLAR", 0), 100000);
  EXPECT_EQ(store().GetInt("GUN_LEVEL_BulletM", 0), m.MaxIndex());
  EXPECT_EQ(BoxMessage(), "This weapon is at its top level!");
}

TEST_F(ShopTest, EveryWeaponAtTheTopWhileAVideoGivesThem) {
  store().SetInt("FirstTimeGoShop", 1);
  // No weapon level is stored, so it is this flag alone that puts the weapons at their top.
  store().SetInt("max", 1);
  store().SetInt("USER_DATA_DOLLAR", 100000);
  Open();
  for (const char* id : {"BulletN", "BulletM", "BulletS"}) {
    Choose(id);
    EXPECT_FALSE(Shown("Pages/WeaponPage/Panel/Buy")) << id;
    EXPECT_TRUE(Shown("Pages/WeaponPage/Panel/Max")) << id;
  }
  // There are coins for any upgrade but none left to buy, so the badge stays invisible.
  EXPECT_EQ(Object("Tabs/Tab1/Badge")->GetComponent<engine::CanvasGroup>()->alpha, 0);
}

TEST_F(ShopTest, BadgeShowsAnAffordableUpgrade) {
  store().SetInt("FirstTimeGoShop", 1);
  // A start value above the prices in the data, so that the first weapon compared replaces it.
  int cheapest = 1 << 30;
  for (const GunData& g : GunDatabase::Load(world->engine->resources()).gunList)
    cheapest = std::min(cheapest, g.gunList[0].money);
  // Having exactly the price is enough: one coin less hides the badge.
  for (auto [coins, shown] : {std::pair{cheapest - 1, false}, {cheapest, true}}) {
    store().SetInt("USER_DATA_DOLLAR", coins);
    Open(30);
    auto* badge = Object("Tabs/Tab1/Badge");
    // The badge is hidden by its alpha and its object can stay active, so activeSelf would not
    // tell the two states apart.
    EXPECT_EQ(badge->GetComponent<engine::CanvasGroup>()->alpha, shown ? 1 : 0) << coins;
    EXPECT_EQ(badge->GetComponent<NotiUpdate>()->isShaking, shown) << coins;
  }
}

TEST_F(ShopTest, FirstVisitTopsUpTo200) {
  // The gift fills up to 200 and is not added on top: 50 becomes 200, 350 stays 350, and a
  // returning player with 50 keeps 50.
  for (auto [coins, visited, expected] : {std::tuple{50, false, 200}, {350, false, 350}, {50, true, 50}}) {
    store().DeleteAll();
    store().SetInt("USER_DATA_DOLLAR", coins);
    if (visited) store().SetInt("FirstTimeGoShop", 1);
    Open();
    EXPECT_EQ(store().GetInt("USER_DATA_DOLLAR", 0), expected) << coins << "/" << visited;
    EXPECT_EQ(Text("Coins/Value"), std::to_string(expected));
  }
  Press("BackButton", 1);  // leaving marks the first visit done
  EXPECT_TRUE(store().HasKey("FirstTimeGoShop"));
}

TEST_F(ShopTest, TabsOpenTheRequestedPage) {
  // Tab 2 is the coin page. The request is static state and is not set again before the second
  // Open, so it has to outlast the first.
  Context::TabInShop = 2;
  Open();  // a first visit keeps the weapon page
  EXPECT_TRUE(Shown("Pages/WeaponPage"));
  EXPECT_FALSE(Shown("Pages/CoinPage"));
  store().SetInt("FirstTimeGoShop", 1);
  Open();
  EXPECT_TRUE(Shown("Pages/CoinPage"));
  EXPECT_FALSE(Shown("Pages/WeaponPage"));
  // No frame is run after this, so the pages must change within the toggle's own callback.
  Object("Tabs/Tab0")->GetComponent<engine::Toggle>()->SetIsOn(true);
  EXPECT_TRUE(Shown("Pages/CharacterPage"));
  EXPECT_FALSE(Shown("Pages/CoinPage"));
}

TEST_F(ShopTest, CoinVideoPaysOnlyWhenWatchedToTheEnd) {
  store().SetInt("FirstTimeGoShop", 1);
  store().SetInt("USER_DATA_DOLLAR", 10);
  Context::TabInShop = 2;
  Open();
  KestrelRewardAds& ads = KestrelRewardAds::Instance(*world->engine);
  ads.isInit = true;
  struct Case {
    ShowResult result;
    bool ready;
    int coins;
    const char* message;
  };
  // The balance carries over from case to case: the refusals keep it at 10, and the finished video
  // makes it 210.
  for (const Case& c : {Case{ShowResult::Skipped, true, 10, "Video was cancelled!"},
                        Case{ShowResult::Failed, true, 10, "Video was cancelled!"},
                        Case{ShowResult::Finished, false, 10, "Video not ready!\nPlease go back later!"},
                        Case{ShowResult::Finished, true, 210, "You have received:\n200 COINS"}}) {
    auto reward = std::make_unique<ScriptedReward>(c.result);
    reward->ready = c.ready;
    // Replaces the provider of the previous case, so each press meets exactly the result and
    // readiness of its row.
    ads.ironsourceRewardAds = std::move(reward);
    Press("Pages/CoinPage/Plate/VideoButton");
    EXPECT_EQ(store().GetInt("USER_DATA_DOLLAR", 0), c.coins) << c.message;
    EXPECT_EQ(BoxMessage(), c.message);
    CloseBox();
  }
  EXPECT_EQ(Text("Coins/Value"), "210");
}

// Installs no scripted video of its own, unlike the test above, and expects each button to pay: 1
// + 200 = 201 coins, and 5 hearts from none.
TEST_F(ShopTest, FreeCoinAndHeartVideos) {
  store().SetInt("FirstTimeGoShop", 1);
  store().SetInt("USER_DATA_DOLLAR", 1);
  Open();
  Press("CoinVideo");
  Press("HeartVideo");
  EXPECT_EQ(store().GetInt("USER_DATA_DOLLAR", 0), 201);
  EXPECT_EQ(store().GetInt("USER_DATA_HEART", 0), 5);
  EXPECT_EQ(Text("Hearts/Value"), "5");
}

TEST_F(ShopTest, CarouselPageChoosesTheCentredWeapon) {
  store().SetInt("FirstTimeGoShop", 1);
  Open();
  GunView* view = Guns();
  ASSERT_EQ(view->currentGun()->id, "BulletN");  // the first weapon is chosen at once
  auto* scroll = Object("Pages/WeaponPage/Carousel")->GetComponent<engine::ScrollRect>();
  // Pages and items share their indices, so page 2 must choose items()[2].
  scroll->JumpToPage(2, false);
  // The choice follows the scroll position during the frames, not inside JumpToPage's caller.
  Frames(2);
  EXPECT_EQ(view->currentGun()->id, view->items()[2]->gunData()->id);
  EXPECT_EQ(view->items()[2]->ischoosing, true);
  EXPECT_EQ(view->items()[0]->ischoosing, false);
  scroll->JumpToPage(100, false);  // the placeholders never take the middle
  Frames(2);
  // A page past the end is cut to the last weapon, so the carousel always has a real weapon in the
  // middle.
  EXPECT_EQ(scroll->currentPage(), static_cast<int>(view->items().size()) - 1);
  EXPECT_EQ(view->currentGun()->id, view->items().back()->gunData()->id);
}

TEST_F(ShopTest, ChineseNamesOnTheWeaponPage) {
  MyGamemanager::language = 0;
  store().SetInt("FirstTimeGoShop", 1);
  Open();
  Choose("BulletS");
  EXPECT_EQ(Text("Pages/WeaponPage/Panel/Name"), "狙击枪子弹");
  EXPECT_EQ(Text("Pages/WeaponPage/Panel/Special"), "爆裂伤害");
  // A word without a translation comes back unchanged, so a new weapon shows its original name and
  // not an empty label.
  EXPECT_EQ(GunWordChinese("Something New"), "Something New");
}

}  // namespace
}  // namespace brassfang::testing
