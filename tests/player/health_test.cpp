// The soldier's hearts: the immunity after a hit and after a respawn, the heart icons, the body
// contacts, the instant kill and the defeat 2.5 s after death.
#include "engine/render/shape_renderer.h"
#include "player_fixture.h"

namespace brassfang::testing {
namespace {

using player_layers::Character;
using player_layers::NotCollisionWithBullet;

// The icons are optional: tests that do not call GiveIcons run the health with an empty
// heartSprites list.
class HealthTest : public PlayerTest {
 protected:
  /// Six heart icons handed to the health, as the level controller does.
  void GiveIcons() {
    for (int i = 0; i < 6; ++i) {
      engine::GameObject* icon = world->engine->NewObject("Heart" + std::to_string(i));
      // Both lists are filled in the same order, so character i of Icons() describes
      // heartSprites[i].
      icons.push_back(icon->AddComponent<engine::ShapeRenderer>());
      world->health->heartSprites.emplace_back(icon);
    }
  }
  /// Which icons show a present heart.
  std::string Icons() const {
    std::string s;
    // Presence is read from opacity: a lost heart is faded and not removed, so anything at or
    // below 0.9 counts as gone.
    for (auto* r : icons) s += r->color.a > 0.9f ? 'O' : '.';
    return s;
  }
  std::vector<engine::ShapeRenderer*> icons;
};

// The hits come at 0 s and 1 s. At 2.9 s the first immunity would have run out, so still being on
// the immune layer proves the restart; at 3.1 s the second is over as well. The second hit still
// costs a heart, because TakeDamage itself does not refuse damage while immune.
TEST_F(HealthTest, HitMakesImmuneToShotsForTwoSecondsAndAHitInsideRestartsThem) {
  Stand();
  PlayerHealth* h = world->health;
  h->OnEnableHealth();
  h->TakeDamage(1);
  EXPECT_EQ(h->health, 2);
  EXPECT_EQ(h->gameObject().layer(), NotCollisionWithBullet);
  world->Seconds(1.0f);
  h->TakeDamage(1);  // restarts the two seconds
  world->Seconds(1.9f);
  EXPECT_EQ(h->gameObject().layer(), NotCollisionWithBullet);
  world->Seconds(0.2f);
  EXPECT_EQ(h->gameObject().layer(), Character);
  EXPECT_EQ(h->health, 1);
  EXPECT_FALSE(h->isDied);
}

TEST_F(HealthTest, RespawnImmunityLastsThreeSeconds) {
  Stand();
  world->health->ImmuneAfterRespawn();
  world->Seconds(2.9f);
  EXPECT_TRUE(world->health->immune());
  world->Seconds(0.2f);
  EXPECT_FALSE(world->health->immune());
}

TEST_F(HealthTest, DeathPlaysItsPoseStopsTheControllerAndLosesTwoAndAHalfSecondsLater) {
  Stand();
  PlayerHealth* h = world->health;
  h->OnEnableHealth();
  // Without a shield OnEnableHealth gives three hearts, so this one hit takes them all.
  h->TakeDamage(3);
  EXPECT_TRUE(h->isDied);
  EXPECT_FALSE(world->control->enabled());
  // Either of the two death poses is acceptable.
  EXPECT_TRUE(world->control->_currentAnim == "die" || world->control->_currentAnim == "die2");
  EXPECT_EQ(world->prefs->GetInt("DeadTime", 0), 1);
  // The checks at 2.4 s and 2.6 s enclose the delay of 2.5 s.
  world->Seconds(2.4f);
  EXPECT_EQ(world->level().loseCalls, 0);
  world->Seconds(0.2f);
  EXPECT_EQ(world->level().loseCalls, 1);
  // Damage after death changes nothing, and nothing loses twice.
  h->TakeDamage(1);
  h->KillImediate();
  // Longer than the delay before the defeat, so a second one set off by the calls above would have
  // shown up by now.
  world->Seconds(3);
  EXPECT_EQ(world->level().loseCalls, 1);
  EXPECT_EQ(world->prefs->GetInt("DeadTime", 0), 1);
}

TEST_F(HealthTest, HeartIconsFollowTheHeartsAndAShieldBeyondThemTouchesOnlyTheIconsThatExist) {
  Stand();
  GiveIcons();
  PlayerHealth* h = world->health;
  // The shield is added to the three basic hearts when the health is enabled, so it has to be set
  // first: 3 + 2 = 5.
  Context::shieldAmount = 2;
  h->OnEnableHealth();
  EXPECT_EQ(h->health, 5);
  EXPECT_EQ(Icons().substr(0, 5), "OOOOO");
  h->TakeDamage(3);  // 5 -> 2 fades icon 2 only
  EXPECT_EQ(Icons().substr(0, 5), "OO.OO");
  // Lets the two seconds of immunity run out before the heart is given back.
  world->Seconds(2.1f);
  h->BonusHealth();
  EXPECT_EQ(h->health, 3);
  EXPECT_EQ(Icons().substr(0, 3), "OOO");
  // A shield of 5 gives 8 hearts on six icons: every icon shows, nothing reaches past them.
  Context::shieldAmount = 5;
  h->OnEnableHealth();
  EXPECT_EQ(h->health, 8);
  EXPECT_EQ(Icons(), "OOOOOO");
  // The icon that fades has the index of the remaining hearts: 5 to 2 faded icon 2. Here 8 to 7
  // points at index 7, past the last icon at 5, so all six stay visible.
  h->TakeDamage(1);
  EXPECT_EQ(h->health, 7);
  EXPECT_EQ(Icons(), "OOOOOO");
}

TEST_F(HealthTest, ExtraHeartsStopAtSixAndNeverRaiseTheDead) {
  Stand();
  PlayerHealth* h = world->health;
  Context::shieldAmount = 3;
  h->OnEnableHealth();
  // Already at 3 + 3 = 6, so the extra heart has no effect.
  h->BonusHealth();
  EXPECT_EQ(h->health, 6);
  h->health = 0;
  h->BonusHealth();
  EXPECT_EQ(h->health, 0);
}

TEST_F(HealthTest, EnemyBodyContactCostsAHeartEvenWhileImmuneAndDeadTriggerKills) {
  Stand();
  GiveIcons();
  PlayerHealth* h = world->health;
  h->OnEnableHealth();
  h->TakeDamage(1);  // immune to shots now
  engine::GameObject* enemy = world->engine->NewObject("Crawler");
  enemy->tag = "Enemy";
  enemy->SetLayer(player_layers::Enemy);
  enemy->transform().SetPosition({3, 0.5f});
  auto* rb = enemy->AddComponent<engine::Rigidbody2D>();
  rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
  enemy->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
  // At 4 units a second for 0.8 s the crawler covers 3.2 units, from x = 3 into the soldier at 0.
  // The contact takes a single heart, from 2 to 1.
  rb->SetVelocity({-4, 0});
  world->Seconds(0.8f);
  EXPECT_EQ(h->health, 1);
  engine::GameObject* dead = world->engine->NewObject("DeadTrigger");
  dead->tag = "Enemy";
  // Raised by 0.8, the box of side 2 covers the body from below the feet to above the head.
  dead->transform().SetPosition(h->transform().position() + engine::Vec2{0, 0.8f});
  auto* box = dead->AddComponent<engine::BoxCollider2D>();
  box->SetSize({2, 2});
  box->SetIsTrigger(true);
  world->Step(2);
  EXPECT_TRUE(h->isDied);
  EXPECT_EQ(h->health, 0);
  // All six icons are gone, whereas an ordinary hit for the last heart would fade only icon 0.
  EXPECT_EQ(Icons(), "......");
}

TEST_F(HealthTest, InvincibilitySwitchKeepsTheSoldierPlaying) {
  Stand();
  // This is a static flag that outlives the world; the fixture calls MyGamemanager::ResetForTests
  // around each test.
  MyGamemanager::isTest_WuDi = true;
  world->health->OnEnableHealth();
  world->health->TakeDamage(5);
  // The hearts still run out; what the switch holds back is the death that would follow.
  EXPECT_LE(world->health->health, 0);
  EXPECT_FALSE(world->health->isDied);
  EXPECT_TRUE(world->control->enabled());
  world->Seconds(3);
  EXPECT_EQ(world->level().loseCalls, 0);
}

}  // namespace
}  // namespace brassfang::testing
