// The soldier's data: the body template with its skeleton, every shot template of every weapon
// level, the effects, and the training course scene.
#include "engine/anim/skeleton_animation.h"
#include "engine/core/loader.h"
#include "game/meta/gun_database.h"
#include "game/player/bone_follower.h"
#include "player_fixture.h"

namespace brassfang::testing {
namespace {

class TemplatesTest : public PlayerTest {};

TEST_F(TemplatesTest, BodyCarriesTheSkeletonWithEveryAnimationAndSkin) {
  world->MakeGround();
  engine::GameObject* body = world->engine->Instantiate("Players/NewPlayer");
  ASSERT_NE(body, nullptr);
  world->Step(10);
  auto* pc = body->GetComponent<PlayerControl>();
  ASSERT_NE(pc, nullptr);
  ASSERT_NE(body->GetComponent<PlayerHealth>(), nullptr);
  engine::SkeletonAnimation* skel = pc->anim.Get();
  ASSERT_NE(skel, nullptr);
  for (const char* name : AllAnimationNames()) {
    EXPECT_TRUE(skel->HasAnimation(name)) << name;
    EXPECT_GT(skel->GetDuration(name), 0.05f) << name;
  }
  for (const char* skin : {"condor", "red_shark", "white_wolf", "barber", "matrix", "armour", "liara", "black_crown",
                           "perry_queen", "joker", "courier"})
    EXPECT_TRUE(skel->SetSkin(skin)) << skin;
  pc->SetInitialSkin("no_such_skin");  // logged; the soldier keeps a skin
  EXPECT_EQ(pc->_currentAnim, "stand_idle");
  // The muzzle and the aim point ride the gun: the aim vector points ahead of the soldier.
  ASSERT_NE(pc->bulletPos.Get(), nullptr);
  engine::Vec2 muzzle = pc->bulletPos->transform().position();
  engine::Vec2 aim = pc->directionFirePos->transform().position();
  EXPECT_GT(aim.x - muzzle.x, 0.9f);
  EXPECT_NEAR(aim.y, muzzle.y, 0.1f);
  EXPECT_GT(muzzle.y, 0.9f);
  EXPECT_LT(muzzle.y, 1.4f);
}

TEST_F(TemplatesTest, EveryWeaponLevelHasAShotAndEveryShotItsEffect) {
  engine::Engine& e = *world->engine;
  engine::Resources fresh(e, BRASS_SOURCE_DIR "/data");  // the shipped files, not the fixture's
  GunDatabase db = GunDatabase::Load(e.resources());
  int shots = 0;
  for (const GunData& g : db.gunList) {
    for (size_t level = 0; level < g.gunList.size(); ++level) {
      std::string path = "Players/Bullets/" + g.id + "_" + std::to_string(level);
      SCOPED_TRACE(path);
      engine::GameObject* proto = fresh.LoadTemplate(path);
      ASSERT_NE(proto, nullptr);
      EXPECT_EQ(proto->layer(), player_layers::PlayerBullet);
      Bullet* b = proto->GetComponent<Bullet>();
      if (!b && proto->childCount() > 0) b = proto->GetChild(0)->GetComponent<Bullet>();
      ASSERT_NE(b, nullptr);
      EXPECT_GE(b->damage, 1);
      if (!b->particleExplosion.empty())
        EXPECT_NE(fresh.LoadTemplate("Players/Effects/" + b->particleExplosion), nullptr) << b->particleExplosion;
      ++shots;
    }
  }
  EXPECT_EQ(shots, 42);
}

}  // namespace
}  // namespace brassfang::testing
