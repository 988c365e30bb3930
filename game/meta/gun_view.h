#pragma once
// The weapon page of the shop: a paged carousel of weapon cards (the centred one is chosen) and
// the chosen weapon's panel with its name, trait, ammunition, shot lifetime, level pips and the
// upgrade button with the price of the next level.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "game/meta/gun_database.h"

namespace brassfang {

/// The Chinese name of a weapon or trait word; the word itself when the table has none.
std::string GunWordChinese(const std::string& english);

/// Outcome of an upgrade attempt.
enum class UpgradeResult { Upgraded, NotEnoughMoney, AtTopLevel };

/// Buys the next level of `gun`: takes the current level's price and raises the stored level.
/// Changes nothing when the coins are fewer or the weapon is at its top level (or counts as
/// such while a level gives every weapon its top level).
UpgradeResult UpgradeGun(engine::Engine& engine, const GunData& gun);

class GunItem : public engine::Component {
 public:
  /// Called with the item's weapon when it becomes the chosen one.
  std::function<void(const GunData&)> SelectItemAction;
  bool ischoosing = false;
  engine::Handle<engine::Image> previewImage;
  engine::Handle<engine::Button> selectButton;
  /// The card's frame, brighter while chosen.
  engine::Handle<engine::Image> frameImage;
  std::string frameSprite;
  std::string chosenFrameSprite;
  int index = 0;
  engine::Vec2 DefaultScale{1, 1};

  static void DeclareFields(engine::Fields<GunItem>& f) {
    f.Add("previewImage", &GunItem::previewImage)
        .Add("selectButton", &GunItem::selectButton)
        .Add("frameImage", &GunItem::frameImage)
        .Add("frameSprite", &GunItem::frameSprite)
        .Add("chosenFrameSprite", &GunItem::chosenFrameSprite);
  }

  void Init(const GunData& gunData);
  void ChangePage(int page);
  void OnClickSelectButton();
  void ToggleBorder(bool on);
  void ToggleBorder(const GunData& gunData);
  void CheckScale(bool chosen);
  /// A placeholder: no picture, no button.
  void OffState();
  const GunData* gunData() const { return _hasData ? &_gundata : nullptr; }

 private:
  GunData _gundata;
  bool _hasData = false;
  int _pageListener = 0;
  engine::Handle<engine::ScrollRect> _scroll;
};

class GunView : public engine::Component {
 public:
  /// Shows the new totals after a purchase (the shop's counters).
  std::function<void()> refreshMoneyAction;
  engine::Handle<engine::RectTransform> content;
  engine::Handle<engine::GameObject> itemTemplate;
  engine::Handle<engine::ScrollRect> scrollView;
  engine::Handle<engine::Label> nameText;
  engine::Handle<engine::Label> capText;
  engine::Handle<engine::Label> rangeText;
  engine::Handle<engine::Label> specialText;
  engine::Handle<engine::Label> priceText;
  engine::Handle<engine::Image> largeIcon;
  std::vector<engine::Handle<engine::Image>> levels;
  std::string onSprite;
  std::string offSprite;
  engine::Handle<engine::GameObject> buyObject;
  engine::Handle<engine::GameObject> maxObject;
  engine::Handle<engine::GameObject> buyParticle;
  /// Width of one card in the carousel (the scroll view's page).
  float itemWidth = 300;

  static void DeclareFields(engine::Fields<GunView>& f);

  void Init(const GunDatabase& gunDatabase);
  void SelectItem(const GunData& gunData);
  void OnClickUpgradeButton();
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

  const GunData* currentGun() const { return _hasCurrent ? &_currentGunData : nullptr; }
  const std::vector<engine::Handle<GunItem>>& items() const { return listItem; }

 private:
  GunItem* AddItem();
  void Fill();
  GunDatabase _gunDatabase;
  GunData _currentGunData;
  bool _hasCurrent = false;
  std::vector<engine::Handle<GunItem>> listItem;
};

}  // namespace brassfang
