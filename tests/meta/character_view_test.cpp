// The shop's character page: what each character's action shows at first start, buying with
// coins (and refusing), the video counter that unlocks only on completed videos, choosing the
// character the next level plays, the carousel's start position and the card's texts.
#include "engine/platform/preferences.h"
#include "engine/ui/scroll_rect.h"
#include "game/meta/character_view.h"
#include "game/meta/gun_view.h"
#include "game/meta/shop_controller.h"
#include "game/meta/try_character.h"
#include "game/publisher_sdk/tq_utils.h"
#include "game/shell/my_game_data_manager.h"
#include "meta_fixture.h"

namespace brassfang::testing {
namespace {

constexpr const char* kPage = "Pages/CharacterPage/";
constexpr const char* kActions = "Pages/CharacterPage/Panel/Actions/";

class CharacterPageTest : public MetaTest {
 protected:
  /// The shop opened on its character page, after the start scene (as the game goes there).
  void Open(int frames = 10) {
    store().SetInt("FirstTimeGoShop", 1);
    Context::TabInShop = 0;
    world->Run("Start", 1);
    world->Run("Shop", frames);
  }
  CharacterView* View() { return world->engine->FindObjectOfType<CharacterView>(true); }
  const SkinData& Record(int index) {
    if (_db.skinList.empty()) _db = CharacterDatabase::Load(world->engine->resources());
    return _db.skinList.at(static_cast<size_t>(index));
  }
  /// Centres character `index`, as turning the carousel to it does.
  void Show(int index) {
    View()->SelectItem(Record(index));
    Frames(1);
  }
  bool Shown(const std::string& path) {
    engine::GameObject* o = Object(path);
    return o && o->activeInHierarchy();
  }
  /// The one action the card offers: "Select", "Selected", the coin price or the video count.
  std::string Action() {
    std::string found;
    int shown = 0;
    if (Shown(std::string(kActions) + "SelectPanel/SelectButton")) found = "Select", ++shown;
    if (Shown(std::string(kActions) + "SelectedPanel/SelectedPlate")) found = "Selected", ++shown;
    if (Shown(std::string(kActions) + "CoinBuyButton")) found = "coins " + Text(std::string(kActions) + "CoinBuyButton/Price"), ++shown;
    if (Shown(std::string(kActions) + "WatchVideoButton"))
      found = "video " + Text(std::string(kActions) + "WatchVideoButton/Count"), ++shown;
    return shown == 1 ? found : "<" + std::to_string(shown) + " actions>";
  }
  int Coins() { return store().GetInt("USER_DATA_DOLLAR", 0); }
  MyGameDataManager& Data() { return MyGameDataManager::Instance(*world->engine); }

 private:
  CharacterDatabase _db;
};

TEST_F(CharacterPageTest, FirstStartActionOfEveryCharacter) {
  Open();
  ASSERT_NE(View(), nullptr);
  ASSERT_EQ(View()->items().size(), 10u);  // eleven characters, the fourth never listed
  for (auto& h : View()->items()) EXPECT_NE(h->skindata()->id, Record(3).id);
  const std::pair<int, const char*> table[] = {
      {0, "Selected"},     {1, "coins 2000"},  {2, "video 0/1"}, {3, "coins 4000"},
      {4, "video 0/2"},    {5, "coins 6000"},  {6, "video 0/3"}, {7, "coins 8000"},
      {8, "video 0/4"},    {9, "coins 10000"}, {10, "video 0/5"},
  };
  for (auto [index, action] : table) {
    Show(index);
    EXPECT_EQ(Action(), action) << "character " << index;
    EXPECT_EQ(View()->GetCurrentIndex(), index);
  }
  // The rules on their own, past the list included.
  EXPECT_EQ(character_unlock::CoinPrice(11), 1000);
  EXPECT_EQ(character_unlock::CoinPrice(2), 1000);
  EXPECT_EQ(character_unlock::VideosNeeded(12), 1);
  EXPECT_FALSE(character_unlock::BoughtWithCoins(0));
  EXPECT_FALSE(character_unlock::BoughtWithCoins(11));
}

TEST_F(CharacterPageTest, BuyingWithTooFewCoinsChangesNothing) {
  store().SetInt("USER_DATA_DOLLAR", 1999);
  Open();
  Show(1);
  TqUtils::lastToast.clear();
  Press(std::string(kActions) + "CoinBuyButton");
  EXPECT_EQ(TqUtils::lastToast, "金币不足！");
  EXPECT_EQ(Coins(), 1999);
  EXPECT_EQ(Data().OwnCharacters()[2], 0);
  EXPECT_FALSE(store().HasKey("OwnCharaCters"));
  EXPECT_EQ(Action(), "coins 2000");

  store().SetInt("USER_DATA_DOLLAR", 2000);
  Press(std::string(kActions) + "CoinBuyButton");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(store().GetString("OwnCharaCters", ""), "0_1_1_0_0_0_0_0_0_0_0_0");
  EXPECT_FALSE(store().dirty());
  EXPECT_EQ(Action(), "Select");
  EXPECT_EQ(Text("Coins/Value"), "0");  // the shop's counter follows
  Press(std::string(kActions) + "CoinBuyButton");  // a second tap finds nothing to buy
  EXPECT_EQ(Coins(), 0);
}

TEST_F(CharacterPageTest, ShopOpenedWithoutTheStartSceneKeepsWhatIsOwned) {
  // The data manager is first made by the page itself: it reads the store before it grants.
  store().SetString("OwnCharaCters", "0_1_0_0_0_0_0_1_0_0_0_0");
  store().SetInt("USER_DATA_DOLLAR", 2000);
  store().SetInt("FirstTimeGoShop", 1);
  Context::TabInShop = 0;
  world->Run("Shop", 10);
  Show(6);
  EXPECT_EQ(Action(), "Select");
  Show(1);
  Press(std::string(kActions) + "CoinBuyButton");
  EXPECT_EQ(store().GetString("OwnCharaCters", ""), "0_1_1_0_0_0_0_1_0_0_0_0");
}

TEST_F(CharacterPageTest, VideosUnlockOnlyWhenWatchedToTheEnd) {
  Open();
  Show(6);  // three videos
  // Adverts on but no advert service: the video fails and counts for nothing.
  MyGamemanager::isOpenAd = true;
  Press(std::string(kActions) + "WatchVideoButton");
  EXPECT_EQ(Action(), "video 0/3");
  EXPECT_EQ(store().GetString("shopCharacterHasWatchVedio", ""), "");
  // Adverts off: every video counts as watched.
  MyGamemanager::isOpenAd = false;
  Press(std::string(kActions) + "WatchVideoButton");
  EXPECT_EQ(Action(), "video 1/3");
  Press(std::string(kActions) + "WatchVideoButton");
  EXPECT_EQ(Action(), "video 2/3");
  EXPECT_EQ(Data().OwnCharacters()[7], 0);
  Press(std::string(kActions) + "WatchVideoButton");
  EXPECT_EQ(Data().OwnCharacters()[7], 1);
  EXPECT_EQ(store().GetString("shopCharacterHasWatchVedio", ""), "0_0_0_0_0_0_0_3_0_0_0_0");
  EXPECT_EQ(Action(), "Select");
}

TEST_F(CharacterPageTest, SelectCopiesTheCharacterIntoContextForTheNextLevel) {
  store().SetString("OwnCharaCters", "0_1_0_0_0_0_0_1_0_0_0_0");
  Open();
  Show(6);  // a female character, owned
  ASSERT_EQ(Action(), "Select");
  Press(std::string(kActions) + "SelectPanel/SelectButton");
  EXPECT_EQ(Action(), "Selected");
  EXPECT_EQ(store().GetInt("CURRENT_PAGE", 0), 6);
  EXPECT_EQ(store().GetInt("sex", 0), 1);
  EXPECT_EQ(Context::Id, Record(6).id);
  EXPECT_EQ(Context::skinState, Record(6).skinState);
  EXPECT_EQ(Context::shieldAmount, Record(6).shieldAmount);
  EXPECT_EQ(Context::bulletType, Record(6).bulletType);
  Show(0);
  EXPECT_EQ(Action(), "Select");
  // A character not owned cannot be chosen, whoever asks.
  Show(2);
  View()->OnClickSelectButton();
  EXPECT_EQ(store().GetInt("CURRENT_PAGE", 0), 6);
  EXPECT_EQ(Context::Id, Record(6).id);

  // The next start reads the selection back (the start scene copies it into Context).
  Context::ResetForTests();
  world->Run("Start", 2);
  EXPECT_EQ(Context::skinState, Record(6).skinState);
}

TEST_F(CharacterPageTest, CarouselOpensOnTheStoredCharacterAndMarksEveryoneForTheTry) {
  store().SetString("OwnCharaCters", "0_1_0_0_0_0_1_0_0_0_0_0");
  store().SetInt("CURRENT_PAGE", 5);
  Open();
  auto* scroll = Object("Pages/CharacterPage/Carousel")->GetComponent<engine::ScrollRect>();
  EXPECT_EQ(scroll->currentPage(), 4);  // the unlisted fourth character takes no page
  EXPECT_EQ(View()->GetCurrentIndex(), 5);
  EXPECT_EQ(Action(), "Selected");
  EXPECT_TRUE(View()->items()[4]->_ischoosing);
  EXPECT_FALSE(View()->items()[3]->_ischoosing);
  for (size_t i = 0; i < View()->items().size(); ++i) {  // the others faded
    const CharacterViewItem& item = *View()->items()[i];
    EXPECT_EQ(item.graphic->color, i == 4 ? engine::Color::White() : item.Faded) << i;
  }
  scroll->JumpToPage(1, false);
  Frames(2);
  EXPECT_EQ(View()->GetCurrentIndex(), 1);
  scroll->JumpToPage(100, false);  // the placeholders never take the middle
  Frames(2);
  EXPECT_EQ(View()->GetCurrentIndex(), 10);
  EXPECT_EQ(store().GetString("KeyCharacter", ""), "11111111111");
}

TEST_F(CharacterPageTest, CardTextsInBothLanguages) {
  Open();
  Show(0);
  EXPECT_EQ(Text(std::string(kPage) + "Panel/Name"), "Condor");
  EXPECT_EQ(Text(std::string(kPage) + "Panel/Quote"), "\"Good day, Sir !\"");
  EXPECT_EQ(Text(std::string(kPage) + "Panel/ShieldText"), "Shield bonus : none");
  EXPECT_FALSE(Shown(std::string(kPage) + "Panel/Shield"));
  EXPECT_FALSE(Shown(std::string(kPage) + "Panel/Bonus"));
  Show(2);
  EXPECT_EQ(Text(std::string(kPage) + "Panel/ShieldText"), "Shield bonus : +" + std::to_string(Record(2).shieldAmount));
  EXPECT_EQ(Text(std::string(kPage) + "Panel/Bonus/Text"), "Bonus : + " + std::to_string(Record(2).coinBonus));
  EXPECT_TRUE(Shown(std::string(kPage) + "Panel/Shield"));

  MyGamemanager::language = 0;
  Show(8);
  EXPECT_EQ(Text(std::string(kPage) + "Panel/Name"), "佩里女王");
  EXPECT_EQ(Text(std::string(kPage) + "Panel/Quote"), "\"谁是坏蛋?\"");
  EXPECT_EQ(Text(std::string(kPage) + "Panel/ShieldText"), "护盾奖励:" + std::to_string(Record(8).shieldAmount));
  EXPECT_EQ(Text(std::string(kPage) + "Panel/Bonus/Text"), "奖金:+" + std::to_string(Record(8).coinBonus));
  Show(0);
  EXPECT_EQ(Text(std::string(kPage) + "Panel/ShieldText"), "护盾奖励:无");

  // The sale mark: its own text, or the percentage.
  SkinData marked = Record(4);
  marked.HasMark = true;
  marked.SellOfPercent = 0.5f;
  View()->SelectItem(marked);
  EXPECT_TRUE(Shown(std::string(kPage) + "Panel/Mark"));
  EXPECT_EQ(Text(std::string(kPage) + "Panel/Mark/Text"), "-50%");
  marked.MarkString = "HOT";
  View()->SelectItem(marked);
  EXPECT_EQ(Text(std::string(kPage) + "Panel/Mark/Text"), "HOT");
}

TEST_F(CharacterPageTest, OlderCoinButtonTakesCoinsButGivesNoCharacter) {
  store().SetInt("USER_DATA_DOLLAR", 500);
  Open();
  EXPECT_FALSE(Shown(std::string(kPage) + "Panel/OldCoinButton"));  // no shipped record has a price
  ShopController* shop = ShopController::instance.Get();
  ASSERT_NE(shop, nullptr);
  shop->GetComponent<ShopModel>()->characterDatabase.skinList[1].coinPrice = 300;
  shop->BuyProductIdWithCoin(Record(1).id);
  EXPECT_EQ(Coins(), 200);
  EXPECT_EQ(BoxMessage(), "You have received:\n" + Record(1).SkinName);
  CloseBox();
  shop->BuyProductIdWithCoin(Record(1).id);
  EXPECT_EQ(Coins(), 200);
  EXPECT_EQ(BoxMessage(), "You don't have enough coins to buy!");
  CloseBox();
  shop->BuyProductIdWithCoin("nobody");
  EXPECT_EQ(BoxMessage(), "");
  EXPECT_EQ(Data().OwnCharacters()[2], 0);
}

TEST_F(CharacterPageTest, LeavingTheShopChoosesTheNextOffer) {
  Open();
  ShopController* shop = ShopController::instance.Get();
  ASSERT_NE(shop, nullptr);
  TryCharacter& t = TryCharacter::Instance(*world->engine);
  ASSERT_NE(t.OfferPanel.Get(), nullptr);
  shop->GetComponent<ShopModel>()->characterDatabase.skinList[6].HasMark = true;
  store().SetString("KeyCharacter", "11111101111");
  shop->UpdateOfferPanel();
  EXPECT_EQ(t.counterCharacter, 6);
  EXPECT_EQ(t.OfferPanel->PlayerName->text, Record(6).SkinName);
  EXPECT_FALSE(store().HasKey("BuyAll"));
  store().SetString("KeyCharacter", "11111111111");  // every marked character owned
  shop->UpdateOfferPanel();
  EXPECT_EQ(store().GetInt("BuyAll", 0), 1);
  // Opened from the offer panel: no new offer, and the way back clears the mark.
  store().DeleteKey("BuyAll");
  t.isShowHarleyQuinn = true;
  shop->UpdateOfferPanel();
  EXPECT_FALSE(store().HasKey("BuyAll"));
  Context::currentScene = "MainMenu";
  Press("BackButton", 1);
  EXPECT_FALSE(t.isShowHarleyQuinn);
}

}  // namespace
}  // namespace brassfang::testing
