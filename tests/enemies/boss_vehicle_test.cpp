// The machine bosses from their templates: the tank's random attacks and their timing, its
// death, and the fortress's attacks unlocking with lost health.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/anim/skeleton_animation.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/enemy_shot.h"
#include "game/enemies/vehicle_bosses.h"
#include "tests/enemies/enemy_fixture.h"

namespace brassfang::testing {
namespace {

// Runs the tank and the fortress in simulated frames, 60 to the second, and compares their
// counters of attacks and shells with the expected times. The tank draws its attacks at random, so
// its tests record which attack was drawn instead of assuming an order. The fortress runs each
// attack on a period of its own, and lost health decides which of them run. Its health is set in
// its first frame, so the fortress tests that hit it let a frame pass after the spawn.
class VehicleBossTest : public EnemyWorld {
 protected:
  int Sum(const std::array<int, 3>& a) { return a[0] + a[1] + a[2]; }
};

TEST_F(VehicleBossTest, TankDrawsItsAttacksAtRandomAndStartsTheNextTheMomentOneEndsWhenItsTimeHasPassed) {
  auto* t = FromTemplate<BattleTank>("BattleTank", {3, 0});
  t->attackSpeed = 1;  // shorter than every attack: each one is due when the last ends
  player->transform().SetPosition({-4, 0});
  Spawn(t);
  std::vector<int> order;
  int idleFrames = 0, longestIdle = 0;
  bool was = false;
  for (int f = 0; f < 60 * 40; ++f) {
    Frames(1);
    int started = Sum(t->attacksStarted());
    // The three counters together give the number of attacks begun, so a rise in the sum marks a
    // new start even when the same attack is drawn twice running. The skill is read in that same
    // frame, before another draw can replace it.
    if (static_cast<int>(order.size()) < started) order.push_back(t->currentSkill());
    if (t->attacking()) {
      EXPECT_NEAR(t->body()->velocity().x, 0, 1e-5f) << "it stands still while it attacks";
      idleFrames = 0;
    } else if (was || idleFrames > 0) {
      // Counting starts only after an attack has been seen, through `was`, and then goes on
      // through `idleFrames`. The wait of 1 s before the first attack is therefore left out.
      longestIdle = std::max(longestIdle, ++idleFrames);
    }
    was = t->attacking();
  }
  ASSERT_GE(order.size(), 10u);
  for (int k = 0; k < 3; ++k) EXPECT_NE(std::count(order.begin(), order.end(), k), 0) << "attack " << k << " never drawn";
  // Waiting out the 1 s period again after each attack would show here as about 60 idle frames.
  EXPECT_LE(longestIdle, 2) << "the next attack follows at once";
}

TEST_F(VehicleBossTest, TankAttackTimingOnTheSeededDraw) {
  auto* t = FromTemplate<BattleTank>("BattleTank", {3, 0});
  // Shells after the start of each attack and the attack's end (s): the salvo's pairs 0.1 s
  // apart after its 1 s of wind-up, three lobbed volleys a second apart, the shell rain 3.5 s in.
  struct Pattern {
    std::vector<double> shots;
    double end;
  };
  Pattern expected[3];
  // Both shells of a pair share one time, so each step adds its value twice: 1.0, 1.0, 1.1, 1.1
  // and so on.
  for (int i = 0; i < t->maxBulletGun_1; ++i) expected[0].shots.insert(expected[0].shots.end(), 2, 1.0 + 0.1 * i);
  // The end lies one more 0.1 s step after the last pair, plus 0.5 s. Five pairs, for example,
  // fire from 1.0 to 1.4 s and the attack ends at 2.0 s.
  expected[0].end = 1.0 + 0.1 * t->maxBulletGun_1 + 0.5;
  for (int v = 0; v < 3; ++v) expected[1].shots.insert(expected[1].shots.end(), t->maxBulletGun_2, 1.0 + v);
  expected[1].end = 3.5;
  expected[2] = {std::vector<double>(static_cast<size_t>(t->maxBulletGun_3), 3.5), 3.5};
  t->attackSpeed = 1;
  player->transform().SetPosition({-4, 0});
  Spawn(t);
  struct Run {
    int skill;
    int start;
    std::vector<double> shots;
    // A negative end marks an attack that is still running.
    double end = -1;
  };
  std::vector<Run> runs;
  int shots = t->shotsSpawned();
  for (int f = 1; f <= 60 * 30; ++f) {
    Frames(1);
    int started = Sum(t->attacksStarted());
    // The old run is closed before a new one is opened, because both can happen in one frame. In
    // the other order `back()` would already be the new run, and the old one would never get its
    // end. The comparison with `started` catches attacks that follow each other without a frame in
    // which `attacking()` is false.
    if (!runs.empty() && runs.back().end < 0 && (!t->attacking() || static_cast<int>(runs.size()) < started))
      runs.back().end = (f - runs.back().start) / 60.0;
    if (static_cast<int>(runs.size()) < started) runs.push_back({t->currentSkill(), f, {}});
    // Shells are booked after the run is opened, so one fired in an attack's first frame counts
    // for that attack. The loop adds one entry per shell when several appear in the same frame.
    for (; shots < t->shotsSpawned(); ++shots)
      if (!runs.empty()) runs.back().shots.push_back((f - runs.back().start) / 60.0);
  }
  std::array<bool, 3> seen{};
  for (const auto& r : runs) {
    if (r.end < 0) continue;  // still running at the end
    seen[static_cast<size_t>(r.skill)] = true;
    const auto& e = expected[r.skill];
    // The counts must match before the times are compared by index below.
    ASSERT_EQ(r.shots.size(), e.shots.size()) << "attack " << r.skill << " from frame " << r.start;
    // The tolerance of 2.5 frames is about 0.042 s, less than half the salvo's 0.1 s spacing, so a
    // shell cannot pass in its neighbour's place.
    for (size_t i = 0; i < e.shots.size(); ++i)
      EXPECT_NEAR(r.shots[i], e.shots[i], 2.5 / 60) << "attack " << r.skill << " shell " << i;
    EXPECT_NEAR(r.end, e.end, 2.5 / 60) << "attack " << r.skill << " from frame " << r.start;
  }
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(seen[static_cast<size_t>(k)]) << "attack " << k << " never drawn";
}

TEST_F(VehicleBossTest, TankTurnsToThePlayerWhenAnAttackStarts) {
  auto* t = FromTemplate<BattleTank>("BattleTank", {3, 0});
  t->attackSpeed = 1;
  player->transform().SetPosition({8, 0});  // behind it
  Spawn(t);
  ASSERT_TRUE(t->isFacingLeft());
  // Just past the 1 s period, so the facing is read at the beginning of the first attack.
  Seconds(1.1);
  EXPECT_TRUE(t->attacking());
  EXPECT_FALSE(t->isFacingLeft());
}

TEST_F(VehicleBossTest, TankShellRainLandsLeftOfTheLevelCentreWhateverItsFacing) {
  auto* t = FromTemplate<BattleTank>("BattleTank", {3, 0});
  t->attackSpeed = 0.5f;
  player->transform().SetPosition({8, 0});  // it turns right to face the player
  Spawn(t);
  int before = 0;
  // Stops in the frame the first shell rain starts, which makes the wait below count from the
  // start of that attack.
  for (int f = 0; f < 60 * 60 && t->attacksStarted()[2] == 0; ++f) Frames(1);
  ASSERT_EQ(t->attacksStarted()[2], 1) << "no shell rain was drawn";
  EXPECT_FALSE(t->isFacingLeft());
  for (auto* s : engine->FindObjectsOfType<EnemyShot>())
    if (s->gameObject().activeInHierarchy() && s->gameObject().name.find("Rain") != std::string::npos) ++before;
  // The rain comes 3.5 s into the attack, so 0.1 s later the shells exist but have hardly fallen.
  Seconds(3.6);
  std::vector<float> xs;
  for (auto* s : engine->FindObjectsOfType<EnemyShot>()) {
    auto& o = s->gameObject();
    if (!o.activeInHierarchy() || o.name.find("Rain") == std::string::npos) continue;
    xs.push_back(o.transform().position().x);
    EXPECT_GT(o.transform().position().y, 4.0f) << "they come from high above";
    EXPECT_FALSE(o.GetComponent<engine::Rigidbody2D>()->isKinematic()) << "they fall";
  }
  // Sorted because the search promises no order by position.
  std::sort(xs.begin(), xs.end());
  ASSERT_EQ(xs.size(), static_cast<size_t>(before + 3));
  // The tank appeared at x = 3 and faces right toward the player at 8, yet the shells stand at -7,
  // -5 and -3.
  EXPECT_NEAR(xs[0], -7, 1e-3f);
  EXPECT_NEAR(xs[1], -5, 1e-3f);
  EXPECT_NEAR(xs[2], -3, 1e-3f);
}

TEST_F(VehicleBossTest, TankKilledMidAttackStillReleasesItsCoinsWinsAndIsRemoved) {
  auto* t = FromTemplate<BattleTank>("BattleTank", {3, 0});
  t->attackSpeed = 0.5f;
  Spawn(t, true);
  // The first attack is due at 0.5 s, so the kill comes about 0.7 s into it, before the 1 s after
  // which the earliest shells are expected.
  Seconds(1.2);
  ASSERT_TRUE(t->attacking());
  t->Hit(t->GetCurrentHP());
  EXPECT_EQ(level->wins, 1);
  ASSERT_EQ(level->coins.size(), 1u);
  EXPECT_GE(level->shakes, 1);
  // Taken after the kill, so any shell the interrupted attack still fired would raise the count.
  int shots = t->shotsSpawned();
  Seconds(t->delayDieAnimTime + 0.2);
  EXPECT_FALSE(t->gameObject().activeSelf()) << "the dead tank is removed";
  EXPECT_EQ(t->shotsSpawned(), shots) << "its attack stopped";
}

TEST_F(VehicleBossTest, FortressUnlocksItsAttacksAtEightyAndFiftyPercentHealth) {
  struct Case {
    float health;  // fraction of hp left
    std::array<int, 3> starts;
  };
  // In 16.2 s attack 0 comes due at 7 and 14 s, attack 1 at 8 and 16 s, and attack 2 at 5, 10 and
  // 15 s, which gives 2, 2 and 3 starts once all are unlocked. A locked attack must stay at 0.
  for (Case c : {Case{1.0f, {2, 0, 0}}, Case{0.75f, {2, 2, 0}}, Case{0.45f, {2, 2, 3}}}) {
    auto* f = FromTemplate<FlyingFortress>("FlyingFortress", {3, 0});
    Spawn(f);
    Frames(1);  // its first frame sets its health
    // Hits for the difference to the wanted health: with 200 points and 0.75, the hit is 50 and
    // 150 remain.
    f->Hit(f->hp - static_cast<int>(std::lround(f->hp * c.health)));
    Seconds(16.2);  // attack 0 every 7 s, attack 1 every 8 s, attack 2 every 5 s
    EXPECT_EQ(f->attacksStarted(), c.starts) << "at " << c.health << " of its health";
    // Only attack 0 runs at full health, so the shell total belongs to it alone: two starts of
    // seven.
    if (c.health == 1.0f) {
      EXPECT_EQ(f->shotsSpawned(), 14) << "seven shells a time";
    }
    f->gameObject().SetActive(false);
  }
}

TEST_F(VehicleBossTest, FortressShellTimingBelowHalfHealth) {
  player->transform().SetPosition({-8, 0});  // clear of the slow shell while it hangs
  auto* f = FromTemplate<FlyingFortress>("FlyingFortress", {3, 0});
  Spawn(f);
  Frames(1);
  f->Hit(f->hp - static_cast<int>(std::lround(f->hp * 0.45f)));
  std::vector<double> at;
  engine::Handle<engine::GameObject> slowShell;
  engine::Vec2 hungAt;
  int shots = f->shotsSpawned();
  // 7.8 s takes in the last shell at 7.6 s and ends before attack 1 comes due at 8 s.
  for (int i = 1; i <= static_cast<int>(7.8 * 60); ++i) {
    Frames(1);
    for (; shots < f->shotsSpawned(); ++shots) at.push_back(i / 60.0);
    // Caught when the first shell is counted, while it is the only one in play. The handle is then
    // kept, so the seven later shells cannot replace it.
    if (!slowShell && at.size() == 1)
      for (auto* s : engine->FindObjectsOfType<EnemyShot>())
        if (s->gameObject().activeInHierarchy()) slowShell = &s->gameObject(), hungAt = s->transform().position();
    // Just before the 2 s of hanging end at 7 s.
    if (i == static_cast<int>(6.9 * 60)) {
      ASSERT_TRUE(slowShell);
      EXPECT_NEAR(slowShell->transform().position().x, hungAt.x, 1e-4f) << "the slow shell hangs for 2 s";
    }
  }
  // The slow shell at 5 s, then seven shells 0.1 s apart at 7 s.
  const std::vector<double> expected = {5.0, 7.0, 7.1, 7.2, 7.3, 7.4, 7.5, 7.6};
  ASSERT_EQ(at.size(), expected.size());
  // The loop starts one frame into the fight.
  for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i] + 1 / 60.0, expected[i], 3.5 / 60) << "shell " << i;
  ASSERT_TRUE(slowShell);
  EXPECT_LT(slowShell->transform().position().x, hungAt.x - 0.2f) << "pushed left after its 2 s";
}

TEST_F(VehicleBossTest, FortressBobsThreeUnitsAboutTheViewAndGrowsWhileItsBeamIsOut) {
  auto* f = FromTemplate<FlyingFortress>("FlyingFortress", {3, 0});
  // Periods of 100 s keep attacks 0 and 2 out of this 20 s run, leaving the beam alone.
  f->skills_AttackSpeed = {100, 2, 100};
  Spawn(f);
  Frames(1);
  // A quarter of the health lost leaves about 75%, under the 80% that unlocks attack 1 and above
  // the 50% for attack 2.
  f->Hit(f->hp / 4);  // attack 1 unlocked
  float low = 0, high = 0;
  bool beamSeen = false;
  for (int i = 0; i < 60 * 20; ++i) {
    Frames(1);
    float y = f->transform().position().y;
    low = std::min(low, y);
    high = std::max(high, y);
    if (f->laze.Get()->activeSelf()) {
      beamSeen = true;
      EXPECT_GT(f->transform().localScale().y, 1.9f);
    }
  }
  EXPECT_LT(low, -2.9f);
  EXPECT_GT(high, 2.9f);
  EXPECT_GT(low, -4.5f) << "it turns back soon after the band's edge";
  EXPECT_LT(high, 4.5f);
  EXPECT_TRUE(beamSeen);
}

TEST_F(VehicleBossTest, FortressFliesTheHarbourPennantWholeAndDamaged) {
  auto* f = FromTemplate<FlyingFortress>("FlyingFortress", {3, 0});
  Spawn(f);
  Frames(2);
  auto* body = f->skeletonAnim.Get();
  ASSERT_NE(body, nullptr);
  // The slot is looked up anew on each call, so the second check sees what the damaged skin put
  // there. A missing slot and an empty one give different words, which tells them apart in a
  // failure.
  auto flag = [&]() -> std::string {
    int slot = body->skeleton()->data().FindSlot("flag");
    if (slot < 0) return "no flag slot";
    const auto* a = body->skeleton()->slots()[static_cast<size_t>(slot)].attachment;
    return a ? a->path : "bare";
  };
  EXPECT_EQ(flag(), "art/enemies/bosses/boss01/pennant.svg");
  // One point more than half, so the fortress is below half health whether its hp is odd or even.
  f->Hit(f->hp / 2 + 1);
  Seconds(1);
  EXPECT_EQ(body->skeleton()->skinName(), "damaged");
  EXPECT_EQ(flag(), "art/enemies/bosses/boss01/pennant.svg");
}

TEST_F(VehicleBossTest, FortressHealthBarStaysOnScreenAtTheTopOfItsBobAndWhileGrown) {
  auto* camObject = engine->NewObject("Main Camera");
  camObject->tag = "MainCamera";
  auto* cam = camObject->AddComponent<engine::Camera>();
  auto* f = FromTemplate<FlyingFortress>("FlyingFortress", {3, 0});
  f->skills_AttackSpeed = {100, 2, 100};
  Spawn(f);
  Frames(1);
  f->Hit(f->hp / 4);  // the beam (and the growth) unlocked
  auto* frame = f->healthBar.Get()->parent();
  ASSERT_NE(frame, nullptr);
  float ownHeight = frame->transform().localPosition().y;
  bool clamped = false, free = false;
  for (int i = 0; i < 60 * 20; ++i) {
    Frames(1);
    // The world scale includes the fortress's growth, so half the frame's height grows with it.
    float half = frame->GetComponent<engine::SpriteRenderer>()->size.y * frame->transform().lossyScale().y * 0.5f;
    float top = frame->transform().position().y + half;
    ASSERT_LE(top, cam->top() - f->barTopMargin + 1e-3f) << "frame " << i << ", fortress at " << f->transform().position().y;
    // Low in the view the bar rides at its own place over the hull.
    float over = frame->transform().position().y - f->transform().position().y;
    // The bar's own offset grows with the fortress: 1.5 units at scale 1 become 3 at scale 2. Both
    // outcomes must occur during the run, or a bar pinned to the top the whole time would pass.
    if (std::fabs(over - ownHeight * f->transform().localScale().y) < 1e-3f)
      free = true;
    else
      clamped = true;
  }
  EXPECT_TRUE(clamped) << "the top of the bob was reached";
  EXPECT_TRUE(free);
}

}  // namespace
}  // namespace brassfang::testing
