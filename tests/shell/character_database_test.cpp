// The character list is data a modder can break: numbers that do not fit their member, numbers
// beyond the JSON reader's range and wrong types are logged with their path and keep defaults.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "game/shell/character_database.h"

namespace brassfang {
namespace {

using ::testing::HasSubstr;

TEST(CharacterDatabase, MembersThatDoNotFitAreErrorsAndKeepTheDefault) {
  struct Case {
    const char* member;
    const char* value;
    const char* logged;
  } cases[] = {
      {"coinBonus", "3000000000", "$.skinList[0].coinBonus: value 3000000000 out of range"},
      {"coinPrice", "-1e30", "$.skinList[0].coinPrice: value -1e+30 out of range"},
      {"numberStar", "2.5", "$.skinList[0].numberStar: expected an integer"},
      {"bulletType", "1e19", "$.skinList[0].bulletType: value 1e+19 out of range"},
      {"SellOfPercent", "1e300", "$.skinList[0].SellOfPercent: value 1e+300 out of range for a float"},
      {"shieldAmount", "\"ten\"", "$.skinList[0].shieldAmount: expected an integer"},
      {"isFemale", "[]", "$.skinList[0].isFemale: expected a boolean"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.member);
    engine::LogCapture log;
    std::string text = std::string(R"({"skinList": [{"id": "Soldier", ")") + c.member + "\": " + c.value + "}]}";
    auto db = CharacterDatabase::FromJson(text, "chars.json");
    ASSERT_TRUE(db);
    ASSERT_EQ(db->skinList.size(), 1u);
    const SkinData& s = db->skinList[0];
    SkinData defaults;
    EXPECT_EQ(s.id, "Soldier");
    EXPECT_EQ(s.coinBonus, defaults.coinBonus);
    EXPECT_EQ(s.coinPrice, defaults.coinPrice);
    EXPECT_EQ(s.numberStar, defaults.numberStar);
    EXPECT_EQ(s.bulletType, defaults.bulletType);
    EXPECT_EQ(s.SellOfPercent, defaults.SellOfPercent);
    EXPECT_EQ(s.shieldAmount, defaults.shieldAmount);
    EXPECT_EQ(s.isFemale, defaults.isFemale);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0].text, HasSubstr(std::string("chars.json: ") + c.logged));
  }

  // The edges still load, and a number beyond the reader's range is an error, not an abort.
  auto edges = CharacterDatabase::FromJson(
      R"({"skinList": [{"coinBonus": 2147483647, "coinPrice": -2147483648, "bulletType": 5}]})", "chars.json");
  ASSERT_TRUE(edges);
  EXPECT_EQ(edges->skinList[0].coinBonus, 2147483647);
  EXPECT_EQ(edges->skinList[0].coinPrice, -2147483648);
  EXPECT_EQ(edges->skinList[0].bulletType, BulletType::MType);
  engine::LogCapture log;
  EXPECT_FALSE(CharacterDatabase::FromJson(R"({"skinList": [{"coinBonus": 1e400}]})", "chars.json"));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_THAT(log.lines()[0].text, HasSubstr("chars.json: invalid JSON"));
}

}  // namespace
}  // namespace brassfang
