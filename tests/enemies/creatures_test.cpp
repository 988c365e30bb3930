// Creatures and flyers: the dog's round trip, the frogman's one shot, the saucer's hops, the
// crawler's climb and bite, the worm's burst.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/enemies/creatures.h"
#include "game/enemies/enemy_shot.h"
#include "tests/enemies/enemy_fixture.h"

namespace brassfang::testing {
namespace {

// Puts each creature into a small scene, mostly built by hand with the children and settings it
// needs, lets simulated time pass and reads its counters, form and velocity. The waits are chosen
// to fall between the steps of a creature's cycle, so changing a speed, a distance or a delay
// means working them out again. Damage to the player is read from the shared `level` object.
class CreaturesTest : public EnemyWorld {
 protected:
  // Makes the shot an enemy fires from. The name matters where the enemy is not handed the object,
  // as with the frogman's "Bullet" and the dog's "Bomb". It is left inactive so that it does not
  // fly or hit anything itself.
  engine::GameObject* Child(BaseEnemy* e, const std::string& name) {
    auto* c = engine->NewObject(name, &e->gameObject());
    auto* b = c->AddComponent<engine::Rigidbody2D>();
    b->SetGravityScale(0);
    c->AddComponent<EnemyShot>();
    c->SetActive(false);
    return c;
  }
};

TEST_F(CreaturesTest, TheFrogmanFiresOnceOnTheWayDownOnlyInsideThePlayersBand) {
  struct Case {
    float playerY;
    int shots;
  };
  // The second player stands 30 units below the frogman, outside the band, so the same jump must
  // bring no shot.
  for (Case c : {Case{0, 1}, Case{-30, 0}}) {
    player->transform().SetPosition({-2, c.playerY});
    auto* f = MakeEnemy<FrogMan>("FrogMan", {0, 0}, 3);
    f->gameObject().GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Leaving the screen must not remove the frogman, or a count of 0 could come from that instead
    // of from the band.
    f->destroyedOnOutOfScreen = false;
    Child(f, "Bullet");
    Spawn(f);
    Seconds(2.5);
    EXPECT_EQ(f->shotsSpawned(), c.shots) << "player at height " << c.playerY;
    f->gameObject().SetActive(false);
  }
}

TEST_F(CreaturesTest, TheSaucerHopsWithinItsBoxAroundTheLevelAndFiresVolleys) {
  auto* u = MakeEnemy<UFO1>("UFO1", {0, 3}, 3);
  u->runSpeed = 2;
  u->bullet = Child(u, "Bullet");
  u->gun = engine->NewObject("Gun", &u->gameObject());
  Spawn(u);
  Seconds(3.5);  // 1 + 0.3 + 3 x 0.5 + 0.5: the first volley is out, the flight has begun
  EXPECT_EQ(u->shotsSpawned(), 3);
  engine::Vec2 d = u->destination();
  EXPECT_GE(d.x, -4.5f);
  EXPECT_LE(d.x, 5);
  EXPECT_GE(d.y, 1.9f);
  EXPECT_LE(d.y, 3.1f);
  // Flight time is distance over `runSpeed`: a destination 4 units away takes 2 s at speed 2.
  EXPECT_NEAR(u->flightTime(), (d - engine::Vec2{0, 3}).Length() / 2, 0.05f);
  // The flight began about 0.2 s earlier, so this ends some 3.7 s into the next cycle. Its volley
  // is out by then, and a third has not started.
  Seconds(u->flightTime() + 3.5f);
  EXPECT_EQ(u->shotsSpawned(), 6) << "the end of the flight starts the next cycle";
}

TEST_F(CreaturesTest, TheCrawlerClimbsAWallAndBitesOnlyOffTheGround) {
  Ground(0, -0.5f, 40, 1);
  // The wall's near face is at x = -2.5. The crawler starts at -1.5 and walks at 2 units a second,
  // so it gets there in about half a second and is climbing when checked after 1 s.
  Ground(-3, 2, 1, 5);  // a wall to its left
  player->transform().SetPosition({20, 0});
  auto* b = MakeEnemy<Bug_1>("Bug_1", {-1.5f, 0.12f}, 3);
  b->gameObject().GetComponent<engine::BoxCollider2D>()->SetSize({0.3f, 0.2f});
  b->gameObject().GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Dynamic);
  b->runSpeed = 2;
  b->attackRange = 1;
  engine->NewObject("Body", &b->gameObject());
  Spawn(b);
  Seconds(1);
  EXPECT_TRUE(b->climbing());
  EXPECT_NEAR(b->body()->velocity().y, 1, 1e-3);
  // Without gravity the crawler keeps its climbing speed on the wall.
  EXPECT_EQ(b->body()->gravityScale(), 0);

  // On the ground next to the player it never hurts.
  auto* near = MakeEnemy<Bug_1>("Bug_1", {19.8f, 0.0f}, 3);
  near->attackRange = 0;
  engine->NewObject("Body", &near->gameObject());
  Spawn(near);
  Seconds(0.5);
  EXPECT_EQ(level->damage, 0);
}

TEST_F(CreaturesTest, TheShippedCrawlerClimbsOverTheWallItMeetsAndHurtsOnlyOffTheGround) {
  Ground(0, -0.5f, 40, 1);
  Ground(-3, 1, 1, 2);  // a wall 2 high to its left
  player->transform().SetPosition({-8, 0});
  auto* b = FromTemplate<Bug_1>("Bug_1", {-1, 0.05f});
  ASSERT_NE(b, nullptr);
  b->attackRange = 0.2f;  // it walks on until it touches the player
  Spawn(b);
  bool climbed = false;
  float highest = 0;
  // The wall ends at x = -3.5, so passing -4.5 means the crawler is a full unit beyond it. The 5 s
  // limit ends the loop if it gets stuck.
  for (int i = 0; i < 60 * 5 && b->transform().position().x > -4.5f; ++i) {
    Frames(1);
    climbed = climbed || b->climbing();
    highest = std::max(highest, b->transform().position().y);
  }
  EXPECT_TRUE(climbed) << "it stopped at the foot of the wall";
  EXPECT_GT(highest, 1.9f) << "it went up the wall";
  EXPECT_LT(b->transform().position().x, -4.5f) << "it came over the top, at " << b->transform().position().y;
  // Down on the ground beside the player it walks into it without hurting.
  Seconds(3);
  // The height shows that it really is on the ground, which gives the zero damage below its
  // meaning.
  EXPECT_LT(b->transform().position().y, 0.2f);
  EXPECT_EQ(level->damage, 0);
}

TEST_F(CreaturesTest, TheWormBurstsOnThePlayerOnceAndSparesAnImmuneOne) {
  for (bool immune : {false, true}) {
    // The counter outlives each round, so the first burst must be cleared before the immune player
    // is tested.
    level->damage = 0;
    player->SetLayer(immune ? layers::NotCollisionWithBullet : layers::Character);
    auto* w = MakeEnemy<FlyWorm>("FlyWorm", {0.3f, 0.3f}, 2);
    Spawn(w);
    Frames(3);
    EXPECT_EQ(level->damage, immune ? 0 : 1);
    // The worm dies by its own burst, so beside an immune player it must still be alive.
    EXPECT_EQ(w->GetDeath(), !immune);
    // Taken out of play so that it cannot touch the player in the next round.
    w->gameObject().SetActive(false);
  }
}

TEST_F(CreaturesTest, TheDogLoadsCarriesDropsAndGoesBack) {
  Ground(0, -0.5f, 40, 1);
  auto* box = engine->NewObject("SpawnPoint");
  box->transform().SetPosition({6, 0});
  player->transform().SetPosition({2, 0});
  auto* d = MakeEnemy<Dog>("Dog", {6, 0.17f}, 3);
  d->gameObject().GetComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.3f});
  d->gameObject().GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Dynamic);
  d->runSpeed = 3;
  d->attackRange = 10;
  d->bombBoxs = box;
  auto* checker = engine->NewObject("Feet", &d->gameObject());
  // The dog's collider ends at about 0.02 and the ground's top is at 0. The checker, 0.3 below the
  // dog's centre, therefore sits at -0.13, inside the ground.
  checker->transform().SetLocalPosition({0, -0.3f});
  d->groundChecker = checker;
  Child(d, "Bomb");
  Spawn(d);
  Seconds(0.9);
  EXPECT_TRUE(d->body()->isKinematic()) << "loading a bomb";
  Seconds(3);
  EXPECT_EQ(d->bombsDropped(), 1);
  EXPECT_EQ(d->form(), Dog::BodyForm::move);
  player->transform().SetPosition({-6, 0});  // the player walks on; the dog is free to go back
  Seconds(4);
  EXPECT_EQ(d->form(), Dog::BodyForm::attack) << "back at its spawn point for the next bomb";
}

TEST_F(CreaturesTest, ASaucerKilledInFlightIgnoresTheEndOfItsFlightAndIsRemoved) {
  auto* u = MakeEnemy<UFO1>("UFO1", {0, 3}, 3);
  u->runSpeed = 1;
  u->delayDieAnimTime = 1;
  u->bullet = Child(u, "Bullet");
  u->gun = engine->NewObject("Gun", &u->gameObject());
  Spawn(u);
  Seconds(3.4);  // the first volley is out and the flight has begun
  // About 0.1 s of the flight has passed, so a flight longer than 0.3 s is sure to be still under
  // way when the hit lands.
  ASSERT_GT(u->flightTime(), 0.3f);
  int shots = u->shotsSpawned();
  u->Hit(3);
  // Long enough for both the moment the flight would have ended and the 1 s death delay.
  Seconds(u->flightTime() + 1.5f);
  EXPECT_FALSE(u->gameObject().activeSelf()) << "the removal after death still runs";
  EXPECT_TRUE(u->killed());
  EXPECT_EQ(u->shotsSpawned(), shots) << "no new cycle for a dead saucer";
}

TEST_F(CreaturesTest, ADogWithoutBombBoxesBombOrClipLogsOnceAndLoadsWhereItAppeared) {
  engine::LogCapture log;
  Ground(0, -0.5f, 40, 1);
  player->transform().SetPosition({2, 0});
  auto* d = MakeEnemy<Dog>("Dog", {6, 0.17f}, 3);
  d->gameObject().GetComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.3f});
  d->gameObject().GetComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Dynamic);
  d->runSpeed = 3;
  d->attackRange = 10;
  auto* checker = engine->NewObject("Feet", &d->gameObject());
  checker->transform().SetLocalPosition({0, -0.3f});
  d->groundChecker = checker;
  Spawn(d);
  // The same 3.9 s in which the fully equipped dog loads and drops its bomb.
  Seconds(3.9);
  EXPECT_EQ(d->form(), Dog::BodyForm::move) << "it went through its drop with nothing to drop";
  EXPECT_EQ(d->bombsDropped(), 0);
  player->transform().SetPosition({-6, 0});
  Seconds(4);
  EXPECT_EQ(d->form(), Dog::BodyForm::attack) << "back where it appeared, loading again";
  // Gives the dog time to load again, so a warning repeated on each round would push the counts
  // past 1.
  Seconds(6);
  EXPECT_EQ(log.Count("no bomb boxes"), 1);
  EXPECT_EQ(log.Count("no \"Bomb\" child"), 1);
  // A clip missing from the data is told once; the dog takes its hits and lives on.
  d->hitSound = "Enemies/NoSuchBark";
  d->Hit(1);
  Frames(2);
  // The second hit asks for the missing clip again, and the dog still has one of its three points
  // left.
  d->Hit(1);
  Seconds(1);
  EXPECT_EQ(log.Count("NoSuchBark"), 1);
  EXPECT_FALSE(d->GetDeath());
  EXPECT_TRUE(d->gameObject().activeSelf());
}

TEST_F(CreaturesTest, AHomingShotWithoutATargetLogsOnceAndFliesStraight) {
  engine::LogCapture log;
  auto* o = engine->NewObject("Missile");
  o->transform().SetPosition({0, 2});
  o->AddComponent<engine::Rigidbody2D>()->SetGravityScale(0);
  auto* s = o->AddComponent<EnemyShot>();
  s->homing = true;
  s->speed = 3;
  s->lifeTime = 10;
  // The shot lacks a target in each of these 60 or so frames, yet the log may hold only one line.
  Seconds(1);
  auto v = o->GetComponent<engine::Rigidbody2D>()->velocity();
  // With nothing to steer by it keeps flying left at its full speed of 3, which brings it to x =
  // -3 after 1 s.
  EXPECT_NEAR(v.x, -3, 1e-3f);
  EXPECT_NEAR(v.y, 0, 1e-3f);
  EXPECT_NEAR(o->transform().position().x, -3, 0.2f);
  EXPECT_EQ(log.Count("homing without a target"), 1);
}

}  // namespace
}  // namespace brassfang::testing
