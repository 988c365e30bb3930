// The character ownership flags ("KeyCharacter"): the text rules for whatever the store holds, the
// shape the text is brought into when the game starts, and the character milestone of the zone
// map that writes it.
#include <algorithm>
#include <functional>

#include "engine/platform/preferences.h"
#include "game/meta/main_menu_script.h"
#include "game/meta/try_character.h"
#include "meta_fixture.h"

namespace brassfang::testing {
namespace {

TEST(KeyCharacterTest, StoredTextsTable) {
  struct Case {
    const char* name;
    std::string stored;
    int count;
    std::string shaped;    // after creation
    int buy;               // BoughtItemAtIndex
    std::string bought;    // the text stored by it
    std::vector<int> owned;  // CheckBought true on the stored text for these, false for the rest of 0..13
  };
  const Case cases[] = {
      {"missing", "", 11, "10000000000", 4, "10001000000", {0}},
      {"shorter than the list", "1000", 11, "10000000000", 4, "10001000000", {0}},
      {"owned flags kept", "1010", 4, "1010", 3, "1011", {0, 2}},
      {"position 0 is always owned", "0101", 4, "1101", 2, "1111", {0, 1, 3}},
      {"other characters read as not owned", "1x1?", 4, "1010", 1, "1110", {0, 2}},
      {"longer than the list keeps its tail", "1000000000001", 11, "1000000000001", 3, "1001000000001", {0, 12}},
      {"an index past the list changes nothing", "1010", 4, "1010", 4, "1010", {0, 2}},
      {"a negative index changes nothing", "1010", 4, "1010", -1, "1010", {0, 2}},
      {"an empty list still owns the first", "", 0, "1", 0, "1", {0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key_character::Normalised(c.stored, c.count), c.shaped) << c.name;
    EXPECT_EQ(key_character::WithOwned(c.stored, c.count, c.buy), c.bought) << c.name;
    for (int i = -1; i < 14; ++i) {
      bool expected = std::find(c.owned.begin(), c.owned.end(), i) != c.owned.end();
      EXPECT_EQ(key_character::IsOwned(c.stored, i), expected) << c.name << ": index " << i;
    }
  }
}

class TryCharacterTest : public MetaTest {
 protected:
  /// A fresh instance on the current store (its creation runs at once).
  TryCharacter& Make() { return *world->engine->NewObject("TryCharacter")->AddComponent<TryCharacter>(); }
  std::string Flags() { return store().GetString("KeyCharacter", "<none>"); }
};

TEST_F(TryCharacterTest, CreationShapesTheStoredText) {
  struct Case {
    const char* name;
    std::function<void(engine::Preferences&)> preset;
    std::string stored;
  };
  const Case cases[] = {
      {"first start", [](engine::Preferences&) {}, "10000000000"},
      {"padded", [](engine::Preferences& s) { s.SetString("KeyCharacter", "1001"); }, "10010000000"},
      {"damaged positions", [](engine::Preferences& s) { s.SetString("KeyCharacter", "1a0\n1"); }, "10001000000"},
      {"a number in place of the text", [](engine::Preferences& s) { s.SetInt("KeyCharacter", 7); }, "10000000000"},
      {"too long is kept", [](engine::Preferences& s) { s.SetString("KeyCharacter", "11111111111111"); },
       "11111111111111"},
  };
  for (const Case& c : cases) {
    store().DeleteKey("KeyCharacter");
    c.preset(store());
    Make();  // a later copy shapes the text too, then removes itself
    TryCharacter& t = TryCharacter::Instance(*world->engine);
    EXPECT_EQ(t.CharacterCount(), 11) << c.name;
    EXPECT_EQ(Flags(), c.stored) << c.name;
    for (int i = 0; i < 11; ++i) EXPECT_EQ(t.CheckBought(i), c.stored[static_cast<size_t>(i)] == '1') << c.name << " " << i;
  }
}

TEST_F(TryCharacterTest, BoughtItemAtIndexSavesOnlyCharactersOfTheList) {
  store().SetString("KeyCharacter", "1000");
  TryCharacter& t = Make();
  t.BoughtItemAtIndex(4);
  EXPECT_EQ(Flags(), "10001000000");
  EXPECT_TRUE(t.CheckBought(4));
  EXPECT_FALSE(store().dirty());  // saved
  for (int bad : {-1, 11, 1000}) t.BoughtItemAtIndex(bad);
  EXPECT_EQ(Flags(), "10001000000");
}

TEST_F(TryCharacterTest, OneInstanceForTheRunAndTheStarTargetOfAZone) {
  world->Run("MainMenu", 5);
  TryCharacter& first = TryCharacter::Instance(*world->engine);
  // The map's scene data: a target for each of the five zones.
  ASSERT_EQ(first.SumGoldChest.size(), 5u);
  for (int coins : first.SumGoldChest) EXPECT_GT(coins, 0);
  world->Run("MainMenu", 5);  // the map again: its copy removes itself, the first stays
  EXPECT_EQ(world->engine->FindObjectsOfType<TryCharacter>(true).size(), 1u);
  EXPECT_EQ(&TryCharacter::Instance(*world->engine), &first);

  first.SumGoldChest = {500, -3};
  for (auto [zone, coins] : {std::pair{0, 500}, {1, 0}, {2, 0}, {-1, 0}}) {
    store().SetInt("GoldChest", 77);
    first.UpdateGoldChest(zone);
    EXPECT_EQ(first.GetGoldChest(), coins) << zone;
  }
}

TEST_F(TryCharacterTest, CharacterMilestoneMarksTheCharacterOnce) {
  // Mission 3's last milestone gives the character of skin index 1.
  store().SetInt("zone3", 1);
  store().SetInt("Czone", 2);
  store().SetFloat("MISSIONPROGRESS_ZONE3", 1);
  store().SetInt("USER_DATA_DOLLAR", 50);
  store().SetString("KeyCharacter", "10001");
  world->Run("MainMenu", 40);
  EXPECT_EQ(Flags(), "10001000000");  // padded when the map opened
  ASSERT_TRUE(Object("TargetPanel/Target2")->activeSelf());
  ASSERT_TRUE(Object("TargetPanel/Target2/Character")->activeSelf());

  Press("TargetPanel/Target2");
  Press("TargetPanel/Target2");
  EXPECT_EQ(Flags(), "11001000000");
  EXPECT_EQ(store().GetInt("Freecharacter2", 0), 1);
  EXPECT_EQ(store().GetInt("ProcessBar2_2", 0), 1);
  EXPECT_EQ(store().GetInt("USER_DATA_DOLLAR", 0), 50);  // a character, not coins
  EXPECT_TRUE(TryCharacter::Instance(*world->engine).CheckBought(1));
  EXPECT_FALSE(store().dirty());

  world->Run("MainMenu", 40);  // back later: not offered again, the flags unchanged
  EXPECT_FALSE(Object("TargetPanel/Target2")->activeSelf());
  EXPECT_EQ(Flags(), "11001000000");
}

}  // namespace
}  // namespace brassfang::testing
