// Pickups: an ordinary item taken by the soldier (once, whatever touches it in the step), the
// video crate's weighted draw, its taps, video results and burst, and the crate spawner.
#include <algorithm>
#include <map>

#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/level/objects/auto_disable.h"
#include "game/level/pickups/item.h"
#include "game/level/pickups/item_vr.h"
#include "tests/level/level_fixture.h"

namespace brassfang::testing {
namespace {

/// The soldier as a pickup sees it.
class TakingSoldier : public engine::Component, public ILevelPlayer, public ILevelPlayerHealth {
 public:
  // A gun of -1 means that no weapon has been handed over; the other fields count calls or add up
  // hearts.
  int hearts = 0, grenadeRefills = 0, pickupSounds = 0, gun = -1;
  void Jump() override {}
  void ThrowGrenade() override {}
  void OnFire(bool) override {}
  void SetRotating(bool) override {}
  void ResetHandRotation() override {}
  void SetForceStop(bool) override {}
  void ChangeGun(int n) override { gun = n; }
  void OnRespawn() override {}
  void UpdatePos() override {}
  void SetGrenadeNumber() override { ++grenadeRefills; }
  void PlayPickedItemSound() override { ++pickupSounds; }
  void SetHud(const std::vector<engine::Handle<engine::GameObject>>&, engine::GameObject*) override {}
  void RestoreHealth() override {}
  void BonusHealth(int h) override { hearts += h; }
  void Revive() override {}
};

/// A rewarded back end: ready or not, and the result of each show.
class CrateVideo : public IAdsReward {
 public:
  // Read at each IsReady call, so a test can change it after the back end is installed.
  bool ready = true;
  std::vector<ShowResult> results;
  int shows = 0;
  void Init(std::function<void()>, std::function<void()>) override {}
  void Request() override {}
  bool IsReady() override { return ready; }
  void Show(std::function<void(ShowResult)> done, VideoReason) override {
    // Counts every show whatever its result, so skipped and failed videos are included.
    ++shows;
    ShowResult r = results.empty() ? ShowResult::Finished : results.front();
    if (!results.empty()) results.erase(results.begin());
    done(r);
  }
  void ApplicationPause(bool) override {}
};

class PickupsTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    MyGamemanager::isOpenAd = false;
  }
  // Puts a new back end into the current engine's facade and returns it. The facade owns it, so
  // the reference ends with that world and a test that rebuilds the world must call this again.
  CrateVideo& Video() {
    KestrelRewardAds& facade = KestrelRewardAds::Instance(E());
    auto v = std::make_unique<CrateVideo>();
    CrateVideo* raw = v.get();
    facade.ironsourceRewardAds = std::move(v);
    facade.isInit = true;
    return *raw;
  }
  /// A level with a crate next to the soldier (table `table`) and the burst effect in the pool.
  ItemVR* LevelWithCrate(std::vector<ListItem> table) {
    // Filled in by the setup callback, which captures it by reference, so it is valid once
    // BuildLevel has run that callback.
    ItemVR* crate = nullptr;
    BuildLevel({}, [&](engine::Scene&, LevelRefs& l) {
      engine::Engine& e = l.gc->engine();
      engine::GameObject* fx = Prototype(e, "UnitExplosion");
      fx->AddComponent<AutoDisable>();
      // The burst is taken from the effects pool, so the pool needs a template of that name before
      // the crate bursts.
      l.effects->AddTemplate(fx);
      engine::GameObject* o = e.NewObject("ItemVR");
      o->transform().SetPosition({1, 0});
      o->AddComponent<engine::BoxCollider2D>();
      engine::GameObject* label = e.NewObject("TextShow", o);
      label->AddComponent<engine::Canvas>();
      UiObject(e, "Text", label)->AddComponent<engine::Label>();
      UiObject(e, "Image", label)->AddComponent<engine::Image>();
      crate = o->AddComponent<ItemVR>();
      crate->TextShow = label;
      // Moves the table out of the parameter, so the callback can fill only one crate.
      crate->_listItem = std::move(table);
    });
    Step(2);
    return crate;
  }
};

// The chance of an entry is its weight over the sum of the weights: 3 of 3 + 1 gives 750 in a
// thousand, 2 of 0 + 2 gives all of them. An empty table must yield ItemVRType::error instead of
// failing.
TEST(ItemVRDraw, WeightsAreLotsInTheDraw) {
  struct DrawCase {
    const char* name;
    std::vector<ListItem> table;
    std::map<ItemVRType, int> expectedPerThousand;
  };
  const DrawCase cases[] = {
      {"300 coins three times as often as the rapid-fire weapon",
       {{ItemVRType::add300, "", 3}, {ItemVRType::addM, "", 1}},
       {{ItemVRType::add300, 750}, {ItemVRType::addM, 250}}},
      {"a weight of 0 is never drawn", {{ItemVRType::add1HP, "", 0}, {ItemVRType::add500, "", 2}},
       {{ItemVRType::add500, 1000}}},
      {"equal weights", {{ItemVRType::addC, "", 1}, {ItemVRType::addL, "", 1}, {ItemVRType::add2HP, "", 1}, {ItemVRType::addS, "", 1}},
       {{ItemVRType::addC, 250}, {ItemVRType::addL, 250}, {ItemVRType::add2HP, 250}, {ItemVRType::addS, 250}}},
      {"an empty table grants nothing", {}, {{ItemVRType::error, 1000}}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fixed seed makes the counts the same on every run, so the tolerance of 20 in a thousand,
    // or 160 of 8000 draws, cannot fail by chance.
    engine::Random random(20231107);
    std::map<ItemVRType, int> counts;
    const int n = 8000;
    for (int i = 0; i < n; ++i) ++counts[ItemVR::Draw(c.table, random)];
    for (const auto& [type, perThousand] : c.expectedPerThousand)
      EXPECT_NEAR(counts[type] * 1000.0 / n, perThousand, 20) << ItemVR::Label(type);
    int listed = 0;
    for (const auto& [type, perThousand] : c.expectedPerThousand) listed += counts[type];
    // A draw of a type not listed for the case would leave this sum below n, even if the listed
    // shares were still within the tolerance.
    EXPECT_EQ(listed, n);  // nothing outside the table
    // The same seed draws the same sequence.
    engine::Random a(5), b(5);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ItemVR::Draw(c.table, a), ItemVR::Draw(c.table, b));
  }
}

TEST_F(PickupsTest, WithoutVideoTwoTapsSayNoVideoAndTheThirdBurstsForCoins) {
  CrateVideo& video = Video();
  // The back end is installed but has no video, so taps must be answered without a show.
  video.ready = false;
  ItemVR* crate = LevelWithCrate({{ItemVRType::add300, "", 1}});
  P().SetInt("USER_DATA_DOLLAR", 0);
  MyGamemanager::language = 1;
  for (int tap = 0; tap < 2; ++tap) {
    crate->OnTap();
    EXPECT_EQ(crate->shownText(), "there are no video !!");
    EXPECT_TRUE(refs.gc->isPlaying);
  }
  EXPECT_EQ(video.shows, 0);
  crate->OnTap();
  EXPECT_FALSE(crate->gameObject().activeSelf());
  engine::GameObject* fx = nullptr;
  // Looks for part of the name, so a pooled copy with a longer name is found too. Handles can be
  // empty and the template may be inactive, hence the two checks before it.
  for (const auto& h : refs.effects->objectPooledList())
    if (h.Get() && h->activeSelf() && h->name.find("UnitExplosion") != std::string::npos) fx = h.Get();
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->GetComponent<AutoDisable>()->autoDisableTime, 2);
  // The burst appears where the crate stood, at x = 1.
  EXPECT_EQ(fx->transform().position().x, 1);
  Step();
  // The balance started at 0, so the burst is worth 10 coins, not the 300 of the table.
  EXPECT_EQ(P().GetInt("USER_DATA_DOLLAR", -1), 10);
}

TEST_F(PickupsTest, OnlyAFinishedVideoPaysAndThePlayingFlagComesBack) {
  for (ShowResult unpaid : {ShowResult::Skipped, ShowResult::Failed}) {
    SCOPED_TRACE(static_cast<int>(unpaid));
    // Each result needs a crate that has not paid yet, so the world is dropped and the fixture set
    // up again by hand.
    world.reset();
    SetUp();
    CrateVideo& video = Video();
    // Used in order: the first tap gets the unpaid result, the second the finished one. The
    // balance goes 50, 50, then 50 + 300 = 350.
    video.results = {unpaid, ShowResult::Finished};
    ItemVR* crate = LevelWithCrate({{ItemVRType::add300, "art/pickups/heart.svg", 1}});
    P().SetInt("USER_DATA_DOLLAR", 50);
    crate->OnTap();
    EXPECT_TRUE(refs.gc->isPlaying);  // restored in the result callback
    EXPECT_FALSE(crate->isRewarded);
    EXPECT_EQ(P().GetInt("USER_DATA_DOLLAR", -1), 50);
    // The crate can be tapped again; this video is watched to the end.
    crate->OnTap();
    EXPECT_TRUE(crate->isRewarded);
    EXPECT_TRUE(refs.gc->isPlaying);
    EXPECT_EQ(P().GetInt("USER_DATA_DOLLAR", -1), 350);
    EXPECT_EQ(crate->shownText(), "+300");
    crate->OnTap();  // rewarded: taps do nothing more
    // A third show would also have been answered, with Finished, so the count is what proves that
    // the last tap asked for nothing.
    EXPECT_EQ(video.shows, 2);
    Seconds(2.2f);  // the label rises one unit, hides itself, and the crate goes
    EXPECT_FALSE(crate->gameObject().activeSelf());
  }
}

TEST_F(PickupsTest, ACrateRewardedWeaponFiresAtItsMaximumLevel) {
  // No results are scripted, so the show answers Finished and the crate pays on the first tap.
  Video();
  ItemVR* crate = LevelWithCrate({{ItemVRType::addL, "", 1}});
  crate->OnTap();
  EXPECT_EQ(refs.soldier->gun, 5);
  // The stored max flag is 1 for a weapon from a crate. An ordinary weapon item sets it to 0, as
  // the last test checks.
  EXPECT_EQ(P().GetInt("max", -1), 1);
}

TEST_F(PickupsTest, AFarPlayerCannotTapTheCrate) {
  CrateVideo& video = Video();
  ItemVR* crate = LevelWithCrate({{ItemVRType::add300, "", 1}});
  // 3.5 units away is out of reach. A video is ready, so distance is the only thing that can stop
  // the tap.
  crate->transform().SetPosition({refs.soldier->transform().position().x + 3.5f, 0});
  crate->OnTap();
  EXPECT_EQ(video.shows, 0);
  // The refused tap is not counted either, so it does not bring the burst of the third tap closer.
  EXPECT_EQ(crate->counter, 0);
}

TEST_F(PickupsTest, TheSpawnerPlacesTheCrateTemplateOnlyWithAVideoAndItPaysFromItsTable) {
  for (bool ready : {true, false}) {
    SCOPED_TRACE(ready);
    world.reset();
    SetUp();
    CrateVideo& video = Video();
    video.ready = ready;
    ItemVRSpawner* spawner = nullptr;
    BuildLevel({}, [&](engine::Scene&, LevelRefs& l) {
      engine::Engine& e = l.gc->engine();
      engine::GameObject* crate = e.Instantiate("Items/ItemVR");
      ASSERT_NE(crate, nullptr);
      crate->SetActive(false);
      // The spawner draws its crate from the enemies pool. The template is inactive, so an active
      // crate found there later is one the spawner placed.
      l.enemies->AddTemplate(crate);
    });
    Step(2);
    engine::GameObject* o = E().Instantiate("Items/ItemVRSpawner");
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->activeSelf());  // off until the level switches it on
    // Two units from the soldier keeps the crate within reach of the tap below; 3.5 would be too
    // far.
    o->transform().SetPosition({refs.soldier->transform().position().x + 2, 0});
    o->SetActive(true);
    spawner = o->GetComponent<ItemVRSpawner>();
    Step(2);
    ASSERT_NE(spawner, nullptr);
    // True with and without a video: it says that the spawner has done its turn, not that a crate
    // exists.
    EXPECT_TRUE(spawner->isSpawned);
    ItemVR* crate = nullptr;
    for (const auto& h : refs.enemies->objectPooledList())
      if (h.Get() && h->activeSelf()) crate = h->GetComponent<ItemVR>();
    if (!ready) {
      EXPECT_EQ(crate, nullptr);
      continue;
    }
    ASSERT_NE(crate, nullptr);
    EXPECT_NEAR(crate->transform().position().x, spawner->transform().position().x, 1e-4);
    ASSERT_FALSE(crate->_listItem.empty());
    std::vector<std::string> labels;
    for (const ListItem& entry : crate->_listItem) {
      EXPECT_FALSE(entry._image.empty()) << ItemVR::Label(entry._item);
      labels.push_back(ItemVR::ShownLabel(entry._item));
    }
    crate->OnTap();
    EXPECT_TRUE(crate->isRewarded);
    // The draw is random, so the test accepts the label of any entry in the table but no other
    // text.
    EXPECT_NE(std::find(labels.begin(), labels.end(), crate->shownText()), labels.end()) << crate->shownText();
    Seconds(2.2f);
    EXPECT_FALSE(crate->gameObject().activeSelf());
  }
}

// What the soldier must have received. A gun of -1 means the item hands over no weapon.
struct ItemCase {
  ItemType type;
  int hearts, grenadeRefills, gun;
};

TEST_F(PickupsTest, TheSoldierTakesAnItemOnceEvenWhenTouchedTwiceInAStep) {
  World().Run("MainMenu", 1);
  engine::Engine& e = E();
  engine::GameObject* body = e.NewObject("Soldier");
  body->tag = "Player";
  auto* soldier = body->AddComponent<TakingSoldier>();
  const ItemCase cases[] = {{ItemType::Point, 1, 0, -1}, {ItemType::Grenade, 0, 1, -1}, {ItemType::BulletS, 0, 0, 1},
                            {ItemType::BulletC, 0, 0, 6}};
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // One soldier serves all the cases, so the counts start afresh for each item.
    soldier->hearts = soldier->grenadeRefills = soldier->pickupSounds = 0;
    soldier->gun = -1;
    // Starts at 1 so that a change shows: a weapon item must set it to 0, the others must leave it
    // alone.
    P().SetInt("max", 1);
    engine::GameObject* o = e.NewObject("Item");
    auto* item = o->AddComponent<Item>();
    item->iType = c.type;
    engine::Collision2D ground;
    ground.gameObject = e.NewObject("Ground");
    // Touching the ground only marks the item as landed. It must not be used up, because the
    // soldier takes it afterwards.
    item->OnCollisionEnter2D(ground);
    EXPECT_TRUE(item->islanded);
    engine::Collision2D touch;
    touch.gameObject = body;
    item->OnCollisionEnter2D(touch);
    // The item still exists here, as it goes only with the next step, so it has to remember by
    // itself that it was taken. Otherwise the hearts, refills and sounds would be counted twice.
    item->OnCollisionEnter2D(touch);  // the second contact of the same step
    EXPECT_EQ(soldier->hearts, c.hearts);
    EXPECT_EQ(soldier->grenadeRefills, c.grenadeRefills);
    EXPECT_EQ(soldier->gun, c.gun);
    EXPECT_EQ(soldier->pickupSounds, 1);
    EXPECT_EQ(P().GetInt("max", -1), c.gun >= 0 ? 0 : 1);
    // A handle, because o dangles once the step has destroyed the item, while Get() then returns
    // null.
    engine::Handle<engine::GameObject> gone(o);
    Step();
    EXPECT_EQ(gone.Get(), nullptr);
  }
}

}  // namespace
}  // namespace brassfang::testing
