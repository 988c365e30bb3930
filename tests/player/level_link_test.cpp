// The soldier in a running level: the level controller's buttons reach it, its shots come from
// the level's bullet pool, the HUD counters follow its weapon, its death opens the defeat and a
// continue brings it back.
#include "engine/anim/animations.h"
#include "engine/ui/label.h"
#include "game/player/player_control.h"
#include "game/player/player_health.h"
#include "tests/level/level_fixture.h"

namespace brassfang::testing {
namespace {

class SoldierInLevelTest : public LevelTest {
 protected:
  LevelRefs& BuildWithSoldier() {
    // The body's template needs the physics and skeleton components.
    engine::RegisterPhysicsComponents(E().registry());
    engine::RegisterAnimComponents(E().registry());
    return BuildLevel({}, [](engine::Scene& scene, LevelRefs& r) {
      engine::Engine& en = scene.engine();
      // The real soldier plays instead of the stand-in.
      r.soldier->gameObject().tag = "Untagged";
      r.soldier->gameObject().SetActive(false);
      engine::GameObject* ground = en.NewObject("Ground");
      ground->SetLayer(8);
      ground->transform().SetPosition({0, -0.5f});
      ground->AddComponent<engine::BoxCollider2D>()->SetSize({60, 1});
      engine::GameObject* body = en.Instantiate("Players/NewPlayer");
      body->tag = "Player";
      body->transform().SetPosition({0, 0.05f});
      auto* bullets = en.NewObject("Bullets")->AddComponent<ObjectPooler>();
      bullets->pooledObjects = {"Players/Bullets/BulletN_0", "Players/Bullets/BulletM_0"};
      bullets->numberObject = 3;
      r.gc->bulletPooler = bullets;
    });
  }
};

TEST_F(SoldierInLevelTest, ButtonsPoolsHudDefeatAndContinueGoThroughTheLevelController) {
  LevelRefs& r = BuildWithSoldier();
  Seconds(1);
  auto* pc = E().FindObjectOfType<PlayerControl>();
  ASSERT_NE(pc, nullptr);
  PlayerHealth* health = pc->GetComponent<PlayerHealth>();
  EXPECT_EQ(r.gc->playerControl(), pc);
  EXPECT_EQ(health->health, 3);
  EXPECT_EQ(r.gc->armorLbl->text, "\u221E");

  // The fire button shoots a copy from the level's own pool.
  r.gc->OnPlayerFire(true);
  r.gc->OnPlayerFire(false);
  EXPECT_EQ(pc->shotsFired[static_cast<size_t>(PlayerBulletType::BulletN)], 1);
  ASSERT_FALSE(r.gc->bulletPooler->activeObjectList().empty());
  EXPECT_NE(r.gc->bulletPooler->activeObjectList()[0].Get()->name.find("BulletN_0"), std::string::npos);

  // A weapon from the level shows its ammunition on the HUD.
  r.gc->PlayerChangeGun(static_cast<int>(PlayerBulletType::BulletM));
  EXPECT_EQ(pc->_currentBullet, PlayerBulletType::BulletM);
  EXPECT_EQ(r.gc->armorLbl->text, "60");
  ASSERT_TRUE(pc->grounded);
  r.gc->OnJumpPlayer();
  Step(6);
  EXPECT_FALSE(pc->grounded);
  Seconds(1.5f);

  // Death: the defeat panel 2.5 s later; a continue brings the soldier back with full hearts.
  health->TakeDamage(3);
  EXPECT_TRUE(health->isDied);
  Seconds(2.3f);
  EXPECT_EQ(r.lose->shows, 0);
  Seconds(0.4f);
  EXPECT_EQ(r.lose->shows, 1);
  r.gc->Respawn();
  r.gc->RestoreHealth();
  EXPECT_FALSE(health->isDied);
  EXPECT_TRUE(pc->enabled());
  EXPECT_EQ(health->health, 3);
  EXPECT_EQ(pc->_currentAnim, "stand_idle");
  EXPECT_TRUE(health->immune());
  Seconds(3.2f);
  EXPECT_FALSE(health->immune());
}

}  // namespace
}  // namespace brassfang::testing
