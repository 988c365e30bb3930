// The bosses, built from their shipped templates: the look and the animation set at half health,
// the timing of each attack, and the death that wins the zone and removes the boss.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/enemies/bosses.h"
#include "game/enemies/enemy_shot.h"
#include "game/enemies/vehicle_bosses.h"
#include "tests/enemies/enemy_fixture.h"

namespace brassfang::testing {
namespace {

class BossTest : public EnemyWorld {
 protected:
  /// Live copies of the hidden shot template `name` (the template itself is inactive).
  int Live(const std::string& name) {
    int n = 0;
    for (auto* s : engine->FindObjectsOfType<EnemyShot>())
      if (s->gameObject().activeInHierarchy() && s->gameObject().name.find(name) != std::string::npos) ++n;
    return n;
  }
  /// Runs until `pred` holds (at most `limit` seconds); false when it never did.
  template <class F>
  bool RunUntil(F pred, double limit) {
    for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
      if (pred()) return true;
      Frames(1);
    }
    return pred();
  }
  std::string SkinOf(BaseEnemy* e) {
    auto* s = e->skeletonAnim.Get();
    return s && s->skeleton() ? s->skeleton()->skinName() : "";
  }
  /// The boss dies from the last point of health: the zone is won, and after its death delay
  /// the copy is inactive again and free in the pool.
  void ExpectWinAndRemoval(BaseEnemy* e) {
    e->Hit(e->GetCurrentHP());
    EXPECT_TRUE(e->GetDeath());
    EXPECT_EQ(level->wins, 1);
    EXPECT_EQ(level->shakes >= 1, true);
    Seconds(e->delayDieAnimTime + 0.2);
    EXPECT_FALSE(e->gameObject().activeSelf()) << "the dead boss leaves the pool free";
  }
};

TEST_F(BossTest, GunEmplacementTurnsToItsHurtSetAtExactlyHalfHealthWithTheDamagedLook) {
  auto* b = FromTemplate<Boss_01>("Boss_01", {3, 0});
  Spawn(b, true);
  Frames(1);
  EXPECT_EQ(b->IdleAnim(), "normal_idle");
  EXPECT_EQ(b->AttackAnim(), "normal_attack");
  EXPECT_EQ(SkinOf(b), "default");
  auto* bar = b->healthBar.Get();
  ASSERT_NE(bar, nullptr);
  float full = bar->transform().localScale().x;

  b->Hit(b->hp / 2 - 1);  // one point above half
  Frames(1);
  EXPECT_EQ(b->IdleAnim(), "normal_idle");
  EXPECT_FALSE(b->damagedLook());
  b->Hit(1);  // exactly half
  Frames(1);
  EXPECT_EQ(b->IdleAnim(), "hurt_idle");
  EXPECT_EQ(b->AttackAnim(), "hurt_attack");
  EXPECT_TRUE(b->damagedLook());
  EXPECT_EQ(SkinOf(b), "damaged");
  EXPECT_TRUE(b->damageEffect.Get()->activeSelf()) << "smoke from half health on";
  EXPECT_NEAR(bar->transform().localScale().x, full * 0.5f, 1e-4f);

  ExpectWinAndRemoval(b);
  EXPECT_GE(b->blastsShown(), 1);
  // A new life from the pool starts whole again.
  Spawn(b);
  Frames(1);
  EXPECT_EQ(SkinOf(b), "default");
  EXPECT_FALSE(b->damageEffect.Get()->activeSelf());
  EXPECT_NEAR(bar->transform().localScale().x, full, 1e-4f);
}

TEST_F(BossTest, EveryBossTemplateTurnsDamagedAtHalfHealthAndIsWholeAgainInANewLife) {
  for (const char* name : {"Boss_01", "Boss3", "EggBoss", "EggBoss_02", "BattleTank", "FlyingFortress"}) {
    auto* b = FromTemplate<BossEnemy>(name, {3, 1});
    ASSERT_NE(b, nullptr);
    Spawn(b);
    Frames(1);
    auto* bar = b->healthBar.Get();
    ASSERT_NE(bar, nullptr) << name;
    ASSERT_NE(b->damageEffect.Get(), nullptr) << name;
    float full = bar->transform().localScale().x;
    b->Hit(b->hp - (b->hp / 2 + 1));  // one point above half
    Frames(1);
    EXPECT_EQ(SkinOf(b), "default") << name;
    EXPECT_FALSE(b->damageEffect.Get()->activeSelf()) << name;
    b->Hit(1);  // half
    Frames(1);
    EXPECT_TRUE(b->damagedLook()) << name;
    EXPECT_EQ(SkinOf(b), "damaged") << name << ": its skeleton needs a damaged skin";
    EXPECT_TRUE(b->damageEffect.Get()->activeSelf()) << name;
    EXPECT_NEAR(bar->transform().localScale().x, full * static_cast<float>(b->hp / 2) / static_cast<float>(b->hp), 1e-4f)
        << name;
    b->gameObject().SetActive(false);
    Spawn(b);
    Frames(1);
    EXPECT_EQ(SkinOf(b), "default") << name;
    EXPECT_FALSE(b->damageEffect.Get()->activeSelf()) << name;
    EXPECT_NEAR(bar->transform().localScale().x, full, 1e-4f) << name;
    b->gameObject().SetActive(false);
  }
}

TEST_F(BossTest, GunEmplacementGunBurstsAndCannonShellsKeepTheirOwnClocks) {
  auto* b = FromTemplate<Boss_01>("Boss_01", {3, 0});
  b->attackSpeed_1 = 2;
  b->maxBulletGun_1 = 3;
  b->attackSpeed_2 = 3;
  b->maxBulletGun_2 = 2;
  b->attackSpeed_3 = 2;
  b->maxBulletGun_3 = 2;
  b->_delayAttackTime = 0.5f;
  player->transform().SetPosition({-4, 0});
  Spawn(b);
  struct Check {
    double at;
    int gun1, gun2, shells;
  };
  // Gun 1: a burst every 2 s (its clock runs on during a burst), a shot 0.5 s apart; gun 2: every
  // 3 s; the cannon: a shell 1.5 s after its burst starts and 1.5 s after that, then a new burst.
  double now = 0;
  for (Check c : {Check{2.4, 0, 0, 0}, Check{2.6, 1, 0, 0}, Check{3.6, 3, 1, 1}, Check{4.1, 3, 2, 1},
                  Check{5.1, 5, 2, 2}, Check{6.6, 7, 3, 2}}) {
    Seconds(c.at - now);
    now = c.at;
    EXPECT_EQ(b->gunShotsFired(0), c.gun1) << "at " << c.at;
    EXPECT_EQ(b->gunShotsFired(1), c.gun2) << "at " << c.at;
    EXPECT_EQ(b->shellsFired(), c.shells) << "at " << c.at;
  }
}

TEST_F(BossTest, GunEmplacementShellsFlyLeftWhateverTheFacingAndEachHasItsWindUp) {
  auto* b = FromTemplate<Boss_01>("Boss_01", {3, 0});
  b->attackSpeed_1 = b->attackSpeed_2 = 100;
  b->attackSpeed_3 = 1;
  b->maxBulletGun_3 = 2;
  b->_delayAttackTime = 0.5f;
  player->transform().SetPosition({8, 0});  // behind it
  Spawn(b);
  b->Flip();
  Seconds(1.2);
  EXPECT_TRUE(b->Shooting) << "the wind-up comes before the shell";
  Seconds(1.4);
  EXPECT_EQ(b->shellsFired(), 1);
  EXPECT_TRUE(b->Shooting) << "the next shell winds up again";
  for (auto* s : engine->FindObjectsOfType<EnemyShot>()) {
    if (!s->gameObject().activeInHierarchy() || s->gameObject().name.find("Shell") == std::string::npos) continue;
    EXPECT_LT(s->GetComponent<engine::Rigidbody2D>()->velocity().x, 0);
  }
}

TEST_F(BossTest, GunshipHangsItsFirePolesAfterFiveSecondsOnScreenAndDropsShellBursts) {
  auto* b = FromTemplate<Boss3>("Boss3", {3, 4});
  b->attackspeed = 4;
  b->maxBomb = 3;
  player->transform().SetPosition({-4, 0});
  Spawn(b, true);
  Seconds(4.9);
  EXPECT_FALSE(b->firePolesShown());
  EXPECT_NEAR(b->body()->velocity().y, 0, 1e-5f) << "it flies level";
  Seconds(0.2);
  EXPECT_TRUE(b->firePolesShown());
  // Bursts from 4 s: a shell every 2.5 s, three to a burst, then the next burst at 12 s.
  struct Check {
    double at;
    int shells;
  };
  double now = 5.1;
  for (Check c : {Check{6.4, 0}, Check{6.6, 1}, Check{9.1, 2}, Check{11.6, 3}, Check{14.4, 3}, Check{14.6, 4}}) {
    Seconds(c.at - now);
    now = c.at;
    EXPECT_EQ(b->shotsSpawned(), c.shells) << "at " << c.at;
  }
  EXPECT_TRUE(b->firePolesShown()) << "the poles stay while it lives";
  // Whichever way it faces, its gun's barrel (the art's +x) points at the player.
  for (int turn = 0; turn < 2; ++turn) {
    if (turn == 1) b->Flip();
    Frames(1);
    auto* g = b->gun.Get();
    engine::Vec2 barrel = g->transform().WorldMatrix().ApplyVector({1, 0}).Normalized();
    engine::Vec2 want = (player->transform().position() - g->transform().position()).Normalized();
    EXPECT_GT(engine::Vec2::Dot(barrel, want), 0.99f) << (b->isFacingLeft() ? "facing left" : "facing right");
  }
  EXPECT_GT(b->transform().position().x, -2.5f);
  EXPECT_LT(b->transform().position().x, 2.5f) << "it patrols the middle of the screen";
  ExpectWinAndRemoval(b);
  EXPECT_FALSE(b->firePolesShown());
}

class EggBossTest : public BossTest {
 protected:
  EggBoss* MakeEgg() {
    Ground(0, -0.5f, 60, 1);
    auto* b = FromTemplate<EggBoss>("EggBoss", {3, 3});
    b->attackspeed = 2;
    player->transform().SetPosition({-2, 0});
    Spawn(b);
    return b;
  }
  /// Times (seconds since the attack began) of the marks and the drops of one rain.
  void TimeRain(EggBoss* b, std::vector<double>& marks, std::vector<double>& drops) {
    int m = b->marksPlaced(), d = b->rainsDropped();
    for (int f = 0; f < 60 * 12; ++f) {
      if (b->marksPlaced() != m) marks.push_back(f / 60.0), m = b->marksPlaced();
      if (b->rainsDropped() != d) drops.push_back(f / 60.0), d = b->rainsDropped();
      if (!b->attacking()) break;
      Frames(1);
    }
  }
};

TEST_F(EggBossTest, PicksItsAttacksAtRandomAndPausesItsTimerDuringThem) {
  auto* b = MakeEgg();
  std::vector<int> skills;
  std::vector<double> pauses;
  double idleSince = 0, t = 0;
  bool was = false;
  for (int f = 0; f < 60 * 60; ++f) {
    Frames(1);
    t += 1.0 / 60;
    if (b->attacking() && !was) {
      skills.push_back(b->currentSkill());
      pauses.push_back(t - idleSince);
    }
    if (!b->attacking() && was) idleSince = t;
    was = b->attacking();
  }
  ASSERT_GE(skills.size(), 6u);
  EXPECT_NE(std::count(skills.begin(), skills.end(), 0), 0);
  EXPECT_NE(std::count(skills.begin(), skills.end(), 1), 0);
  for (double p : pauses) EXPECT_NEAR(p, 2.0, 2.5 / 60) << "the clock stands still during an attack";
}

TEST_F(EggBossTest, RainDropsThreeBombsAtFullHealthAndFiveFromHalfEachOneAndAHalfSecondsAfterItsMark) {
  auto* b = MakeEgg();
  for (int phase = 0; phase < 2; ++phase) {
    if (phase == 1) b->Hit(b->hp / 2);
    ASSERT_TRUE(RunUntil([&] { return !b->attacking(); }, 10));
    int before = b->marksPlaced();
    ASSERT_TRUE(RunUntil([&] { return b->attacking() && b->currentSkill() == 0; }, 40)) << "no rain came";
    std::vector<double> marks, drops;
    if (b->marksPlaced() > before) marks.push_back(0);  // the first mark comes with the attack's first frame
    TimeRain(b, marks, drops);
    size_t want = phase == 0 ? 3 : 5;
    ASSERT_EQ(drops.size(), want);
    ASSERT_EQ(marks.size(), want) << "a mark under the player before every bomb";
    for (size_t i = 0; i < want; ++i) EXPECT_NEAR(drops[i] - marks[i], 1.5, 1.5 / 60) << "drop " << i;
  }
}

TEST_F(EggBossTest, FireworkThrowsTenBombsFromTheUpperSideTowardItsCentre) {
  auto* b = MakeEgg();
  ASSERT_TRUE(RunUntil([&] { return b->attacking() && b->currentSkill() == 1; }, 60)) << "no firework came";
  // Held by handle: a bomb that bursts is destroyed, and the next one may be made at its address.
  std::vector<engine::Handle<engine::GameObject>> seen;
  std::vector<std::tuple<engine::Handle<engine::GameObject>, engine::Vec2, int>> launched;
  int frames = 0;
  while ((b->attacking() || !launched.empty()) && frames++ < 60 * 8) {
    Frames(1);
    // Checked three frames on: the push shows after a physics step.
    for (auto& [h, rel, age] : launched) {
      auto* o = h.Get();
      if (++age != 3 || !o) continue;
      engine::Vec2 v = o->GetComponent<engine::Rigidbody2D>()->velocity();
      EXPECT_GT(engine::Vec2::Dot(v.Normalized(), (rel * -1).Normalized()), 0.9f) << "pushed toward the boss";
    }
    std::erase_if(launched, [](auto& l) { return std::get<2>(l) >= 3; });
    for (auto* s : engine->FindObjectsOfType<EnemyShot>()) {
      auto* o = &s->gameObject();
      if (!o->activeInHierarchy() || o->name.find("Toxic") == std::string::npos) continue;
      if (std::any_of(seen.begin(), seen.end(), [o](const auto& h) { return h.Get() == o; })) continue;
      seen.emplace_back(o);
      engine::Vec2 rel = o->transform().position() - b->transform().position();
      EXPECT_NEAR(rel.Length(), 2, 0.15f);
      float deg = std::atan2(rel.y, rel.x) * 180 / 3.14159265f;
      EXPECT_GE(deg, -1);
      EXPECT_LE(deg, 161);
      launched.emplace_back(o, rel, 0);
    }
  }
  EXPECT_EQ(seen.size(), 10u);
  EXPECT_EQ(b->toxicThrown(), 10);
}

TEST_F(BossTest, LightBomberFiresExactlyOneAimedShotPerAttackPeriod) {
  auto* b = FromTemplate<EggBoss_02>("EggBoss_02", {3, 2});
  b->attackspeed = 3;
  Spawn(b, true);
  struct Check {
    double at;
    int shots;
  };
  double now = 0;
  for (Check c : {Check{2.9, 0}, Check{3.1, 1}, Check{5.9, 1}, Check{6.1, 2}, Check{12.1, 4}}) {
    Seconds(c.at - now);
    now = c.at;
    EXPECT_EQ(b->shotsSpawned(), c.shots) << "at " << c.at;
    ASSERT_EQ(level->targets.size(), static_cast<size_t>(c.shots));
    if (c.shots == 0) continue;
    auto [shot, target] = level->targets.back();
    EXPECT_EQ(target, player) << "aimed at the player";
    if (c.at == 3.1) {
      EXPECT_NEAR(shot->transform().localScale().x, 3, 1e-4f) << "a large shot";
    }
  }
  ExpectWinAndRemoval(b);
}

}  // namespace
}  // namespace brassfang::testing
