// The shared enemy life: order of the activation steps, damage and the kill, the melee delay,
// the hit flash, the death sequence and the reuse of a pooled copy.
#include <vector>

#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/enemies/automatic_gun.h"
#include "game/enemies/predator.h"
#include "tests/enemies/enemy_fixture.h"

namespace brassfang::testing {
namespace {

/// Records the order in which the engine and the spawn point reach it, and counts kills.
class Probe : public BaseEnemy {
 public:
  std::vector<std::string> log;
  int kills = 0;
  // Stays -1 until Start has run, so a missing Start cannot pass for a health of 0.
  int hpAtStart = -1;
  void OnEnable() override { log.push_back("enable"); }
  // The base runs first, so the entry marks the step as finished and not merely begun.
  void OnEnableEnemy() override {
    BaseEnemy::OnEnableEnemy();
    log.push_back("enemyEnable");
  }
  // Health is read after the base's Start, which shows the value an enemy begins its life with.
  void Start() override {
    BaseEnemy::Start();
    hpAtStart = _currentHp;
    log.push_back("start");
  }
  // Counts before handing on to the base, so a repeated call would be seen even if the base
  // ignored it.
  void Kill() override {
    ++kills;
    BaseEnemy::Kill();
  }
};

class BaseEnemyTest : public EnemyWorld {};

TEST_F(BaseEnemyTest, ActivationRunsEnableThenEnemyEnableThenStartBeforeTheFirstFrame) {
  auto* e = MakeEnemy<Probe>("Probe", {5, 0}, 4);
  Spawn(e);
  // Spawn alone runs both enable steps; Start follows with the first frame.
  EXPECT_EQ(e->log, (std::vector<std::string>{"enable", "enemyEnable"}));
  Frames(1);
  EXPECT_EQ(e->log, (std::vector<std::string>{"enable", "enemyEnable", "start"}));
  EXPECT_EQ(e->hpAtStart, 4);
  EXPECT_FALSE(e->GetDeath());
  EXPECT_EQ(e->GetCurrentHP(), 4);
}

TEST_F(BaseEnemyTest, DamageTable) {
  struct Case {
    int hp;
    std::vector<int> hits;
    int hpAfter;
    int kills;
  };
  const Case cases[] = {
      {3, {1}, 2, 0},        // wounded
      {3, {1, 1, 1}, 0, 1},  // killed by the last one
      {3, {7}, 0, 1},        // more than the health: 0, once
      {3, {7, 2, 9}, 0, 1},  // hits on the dead change nothing
      {2, {2, 1}, 0, 1},
  };
  for (const auto& c : cases) {
    auto* e = MakeEnemy<Probe>("Probe", {5, 0}, c.hp);
    Spawn(e);
    Frames(1);
    // For health 3 and hits 7, 2, 9, the first hit brings health to 0 rather than -4 and kills;
    // the other two change neither health nor the kill count.
    for (int h : c.hits) e->Hit(h);
    EXPECT_EQ(e->GetCurrentHP(), c.hpAfter) << "hp " << c.hp << " hits " << c.hits.size();
    EXPECT_EQ(e->kills, c.kills) << "hp " << c.hp << " hits " << c.hits.size();
    EXPECT_EQ(e->GetDeath(), c.kills > 0);
  }
}

TEST_F(BaseEnemyTest, KillCountsByNameMovesToWaterDropsSolidCollidersAndLeavesAfterTheDelay) {
  auto* gun = MakeEnemy<AutomaticGun>("Soldier01_Rifle (Clone)", {5, 0}, 1);
  // The kill switches off colliders that have a material and leaves those without. The trigger is
  // added without one to cover the second case.
  auto* trigger = gun->gameObject().AddComponent<engine::CircleCollider2D>();
  trigger->SetIsTrigger(true);
  gun->delayDieAnimTime = 1.5f;
  Spawn(gun);
  Frames(1);
  gun->Hit(1);
  EXPECT_EQ(prefs->GetInt("MonsterKilled"), 1);
  EXPECT_EQ(prefs->GetInt("HumanKilled"), 1);
  EXPECT_EQ(prefs->GetInt("TankKilled"), 0);
  EXPECT_EQ(gun->gameObject().layer(), layers::Water);
  EXPECT_FALSE(gun->gameObject().GetComponent<engine::BoxCollider2D>()->enabled());  // has a material
  EXPECT_TRUE(trigger->enabled());                                                    // has none
  // The delay is 1.5 s: at 1.4 s the body is still there, at 1.6 s it is gone.
  Seconds(1.4);
  EXPECT_TRUE(gun->gameObject().activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(gun->gameObject().activeSelf());

  struct Named {
    const char* name;
    const char* key;
  };
  // The names cover plain ones and ones with a suffix such as " (Clone)" or "_1", which must not
  // disturb the match. No frame runs between Spawn and Hit, so a kill counts even before Start.
  for (Named n : {Named{"Girida (Clone)", "TankKilled"}, Named{"D-Cokka", "TankKilled"},
                  Named{"Masknell_1", "HelicopterKilled"}, Named{"Shobu", "HelicopterKilled"},
                  Named{"Captain", "HumanKilled"}, Named{"FrogMan", "HumanKilled"}}) {
    // Counters add up over the rows, and HumanKilled is already 1 from the gun above, so only the
    // increase is compared.
    int before = prefs->GetInt(n.key);
    auto* e = MakeEnemy<Probe>(n.name, {5, 0}, 1);
    Spawn(e);
    e->Hit(1);
    EXPECT_EQ(prefs->GetInt(n.key), before + 1) << n.name;
  }
}

TEST_F(BaseEnemyTest, MeleeLandsAfterThreeTenthsAndIsDroppedWhenTheEnemyDiedMeanwhile) {
  auto* e = MakeEnemy<Probe>("Probe", {5, 0}, 5);
  Spawn(e);
  Frames(1);
  // The blow is due after 0.3 s: nothing has changed at 0.25 s, and at 0.35 s all 5 points are
  // gone.
  e->HitDelay(e->GetCurrentHP(), "HitFlesh");
  Seconds(0.25);
  EXPECT_EQ(e->GetCurrentHP(), 5);
  Seconds(0.1);
  EXPECT_EQ(e->GetCurrentHP(), 0);
  EXPECT_EQ(e->kills, 1);

  auto* f = MakeEnemy<Probe>("Probe", {5, 0}, 5);
  Spawn(f);
  Frames(1);
  f->HitDelay(5, "HitFlesh");
  // Kills the enemy while the melee blow is still pending. When the blow comes due it must find
  // the enemy dead and not kill it again.
  f->Hit(9);
  Seconds(0.5);
  EXPECT_EQ(f->kills, 1);
}

TEST_F(BaseEnemyTest, HitFlashIsRedWhiteRedThenWhiteOverTenFrames) {
  auto* e = MakeEnemy<Probe>("Probe", {5, 0}, 10);
  Spawn(e);
  Frames(1);
  e->Hit(1);
  std::string seen;
  // One letter is noted after each frame: three red, three white, three red, then white from the
  // tenth on. The eleventh frame confirms that the colour stays white.
  for (int i = 0; i < 11; ++i) {
    Frames(1);
    seen += e->spriteRen->color == engine::Color::Red() ? 'R' : 'W';
  }
  EXPECT_EQ(seen, "RRRWWWRRRWW");
}

TEST_F(BaseEnemyTest, AReusedCopyStartsANewLifeFacingLeftWithFullHealth) {
  auto* e = MakeEnemy<Probe>("Probe", {5, 0}, 3);
  Spawn(e);
  Frames(1);
  // Turns the enemy away from its starting side, so the new life has something to reset.
  e->Flip();
  e->Hit(5);
  // Has to outlast the death delay, because only a copy that has left the scene is spawned again.
  Seconds(2.1);
  ASSERT_FALSE(e->gameObject().activeSelf());

  e->transform().SetPosition({9, 0});
  Spawn(e);
  Frames(1);
  EXPECT_FALSE(e->GetDeath());
  EXPECT_EQ(e->GetCurrentHP(), 3);
  EXPECT_TRUE(e->isFacingLeft());
  // A positive x scale means facing left; turning right makes it negative.
  EXPECT_GT(e->transform().localScale().x, 0);
  EXPECT_EQ(e->gameObject().layer(), layers::Enemy);
  EXPECT_TRUE(e->gameObject().GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_FALSE(e->killed());
  // The first life's disable routine is gone: the new life lasts.
  Seconds(3);
  EXPECT_TRUE(e->gameObject().activeSelf());
  e->Hit(3);
  // The probe's own counter is not reset between lives, so 2 means one kill in each.
  EXPECT_EQ(e->kills, 2);
}

TEST_F(BaseEnemyTest, FallingBelowTheWorldRemovesWithoutRewardOrRecord) {
  // The name is one that would count as a human kill, so the zero below shows that removal by
  // falling skips the records. The enemy reads as dead although Kill was never called.
  auto* e = MakeEnemy<Probe>("Soldier01", {5, -7.5f}, 3);
  Spawn(e);
  Frames(2);
  EXPECT_FALSE(e->gameObject().activeSelf());
  EXPECT_TRUE(e->GetDeath());
  EXPECT_TRUE(e->removed());
  EXPECT_EQ(e->kills, 0);
  EXPECT_EQ(prefs->GetInt("MonsterKilled"), 0);
}

TEST_F(BaseEnemyTest, PredatorNeverActsButDiesLikeAnyEnemy) {
  // This is lower than the -7.5 at which the probe above was removed.
  auto* e = MakeEnemy<Predator>("Predator", {5, -9}, 2);
  Spawn(e);
  Frames(10);
  EXPECT_TRUE(e->gameObject().activeSelf());  // below the world, yet it stays
  e->Hit(2);
  EXPECT_TRUE(e->killed());
  EXPECT_EQ(prefs->GetInt("MonsterKilled"), 1);
}

TEST_F(BaseEnemyTest, TheZonesLastEnemyWritesProgressAndWinsBeforeTheCoinsFly) {
  struct Case {
    const char* zone;
    std::vector<std::pair<std::string, bool>> ints;  // key, expected set
    const char* progressKey;
  };
  const Case cases[] = {
      {"zone1", {{"zone2", true}, {"zone1", true}, {"zone3", false}}, "MISSIONPROGRESS"},
      {"zone2", {{"zone3", true}, {"zone2", true}}, "MISSIONPROGRESS_ZONE2"},
      {"zone4", {{"zone4", true}, {"zone5", false}}, "MISSIONPROGRESS_ZONE4"},
  };
  for (const auto& c : cases) {
    // Without this, keys from an earlier row would remain: the zone1 row sets zone2, which the
    // next row expects to be set by its own win.
    prefs->DeleteAll();
    level->zone = c.zone;
    level->wins = 0;
    level->coins.clear();
    auto* e = MakeEnemy<Probe>("Probe", {5, 0}, 1);
    e->dollarRewared = 30;
    Spawn(e, /*last=*/true);
    Frames(1);
    e->Hit(1);
    EXPECT_EQ(prefs->GetFloat(c.progressKey, 0), 1.0f) << c.zone;
    // Winning marks the zone itself and, for zone1 and zone2, the one after it. zone4 leaves zone5
    // unset.
    for (const auto& [key, set] : c.ints) EXPECT_EQ(prefs->GetInt(key, 0), set ? 1 : 0) << c.zone << " " << key;
    EXPECT_EQ(level->wins, 1) << c.zone;
    ASSERT_EQ(level->coins.size(), 1u);
    EXPECT_EQ(level->coins[0].dollar, 30);
    EXPECT_EQ(level->coins[0].at, (engine::Vec2{5, 0}));
    EXPECT_EQ(level->winsBeforeCoins, 1) << "the win comes before the coins";
  }
}

TEST_F(BaseEnemyTest, AnEnemyThatIsNotTheLastReleasesCoinsButDoesNotWin) {
  auto* e = MakeEnemy<Probe>("Probe", {5, 0}, 1);
  e->dollarRewared = 20;
  Spawn(e);
  Frames(1);
  e->Hit(1);
  EXPECT_EQ(level->wins, 0);
  ASSERT_EQ(level->coins.size(), 1u);
  EXPECT_EQ(level->coins[0].dollar, 20);
  EXPECT_FALSE(prefs->HasKey("MISSIONPROGRESS"));
}

TEST_F(BaseEnemyTest, DriftingOffTheLeftEdgeRemovesEvenTheLastEnemyWithNoWinAndNoCoins) {
  // With the edge at 0, an enemy at -1.5 is more than one unit outside and is removed. Although it
  // is the last one, this gives no win, since it was not killed.
  level->left = 0;
  auto* e = MakeEnemy<Probe>("Probe", {-1.5f, 0}, 3);
  e->dollarRewared = 50;
  Spawn(e, /*last=*/true);
  Frames(2);
  EXPECT_FALSE(e->gameObject().activeSelf());
  EXPECT_TRUE(e->removed());
  EXPECT_EQ(level->wins, 0);
  EXPECT_TRUE(level->coins.empty());

  // Within one unit of the edge, or with destroyedOnOutOfScreen off, it stays.
  auto* near = MakeEnemy<Probe>("Probe", {-0.9f, 0}, 3);
  auto* keep = MakeEnemy<Probe>("Probe", {-5, 0}, 3);
  keep->destroyedOnOutOfScreen = false;
  Spawn(near);
  Spawn(keep);
  Frames(2);
  EXPECT_TRUE(near->gameObject().activeSelf());
  EXPECT_TRUE(keep->gameObject().activeSelf());
}

/// A turret with a hidden shot template, as its template builds it.
AutomaticGun* MakeTurret(EnemyWorld& w, engine::Engine& e, engine::Vec2 pos) {
  (void)w;
  auto* o = e.NewObject("AutomaticGun");
  // The object stays inactive while it is put together, so the gun does not wake before its
  // bullet, barrel and player are set.
  o->SetActive(false);
  o->transform().SetPosition(pos);
  o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
  auto* gun = o->AddComponent<AutomaticGun>();
  auto* barrel = e.NewObject("Barrel", o);
  auto* shot = e.NewObject("Bullet", o);
  shot->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  // The shot serves as a pattern for the bullets and must not act as one itself.
  shot->SetActive(false);
  gun->bullet = shot;
  gun->gun = barrel;
  // The player has to exist, tagged and active, before a turret is made.
  gun->player = e.FindWithTag("Player");
  return gun;
}

TEST_F(BaseEnemyTest, TurretFiresItsBurstOnlyWhileOnScreenUnlessAllowedOffScreen) {
  struct Case {
    float x;
    bool offScreenAllowed;
    int shotsAfter3s;
  };
  // Bursts of 3 shots 0.2 s apart every 2 s: in 3 s one burst (2.2, 2.4, 2.6).
  const Case cases[] = {{5, false, 3}, {10, false, 3}, {12, false, 0}, {12, true, 3}, {-10.5f, false, 0}};
  for (const auto& c : cases) {
    auto* gun = MakeTurret(*this, *engine, {c.x, 0});
    // Removal is turned off so that zero shots can only come from the firing rule and not from the
    // turret having vanished. The turret at 10 still counts as on screen; those at 12 and -10.5 do
    // not.
    gun->destroyedOnOutOfScreen = false;
    gun->canAttackOnOutOfScreen = c.offScreenAllowed;
    Spawn(gun);
    Seconds(3);
    EXPECT_EQ(gun->shotsFired(), c.shotsAfter3s) << "x " << c.x;
  }
}

TEST_F(BaseEnemyTest, TurretBurstTimingAndAim) {
  player->transform().SetPosition({0, 4});
  auto* gun = MakeTurret(*this, *engine, {4, 0});
  Spawn(gun);
  std::vector<int> at;  // frame of each shot
  // At 60 frames a second this is 5 s, long enough for two bursts; a third would begin firing at
  // about 6.2 s.
  for (int f = 1; f <= 60 * 5; ++f) {
    int before = gun->shotsFired();
    Frames(1);
    if (gun->shotsFired() > before) at.push_back(f);
  }
  // A burst starts every 2 s and its shots follow 0.2 s apart: 2.2/2.4/2.6 s and 4.2/4.4/4.6 s.
  ASSERT_EQ(at.size(), 6u);
  for (size_t i = 0; i < at.size(); ++i) {
    // Shot 0 gives 2.0 + 0.2 * 1 = 2.2 s and shot 4 gives 4.0 + 0.2 * 2 = 4.4 s. The tolerance of
    // two and a half frames allows for timers that run out between frames.
    double expected = (i < 3 ? 2.0 : 4.0) + 0.2 * static_cast<double>(i % 3 + 1);
    EXPECT_NEAR(at[i] / 60.0, expected, 2.5 / 60) << "shot " << i;
  }
  // The barrel points from (4, 0) toward the player at (0, 4): 135 degrees.
  EXPECT_NEAR(gun->gun->transform().rotation(), 135, 0.5);
}

TEST_F(BaseEnemyTest, AutoFlipTurnsAtOnceTowardTheRightButWaitsToTurnBack) {
  auto* e = MakeEnemy<Probe>("Probe", {5, 0}, 3);
  e->autoFlip = true;
  e->attackRange = 10;
  e->flipDelayTime = 1;
  Spawn(e);
  Seconds(1.2);  // the activation's own turn delay has run out
  // The player moves from the enemy's left to its right, 3 units away and well within the range of
  // 10. One frame is enough for this turn.
  player->transform().SetPosition({8, 0});
  Frames(1);
  EXPECT_FALSE(e->isFacingLeft());
  EXPECT_LT(e->transform().localScale().x, 0);
  // Back on the left, the one-second delay applies: the enemy still faces right after 0.5 s and
  // has turned by 1.1 s.
  player->transform().SetPosition({2, 0});
  Seconds(0.5);
  EXPECT_FALSE(e->isFacingLeft()) << "turning back waits for the delay";
  Seconds(0.6);
  EXPECT_TRUE(e->isFacingLeft());
}

}  // namespace
}  // namespace brassfang::testing
