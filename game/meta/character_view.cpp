/*
 * Runs a carousel of characters and the card that describes the current one. CharacterView::Init
 * copies the database, creates the cards between two blank placeholders and gives each card a
 * callback into SelectItem. A page change or a tap reaches the card's OnClickSelectButton, then
 * SelectItem, which repaints the cards, fills the labels and ends in RefreshUI, where the
 * ownership data decides the buttons. Purchases and finished videos change that data first and
 * redraw afterwards. List index, ownership number (index + 1) and carousel page are separate
 * countings, and the code converts between them.
 */
#include "game/meta/character_view.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "engine/anim/skeleton.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/level/game_controller.h"
#include "game/meta/try_character.h"
#include "game/publisher_sdk/tq_utils.h"
#include "game/shell/context.h"
#include "game/shell/my_game_data_manager.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_services.h"

namespace brassfang {

namespace character_unlock {

// The remainder test alone would also accept 11; the upper bound leaves that index to the videos.
bool BoughtWithCoins(int index) { return index >= 1 && index <= 9 && index % 2 == 1; }

int CoinPrice(int index) { return BoughtWithCoins(index) ? (index + 1) * 1000 : 1000; }

// Takes the ownership number, unlike CoinPrice, which takes the list index: the character at index
// 6 is number 7 and needs 3 videos.
int VideosNeeded(int number) {
  switch (number) {
    case 5: return 2;
    case 7: return 3;
    case 9: return 4;
    case 11: return 5;
    default: return 1;
  }
}

std::string MarkText(const SkinData& skin) {
  if (!skin.MarkString.empty()) return skin.MarkString;
  char buf[32];
  // %g keeps six significant digits, which hides the float's rounding: 0.3f becomes about
  // 30.000001 and prints as "-30%".
  std::snprintf(buf, sizeof buf, "-%g%%", static_cast<double>(skin.SellOfPercent) * 100.0);
  return buf;
}

}  // namespace character_unlock

std::string CharacterNameChinese(const std::string& english) {
  static const std::unordered_map<std::string, std::string> kNames = {
      {"Condor", "秃鹰"},      {"Red Shark", "红鲨"},          {"White Wolf", "白狼"},
      {"Barber", "剃刀"},      {"Matrix", "矩阵"},             {"Armour", "铁甲"},
      {"Liara", "丽萨"},       {"Black Crown", "黑色皇冠"},    {"Perry Queen", "佩里女王"},
      {"Joker", "小丑"},       {"Courier", "信徒"},
  };
  auto it = kNames.find(english);
  return it == kNames.end() ? english : it->second;
}

std::string CharacterQuoteChinese(const std::string& english) {
  // The quotation marks and odd spacing are part of the keys. A record's text must match one
  // exactly, otherwise the English quote is shown.
  static const std::unordered_map<std::string, std::string> kQuotes = {
      {"\"Good day, Sir !\"", "\"您好，先生!\""},
      {"\"Yes, Commander!\"", "\"是的，指挥官!\""},
      {"\"Captain here!\"", "\"队长在这里!\""},
      {"\"I'm from Fleet Str.\"", "\"我来自舰队!\""},
      {"\"My name is not Leo!\"", "\"我不叫里奥!\""},
      {"\"I'm on duty!\"", "\"时刻待命中!\""},
      {"\"Girl with gatling gun?\"", "\"拿着机关枪的女孩?\""},
      {"\"FIREERR!!!\"", "\"开火!\""},
      {"\"Who is the bad guy ?\"", "\"谁是坏蛋?\""},
      {"\"HA HA HA HA HA!!!\"", "\"哈 哈 哈 哈!\""},
      {"\"The deal is deal!\"", "\"交易就是交易！\""},
  };
  auto it = kQuotes.find(english);
  return it == kQuotes.end() ? english : it->second;
}

// Carousel items --------------------------------------------------------------------------------

void CharacterViewItem::Awake() {
  if (!graphic) graphic = GetComponentInChildren<engine::SkeletonGraphic>(true);
}

// Animate ends when it finds the picture inactive, and RestartAnimation starts nothing on an
// inactive object, so a card shown again needs a new routine here.
void CharacterViewItem::OnEnable() {
  if (_hasData) RestartAnimation();
}

void CharacterViewItem::OnDestroy() {
  if (auto* scroll = _scroll.Get()) scroll->onPageChanged.RemoveListener(_pageListener);
}

// Can run again with another record: the animation names are rebuilt, the earlier page listener is
// replaced and the tap handler is added only once.
void CharacterViewItem::Init(const SkinData& record) {
  _skindata = record;
  _hasData = true;
  // Read once and compared with page + 1 from then on, so a sibling inserted before this card
  // later would make it answer to the wrong page.
  index = gameObject().GetSiblingIndex();
  if (!graphic) graphic = GetComponentInChildren<engine::SkeletonGraphic>(true);
  states.clear();
  if (engine::SkeletonGraphic* g = graphic.Get()) {
    g->skeletonDataAsset = record.skeletonDataAsset;
    g->initialSkinName = record.skinState;
    // When loading fails the list stays empty, and Animate then leaves the pose as it is.
    if (g->EnsureLoaded() && g->skeleton())
      for (const auto& a : g->skeleton()->data().animations) states.push_back(a.name);
  }
  RestartAnimation();
  for (engine::GameObject* p = gameObject().parent(); p; p = p->parent()) {
    if (auto* scroll = p->GetComponent<engine::ScrollRect>()) {
      if (auto* old = _scroll.Get()) old->onPageChanged.RemoveListener(_pageListener);
      _scroll = scroll;
      // The listener holds a handle instead of a bare pointer, so a call that comes after the card
      // is destroyed does nothing.
      engine::Handle<CharacterViewItem> self(this);
      _pageListener = scroll->onPageChanged.AddListener([self](int page) {
        if (CharacterViewItem* item = self.Get()) item->ChangePage(page);
      });
      break;
    }
  }
  if (auto* b = selectButton.Get(); b && !_buttonWired) {
    _buttonWired = true;
    engine::Handle<CharacterViewItem> self(this);
    b->onClick.AddListener([self] {
      CharacterViewItem* item = self.Get();
      if (!item || !item->_hasData) return;
      item->OnClickSelectButton();
      // The card is chosen before the jump, so a report of its page that finds _ischoosing set
      // does not hand the record on twice. Sibling position 1 is page 0, hence the minus one.
      if (auto* scroll = item->_scroll.Get()) scroll->JumpToPage(item->index - 1);
    });
  }
}

// The old routine is stopped first, as two loops would both change the pose. Clearing the id keeps
// an inactive card from holding on to a stopped routine.
void CharacterViewItem::RestartAnimation() {
  if (_routine) StopCoroutine(_routine);
  _routine = 0;
  if (gameObject().activeInHierarchy()) _routine = StartCoroutine(Animate());
}

void CharacterViewItem::Reinitialise(const std::string& animation) {
  engine::SkeletonGraphic* g = graphic.Get();
  if (!g || !_hasData) return;
  g->skeletonDataAsset = _skindata.skeletonDataAsset;
  g->initialSkinName = _skindata.skinState;
  g->animationName = animation;
  g->loop = true;
  if (!g->EnsureLoaded()) return;
  g->SetSkin(_skindata.skinState);
  g->SetAnimation(0, animation, true);
}

// Wakes every poseSeconds. A chosen card steps through its animations and wraps around: with
// three, _stateIndex goes 0, 1, 2, 0. The index survives losing the choice, so the next turn
// continues from there.
engine::Routine CharacterViewItem::Animate() {
  Reinitialise(_startAnimation);
  for (;;) {
    co_await engine::WaitForSeconds(poseSeconds);
    engine::SkeletonGraphic* g = graphic.Get();
    if (!g || !g->gameObject().activeInHierarchy()) co_return;
    if (_ischoosing) {
      // Goes back to waiting, and also keeps the remainder below from dividing by zero.
      if (states.empty()) continue;
      _stateIndex = (_stateIndex + 1) % static_cast<int>(states.size());
      _startAnimation = states[static_cast<size_t>(_stateIndex)];
      Reinitialise(_startAnimation);
    } else if (_startAnimation != "stand_idle") {
      // Reached only when the pose differs, so an unchosen card returns to idle once and its loop
      // is not set again at each wake-up.
      _startAnimation = "stand_idle";
      Reinitialise(_startAnimation);
    }
  }
}

// Page 2 belongs to the card at position 3. A card that is already chosen does nothing, so a
// repeated report of the same page does not run the selection again.
void CharacterViewItem::ChangePage(int page) {
  if (index != page + 1) {
    CheckChoosing(false);
  } else if (!_ischoosing) {
    OnClickSelectButton();
  }
}

// The callback leads to CharacterView::SelectItem, which calls ToggleBorder on every card; that is
// how the previously chosen card loses its light.
void CharacterViewItem::OnClickSelectButton() {
  if (!_hasData) return;
  CheckChoosing(true);
  if (SelectItemAction) SelectItemAction(_skindata);
}

void CharacterViewItem::CheckChoosing(bool choosing) {
  _ischoosing = choosing;
  if (engine::SkeletonGraphic* g = graphic.Get()) g->color = choosing ? engine::Color::White() : Faded;
  ToggleBorder(choosing);
}

void CharacterViewItem::ToggleBorder(bool on) {
  if (auto* f = frameImage.Get()) {
    const std::string& s = on ? chosenFrameSprite : frameSprite;
    if (!s.empty()) f->SetSprite(s);
  }
}

// The id decides, not the position, so records sharing an id would light up together.
void CharacterViewItem::ToggleBorder(const SkinData& record) { CheckChoosing(_hasData && record.id == _skindata.id); }

// Only the alpha goes to zero; the object stays active and remains a child, so it still takes up a
// position in the carousel. Without a record, OnEnable and OnClickSelectButton do nothing.
void CharacterViewItem::OffState() {
  _hasData = false;
  if (engine::SkeletonGraphic* g = graphic.Get()) g->color.a = 0;
  if (auto* f = frameImage.Get()) f->color.a = 0;
  if (auto* b = selectButton.Get()) b->SetInteractable(false);
}

// The page ----------------------------------------------------------------------------------------

void CharacterView::DeclareFields(engine::Fields<CharacterView>& f) {
  // The two std::function callbacks are not declared here, so they have to be assigned from code.
  f.Add("content", &CharacterView::content)
      .Add("itemTemplate", &CharacterView::itemTemplate)
      .Add("nameText", &CharacterView::nameText)
      .Add("decriptionText", &CharacterView::decriptionText)
      .Add("shieldText", &CharacterView::shieldText)
      .Add("coinText", &CharacterView::coinText)
      .Add("coinBonusText", &CharacterView::coinBonusText)
      .Add("bulletIcon", &CharacterView::bulletIcon)
      .Add("shieldIcon", &CharacterView::shieldIcon)
      .Add("panelsTranform", &CharacterView::panelsTranform)
      .Add("snap", &CharacterView::snap)
      .Add("coinBuyButton", &CharacterView::coinBuyButton)
      .Add("_starItem", &CharacterView::_starItem)
      .Add("Mark", &CharacterView::Mark)
      .Add("MarkText", &CharacterView::MarkText)
      .Add("select_BtnObj", &CharacterView::select_BtnObj)
      .Add("selected_BtnObj", &CharacterView::selected_BtnObj)
      .Add("coinBuy_BtnObj", &CharacterView::coinBuy_BtnObj)
      .Add("watchVedio_BtnObj", &CharacterView::watchVedio_BtnObj)
      .Add("ownCoin_Tex", &CharacterView::ownCoin_Tex)
      .Add("coinBuy_Tex", &CharacterView::coinBuy_Tex)
      .Add("watchVedio_Tex", &CharacterView::watchVedio_Tex)
      .Add("starOnSprite", &CharacterView::starOnSprite)
      .Add("starOffSprite", &CharacterView::starOffSprite)
      .Add("itemWidth", &CharacterView::itemWidth)
      .Add("buySound", &CharacterView::buySound)
      .Add("videoSound", &CharacterView::videoSound)
      .Add("unlockSound", &CharacterView::unlockSound)
      .Add("refuseSound", &CharacterView::refuseSound)
      .Add("selectVoices", &CharacterView::selectVoices);
}

// Returns null when the template or the content is not set, and also when the copy lacks the
// component; in that last case the copy stays under the content.
CharacterViewItem* CharacterView::AddItem() {
  engine::GameObject* tpl = itemTemplate.Get();
  engine::RectTransform* parent = content.Get();
  if (!tpl || !parent) return nullptr;
  engine::GameObject* o = engine().Instantiate(*tpl, &parent->gameObject());
  // Init switches the template off before it makes copies, so each copy is switched on here.
  o->SetActive(true);
  auto* item = o->GetComponent<CharacterViewItem>();
  if (!item) engine::Log::Warn("CharacterView: the item template has no CharacterViewItem");
  return item;
}

// Works once per view; later calls return at the first line, so a changed database is not picked
// up.
void CharacterView::Init(const CharacterDatabase& database) {
  if (_initialised) return;
  _initialised = true;
  _characterDatabase = database;
  if (auto* tpl = itemTemplate.Get()) tpl->SetActive(false);
  engine::Engine& e = engine();
  const int page = Context::currentPage(e);
  // The leading placeholder takes the first position, which is why a card's sibling index is its
  // page plus one.
  if (CharacterViewItem* first = AddItem()) first->OffState();
  bool selected = false;
  SkinData chosen;
  int counted = 0;
  for (const SkinData& record : _characterDatabase.skinList) {
    if (record.isNotAvailable) continue;
    // The fourth listed character has no card of its own (it counts for the positions).
    if (counted != 3) {
      CharacterViewItem* item = AddItem();
      if (!item) break;
      item->Init(record);
      item->SelectItemAction = [this](const SkinData& d) { SelectItem(d); };
      listItem.emplace_back(item);
      if (counted == page) {
        chosen = record;
        selected = true;
        _scrollPending = true;
      }
    }
    ++counted;
  }
  if (CharacterViewItem* last = AddItem()) last->OffState();
  // Placeholders count as children too: twelve children at 300 make the content 3600 wide.
  if (auto* c = content.Get()) c->sizeDelta.x = itemWidth * static_cast<float>(c->gameObject().childCount());
  // Selected once every card is there, so each card takes its chosen or faded look. A stored
  // page without a card (none, or the unlisted one): the first character is shown.
  if (selected) {
    SelectItem(chosen);
  } else if (!listItem.empty()) {
    // Goes through the card, whose callback reaches SelectItem. No scroll is requested, so the
    // carousel is not turned.
    if (CharacterViewItem* item = listItem.front().Get()) item->OnClickSelectButton();
  }
  if (auto* scroll = snap.Get()) {
    // The placeholders are never the centre: the last page is the last character.
    scroll->onPageChanged.AddListener([this](int p) {
      // With ten cards the last page is 9; a report of page 10, caused by the trailing
      // placeholder, turns the carousel back to 9. An empty list gives -1 and no jump.
      const int lastPage = static_cast<int>(listItem.size()) - 1;
      if (auto* s = snap.Get(); s && p > lastPage && lastPage >= 0) s->JumpToPage(lastPage);
    });
  }
  CheckShowDemo();
  // On a hidden page the request stays set, and OnEnable carries it out when the page is first
  // shown.
  if (_scrollPending && gameObject().activeInHierarchy()) {
    _scrollPending = false;
    StartCoroutine(ScrollToSelection());
  }
}

void CharacterView::OnEnable() {
  if (!_scrollPending) return;
  // Cleared before the start, so showing the page again later does not pull the carousel back to
  // the stored character.
  _scrollPending = false;
  StartCoroutine(ScrollToSelection());
}

engine::Routine CharacterView::ScrollToSelection() {
  co_await engine::NextFrame();
  engine::ScrollRect* scroll = snap.Get();
  if (!scroll) co_return;
  int a = Context::currentPage(engine());
  // The fourth character has no card, so those after it stand one page earlier: stored position 5
  // is page 4.
  if (a > 3) a -= 1;
  int visible = 3;
  if (auto* rt = scroll->GetComponent<engine::RectTransform>(); rt && itemWidth > 0)
    visible = std::max(1, static_cast<int>(rt->sizeDelta.x / itemWidth + 0.5f));
  // With three cards visible the target is the page itself; with five, page 4 becomes 4 - 5 + 3 =
  // 2. The count is rounded, so 900 / 300 gives 3, and negative results become 0.
  scroll->JumpToPage(std::max(a - visible + 3, 0), false);
}

// Starts at 1, so index 0 gets no flag here. These flags are separate from OwnCharacters, which
// decides the page's buttons.
void CharacterView::CheckShowDemo() {
  TryCharacter& t = TryCharacter::Instance(engine());
  for (int i = 1; i < static_cast<int>(_characterDatabase.skinList.size()); ++i)
    if (!t.CheckBought(i)) t.BoughtItemAtIndex(i);
}

void CharacterView::RefreshPage() {
  // Passes a copy, because SelectItem overwrites _currentSkinData while still reading its
  // argument.
  if (_hasCurrent) SelectItem(SkinData(_currentSkinData));
}

int CharacterView::GetCurrentIndex() const {
  if (!_hasCurrent) return -1;
  for (size_t i = 0; i < _characterDatabase.skinList.size(); ++i)
    if (_characterDatabase.skinList[i].id == _currentSkinData.id) return static_cast<int>(i);
  return -1;
}

// 0 stands for no character, so the callers' test for n <= 0 also covers a record that is not in
// the list.
int CharacterView::CurrentNumber() const {
  const int index = GetCurrentIndex();
  return index < 0 ? 0 : index + 1;
}

// The record is stored first because TurnOnButton and RefreshUI find the character through
// _currentSkinData, not through the argument.
void CharacterView::SelectItem(const SkinData& record) {
  _currentSkinData = record;
  _hasCurrent = true;
  for (auto& h : listItem)
    if (CharacterViewItem* item = h.Get()) item->ToggleBorder(record);
  const bool chinese = MyGamemanager::language == 0;
  if (engine::GameObject* m = Mark.Get()) m->SetActive(record.HasMark);
  if (auto* t = MarkText.Get()) t->SetText(character_unlock::MarkText(record));
  if (auto* t = nameText.Get()) t->SetText(chinese ? CharacterNameChinese(record.SkinName) : record.SkinName);
  // The record's own coinPrice serves the older button only; RefreshUI computes the price on
  // coinBuy_Tex from the list index.
  if (engine::GameObject* b = coinBuyButton.Get()) b->SetActive(record.coinPrice > 0);
  if (auto* t = coinText.Get()) t->SetText(std::to_string(record.coinPrice));
  if (auto* t = decriptionText.Get())
    t->SetText(chinese ? CharacterQuoteChinese(record.Decription) : record.Decription);
  if (engine::GameObject* s = shieldIcon.Get()) s->SetActive(record.shieldAmount > 0);
  if (auto* t = shieldText.Get()) {
    if (record.shieldAmount <= 0) {
      t->SetText(chinese ? std::string("护盾奖励:无") : std::string("Shield bonus : none"));
    } else {
      t->SetText((chinese ? std::string("护盾奖励:") : std::string("Shield bonus : +")) +
                 std::to_string(record.shieldAmount));
    }
  }
  if (auto* t = coinBonusText.Get()) {
    // The label's parent is switched, so whatever surrounds the text disappears with it; a label
    // without a parent is switched itself.
    engine::GameObject* holder = t->gameObject().parent() ? t->gameObject().parent() : &t->gameObject();
    holder->SetActive(record.coinBonus > 0);
    if (record.coinBonus > 0)
      t->SetText((chinese ? std::string("奖金:+") : std::string("Bonus : + ")) + std::to_string(record.coinBonus));
  }
  if (auto* img = bulletIcon.Get()) {
    img->SetSprite(record.bulletIcon);
    img->gameObject().SetActive(true);
  }
  TurnOnButton();
  for (size_t i = 0; i < _starItem.size(); ++i)
    if (auto* star = _starItem[i].Get()) {
      // With numberStar 3, images 0, 1 and 2 are lit. The pictures are swapped only when both
      // names are set; otherwise white and black tints tell the states apart.
      const bool lit = static_cast<int>(i) < record.numberStar;
      if (!starOnSprite.empty() && !starOffSprite.empty()) {
        star->SetSprite(lit ? starOnSprite : starOffSprite);
      } else {
        star->color = lit ? engine::Color::White() : engine::Color{0, 0, 0, 1};
      }
    }
}

// Compares only the stored selection and ignores ownership; RefreshUI, which runs last, hides both
// select buttons for a character that is not owned.
void CharacterView::TurnOnButton() {
  if (Context::currentPage(engine()) == GetCurrentIndex()) {
    TurnOnSelectedSkin();
  } else {
    TurnOnSelectSkin();
  }
}

// An index without a panel, such as 3 in a list of three, leaves the panels alone but still
// refreshes the buttons.
void CharacterView::TurnOnPanelObject(int i) {
  if (i >= 0 && static_cast<int>(panelsTranform.size()) >= i + 1) {
    for (size_t k = 0; k < panelsTranform.size(); ++k)
      if (engine::GameObject* p = panelsTranform[k].Get()) p->SetActive(static_cast<int>(k) == i);
  }
  RefreshUI();
}

void CharacterView::RefreshUI() {
  engine::Engine& e = engine();
  if (auto* t = ownCoin_Tex.Get()) t->SetText(std::to_string(GameController::GetDollar(e)));
  const int n = CurrentNumber();
  // The coin total above is updated even without a valid character; this check keeps n inside the
  // ownership arrays.
  if (n <= 0 || n >= MyGameDataManager::kEntries) return;
  MyGameDataManager& data = MyGameDataManager::Instance(e);
  auto show = [](engine::Handle<engine::GameObject>& h, bool on) {
    if (engine::GameObject* o = h.Get()) o->SetActive(on);
  };
  // An owned character only loses the buy and video buttons. Select or Selected is left as it was,
  // so CoinBuy and WatchVedio set those two themselves.
  if (data.OwnCharacters()[static_cast<size_t>(n)] == 1) {
    show(coinBuy_BtnObj, false);
    show(watchVedio_BtnObj, false);
    return;
  }
  show(select_BtnObj, false);
  show(selected_BtnObj, false);
  const int index = n - 1;
  if (character_unlock::BoughtWithCoins(index)) {
    show(coinBuy_BtnObj, true);
    show(watchVedio_BtnObj, false);
    if (auto* t = coinBuy_Tex.Get()) t->SetText(std::to_string(character_unlock::CoinPrice(index)));
  } else {
    show(coinBuy_BtnObj, false);
    show(watchVedio_BtnObj, true);
    // Shows progress as watched/needed: number 5 after one video reads "1/2".
    if (auto* t = watchVedio_Tex.Get())
      t->SetText(std::to_string(data.ShopCharacterHasWatchVedio()[static_cast<size_t>(n)]) + "/" +
                 std::to_string(character_unlock::VideosNeeded(n)));
  }
}

void CharacterView::Play(const std::string& clip) {
  if (clip.empty()) return;
  if (AudioManager* audio = AudioManager::Instance(engine())) audio->PlayOneShot(clip);
}

void CharacterView::CoinBuy() {
  const int index = GetCurrentIndex();
  if (index < 0) return;
  engine::Engine& e = engine();
  const int price = character_unlock::CoinPrice(index);
  engine::Preferences& store = Prefs(e);
  const int coins = prefs::Get(store, prefs::USER_DATA_DOLLAR);
  // Coins equal to the price are enough: 4000 coins buy the character at index 3 and leave 0.
  if (coins < price) {
    Play(refuseSound);
    TqUtils::showMsg("金币不足！");
    return;
  }
  prefs::Set(store, prefs::USER_DATA_DOLLAR, coins - price);
  // Ownership goes by number, hence index + 1. The coins and the character are both changed before
  // the Save below.
  MyGameDataManager::Instance(e).GetNewCharacter(index + 1);
  store.Save();
  Play(buySound);
  RefreshUI();
  // Buying does not select: the player gets the Select button and still has to press it.
  if (engine::GameObject* o = select_BtnObj.Get()) o->SetActive(true);
  if (engine::GameObject* o = selected_BtnObj.Get()) o->SetActive(false);
  if (refreshMoneyAction) refreshMoneyAction();
}

void CharacterView::WatchVedio() {
  const int n = CurrentNumber();
  if (n <= 0 || n >= MyGameDataManager::kEntries) return;
  engine::Engine* e = &engine();
  // The number is fixed at the tap, so the video counts for that character even if the carousel
  // has moved on. The engine pointer is captured separately because the view may be gone.
  engine::Handle<CharacterView> self(this);
  // The answer may come after the page is gone: the count is kept whatever the page shows.
  MyGamemanager::ShowVideoAd(*e, [e, self, n] {
    MyGameDataManager& data = MyGameDataManager::Instance(*e);
    data.AddShopCharacterHasWatchVedio(n);
    // Reads the count after adding: number 5 needs 2, so the first video gives 1 and only plays
    // videoSound, while the second unlocks.
    const bool unlocked = data.ShopCharacterHasWatchVedio()[static_cast<size_t>(n)] >= character_unlock::VideosNeeded(n);
    if (unlocked) data.GetNewCharacter(n);
    CharacterView* view = self.Get();
    if (!view) return;
    view->Play(unlocked ? view->unlockSound : view->videoSound);
    // The page may show another character by now: its own buttons are drawn again.
    if (view->CurrentNumber() != n) {
      view->RefreshUI();
      return;
    }
    view->RefreshUI();
    if (data.OwnCharacters()[static_cast<size_t>(n)] == 1) {
      if (engine::GameObject* o = view->select_BtnObj.Get()) o->SetActive(true);
      if (engine::GameObject* o = view->selected_BtnObj.Get()) o->SetActive(false);
    }
  });
}

void CharacterView::OnClickSelectButton() {
  if (!_hasCurrent) return;
  engine::Engine& e = engine();
  const int index = GetCurrentIndex();
  // Only an owned character can be played (the button shows only for those; a call from
  // elsewhere changes nothing).
  if (index < 0 || index + 1 >= MyGameDataManager::kEntries ||
      MyGameDataManager::Instance(e).OwnCharacters()[static_cast<size_t>(index + 1)] != 1) {
    engine::Log::Warn("CharacterView: character ", index, " is not owned; not selected");
    return;
  }
  // Stored before the panel changes, so a later TurnOnButton for this character finds a match and
  // shows Selected again.
  Context::SetCurrentPage(e, index);
  TurnOnSelectedSkin();
  Context::Select(_currentSkinData);
  engine::Preferences& store = Prefs(e);
  prefs::Set(store, prefs::sex, _currentSkinData.isFemale ? 1 : 0);
  store.Save();
  if (!selectVoices.empty()) {
    const int sex = _currentSkinData.isFemale ? 1 : 0;
    // A list without an entry for this sex falls back to the first voice, so a single clip serves
    // both.
    Play(selectVoices[static_cast<size_t>(sex) < selectVoices.size() ? static_cast<size_t>(sex) : 0]);
  }
}

void CharacterView::OnClickBuyProductWithCoin() {
  if (_hasCurrent && buyProductWithCoinAction) buyProductWithCoinAction(_currentSkinData.id);
}

// Matches the button's method name against these literals and returns true once handled; other
// names go to the base class. The argument is not used by the four actions.
bool CharacterView::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "CoinBuy") {
    CoinBuy();
    return true;
  }
  if (method == "WatchVedio") {
    WatchVedio();
    return true;
  }
  if (method == "OnClickSelectButton") {
    OnClickSelectButton();
    return true;
  }
  if (method == "OnClickBuyProductWithCoin") {
    OnClickBuyProductWithCoin();
    return true;
  }
  return Component::OnAnimationEvent(method, argument);
}

}  // namespace brassfang
