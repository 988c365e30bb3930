/*
 * Runs the shop scene: it wires the pages to the purchase and reward code, moves coins and hearts,
 * and leads the player out again. ShopController::Awake puts its callbacks on ShopView, and
 * ShopView::Start hands them on to the pages, so the controller has to wake before the view
 * starts. After coins change, control comes back to ShopView::RefreshMoney, which reads the stored
 * totals anew. Tabs and the upgrade badge work by themselves, from the toggles and from the stored
 * coins.
 */
#include "game/meta/shop_controller.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/shell/screen_ads.h"
#include "game/level/game_controller.h"
#include "game/meta/character_view.h"
#include "game/meta/gun_view.h"
#include "game/meta/meta_text.h"
#include "game/meta/try_character.h"
#include "game/shell/context.h"
#include "game/shell/loading_controller.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/popups/confirm_box.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_services.h"

namespace brassfang {

// View ------------------------------------------------------------------------------------------

void ShopView::Awake() { _shopModel = GetComponent<ShopModel>(); }

void ShopView::OnEnable() {
  showAd([this] {
    engine::Engine& e = engine();
    // Language 0 asks for the interstitial through a configuration key and language 1 asks
    // directly; other languages get none. The banner is hidden in all cases.
    if (MyGamemanager::language == 0) {
      MyGamemanager::ShowIntersititialAdByConfig(e, "isInterstitial_shop", 3);
    } else if (MyGamemanager::language == 1) {
      ShowIntersititialAd(3);
    }
    HideBannerAd();
  });
}

void ShopView::Start() {
  // Comes before the pages are set up, so they are built when a first-visit top-up is already in
  // the stored coins.
  CheckTutorial();
  ShopModel* model = _shopModel.Get();
  if (auto* c = characterView.Get()) {
    engine::Handle<ShopView> self(this);
    c->buyProductWithCoinAction = buyProductWithCoinAction;
    // The page gets a handle instead of a bare pointer, so a call after the view is gone does
    // nothing.
    c->refreshMoneyAction = [self] {
      if (ShopView* v = self.Get()) v->RefreshMoney();
    };
    if (model) c->Init(model->characterDatabase);
  }
  if (auto* g = gunView.Get()) {
    engine::Handle<ShopView> self(this);
    g->refreshMoneyAction = [self] {
      if (ShopView* v = self.Get()) v->RefreshMoney();
    };
    if (model) g->Init(model->gunDatabase);
  }
  if (auto* m = moneyView.Get()) {
    m->watchVideoAction = watchVideoAction;
    if (model) m->Init(model->moneyDatabase);
  }
  RefreshMoney();
}

void ShopView::RefreshMoney() {
  engine::Engine& e = engine();
  if (auto* t = moneyText.Get()) t->SetText(std::to_string(GameController::GetDollar(e)));
  if (auto* t = HeartText.Get()) t->SetText(std::to_string(GameController::GetHearts(e)));
}

void ShopView::CheckTutorial() {
  engine::Engine& e = engine();
  engine::Preferences& store = Prefs(e);
  // The visit counts as the first until OnClickBackButton marks FirstTimeGoShop, unless
  // TutorialShow is already 1.
  if (prefs::Has(store, prefs::FirstTimeGoShop) || prefs::Get(store, prefs::TutorialShow) == 1) return;
  if (auto* t = tutorialShop.Get()) t->SetActive(true);
  int coins = GameController::GetDollar(e);
  // Adds just the difference: 150 coins get 50 more, while 200 or more stay as they are.
  if (coins < kFirstVisitCoins) GameController::AddDollar(e, kFirstVisitCoins - coins);
  RefreshMoney();
}

// Controller ------------------------------------------------------------------------------------

void ShopController::Awake() {
  instance = this;
  Context::Init(engine());
  if (auto* view = GetComponent<ShopView>()) {
    // ShopView::Start copies these two callbacks into the pages, so setting them later than that
    // would not reach the pages.
    view->watchVideoAction = [this] { WatchVideoReward(); };
    view->buyProductWithCoinAction = [this](const std::string& id) { BuyProductIdWithCoin(id); };
  } else {
    engine::Log::Warn("ShopController: no ShopView on '", gameObject().Path(), "'");
  }
  if (auto* bgm = bgmSource.Get()) bgm->Play();
}

void ShopController::OnDestroy() {
  // Another controller may have taken over the static handle in its own Awake; that one must stay
  // registered.
  if (instance.Get() == this) instance = {};
}

void ShopController::UpdateOfferPanel() {
  engine::Engine& e = engine();
  TryCharacter* t = TryCharacter::Existing(e);
  ShopModel* model = GetComponent<ShopModel>();
  if (!t || t->isShowHarleyQuinn || !model) return;
  const auto& list = model->characterDatabase.skinList;
  // Holds positions in skinList, not characters. If the marked, unowned ones are at 2 and 5,
  // offers is {2, 5}, and drawing entry 1 offers character 5.
  std::vector<int> offers;
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    if (list[static_cast<size_t>(i)].HasMark && !t->CheckBought(i)) offers.push_back(i);
  if (offers.empty()) {
    engine::Preferences& store = Prefs(e);
    // Nothing is left to offer. The mark is saved at once, and the offer panel keeps what it had.
    prefs::Mark(store, prefs::BuyAll);
    store.Save();
    return;
  }
  const int pick = offers[static_cast<size_t>(e.random().Range(0, static_cast<int>(offers.size())))];
  t->UpdateOfferShow(list[static_cast<size_t>(pick)], pick);
}

void ShopController::RefreshPage() {
  if (auto* view = GetComponent<ShopView>())
    if (CharacterView* page = view->characterView.Get()) page->RefreshPage();
}

// An unknown id ends the purchase silently. The result of SubtractDollar decides which message
// appears, and the page and totals are refreshed only after coins were taken.
void ShopController::BuyProductIdWithCoin(const std::string& id) {
  engine::Engine& e = engine();
  ShopModel* model = GetComponent<ShopModel>();
  if (!model) return;
  const SkinData* skin = nullptr;
  // The search runs on after a match, so with a repeated id the last character in the list sets
  // the price and the name.
  for (const SkinData& s : model->characterDatabase.skinList)
    if (s.id == id) skin = &s;
  if (!skin) return;
  // A price below 0 (the default: no such button) would pay the player for buying.
  const bool taken = skin->coinPrice >= 0 && GameController::SubtractDollar(e, skin->coinPrice);
  ConfirmBox* box = Context::Confirm(e);
  if (taken) {
    if (box) box->AddMessageYes("You have received:\n" + skin->SkinName, {}, {}, "OK");
    RefreshPage();
    RefreshMoney();
  } else if (box) {
    box->AddMessageYes(MetaText("You don't have enough coins to buy!", "你没有足够的钱购买！"));
  }
}

void ShopController::RefreshMoney() {
  if (auto* view = GetComponent<ShopView>()) view->RefreshMoney();
}

void ShopController::OnClickButtonShop(int TabNumber) {
  engine::Engine* e = &engine();
  engine::Handle<ShopController> self(this);
  if (TabNumber == 2) {
    // The engine pointer is captured apart from the handle: the coins are credited even if the
    // controller is gone when the video ends, and only the refresh of the labels is skipped.
    MyGamemanager::ShowVideoAd(*e, [e, self] {
      GameController::AddDollar(*e, kVideoCoins);
      if (ShopController* c = self.Get()) c->RefreshMoney();
    });
  } else if (TabNumber == 3) {
    MyGamemanager::ShowVideoAd(*e, [e, self] {
      GameController::AddHearts(*e, kVideoHearts);
      if (ShopController* c = self.Get()) c->RefreshMoney();
    });
  }
}

// Without a recorded scene the way back is "Start", loaded directly. Otherwise the recorded scene
// is reached through "Loading", which is why the destination is stored before that scene is
// requested.
void ShopController::OnClickBackButton() {
  engine::Engine& e = engine();
  engine::Preferences& store = Prefs(e);
  if (!prefs::Has(store, prefs::FirstTimeGoShop)) {
    prefs::Mark(store, prefs::FirstTimeGoShop);
    store.Save();
  }
  if (Context::currentScene.empty()) {
    e.LoadScene("Start");
    TryCharacter::Instance(e).ShowNewOffer("Start");
  } else {
    LoadingController::destinationSceneName = Context::currentScene;
    e.LoadScene("Loading");
    TryCharacter& t = TryCharacter::Instance(e);
    // A new offer appears only on the way to the main menu or the start scene. If
    // isShowHarleyQuinn is set, or another scene follows, no offer is shown and the flag is
    // cleared for the next visit.
    if ((Context::currentScene == "MainMenu" || Context::currentScene == "Start") && !t.isShowHarleyQuinn) {
      t.ShowNewOffer(Context::currentScene);
    } else {
      t.isShowHarleyQuinn = false;
    }
  }
}

void ShopController::OnClickPlayButton() { engine().LoadScene("MainMenu"); }

void ShopController::WatchVideoReward() {
  engine::Engine& e = engine();
  auto* view = GetComponent<ShopView>();
  ShopModel* model = GetComponent<ShopModel>();
  // Without a model the amount falls back to the struct's own default, 200.
  const int coins = model ? model->moneyDatabase.freeCoin : MoneyDatabase{}.freeCoin;
  if (ConfirmBox* box = Context::Confirm(e)) {
    std::string text = MetaText("You have received:\n{0} COINS", "你获得了：\n{0} 金币");
    // Both wordings must contain {0}: find would otherwise return npos, and replace would throw
    // out_of_range.
    text.replace(text.find("{0}"), 3, std::to_string(coins));
    box->AddMessageYes(text, {}, {}, "OK");
  }
  GameController::AddDollar(e, coins);
  if (view) view->RefreshMoney();
}

bool ShopController::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "OnClickBackButton") {
    OnClickBackButton();
    return true;
  }
  if (method == "OnClickPlayButton") {
    OnClickPlayButton();
    return true;
  }
  if (method == "OnClickButtonShop") {
    // An argument that is not a whole number becomes -1, which OnClickButtonShop ignores.
    OnClickButtonShop(ParseShownNumber(argument, -1));
    return true;
  }
  return BaseScene::OnAnimationEvent(method, argument);
}

// Tabs ------------------------------------------------------------------------------------------

void ShopTabChoose::Awake() {
  for (auto& h : _toggle)
    if (engine::Toggle* t = h.Get()) t->onValueChanged.AddListener([this](bool) { ShowPages(); });
}

void ShopTabChoose::OpenTab() {
  engine::Preferences& store = Prefs(engine());
  // On a first visit without a stored TutorialShow key the requested tab is ignored, and the
  // toggles keep their starting state.
  if (prefs::Has(store, prefs::FirstTimeGoShop) || store.HasKey(prefs::TutorialShow.name)) {
    int tab = Context::TabInShop;
    // TabInShop is checked against the list, so a number without a toggle changes nothing.
    if (tab >= 0 && tab < static_cast<int>(_toggle.size()))
      if (engine::Toggle* t = _toggle[static_cast<size_t>(tab)].Get()) t->SetIsOn(true);
  }
  // Runs even if no toggle was switched, so the pages match the toggles from the start.
  ShowPages();
}

void ShopTabChoose::ShowPages() {
  for (size_t i = 0; i < _pages.size(); ++i) {
    // Pages and toggles are paired by position; a page without a toggle is hidden.
    engine::Toggle* t = i < _toggle.size() ? _toggle[i].Get() : nullptr;
    if (engine::GameObject* page = _pages[i].Get()) page->SetActive(t && t->isOn);
  }
}

// Coin page -------------------------------------------------------------------------------------

void MoneyView::Init(const MoneyDatabase& moneyDatabase) {
  if (auto* t = freeCoinText.Get()) t->SetText("+" + std::to_string(moneyDatabase.freeCoin));
}

void MoneyView::OnClickWatchRewardVideo() {
  engine::Engine& e = engine();
  KestrelRewardAds& ads = KestrelRewardAds::Instance(e);
  if (!ads.IsReady()) {
    if (ConfirmBox* box = Context::Confirm(e))
      box->AddMessageYes(MetaText("Video not ready!\nPlease go back later!", "视频还没准备好！\n请稍后再来！"));
    return;
  }
  // Either ending of the video leads to this box, with the amount received or with the
  // cancellation.
  ConfirmBox::Preload(e);
  engine::Handle<MoneyView> self(this);
  ads.Show(
      [self](ShowResult result) {
        if (MoneyView* v = self.Get()) v->OnVideoResult(result);
      },
      VideoReason::boost);
}

// Finished raises isRecievedReward first, and the closing step then reads it to choose between
// reward and cancellation. Swapping the two calls would report a watched video as cancelled.
void MoneyView::OnVideoResult(ShowResult result) {
  // A skipped or failed video is no reward.
  if (result == ShowResult::Finished) HandleRewardBasedVideoRewarded();
  HandleInterstitialClosed();
}

void MoneyView::HandleInterstitialClosed() {
  if (isRecievedReward) {
    if (watchVideoAction) watchVideoAction();
    // Cleared after paying, so a later video that is skipped cannot use the old flag.
    isRecievedReward = false;
  } else if (ConfirmBox* box = Context::Confirm(engine())) {
    box->AddMessageYes(MetaText("Video was cancelled!", "视频已取消！"));
  }
}

bool MoneyView::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "OnClickWatchRewardVideo") {
    OnClickWatchRewardVideo();
    return true;
  }
  return Component::OnAnimationEvent(method, argument);
}

// Badge -----------------------------------------------------------------------------------------

void NotiUpdate::Awake() {
  if (!_can) _can = GetComponent<engine::CanvasGroup>();
  // The resting height, measured from by each bounce and restored by CheckAvaiableGun.
  PosY = transform().localPosition().y;
  _AllGun = GunDatabase::Load(engine().resources(), gunDatabasePath);
}

bool NotiUpdate::GetMax(const GunData& gun) const {
  // Index counts from 0: with five levels, index 4 gives 4 + 1 == 5, the top. The const_cast is
  // there because engine() is called from a const method.
  return static_cast<int>(gun.gunList.size()) == gun.Index(const_cast<NotiUpdate*>(this)->engine()) + 1;
}

void NotiUpdate::CheckAvaiableGun() {
  engine::Engine& e = engine();
  // Starts from the hidden, resting state, so a badge shown earlier disappears when nothing is
  // affordable any more.
  if (auto* c = _can.Get()) c->alpha = 0;
  isShaking = false;
  transform().SetLocalPosition({transform().localPosition().x, PosY});
  const int coins = GameController::GetDollar(e);
  for (const GunData& g : _AllGun.gunList) {
    // Empty entries are passed over before their level is looked up, and weapons at the top have
    // nothing left to buy.
    if (g.empty() || GetMax(g)) continue;
    if (g.CurrentLevel(e).money <= coins) {
      if (auto* c = _can.Get()) c->alpha = 1;
      isShaking = true;
      _time = 0;
      break;
    }
  }
}

void NotiUpdate::Update() {
  if (!isShaking) return;
  _time += engine().time().deltaTime;
  const float period = 2 * bounceHeight;
  // Distance travelled within one round trip. With height 14 and speed 48 the period is 28 pixels;
  // after 0.5 seconds t is 24, past the top, so y is 28 - 24 = 4. The check keeps a height of 0
  // out of fmod, which would give NaN.
  float t = bounceHeight > 0 ? std::fmod(_time * bounceSpeed, period) : 0;
  float y = t < bounceHeight ? t : period - t;  // up and back
  transform().SetLocalPosition({transform().localPosition().x, PosY + y});
}

}  // namespace brassfang
