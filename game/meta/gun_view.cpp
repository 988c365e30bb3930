/*
 * Builds the weapon carousel and keeps the detail panel in step with the chosen card. A page turn
 * or a click on a card ends in GunItem::OnClickSelectButton, whose SelectItemAction calls
 * GunView::SelectItem; that marks the one card, unmarks the others and refills the panel. A
 * purchase goes through UpgradeGun, which changes the coins and the stored level, and Fill then
 * reads the new level back from Preferences. Cards and page work on copies of the weapon records.
 */
#include "game/meta/gun_view.h"

#include <cstdio>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "engine/render/particle_system.h"
#include "game/level/game_controller.h"
#include "game/meta/meta_text.h"
#include "game/shell/context.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/popups/confirm_box.h"

namespace brassfang {

std::string GunWordChinese(const std::string& english) {
  static const std::unordered_map<std::string, std::string> kWords = {
      {"Normal Bullet", "普通子弹"},    {"Machine Bullet", "机关枪子弹"}, {"Shootgun Bullet", "狙击枪子弹"},
      {"Downing Rocket", "火箭弹"},     {"Last Chaos", "迷影弹"},        {"Cruise Missiles", "追踪弹"},
      {"Grenade Box", "手雷"},          {"Amigo", "普通伤害"},           {"Bolter", "高射速"},
      {"Blaster", "爆裂伤害"},          {"Oracle", "远程打击"},          {"Splatters", "飞溅伤害"},
      {"Typhoon", "范围伤害"},
  };
  // The match is exact, so a changed spelling in the weapon data makes the English word appear
  // until the table is changed with it.
  auto it = kWords.find(english);
  return it == kWords.end() ? english : it->second;
}

UpgradeResult UpgradeGun(engine::Engine& engine, const GunData& gun) {
  if (gun.empty() || gun.Index(engine) >= gun.MaxIndex()) return UpgradeResult::AtTopLevel;
  // The price belongs to the level being left, so it is read before Upgrade moves the index. At
  // index 1 the player pays the money of level 1 and reaches level 2.
  int price = gun.CurrentLevel(engine).money;
  // A negative price in the data would pay the player for buying.
  if (price < 0) price = 0;
  // Payment comes first: when it fails, the stored level hasn't been touched.
  if (!GameController::SubtractDollar(engine, price)) return UpgradeResult::NotEnoughMoney;
  gun.Upgrade(engine);
  if (auto* prefs = engine.Get<engine::Preferences>()) prefs->Save();
  return UpgradeResult::Upgraded;
}

// Carousel items --------------------------------------------------------------------------------

void GunItem::Init(const GunData& gunData) {
  _gundata = gunData;
  _hasData = true;
  if (auto* img = previewImage.Get()) {
    img->SetSprite(gunData.previewIcon);
    img->color.a = 1;
    // Kept so that CheckScale can shrink the card back to its own size after it was chosen.
    DefaultScale = img->transform().localScale();
  }
  // The leading placeholder takes one place, so the card's page is index - 1: a card at sibling
  // index 3 belongs to page 2. ChangePage and the click handler both count on this shift.
  index = gameObject().GetSiblingIndex();
  // The paged scroll view that holds the item turns pages; the centred card is chosen.
  for (engine::GameObject* p = gameObject().parent(); p; p = p->parent()) {
    if (auto* scroll = p->GetComponent<engine::ScrollRect>()) {
      _scroll = scroll;
      engine::Handle<GunItem> self(this);
      _pageListener = scroll->onPageChanged.AddListener([self](int page) {
        if (GunItem* item = self.Get()) item->ChangePage(page);
      });
      break;
    }
  }
  if (auto* b = selectButton.Get()) {
    engine::Handle<GunItem> self(this);
    b->onClick.AddListener([self] {
      if (GunItem* item = self.Get()) {
        item->OnClickSelectButton();
        // Turns the carousel to the clicked card, so that the chosen card is also the centred one.
        if (auto* scroll = item->_scroll.Get()) scroll->JumpToPage(item->index - 1);
      }
    });
  }
}

void GunItem::ChangePage(int page) {
  // All cards hear each page change. Those off the centre go back to normal, and the centred one
  // selects itself unless it is chosen already, for example by a click.
  if (index != page + 1) {
    CheckScale(false);
  } else if (!ischoosing) {
    OnClickSelectButton();
  }
}

void GunItem::OnClickSelectButton() {
  if (!_hasData) return;
  CheckScale(true);
  if (SelectItemAction) SelectItemAction(_gundata);
}

void GunItem::CheckScale(bool chosen) {
  // The flag, the picture's size and the frame change together here, so they can't disagree. The
  // chosen size is a fixed 1.5, not a multiple of DefaultScale.
  ischoosing = chosen;
  if (auto* img = previewImage.Get())
    img->transform().SetLocalScale(chosen ? engine::Vec2{1.5f, 1.5f} : DefaultScale);
  ToggleBorder(chosen);
}

void GunItem::ToggleBorder(bool on) {
  if (auto* f = frameImage.Get()) {
    const std::string& s = on ? chosenFrameSprite : frameSprite;
    if (!s.empty()) f->SetSprite(s);
  }
}

// Compares by id, so two records with the same id would both be marked.
void GunItem::ToggleBorder(const GunData& gunData) { CheckScale(_hasData && gunData.id == _gundata.id); }

void GunItem::OffState() {
  // The placeholder is made transparent but stays active, so it still fills its place in the row.
  // With _hasData false, OnClickSelectButton does nothing.
  _hasData = false;
  if (auto* img = previewImage.Get()) img->color.a = 0;
  if (auto* f = frameImage.Get()) f->color.a = 0;
  if (auto* b = selectButton.Get()) b->SetInteractable(false);
}

// The page ----------------------------------------------------------------------------------------

void GunView::DeclareFields(engine::Fields<GunView>& f) {
  f.Add("content", &GunView::content)
      .Add("itemTemplate", &GunView::itemTemplate)
      .Add("scrollView", &GunView::scrollView)
      .Add("nameText", &GunView::nameText)
      .Add("capText", &GunView::capText)
      .Add("rangeText", &GunView::rangeText)
      .Add("specialText", &GunView::specialText)
      .Add("priceText", &GunView::priceText)
      .Add("largeIcon", &GunView::largeIcon)
      .Add("levels", &GunView::levels)
      .Add("onSprite", &GunView::onSprite)
      .Add("offSprite", &GunView::offSprite)
      .Add("buyObject", &GunView::buyObject)
      .Add("maxObject", &GunView::maxObject)
      .Add("buyParticle", &GunView::buyParticle)
      .Add("itemWidth", &GunView::itemWidth);
}

GunItem* GunView::AddItem() {
  engine::GameObject* tpl = itemTemplate.Get();
  engine::RectTransform* parent = content.Get();
  if (!tpl || !parent) return nullptr;
  engine::GameObject* o = engine().Instantiate(*tpl, &parent->gameObject());
  // Init switches the template off, so the copy is switched on explicitly.
  o->SetActive(true);
  auto* item = o->GetComponent<GunItem>();
  if (!item) engine::Log::Warn("GunView: the item template has no GunItem");
  return item;
}

void GunView::Init(const GunDatabase& gunDatabase) {
  _gunDatabase = gunDatabase;
  if (auto* tpl = itemTemplate.Get()) tpl->SetActive(false);
  // Placeholders before and after let the first and last weapon sit in the middle.
  if (GunItem* first = AddItem()) first->OffState();
  bool selected = false;
  for (const GunData& g : _gunDatabase.gunList) {
    GunItem* item = AddItem();
    if (!item) break;
    item->Init(g);
    // Must be set before the OnClickSelectButton call below, or the first weapon would be marked
    // without filling the panel.
    item->SelectItemAction = [this](const GunData& d) { SelectItem(d); };
    listItem.emplace_back(item);
    if (!selected) {
      item->OnClickSelectButton();
      selected = true;
    }
  }
  if (GunItem* last = AddItem()) last->OffState();
  if (auto* c = content.Get()) {
    // Counts the placeholders too: eight children at the default 300 make the row 2400 pixels
    // wide.
    c->sizeDelta.x = itemWidth * static_cast<float>(c->gameObject().childCount());
  }
  if (auto* scroll = scrollView.Get()) {
    // The placeholders are never the centre: the last page is the last weapon.
    scroll->onPageChanged.AddListener([this](int page) {
      // With seven weapons the last page is 6, and a swipe to page 7 jumps back to it. An empty
      // list gives -1 and no jump.
      int last = static_cast<int>(listItem.size()) - 1;
      if (auto* s = scrollView.Get(); s && page > last && last >= 0) s->JumpToPage(last);
    });
  }
}

void GunView::SelectItem(const GunData& gunData) {
  _currentGunData = gunData;
  _hasCurrent = true;
  // Each card compares itself with the new choice, which also takes the mark off the previous one.
  for (auto& h : listItem)
    if (GunItem* item = h.Get()) item->ToggleBorder(gunData);
  Fill();
}

void GunView::Fill() {
  if (!_hasCurrent) return;
  engine::Engine& e = engine();
  const GunData& g = _currentGunData;
  const bool chinese = MyGamemanager::language == 0;
  // Level and index are read afresh on each call, because an upgrade changes Preferences and not
  // the copied record.
  const GunLevel level = g.CurrentLevel(e);
  const int index = g.Index(e);
  if (auto* t = nameText.Get()) t->SetText(chinese ? GunWordChinese(g.bulletName) : g.bulletName);
  if (auto* t = specialText.Get()) t->SetText(chinese ? GunWordChinese(g.special) : g.special);
  if (auto* img = largeIcon.Get()) img->SetSprite(g.previewIcon);
  if (auto* t = capText.Get()) t->SetText(level.cap <= 0 ? "∞" : std::to_string(level.cap));
  if (auto* t = rangeText.Get()) {
    char buf[32];
    // %g drops trailing zeros: 1.5 shows as "1.5" and 2.0 as "2".
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(level.range));
    t->SetText(level.range <= 0 ? "--" : buf);
  }
  if (auto* t = priceText.Get()) t->SetText(std::to_string(level.money));
  const int pips = static_cast<int>(levels.size());
  for (int i = 0; i < pips; ++i)
    if (auto* img = levels[static_cast<size_t>(i)].Get()) img->SetSprite(i < index ? onSprite : offSprite);
  // Both a free pip and a higher level are needed for the buy button. With five pips and six
  // levels, index 4 still offers an upgrade and index 5 shows the maximum.
  const bool more = index < pips && index < g.MaxIndex();
  if (auto* b = buyObject.Get()) b->SetActive(more);
  if (auto* m = maxObject.Get()) m->SetActive(!more);
  if (auto* t = specialText.Get()) t->color = more ? engine::Color{0.53f, 0.59f, 0.66f, 1} : engine::Color::White();
}

void GunView::OnClickUpgradeButton() {
  if (!_hasCurrent) return;
  engine::Engine& e = engine();
  switch (UpgradeGun(e, _currentGunData)) {
    case UpgradeResult::NotEnoughMoney:
      if (ConfirmBox* box = Context::Confirm(e))
        box->AddMessageYes(MetaText("You don't have enough money to upgrade!", "你没有足够的钱升级！"));
      return;
    case UpgradeResult::AtTopLevel:
      if (ConfirmBox* box = Context::Confirm(e))
        box->AddMessageYes(MetaText("This weapon is at its top level!", "这件武器已是最高等级！"));
      // Refills the panel so that it reflects the level that made the purchase impossible.
      Fill();
      return;
    case UpgradeResult::Upgraded:
      break;
  }
  if (engine::GameObject* fx = buyParticle.Get()) {
    // Off and on again restarts the effect when two purchases follow closely.
    fx->SetActive(false);
    fx->SetActive(true);
  }
  if (AudioManager::instance) AudioManager::instance->PlayOneShot("Upgrade");
  Fill();
  if (refreshMoneyAction) refreshMoneyAction();
}

bool GunView::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "OnClickUpgradeButton") {
    OnClickUpgradeButton();
    return true;
  }
  return Component::OnAnimationEvent(method, argument);
}

}  // namespace brassfang
