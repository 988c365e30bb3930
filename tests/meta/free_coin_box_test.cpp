// The free-coins box: which of the studio's games it offers, and the offers it builds on the map.
#include "game/meta/free_coin_box.h"
#include "game/shell/config.h"
#include "game/shell/game_element.h"
#include "meta_fixture.h"

namespace brassfang::testing {
namespace {

// Checks the choice of offers at two levels. ChooseOffers is first called directly on a table of
// small app lists, whose records App builds; the display text matters on the game's own entry,
// where it lists the ids to offer. The map tests then write a cached list to the store, run the
// MainMenu scene and compare the offers the box has built, the notice for an empty list and the
// opening of the panel.
AppInfo App(const std::string& id, const std::string& package, const std::string& display = "") {
  AppInfo a;
  a.Id = id;
  a.PackageName = package;
  a.Name = "Game " + id;
  a.Display_App = display;
  return a;
}

TEST(FreeCoinBoxTest, ChoosesTheOffersTable) {
  const std::string own = Config::package_name;
  struct Case {
    const char* name;
    std::vector<AppInfo> apps;
    std::vector<std::string> ids;
  };
  // The own entry is recognised by package, not by id. Its list only filters: "3,1" still yields 1
  // then 3, the order of the apps. In " 2 , " the spaces are dropped and the empty piece after the
  // comma names nobody. A list such as "7" that matches no app gives no offers and does not fall
  // back to all of them.
  const Case cases[] = {
      {"no own entry: every other game", {App("1", "a.one"), App("2", "a.two")}, {"1", "2"}},
      {"own entry without a list", {App("1", "a.one"), App("9", own), App("2", "a.two")}, {"1", "2"}},
      {"own entry names some, in list order",
       {App("1", "a.one"), App("2", "a.two"), App("3", "a.three"), App("9", own, "3,1")},
       {"1", "3"}},
      {"spaces around the ids", {App("1", "a.one"), App("2", "a.two"), App("9", own, " 2 , ")}, {"2"}},
      {"the game never offers itself, even when named", {App("9", own, "9,1"), App("1", "a.one")}, {"1"}},
      {"a second own entry is no offer", {App("9", own), App("8", own), App("1", "a.one")}, {"1"}},
      {"names nobody", {App("1", "a.one"), App("9", own, "7")}, {}},
      {"an empty list", {}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> ids;
    // Ids are gathered in the order returned, so the comparison checks order as well as
    // membership.
    for (const AppInfo& a : FreeCoinBox::ChooseOffers(c.apps, own)) ids.push_back(a.Id);
    EXPECT_EQ(ids, c.ids) << c.name;
  }
}

// A suite of its own, since GoogleTest does not allow TEST and TEST_F to share one suite name.
class FreeCoinBoxMapTest : public MetaTest {};

TEST_F(FreeCoinBoxMapTest, ListsTheCachedGamesButNotRemovedOnes) {
  // The gold amount comes once as the string "300" and otherwise as a number; both forms must be
  // read. The own entry carries no list, so every other game is a candidate.
  store().SetString("CACHED_ADS", std::string(R"({"_embedded":{"apps":[)") +
                                      R"({"id":"1","packageName":"a.one","name":"Harbour Run","gold":"300"},)" +
                                      R"({"id":"2","packageName":"a.two","name":"Rail Raid","gold":150},)" +
                                      R"({"id":"3","packageName":"a.three","name":"Marsh Hop","gold":80},)" +
                                      R"({"id":"9","packageName":")" + Config::package_name + R"(","name":"Brassfang"}]}})");
  // The key is DOWNLOAD_ followed by the package name, so this drops only Rail Raid.
  store().SetInt("DOWNLOAD_a.two", 2);  // removed
  world->Run("MainMenu", 5);
  auto* box = world->engine->FindObjectOfType<FreeCoinBox>();
  ASSERT_NE(box, nullptr);
  std::vector<std::string> shown;
  for (auto& h : box->offers()) {
    ASSERT_TRUE(h);
    EXPECT_EQ(h->gameObject().parent(), box->Content.Get());
    EXPECT_EQ(h->transform().localScale().x, 1.0f);
    shown.push_back(h->Title->text + " " + h->Price->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Harbour Run +300", "Marsh Hop +80"}));
  EXPECT_FALSE(Object("FreeCoins/Panel/Board/Empty")->activeSelf());
  // The offers are already built while the panel is still closed.
  EXPECT_FALSE(Object("FreeCoins/Panel")->activeSelf());
  Press("FreeCoinsButton");
  EXPECT_TRUE(Object("FreeCoins/Panel")->activeSelf());
  Press("FreeCoins/Panel/Board/CloseButton");
  EXPECT_FALSE(Object("FreeCoins/Panel")->activeSelf());
}

TEST_F(FreeCoinBoxMapTest, WithoutGamesSaysSo) {
  world->Run("MainMenu", 5);
  auto* box = world->engine->FindObjectOfType<FreeCoinBox>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->offers().empty());
  // This reads the notice's own flag, which is set even though the panel around it has not been
  // opened.
  EXPECT_TRUE(Object("FreeCoins/Panel/Board/Empty")->activeSelf());
}

}  // namespace
}  // namespace brassfang::testing
