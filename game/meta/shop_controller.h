#pragma once
// The shop scene ("Shop"): the controller (the way back, the free coin and heart videos), the
// view that wires the pages and shows the totals, the tab chooser, the coin page and the badge
// that says an upgrade is affordable. The character page is CharacterView (character_view.h).
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "game/ads/ads_types.h"
#include "game/meta/character_view.h"
#include "game/meta/shop_model.h"
#include "game/shell/base_scene.h"

namespace brassfang {

class GunView;
class MoneyView;

class ShopView : public engine::Component {
 public:
  /// The older coin button's purchase, given the character's identifier.
  std::function<void(const std::string&)> buyProductWithCoinAction;
  std::function<void()> watchVideoAction;
  engine::Handle<CharacterView> characterView;
  engine::Handle<GunView> gunView;
  engine::Handle<MoneyView> moneyView;
  engine::Handle<engine::Label> moneyText;
  engine::Handle<engine::Label> HeartText;
  /// The first-visit tutorial (absent until the tutorials exist).
  engine::Handle<engine::GameObject> tutorialShop;

  static void DeclareFields(engine::Fields<ShopView>& f) {
    f.Add("characterView", &ShopView::characterView)
        .Add("gunView", &ShopView::gunView)
        .Add("moneyView", &ShopView::moneyView)
        .Add("moneyText", &ShopView::moneyText)
        .Add("HeartText", &ShopView::HeartText)
        .Add("tutorialShop", &ShopView::tutorialShop);
  }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  /// Shows the stored coins and hearts.
  void RefreshMoney();
  /// The first visit: the tutorial and a top-up to 200 coins.
  void CheckTutorial();

  /// Coins the first visit tops the player up to.
  static constexpr int kFirstVisitCoins = 200;

 private:
  engine::Handle<ShopModel> _shopModel;
};

class ShopController : public BaseScene {
 public:
  static inline engine::Handle<ShopController> instance;
  engine::Handle<engine::AudioSource> bgmSource;
  engine::Handle<engine::Label> MoneyText;
  engine::Handle<engine::Label> HeartText;

  static void DeclareFields(engine::Fields<ShopController>& f) {
    f.Inherit<BaseScene>()
        .Add("bgmSource", &ShopController::bgmSource)
        .Add("MoneyText", &ShopController::MoneyText)
        .Add("HeartText", &ShopController::HeartText);
  }

  void Awake() override;
  void OnDisable() override { UpdateOfferPanel(); }
  void OnDestroy() override;

  /// Picks the next offer: a marked character not owned, at random, handed to the offer panel;
  /// when every marked character is owned, "BuyAll". Skipped while the shop was opened from
  /// the offer panel, or without a TryCharacter.
  void UpdateOfferPanel();
  /// Shows the character page's current character again.
  void RefreshPage();
  void RefreshMoney();
  /// 2: a video for 200 coins; 3: a video for 5 hearts; other numbers do nothing.
  void OnClickButtonShop(int TabNumber);
  void OnClickBackButton();
  /// Straight to the zone map.
  void OnClickPlayButton();
  /// The coin page's reward: a message with the amount, then the coins.
  void WatchVideoReward();
  /// The character page's older coin button: takes the character's coinPrice and says what was
  /// received, or that the coins are too few. Changes no ownership record.
  void BuyProductIdWithCoin(const std::string& id);
  /// The back key works as the Back button.
  void OnPressEscape() override { OnClickBackButton(); }
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

  static constexpr int kVideoCoins = 200;
  static constexpr int kVideoHearts = 5;
};

class ShopTabChoose : public engine::Component {
 public:
  /// The tabs in tab order: 0 characters, 1 weapons, 2 coins.
  std::vector<engine::Handle<engine::Toggle>> _toggle;
  /// The page each tab shows.
  std::vector<engine::Handle<engine::GameObject>> _pages;

  static void DeclareFields(engine::Fields<ShopTabChoose>& f) {
    f.Add("_toggle", &ShopTabChoose::_toggle).Add("_pages", &ShopTabChoose::_pages);
  }
  void Awake() override;
  void Start() override { OpenTab(); }
  /// Switches on the tab Context::TabInShop names (after the first visit).
  void OpenTab();

 private:
  void ShowPages();
};

class MoneyView : public engine::Component {
 public:
  std::function<void()> watchVideoAction;
  engine::Handle<engine::Label> freeCoinText;
  bool isRecievedReward = false;

  static void DeclareFields(engine::Fields<MoneyView>& f) { f.Add("freeCoinText", &MoneyView::freeCoinText); }
  void Init(const MoneyDatabase& moneyDatabase);
  void OnClickWatchRewardVideo();
  void HandleRewardBasedVideoRewarded() { isRecievedReward = true; }
  void HandleInterstitialClosed();
  /// The video's answer: only a video watched to the end pays.
  void OnVideoResult(ShowResult result);
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;
};

class NotiUpdate : public engine::Component {
 public:
  engine::Handle<engine::CanvasGroup> _can;
  bool isShaking = false;
  float PosY = 0;
  /// The bounce: canvas pixels up and back, at this speed (pixels a second).
  float bounceHeight = 14;
  float bounceSpeed = 48;
  std::string gunDatabasePath = "Data/GunDatabase";

  static void DeclareFields(engine::Fields<NotiUpdate>& f) {
    f.Add("_can", &NotiUpdate::_can)
        .Add("bounceHeight", &NotiUpdate::bounceHeight)
        .Add("bounceSpeed", &NotiUpdate::bounceSpeed)
        .Add("gunDatabasePath", &NotiUpdate::gunDatabasePath);
  }
  void Awake() override;
  void OnEnable() override { CheckAvaiableGun(); }
  void Update() override;
  /// Shown while some weapon below its top level costs no more than the coins.
  void CheckAvaiableGun();
  bool GetMax(const GunData& gun) const;

 private:
  GunDatabase _AllGun;
  float _time = 0;
};

}  // namespace brassfang
