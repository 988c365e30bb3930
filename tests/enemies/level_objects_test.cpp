// Spawn points, obstacles, the gate, the hazards and the hostage.
#include <cmath>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/enemies/predator.h"
#include "game/level/objects/auto_door.h"
#include "game/level/objects/background_spawner.h"
#include "game/level/objects/enable_enemy.h"
#include "game/level/objects/hazards.h"
#include "game/level/objects/obstacle.h"
#include "game/level/objects/victim.h"
#include "tests/enemies/enemy_fixture.h"

namespace brassfang::testing {
namespace {

// Tests build a scene from these helpers, step frames, and read the outcome from the object or
// from what the fake level recorded. Spawn points get their enemies from `level->enemies` and
// breaking obstacles get their debris from `level->effects`. Both lists are searched for the first
// inactive object whose name contains the requested one, so a test must stock them before the
// release or break it expects to succeed.
class LevelObjectsTest : public EnemyWorld {
 protected:
  /// A pooled enemy copy the fake pool hands out by name.
  Predator* Pooled(const std::string& name) {
    // The suffix still matches because the pool searches by substring: asking for "Soldier01"
    // finds "Soldier01 (Clone)". With 1 health, a single Hit(1) kills the copy, and x 100 parks it
    // far from the points under test.
    auto* e = MakeEnemy<Predator>(name + " (Clone)", {100, 0}, 1);
    // MakeEnemy leaves the copy inactive, which is what marks it as free. It stays taken while
    // active, including the time it lies dying.
    level->enemies.push_back(&e->gameObject());
    return e;
  }
  // A point that releases `number` enemies, waiting 1 s between them. Tests place it relative to
  // the player: from x 0, a point at x 2 is inside the distance of 3.
  EnableEnemy* Point(const std::string& name, float x, int number) {
    auto* o = engine->NewObject("Spawn_" + name);
    o->transform().SetPosition({x, 0});
    auto* p = o->AddComponent<EnableEnemy>();
    p->name = name;
    p->number = number;
    p->delaySpawnTime = 1;
    p->distanceToPlayer = 3;
    return p;
  }
  engine::GameObject* Piece(const std::string& name) {
    auto* o = engine->NewObject(name);
    // Without gravity the velocity given to the piece stays as thrown, so a test can still read
    // its direction some frames later.
    o->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
    // An active piece would be skipped by the lookup and never handed out.
    o->SetActive(false);
    level->effects.push_back(o);
    return o;
  }
};

// Three enemies are drawn from a pool of two, so the last release has to wait for a dead copy to
// come back. This covers both conditions for a release, the previous enemy's death and the delay,
// plus the case where the pool has nothing to give.
TEST_F(LevelObjectsTest, SpawnPointReleasesTheNextOnlyAfterTheLastDiedAndTheDelayPassed) {
  Pooled("Soldier01");
  Pooled("Soldier01");
  auto* point = Point("Soldier01", 2, 3);
  Frames(1);
  EXPECT_EQ(level->spawners.size(), 1u);
  // One frame plus 0.9 s is still short of the 1 s delay; the next 0.2 s carries the clock past
  // it.
  Seconds(0.9);
  EXPECT_EQ(point->released(), 0);
  Seconds(0.2);
  ASSERT_EQ(point->released(), 1);
  BaseEnemy* first = point->currentEnemy();
  EXPECT_EQ(first->transform().position(), (engine::Vec2{2, 0}));
  Seconds(3);
  EXPECT_EQ(point->released(), 1) << "waits while the first lives";
  first->Hit(1);
  Frames(1);
  EXPECT_EQ(point->released(), 2) << "the timer ran on meanwhile, so the next comes at once";
  point->currentEnemy()->Hit(1);
  Seconds(1.1);
  EXPECT_EQ(point->released(), 2) << "no copy free in the pool yet: not counted";
  // Two of three were released, so one remains; a failed attempt must not use it up.
  EXPECT_EQ(point->RemainingEnemies(), 1);
  Seconds(2.1);  // the first copy returned to the pool (2 s after its death) and is taken
  EXPECT_EQ(point->released(), 3);
  EXPECT_EQ(point->RemainingEnemies(), 0);
  EXPECT_TRUE(point->finished());
}

TEST_F(LevelObjectsTest, AnEmptyPoolOrABossBehindThePlayerIsRetriedSoTheLastEnemyAlwaysComes) {
  auto* point = Point("Soldier03", 2, 1);
  point->isLastEnemy = true;
  // Several delay periods pass with an empty pool, and each failed try must leave the count at 1.
  Seconds(3);
  EXPECT_EQ(point->RemainingEnemies(), 1);
  EXPECT_FALSE(point->finished());
  auto* e = Pooled("Soldier03");
  Seconds(1.1);
  EXPECT_EQ(point->RemainingEnemies(), 0);
  EXPECT_TRUE(e->gameObject().activeSelf());
  // The point hands its `isLastEnemy` flag on to the enemy it releases.
  EXPECT_TRUE(e->isLastMonsterOfStage);

  Pooled("Boss_01");
  auto* boss = Point("Boss_01", 4, 1);
  boss->distanceToPlayer = 10;
  player->transform().SetPosition({3, 0});
  // The player must still be left of the point at x 4 during this first frame, or the point would
  // remove itself as already passed.
  Frames(1);
  player->transform().SetPosition({5, 0});  // the player slipped past the boss point
  Seconds(2);
  EXPECT_EQ(boss->RemainingEnemies(), 1);
  // Back on the left, 3 away and within the distance of 10, the boss can be released on the next
  // try.
  player->transform().SetPosition({1, 0});
  Seconds(1.1);
  EXPECT_EQ(boss->RemainingEnemies(), 0);
}

TEST_F(LevelObjectsTest, APointThePlayerHasPassedAtTheStartRemovesItself) {
  player->transform().SetPosition({10, 0});
  auto* behind = Point("Soldier01", 2, 1);
  auto* ahead = Point("Soldier01", 12, 1);
  Frames(1);
  EXPECT_FALSE(behind->gameObject().activeSelf());
  EXPECT_TRUE(ahead->gameObject().activeSelf());
  // The point that removed itself must not have registered with the level, so just the one ahead
  // is listed.
  EXPECT_EQ(level->spawners.size(), 1u);
}

TEST_F(LevelObjectsTest, ObstacleBreaksOnceOnTheHitThatFindsNoHealthAndThrowsDebrisAwayFromTheHit) {
  auto* o = engine->NewObject("Crate");
  // The crate is destroyed during the test, so the last check goes through a handle instead of the
  // raw pointer.
  engine::Handle<engine::GameObject> crate(o);
  o->transform().SetPosition({3, 0});
  o->AddComponent<engine::BoxCollider2D>();
  auto* ob = o->AddComponent<Obstacle>();
  ob->Hp = 2;
  // The same name twice needs two pieces: once the first is active, the lookup passes over it and
  // returns the second.
  ob->fragmentsName = {"Plank", "Plank"};
  Piece("BreakBoxEffect");
  auto* p1 = Piece("Plank");
  auto* p2 = Piece("Plank");
  Frames(1);
  ob->Hit(1, {0, 0});
  ob->Hit(1, {0, 0});
  // Two hits bring the health from 2 to 0 without breaking the crate; the break comes with the
  // next hit, which finds none left.
  EXPECT_FALSE(ob->broken());
  ob->Hit(1, {0, 0});  // third hit from the left
  EXPECT_TRUE(ob->broken());
  ob->Hit(1, {0, 0});  // a second shot in the same step
  EXPECT_EQ(prefs->GetInt("BrokenObstacle"), 1);
  // The collider goes off at once, while the object itself is removed later, so it has to be read
  // before the frames below.
  EXPECT_FALSE(o->GetComponent<engine::BoxCollider2D>()->enabled());
  Frames(2);
  for (auto* p : {p1, p2}) {
    ASSERT_TRUE(p->activeSelf());
    auto v = p->GetComponent<engine::Rigidbody2D>()->velocity();
    float deg = std::atan2(v.y, v.x) * 180 / 3.14159265f;
    // The hit came from x 0 and the crate is at x 3, so debris flies right or up. 0 degrees is
    // straight right, 90 straight up, and a throw to the left would come out near 180 or -180.
    EXPECT_GE(deg, -0.5f);
    EXPECT_LE(deg, 99.5f);
    EXPECT_NEAR(p->transform().localScale().x, 0.6f, 1e-5);
  }
  EXPECT_FALSE(crate.Get()) << "removed once broken";
}

TEST_F(LevelObjectsTest, GateOpensOnceItsDoorSinksAndTheWallGoes) {
  auto* gate = MakeEnemy<AutoDoor>("Gate", {4, 0}, 3);
  auto* door = engine->NewObject("Door", &gate->gameObject());
  auto* wall = engine->NewObject("Wall", &gate->gameObject());
  auto* fire = engine->NewObject("Fire", &gate->gameObject());
  gate->doorObj = door;
  gate->invisibleObjt = wall;
  gate->explosionEffects = fire;
  Spawn(gate);
  Frames(1);
  EXPECT_TRUE(wall->activeSelf());
  // The fire object was created active, so it is the gate that hides it until it opens.
  EXPECT_FALSE(fire->activeSelf());
  gate->Hit(5);
  EXPECT_TRUE(gate->opened());
  EXPECT_FALSE(wall->activeSelf());
  EXPECT_TRUE(fire->activeSelf());
  // Halfway through a sink of about 1.5 s the door has half its height; 0.8 s more takes it past
  // the end, when the gate switches itself off.
  Seconds(0.75);
  EXPECT_NEAR(door->transform().localScale().y, 0.5f, 0.05f);
  Seconds(0.8);
  EXPECT_FALSE(gate->gameObject().activeSelf());
  // An opened gate counts as a kill in the preferences.
  EXPECT_EQ(prefs->GetInt("MonsterKilled"), 1);
}

/// Damage each hazard deals to a vulnerable player, an immune one, and to things it ignores.
TEST_F(LevelObjectsTest, HazardDamageTable) {
  auto* playerCollider = player->GetComponent<engine::BoxCollider2D>();

  auto* trapObj = engine->NewObject("ElectricTrap");
  auto* trap = trapObj->AddComponent<ElectricTrap>();
  auto* bulletObj = engine->NewObject("EnemyBullet");
  // The shot shares the player's layer, so the layer alone cannot be what makes the trap ignore
  // it.
  bulletObj->SetLayer(layers::Character);
  auto* bulletCollider = bulletObj->AddComponent<engine::CircleCollider2D>();
  auto* foe = MakeEnemy<Predator>("Soldier01", {0, 0});
  Spawn(foe);
  Frames(1);
  trap->OnTriggerEnter2D(playerCollider);
  EXPECT_EQ(level->damage, 1);
  trap->OnTriggerEnter2D(bulletCollider);  // shots pass
  trap->OnTriggerEnter2D(foe->gameObject().GetComponent<engine::BoxCollider2D>());  // sparks, no harm
  EXPECT_EQ(level->damage, 1);
  // The player and the enemy each count as a strike, though only the player took damage; the shot
  // counts as none.
  EXPECT_EQ(trap->strikes(), 2);
  player->SetLayer(layers::NotCollisionWithBullet);
  trap->OnTriggerEnter2D(playerCollider);  // the immune player is not on a layer the trap heeds
  EXPECT_EQ(level->damage, 1);
  // The laser part below needs a vulnerable player again.
  player->SetLayer(layers::Character);

  auto* bombObj = engine->NewObject("DirtyBomb");
  auto* bomb = bombObj->AddComponent<DirtyBomb>();
  engine::Handle<engine::GameObject> bombHandle(bombObj);
  Frames(1);
  engine::Collision2D hitPlayer;
  hitPlayer.gameObject = player;
  bomb->OnCollisionEnter2D(hitPlayer);
  bomb->OnCollisionEnter2D(hitPlayer);  // bounced: still one heart
  EXPECT_EQ(level->hearts, 1);
  Seconds(3.1);
  EXPECT_FALSE(bombHandle.Get()) << "gone after its time";

  auto* laserObj = engine->NewObject("Laser");
  auto* laser = laserObj->AddComponent<Laze>();
  Frames(1);
  laser->OnTriggerEnter2D(playerCollider);
  // The count carries on from the bomb's heart, so 2 means the laser took one.
  EXPECT_EQ(level->hearts, 2);
  player->SetLayer(layers::NotCollisionWithBullet);
  laser->OnTriggerEnter2D(playerCollider);
  EXPECT_EQ(level->hearts, 2);
  Seconds(3.1);
  // The laser is deactivated rather than destroyed, so its raw pointer can still be read, unlike
  // the bomb's.
  EXPECT_FALSE(laserObj->activeSelf()) << "switched off after its time";
}

TEST_F(LevelObjectsTest, WhirlwindHitsEachNearEnemyOnceEveryTwoSeconds) {
  auto* near = MakeEnemy<Predator>("Near", {0.5f, 3}, 10);
  // An overlap search could find this enemy once per collider; it must still lose 1 health per
  // pulse, not 2.
  near->gameObject().AddComponent<engine::CircleCollider2D>();  // a second collider
  auto* far = MakeEnemy<Predator>("Far", {3, 3}, 10);
  Spawn(near);
  Spawn(far);
  auto* w = engine->NewObject("Typhoon");
  w->transform().SetPosition({0, 3});
  w->AddComponent<Typhoon>();
  // The first pulse comes after a full 2 s, so nothing has happened at 1.9 s. Checks at 2.1 s and
  // 4.1 s then see one and two pulses.
  Seconds(1.9);
  EXPECT_EQ(near->GetCurrentHP(), 10);
  Seconds(0.2);
  EXPECT_EQ(near->GetCurrentHP(), 9);
  EXPECT_EQ(far->GetCurrentHP(), 10);
  Seconds(2);
  EXPECT_EQ(near->GetCurrentHP(), 8);
}

TEST_F(LevelObjectsTest, AHostageFreedTwiceActsOnceWaitsASecondThenRunsLeftAndLeaves) {
  auto* h = engine->NewObject("Hostage");
  engine::Handle<engine::GameObject> alive(h);
  h->transform().SetPosition({2, 0});
  auto* body = h->AddComponent<engine::Rigidbody2D>();
  body->SetGravityScale(0);
  auto* v = h->AddComponent<Victim>();
  Frames(1);
  v->Free();
  Seconds(0.5);
  // This second call must not restart the clock: the run is checked 1.1 s after the first call,
  // and a wait restarted at 0.5 s would last until 1.5 s.
  v->Free();
  EXPECT_EQ(h->layer(), layers::NotCollisionWithBullet);
  EXPECT_EQ(body->velocity(), (engine::Vec2{0, 0}));
  Seconds(0.6);
  EXPECT_NEAR(body->velocity().x, -4, 1e-4);
  // That makes 4.9 s since the first call, just short of the 5 s limit; the next 0.2 s crosses it.
  Seconds(3.8);
  EXPECT_TRUE(alive.Get());
  Seconds(0.2);
  EXPECT_FALSE(alive.Get()) << "gone 5 s after it was freed";
}

TEST_F(LevelObjectsTest, BackgroundTilesScrollAndATileLeftBehindMovesAheadOfThePlayer) {
  auto* bg = engine->NewObject("Background");
  auto* spawner = bg->AddComponent<BackgroundSpawner>();
  std::vector<engine::GameObject*> far;
  for (int i = 0; i < 3; ++i) {
    auto* t = engine->NewObject("Far" + std::to_string(i), bg);
    t->transform().SetPosition({static_cast<float>(i) * 20, 0});
    far.push_back(t);
    spawner->layers3.emplace_back(t);
  }
  spawner->speed_3 = 0.5f;
  Frames(1);
  float x1 = far[1]->transform().position().x;
  Seconds(1);
  EXPECT_NEAR(far[1]->transform().position().x, x1 - 0.5f, 0.05f) << "layer 3 scrolls left at its speed";
  // The first tile is left behind: more than 24 from the player and left of it.
  player->transform().SetPosition({30, 0});
  // With the player at 30, the first tile, now near -0.5, is about 30.5 behind and gets moved to
  // 30 + 57.6 = 87.6. The tolerance absorbs the little it scrolls in these frames.
  Frames(2);
  EXPECT_NEAR(far[0]->transform().position().x, 30 + 24 * 2.4f, 0.1f);
}

TEST_F(LevelObjectsTest, FollowerDriftsTowardItsTarget) {
  auto* o = engine->NewObject("Drone");
  o->transform().SetPosition({0, 5});
  auto* m = o->AddComponent<CharacterMove>();
  m->Player = player;
  m->Speed = 2;
  Seconds(1);
  EXPECT_LT(o->transform().position().y, 5);
  // The direction is kept at unit length, so the distance to the target, 5 at the start, does not
  // scale it.
  EXPECT_NEAR(m->MoveDirition.Length(), 1, 1e-3);
}

}  // namespace
}  // namespace brassfang::testing
