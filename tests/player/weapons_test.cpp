// The soldier's weapons: cadence of the fire timer, ammunition and the fall back to the starting
// weapon, the laser's and the twin gun's extra shots, and the weapon change's guards.
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "player_fixture.h"

namespace brassfang::testing {
namespace {

using B = PlayerBulletType;

class WeaponsTest : public PlayerTest {
 protected:
  /// Holds fire with `weapon` for `steps` physics steps; the steps at which shots left (the press
  /// itself is step 0).
  std::vector<int> HoldFire(B weapon, int steps) {
    PlayerControl* c = world->control;
    c->ChangeGun(weapon);
    std::vector<int> at;
    int before = world->Shots(weapon);
    c->OnFire(true);
    if (world->Shots(weapon) != before) at.push_back(0);
    for (int s = 1; s <= steps; ++s) {
      before = world->Shots(weapon);
      world->Step();
      if (world->Shots(weapon) != before) at.push_back(s);
    }
    c->OnFire(false);
    return at;
  }
};

TEST_F(WeaponsTest, CadenceWhileFireIsHeld) {
  struct Case {
    B weapon;
    std::vector<int> steps;
  };
  // fireSpeed 500: 70 per step against 500 (basic), 200 (rapid), 350 (laser), 400 (homing, after
  // its 0.175 s cool-down) and 750 (blast, after its 0.55 s cool-down).
  const Case kCases[] = {
      {B::BulletN, {0, 8, 16, 24}},
      {B::BulletM, {0, 3, 6, 9, 12, 15, 18, 21, 24}},
      {B::BulletL, {0, 5, 10, 15, 20, 25}},
      {B::BulletC, {0, 15}},
      {B::BulletS, {0}},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(PlayerBulletTypeName(k.weapon));
    // A fresh soldier each time: the fire timer keeps its count between presses.
    PlayerTest::TearDown();
    PlayerTest::SetUp();
    Stand();
    EXPECT_EQ(HoldFire(k.weapon, 26), k.steps);
  }
  PlayerTest::TearDown();
  PlayerTest::SetUp();
  Stand();
  std::vector<int> blast = HoldFire(B::BulletS, 45);
  ASSERT_EQ(blast.size(), 2u);
  EXPECT_EQ(blast[1], 39);  // 28 steps of cool-down, then 11 of the timer
}

TEST_F(WeaponsTest, BurstWeaponFiresTwoThenPauses) {
  Stand();
  std::vector<int> at = HoldFire(B::BulletD, 50);
  ASSERT_GE(at.size(), 4u);
  EXPECT_EQ(at[0], 0);
  EXPECT_EQ(at[1], 8);
  // The third tick pauses 0.2 s (10 steps) instead of firing, then the timer counts again.
  EXPECT_GE(at[2] - at[1], 8 + 10 + 8);
  EXPECT_LE(at[2] - at[1], 8 + 11 + 8);
  EXPECT_EQ(at[3] - at[2], 8);
}

TEST_F(WeaponsTest, AmmunitionRunsOutOneShotLateThenTheStartingWeaponReturns) {
  PlayerControl* c = Stand();
  struct Case {
    B weapon;
    int level;
    int cap;  // GunDatabase.json
  };
  const Case kCases[] = {{B::BulletM, 0, 60}, {B::BulletM, 2, 80}, {B::BulletS, 0, 15},
                         {B::BulletD, 1, 24}, {B::BulletL, 0, 40}, {B::BulletC, 3, 32}};
  for (const Case& k : kCases) {
    SCOPED_TRACE(std::string(PlayerBulletTypeName(k.weapon)) + " level " + std::to_string(k.level));
    world->prefs->SetInt(std::string("GUN_LEVEL_") + PlayerBulletTypeName(k.weapon), k.level);
    c->ChangeGun(k.weapon);
    EXPECT_EQ(c->_currentBulletNumber, k.cap);
    EXPECT_EQ(world->level().ammoShown, k.cap);
    EXPECT_EQ(world->level().weaponIcon, static_cast<int>(k.weapon));
    int before = world->Shots(k.weapon);
    for (int i = 0; i < k.cap; ++i) {
      c->counterBulletD = 0;  // no burst pauses
      c->Fire();
    }
    EXPECT_EQ(c->_currentBullet, k.weapon);
    EXPECT_EQ(c->_currentBulletNumber, 0);
    c->counterBulletD = 0;
    c->Fire();  // the shot is already taken when the empty weapon is dropped
    EXPECT_EQ(world->Shots(k.weapon) - before, k.cap + 1);
    EXPECT_EQ(c->_currentBullet, B::BulletN);
    EXPECT_EQ(world->level().ammoShown, c->maxBullet - 1);
    c->Fire();
    EXPECT_EQ(world->level().ammoShown, 1000);
  }
}

TEST_F(WeaponsTest, LaserFromLevelFourFiresTwoBeamsForTwoRounds) {
  PlayerControl* c = Stand();
  for (int level : {3, 4}) {
    SCOPED_TRACE(level);
    world->prefs->SetInt("GUN_LEVEL_BulletL", level);
    c->ChangeGun(B::BulletL);
    int cap = c->_currentBulletNumber;
    int before = world->Shots(B::BulletL);
    c->Fire();
    int beams = level >= 4 ? 2 : 1;
    EXPECT_EQ(world->Shots(B::BulletL) - before, beams);
    EXPECT_EQ(c->_currentBulletNumber, cap - beams);
  }
}

TEST_F(WeaponsTest, TwinShotsWeaveInOppositePhaseAndReuseNeverWidensThem) {
  PlayerControl* c = Stand();
  world->prefs->SetInt("GUN_LEVEL_BulletN", 4);
  c->ChangeGun(B::BulletN);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    int before = world->Shots(B::BulletN);
    c->Fire();
    EXPECT_EQ(world->Shots(B::BulletN) - before, 2);
    // Every twin shot in flight weaves at plus or minus the template's amplitude, no more.
    int plus = 0, minus = 0;
    for (SinBullet* s : world->engine->FindObjectsOfType<SinBullet>()) {
      EXPECT_NEAR(std::fabs(s->m_amplitude), 0.3f, 1e-5) << "reused " << round << " times";
      (s->m_amplitude > 0 ? plus : minus) += 1;
    }
    EXPECT_EQ(plus, minus);
    world->Seconds(1.2f);  // lifetimes end; the shots go back to the pool
  }
  // Six rounds of two shots came from two pooled objects.
  EXPECT_EQ(world->level().shotsMade, 2);
}

TEST_F(WeaponsTest, BadWeaponNumbersFallBackToTheStartingWeaponWithOneLogLine) {
  PlayerControl* c = Stand(B::BulletM);
  c->ChangeGun(B::BulletL);
  std::vector<std::string> lines;
  auto old = engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  c->ChangeGun(42);
  engine::Log::SetSink(old);
  EXPECT_EQ(c->_currentBullet, B::BulletM);
  EXPECT_EQ(c->_currentBulletNumber, c->maxBullet);
  EXPECT_EQ(world->level().weaponIcon, static_cast<int>(B::BulletM));
  EXPECT_EQ(lines.size(), 1u);
  c->ChangeGun(-1);
  EXPECT_EQ(c->_currentBullet, B::BulletM);
}

TEST_F(WeaponsTest, StartingWeaponOtherThanTheBasicGunFiresAtTopLevel) {
  PlayerControl* c = Stand(B::BulletM);
  EXPECT_EQ(world->prefs->GetString("DefaultBullet", ""), "BulletM");
  EXPECT_EQ(c->GetCurrentIndexBullet("BulletM"), 5);
  EXPECT_EQ(c->GetCurrentIndexBullet("BulletS"), 0);
  c->OnFire(true);
  EXPECT_EQ(world->Shots(B::BulletM), 1);
  EXPECT_NE(world->engine->resources().LoadTemplate("Players/Bullets/BulletM_5"), nullptr);
  world->engine->Destroy(&c->gameObject());
  world->Step();
  EXPECT_EQ(world->prefs->GetString("DefaultBullet", ""), "None");
}

TEST_F(WeaponsTest, GrenadesComeFromTheirLevelAndRunOut) {
  PlayerControl* c = Stand();
  world->prefs->SetInt("GUN_LEVEL_Geranade", 1);
  c->SetGrenadeNumber();
  EXPECT_EQ(c->grenadeNumber, 11);
  EXPECT_EQ(world->level().grenadesShown, 11);
  for (int i = 0; i < 11; ++i) {
    c->ThrowGrenade();
    world->Seconds(0.2f);
  }
  EXPECT_EQ(c->grenadesThrown, 11);
  EXPECT_EQ(world->level().grenadesShown, 0);
  c->ThrowGrenade();
  world->Seconds(0.2f);
  EXPECT_EQ(c->grenadesThrown, 11);
  // A grenade box refills them and leaves the gun in hand.
  c->ChangeGun(B::BulletM);
  c->ChangeGun(B::Geranade);
  EXPECT_EQ(c->grenadeNumber, 11);
  EXPECT_EQ(c->_currentBullet, B::BulletM);
}

}  // namespace
}  // namespace brassfang::testing
