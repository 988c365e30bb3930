// The weapon data: reading it defensively, and which level each weapon stands at.
#include <gtest/gtest.h>

#include "game/meta/gun_database.h"
#include "player_fixture.h"

namespace brassfang::testing {
namespace {

TEST(GunDatabaseRead, ShippedDataHasEveryWeaponWithSixLevels) {
  engine::Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true});
  GunDatabase db = GunDatabase::Load(e.resources());
  for (const char* id : {"BulletN", "BulletM", "BulletS", "BulletD", "Geranade", "BulletL", "BulletC"}) {
    SCOPED_TRACE(id);
    const GunData* g = db.Find(id);
    ASSERT_NE(g, nullptr);
    // Find accepts an id that merely contains the name, so the exact id is compared as well.
    EXPECT_EQ(g->id, id);
    EXPECT_EQ(g->gunList.size(), 6u);
    EXPECT_FALSE(g->bulletName.empty());
    for (const GunLevel& l : g->gunList) EXPECT_GT(l.range, 0);
  }
}

TEST(GunDatabaseRead, BadMembersKeepDefaultsAndTheRestIsRead) {
  auto db = GunDatabase::FromJson(R"({"gunList": [
      {"id": "BulletM", "gunList": [{"cap": "many", "range": 0.5}, 7, {"cap": 3}]},
      "junk",
      {"id": "BulletMX", "gunList": {"cap": 1}}]})",
                                  "test.json");
  ASSERT_TRUE(db);
  // The bare string still takes up a place in the list, as an empty record, so the records after
  // it keep their positions.
  ASSERT_EQ(db->gunList.size(), 3u);
  const GunData& m = db->gunList[0];
  // The same holds for levels: the 7 becomes a level with default values, and {"cap": 3} stays at
  // index 2.
  ASSERT_EQ(m.gunList.size(), 3u);
  // "many" is not a number, so cap stays 0, yet the range beside it in the same object is still
  // read.
  EXPECT_EQ(m.gunList[0].cap, 0);
  EXPECT_FLOAT_EQ(m.gunList[0].range, 0.5f);
  EXPECT_EQ(m.gunList[1].cap, 0);
  EXPECT_EQ(m.gunList[2].cap, 3);
  EXPECT_TRUE(db->gunList[1].empty());
  // An object where the list of levels belongs leaves the record without levels. Its id is kept,
  // as the lookup below finds it.
  EXPECT_TRUE(db->gunList[2].empty());
  // The lookup takes the last record whose id contains the name.
  EXPECT_EQ(db->Find("BulletM"), &db->gunList[2]);
  EXPECT_EQ(db->Find("BulletZ"), nullptr);
  // The top level has to be an object: a valid array is refused just like broken text, while {} is
  // accepted and holds no weapons.
  EXPECT_FALSE(GunDatabase::FromJson("[1, 2]", "test.json"));
  EXPECT_FALSE(GunDatabase::FromJson("{not json", "test.json"));
  EXPECT_TRUE(GunDatabase::FromJson("{}", "test.json")->gunList.empty());
}

// Needs only the engine and the preferences of the world, so no ground or soldier is made.
class GunLevelTest : public PlayerTest {};

TEST_F(GunLevelTest, CurrentLevelFromTheStoreTheMaxSwitchAndTheCharactersWeapon) {
  GunData g;
  g.id = "BulletM";
  g.gunList = {{60, 0.7f, 300}, {70, 0.75f, 600}, {80, 0.8f, 0}};
  engine::Engine& e = *world->engine;
  engine::Preferences& p = *world->prefs;
  struct Case {
    int stored;
    int max;
    const char* defaultBullet;
    int index;
  };
  // With three levels the index stays within 0 to 2: a stored 9 gives 2 and -3 gives 0. The max
  // switch gives 2 whatever is stored, as does naming this weapon as the default, while naming
  // another one leaves the stored 1.
  const Case kCases[] = {
      {0, 0, "None", 0}, {1, 0, "None", 1}, {9, 0, "None", 2}, {-3, 0, "None", 0},
      {0, 1, "None", 2}, {0, 0, "BulletM", 2}, {1, 0, "BulletS", 1},
  };
  // All three keys are written in every round, so no case inherits a setting from the one before.
  for (const Case& k : kCases) {
    SCOPED_TRACE(std::to_string(k.stored) + " " + std::to_string(k.max) + " " + k.defaultBullet);
    p.SetInt("GUN_LEVEL_BulletM", k.stored);
    p.SetInt("max", k.max);
    p.SetString("DefaultBullet", k.defaultBullet);
    EXPECT_EQ(g.Index(e), k.index);
    // The caps 60, 70 and 80 differ, so equal caps prove that the level at the expected index was
    // returned.
    EXPECT_EQ(g.CurrentLevel(e).cap, g.gunList[static_cast<size_t>(k.index)].cap);
  }
  // The basic gun as the character's weapon is not raised to its top level.
  GunData n;
  n.id = "BulletN";
  n.gunList = {{0, 0.8f, 200}, {0, 0.85f, 0}};
  p.SetInt("max", 0);
  p.SetString("DefaultBullet", "BulletN");
  p.SetInt("GUN_LEVEL_BulletN", 0);
  EXPECT_EQ(n.Index(e), 0);
  // Upgrade saves its result in the preferences, moving the stored level from 0 to 1.
  n.Upgrade(e);
  EXPECT_EQ(p.GetInt("GUN_LEVEL_BulletN", 0), 1);
}

}  // namespace
}  // namespace brassfang::testing
