// Projectiles: hits, damage once per firing, the return to the pool and reuse, area damage, the
// enemies' shots against the immune soldier, homing and missiles.
#include "game/level/objects/obstacle.h"
#include "player_fixture.h"

namespace brassfang::testing {
namespace {

using B = PlayerBulletType;

class ProjectilesTest : public PlayerTest {
 protected:
  /// The soldier's pooled shots that are in flight.
  int InFlight() {
    int n = 0;
    // Counts active children of whatever kind under the level object, so a shot back in the pool
    // must be inactive to drop out, and another active object parented there would be counted too.
    for (const auto& c : world->level().gameObject().children()) n += c->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(ProjectilesTest, ShotHitsOnceEndsAndGoesBackToThePoolForReuse) {
  PlayerControl* c = Stand();
  Dummy* d = world->MakeDummy({4, 1}, false, {1, 1.6f});
  c->OnFire(true);
  // The shot leaves on the press itself, before a physics step runs. Releasing at once keeps the
  // fire timer from adding more, so one press and release is exactly one firing.
  c->OnFire(false);
  EXPECT_EQ(InFlight(), 1);
  world->Seconds(0.3f);
  EXPECT_EQ(d->hits, 1);
  EXPECT_EQ(d->damageTaken, 1);
  world->Seconds(1.0f);  // the shot hides at the hit and ends a second later
  EXPECT_EQ(InFlight(), 0);
  for (int i = 0; i < 3; ++i) {
    c->OnFire(true);
    c->OnFire(false);
    // The wait must outlast the flight and the second for which a spent shot lingers. A shorter
    // one would make the pool build a second object, and shotsMade would no longer be 1.
    world->Seconds(1.5f);
  }
  EXPECT_EQ(d->hits, 4);
  // shotsMade counts objects built, not firings: four firings shared one object.
  EXPECT_EQ(world->level().shotsMade, 1);
}

TEST_F(ProjectilesTest, ShotsBreakObstaclesInTheirWay) {
  PlayerControl* c = Stand();
  world->engine->registry().Register<Obstacle>("Obstacle");
  engine::GameObject* box = world->engine->NewObject("Crate");
  box->SetLayer(player_layers::Ground);
  box->transform().SetPosition({4, 1});
  box->AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});
  auto* ob = box->AddComponent<Obstacle>();
  ob->Hp = 2;
  // ob is read again after the last shot, so the box has to outlive its own breaking.
  ob->breakSound = "";
  ob->isDestroyImmediate = false;
  for (int i = 0; i < 3; ++i) {
    c->OnFire(true);
    c->OnFire(false);
    world->Seconds(0.5f);
  }
  EXPECT_TRUE(ob->broken());
}

TEST_F(ProjectilesTest, AFastShotHitsAThinEnemyWhereverItStandsAlongTheWay) {
  PlayerControl* c = Stand();
  // A shot covers 0.8 m a step; an enemy 10 cm thin stands at each tenth of that stride.
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    // With k = 3 the enemy spans x = 3.25 to 3.35. A shot tested only where each 0.8 m step ends
    // would jump over it at most of these eight places.
    Dummy* d = world->MakeDummy({3.0f + 0.1f * static_cast<float>(k), 1}, false, {0.1f, 1.6f});
    c->OnFire(true);
    c->OnFire(false);
    world->Seconds(0.4f);
    EXPECT_EQ(d->hits, 1);
    // The next enemy stands 0.1 m further on, so this one has to go or it would take the next
    // shot. d must not be used after this.
    world->engine->Destroy(&d->gameObject());
    world->Seconds(1.2f);  // the shot goes back to its pool
  }
}

TEST_F(ProjectilesTest, MissedShotEndsAfterItsRangeAndIsReused) {
  PlayerControl* c = Stand();
  c->OnFire(true);
  c->OnFire(false);
  // 0.7 s and then 0.9 s in total bracket the lifetime, so neither check depends on the exact step
  // at which the shot ends.
  world->Seconds(0.7f);
  EXPECT_EQ(InFlight(), 1);
  world->Seconds(0.2f);  // BulletN level 0 lives 0.8 s
  EXPECT_EQ(InFlight(), 0);
  c->OnFire(true);
  EXPECT_EQ(world->level().shotsMade, 1);
}

TEST_F(ProjectilesTest, PiercingShotDamagesAnEnemyWithTwoCollidersOnce) {
  PlayerControl* c = Stand();
  // One enemy, two hit boxes one behind the other.
  Dummy* d = world->MakeDummy({4, 1}, false, {0.5f, 1.6f});
  engine::GameObject* back = world->engine->NewObject("Back", &d->gameObject());
  back->SetLayer(player_layers::Enemy);
  // The front box spans x = 3.75 to 4.25 and this one 5.25 to 5.75, so the shot meets them one
  // after the other. Damage counted per collider would give 2 hits.
  back->transform().SetLocalPosition({1.5f, 0});
  auto* box = back->AddComponent<engine::BoxCollider2D>();
  box->SetSize({0.5f, 1.6f});
  box->SetIsTrigger(true);
  engine::GameObject* proto = world->engine->resources().LoadTemplate("Players/Bullets/BulletN_0");
  // This changes the template that shots are made from, so it has to come before the first firing.
  proto->GetComponent<Bullet>()->isDestroyedOnHit = false;
  c->OnFire(true);
  c->OnFire(false);
  world->Seconds(0.4f);
  EXPECT_EQ(d->hits, 1);
}

TEST_F(ProjectilesTest, GrenadeDamagesWhatItHitsOnceAndItsNeighboursByArea) {
  PlayerControl* c = Stand();
  Dummy* first = world->MakeDummy({5.6f, 0.8f}, false, {1.2f, 1.6f});
  // The first enemy ends at x = 6.2 and this one begins at 6.3, so the grenade bursts on the first
  // and the blast alone reaches this one. The first is both struck and inside the blast, yet must
  // lose just 1.
  Dummy* near = world->MakeDummy({6.6f, 0.8f}, false, {0.6f, 1.6f});
  Dummy* far = world->MakeDummy({14, 0.8f});
  c->ThrowGrenade();
  EXPECT_TRUE(c->_isThrowing);
  world->Seconds(1.5f);
  EXPECT_FALSE(c->_isThrowing);
  EXPECT_EQ(first->damageTaken, 1);
  EXPECT_EQ(near->damageTaken, 1);
  EXPECT_EQ(far->damageTaken, 0);
  EXPECT_EQ(c->grenadesThrown, 1);
}

TEST_F(ProjectilesTest, EnemyShotsPassThroughTheImmuneSoldier) {
  Stand();
  PlayerHealth* h = world->health;
  h->OnEnableHealth();
  auto enemyShot = [&] {
    engine::GameObject* s = world->engine->NewObject("EnemyBullet");
    s->SetLayer(player_layers::EnemyBullet);
    s->transform().SetPosition({4, 1});
    auto* rb = s->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0);
    auto* circle = s->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.1f);
    circle->SetIsTrigger(true);
    auto* b = s->AddComponent<Bullet>();
    b->isDestroyedOnHit = true;
    b->particleExplosion = "";
    // At 20 m/s the shot covers 10 m in the 0.5 s each check waits, from x = 4 to -6, well past
    // the soldier unless it hits him.
    rb->SetVelocity({-20, 0});
  };
  h->ImmuneAfterRespawn();
  enemyShot();
  world->Seconds(0.5f);
  EXPECT_EQ(h->health, 3);
  // Once the immunity has run out, an identical shot costs one health, which shows that the first
  // one was ignored and did not simply miss.
  world->Seconds(3);
  enemyShot();
  world->Seconds(0.5f);
  EXPECT_EQ(h->health, 2);
}

TEST_F(ProjectilesTest, HomingShotTurnsTowardsTheNearestLivingEnemy) {
  PlayerControl* c = Stand();
  // All six levels are changed before the gun is taken, so the test holds whichever level's
  // template the shot comes from.
  for (int level = 0; level < 6; ++level) {
    engine::GameObject* proto =
        world->engine->resources().LoadTemplate("Players/Bullets/BulletC_" + std::to_string(level));
    auto* b = proto->GetComponent<Bullet>();
    b->isChasing = true;
    b->chasingVelocity = 8;
  }
  // The enemy's box starts at y = 4.5, far above the muzzle, so a shot that flew straight ahead
  // would never touch it.
  Dummy* d = world->MakeDummy({2, 5}, false, {1, 1});
  c->ChangeGun(B::BulletC);
  c->OnFire(true);
  c->OnFire(false);
  world->Seconds(1.2f);
  EXPECT_EQ(d->hits, 1);
}

TEST_F(ProjectilesTest, MissileSpendsItsOneContactOnWhatItTouchesFirst) {
  Stand();
  PlayerHealth* h = world->health;
  h->OnEnableHealth();
  auto missile = [&](engine::Vec2 at) {
    engine::GameObject* m = world->engine->NewObject("Missile");
    m->SetLayer(player_layers::EnemyBullet);
    m->transform().SetPosition(at);
    auto* rb = m->AddComponent<engine::Rigidbody2D>();
    rb->SetGravityScale(0);
    auto* circle = m->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(0.15f);
    circle->SetIsTrigger(true);
    m->AddComponent<Missle>();
    rb->SetVelocity({-10, 0});
    return m;
  };
  // Brushes a trigger that is neither the soldier nor ground first: it flies on through the
  // soldier harmlessly.
  engine::GameObject* brush = world->engine->NewObject("Brush");
  brush->transform().SetPosition({3, 1});
  auto* bbox = brush->AddComponent<engine::BoxCollider2D>();
  bbox->SetSize({0.4f, 0.4f});
  bbox->SetIsTrigger(true);
  // The missile meets the brush, whose near edge is at x = 3.2, before the soldier. In 0.5 s it
  // flies 5 m, to x = -1, so it does cross him, with its contact already spent.
  missile({4, 1});
  world->Seconds(0.5f);
  EXPECT_EQ(h->health, 3);
  // This one starts to the left of the brush, which ends at x = 2.8, so the soldier is its first
  // contact and loses one health.
  missile({2, 1.2f});
  world->Seconds(0.3f);
  EXPECT_EQ(h->health, 2);
}

}  // namespace
}  // namespace brassfang::testing
