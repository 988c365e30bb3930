#pragma once
// The character page of the shop (tab 0): a carousel of the playable characters, each posing in
// its own skin, and the centred one's card beside it with its name, quote, shield and coin bonus,
// bullet icon, stars, sale mark and its one action: Select, Selected, a coin price or a video
// counter. Character 0 is owned from the start; the characters at odd list indices are bought
// with coins, those at even ones unlocked by watching rewarded videos. Ownership and the video
// counts live in MyGameDataManager; the selection goes into Context (the next level plays it).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/skeleton_graphic.h"
#include "game/shell/character_database.h"

namespace brassfang {

/// How the character at a list index is obtained on this page.
namespace character_unlock {
/// Coins the character at `index` costs: 2000, 4000 ... 10000 for the odd indices 1 to 9;
/// 1000 for any other index (only the coin button asks, and it shows only for those).
int CoinPrice(int index);
/// The character at `index` is bought with coins (odd indices 1 to 9); every other index but 0
/// is unlocked by videos.
bool BoughtWithCoins(int index);
/// Completed videos that unlock character number `number` (list index + 1): 1, 2, 3, 4, 5 for
/// the numbers 3, 5, 7, 9, 11; 1 for any other number.
int VideosNeeded(int number);
/// The sale mark's text: `markString`, or "-" and the percentage of `sellOfPercent` ("-30%").
std::string MarkText(const SkinData& skin);
}  // namespace character_unlock

/// The Chinese name and quote of a character; the English text itself when the table has none.
std::string CharacterNameChinese(const std::string& english);
std::string CharacterQuoteChinese(const std::string& english);

class CharacterViewItem : public engine::Component {
 public:
  /// Called with the item's record when it becomes the chosen one.
  std::function<void(const SkinData&)> SelectItemAction;
  /// The character posing (found among the children when not set).
  engine::Handle<engine::SkeletonGraphic> graphic;
  /// A tap on the card turns the carousel to it (optional).
  engine::Handle<engine::Button> selectButton;
  /// The card's frame and its look while chosen (optional).
  engine::Handle<engine::Image> frameImage;
  std::string frameSprite;
  std::string chosenFrameSprite;
  /// Its position among its siblings (the carousel's placeholder is 0).
  int index = 0;
  /// Seconds between two poses of the chosen character.
  float poseSeconds = 3;
  /// The tint of the characters not in the middle.
  engine::Color Faded{0.4f, 0.4f, 0.4f, 1};
  int _stateIndex = 0;
  /// The names of the record's animations, in their order.
  std::vector<std::string> states;
  bool _ischoosing = false;

  static void DeclareFields(engine::Fields<CharacterViewItem>& f) {
    f.Add("graphic", &CharacterViewItem::graphic)
        .Add("selectButton", &CharacterViewItem::selectButton)
        .Add("frameImage", &CharacterViewItem::frameImage)
        .Add("frameSprite", &CharacterViewItem::frameSprite)
        .Add("chosenFrameSprite", &CharacterViewItem::chosenFrameSprite)
        .Add("poseSeconds", &CharacterViewItem::poseSeconds);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  void Init(const SkinData& record);
  /// The carousel turned to `page`: the item at position page + 1 is the chosen one.
  void ChangePage(int page);
  /// Chooses this item and hands its record on.
  void OnClickSelectButton();
  /// Lit (white) while chosen, faded otherwise.
  void CheckChoosing(bool choosing);
  /// Chosen exactly when `record` is its own.
  void ToggleBorder(const SkinData& record);
  void ToggleBorder(bool on);
  /// A placeholder: fully transparent, never chosen.
  void OffState();
  const SkinData* skindata() const { return _hasData ? &_skindata : nullptr; }

 private:
  engine::Routine Animate();
  void RestartAnimation();
  /// Puts the record's skeleton and skin back on the picture, posing `animation`.
  void Reinitialise(const std::string& animation);
  SkinData _skindata;
  bool _hasData = false;
  engine::RoutineId _routine = 0;
  std::string _startAnimation = "stand_idle";
  int _pageListener = 0;
  bool _buttonWired = false;
  engine::Handle<engine::ScrollRect> _scroll;
};

class CharacterView : public engine::Component {
 public:
  /// The panels of the action area: 0 buy, 1 select, 2 selected, 3 not available.
  static constexpr int kBuyPanel = 0, kSelectPanel = 1, kSelectedPanel = 2, kNotAvailablePanel = 3;

  engine::Handle<engine::RectTransform> content;
  engine::Handle<engine::GameObject> itemTemplate;
  engine::Handle<engine::Label> nameText;
  engine::Handle<engine::Label> decriptionText;
  engine::Handle<engine::Label> shieldText;
  engine::Handle<engine::Label> coinText;
  engine::Handle<engine::Label> coinBonusText;
  engine::Handle<engine::Image> bulletIcon;
  engine::Handle<engine::GameObject> shieldIcon;
  std::vector<engine::Handle<engine::GameObject>> panelsTranform;
  engine::Handle<engine::ScrollRect> snap;
  engine::Handle<engine::GameObject> coinBuyButton;
  std::vector<engine::Handle<engine::Image>> _starItem;
  engine::Handle<engine::GameObject> Mark;
  engine::Handle<engine::Label> MarkText;
  engine::Handle<engine::GameObject> select_BtnObj;
  engine::Handle<engine::GameObject> selected_BtnObj;
  engine::Handle<engine::GameObject> coinBuy_BtnObj;
  engine::Handle<engine::GameObject> watchVedio_BtnObj;
  engine::Handle<engine::Label> ownCoin_Tex;
  engine::Handle<engine::Label> coinBuy_Tex;
  engine::Handle<engine::Label> watchVedio_Tex;
  /// Star pictures: lit and unlit.
  std::string starOnSprite;
  std::string starOffSprite;
  /// Width of one carousel card (the scroll view's page).
  float itemWidth = 300;
  /// Sounds: a purchase, a video counted, a character unlocked by videos, a refusal.
  std::string buySound = "Upgrade";
  std::string videoSound = "Reward";
  std::string unlockSound = "ZoneUnlock";
  std::string refuseSound = "Toast";
  /// The voice lines played on Select (index: the "sex" preference, 0 male, 1 female).
  std::vector<std::string> selectVoices{"ImReady_0", "ImReady_1"};

  /// The older coin button's purchase (the shop frame's ShopController::BuyProductIdWithCoin).
  std::function<void(const std::string&)> buyProductWithCoinAction;
  /// Shows the new totals after a purchase (the shop's counters).
  std::function<void()> refreshMoneyAction;

  static void DeclareFields(engine::Fields<CharacterView>& f);

  void OnEnable() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

  /// Builds the carousel from `database` (called by the shop frame on its first frame).
  void Init(const CharacterDatabase& database);
  /// Selects the current record again (new totals, new ownership).
  void RefreshPage();
  void SelectItem(const SkinData& record);
  void TurnOnButton();
  void TurnOnPanelObject(int i);
  void TurnOnSelectSkin() { TurnOnPanelObject(kSelectPanel); }
  void TurnOnSelectedSkin() { TurnOnPanelObject(kSelectedPanel); }
  void TurnOnBuySkin() { TurnOnPanelObject(kBuyPanel); }
  void TurnOnNotAvailable() { TurnOnPanelObject(kNotAvailablePanel); }
  void RefreshUI();
  /// The coin button: buys the current character when the coins reach its price.
  void CoinBuy();
  /// The video button: one completed video more towards the current character.
  void WatchVedio();
  /// The select button: the current character becomes the one played.
  void OnClickSelectButton();
  /// The older coin button (shown only for a record with a coinPrice above 0).
  void OnClickBuyProductWithCoin();
  /// List index of the current record (-1 when there is none).
  int GetCurrentIndex() const;
  /// Marks every character owned in the try-a-character flags ("KeyCharacter").
  void CheckShowDemo();

  const SkinData* currentSkinData() const { return _hasCurrent ? &_currentSkinData : nullptr; }
  const std::vector<engine::Handle<CharacterViewItem>>& items() const { return listItem; }

 private:
  CharacterViewItem* AddItem();
  engine::Routine ScrollToSelection();
  void Play(const std::string& clip);
  /// The current record's number in the ownership arrays (list index + 1), 0 without one.
  int CurrentNumber() const;
  CharacterDatabase _characterDatabase;
  SkinData _currentSkinData;
  bool _hasCurrent = false;
  bool _initialised = false;
  /// The carousel still has to turn to the selection (the page was hidden when it was built).
  bool _scrollPending = false;
  std::vector<engine::Handle<CharacterViewItem>> listItem;
};

}  // namespace brassfang
