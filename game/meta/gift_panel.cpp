/*
 * Runs one gift cycle on a button. Start decides from the stored time whether the button appears,
 * a tap arrives at GiftReceive as a named event, and a random choice leads either straight to the
 * payout or through a confirm box and a video. Both ways carry the amount in RewardCoin and meet
 * in OnRewarded, which adds the coins, plays the effects and lets the button shrink away.
 * Callbacks that may outlive the panel hold a Handle to it, not a plain pointer.
 */
#include "game/meta/gift_panel.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/level/game_controller.h"
#include "game/meta/main_menu_script.h"
#include "game/meta/meta_text.h"
#include "game/shell/context.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/popups/confirm_box.h"
#include "game/shell/shell_services.h"
#include "game/util/utc_text.h"

namespace brassfang {

namespace {

// Prefers the Clock registered with the engine and falls back to a shared system clock when there
// is none.
int64_t NowMs(engine::Engine& e) {
  static const engine::Clock systemClock;
  const engine::Clock* clock = e.Get<engine::Clock>();
  return (clock ? *clock : systemClock).NowUtcMilliseconds();
}

}  // namespace

void GiftPanel::DeclareFields(engine::Fields<GiftPanel>& f) {
  f.Add("GiftBtn", &GiftPanel::GiftBtn)
      .Add("TextShow", &GiftPanel::TextShow)
      .Add("_menu", &GiftPanel::_menu)
      .Add("BoomSound", &GiftPanel::BoomSound)
      .Add("_party", &GiftPanel::_party)
      .Add("OpenSpt", &GiftPanel::OpenSpt)
      .Add("pixelsPerUnit", &GiftPanel::pixelsPerUnit);
}

void GiftPanel::Start() {
  engine::Engine& e = engine();
  if (engine::GameObject* b = GiftBtn.Get()) {
    b->SetActive(false);
    b->transform().SetLocalScale({1, 1});
    // The closed picture is remembered here because RewardRoutine later swaps in OpenSpt; Show
    // puts it back for the next gift.
    if (auto* img = b->GetComponent<engine::Image>()) _closedSprite = img->sprite;
  }
  if (auto* t = TextShow.Get()) t->gameObject().SetActive(false);
  if (auto* p = _party.Get()) p->SetActive(false);
  engine::Preferences& store = Prefs(e);
  const int64_t now = NowMs(e);
  std::optional<int64_t> last = store.HasKey(key) ? utc_text::Parse(store.GetString(key)) : std::nullopt;
  if (!last) {
    // First run, or a text of another form: the wait starts now.
    if (store.HasKey(key)) engine::Log::Warn("GiftPanel: \"", key, "\" holds no time (\"", store.GetString(key), "\")");
    SaveLastTime();
    return;
  }
  // Division drops the remainder: 299,999 ms gives 4 and shows nothing, while 300,000 ms gives 5,
  // which is above the limit of 4, and the gift appears.
  const int64_t minutes = (now - *last) / 60000;
  if (minutes > kMinutesBetweenGifts) Show();
}

void GiftPanel::SaveLastTime() {
  engine::Preferences& store = Prefs(engine());
  store.SetString(key, utc_text::Format(NowMs(engine())));
  store.Save();
}

void GiftPanel::Show() {
  _opened = false;
  if (engine::GameObject* b = GiftBtn.Get()) {
    // Tweens left from an earlier gift are stopped before the scale is reset, or they would go on
    // changing it.
    engine::Tween::KillAll(b);
    b->transform().SetLocalScale({1, 1});
    if (auto* img = b->GetComponent<engine::Image>(); img && !_closedSprite.empty()) img->SetSprite(_closedSprite);
    b->SetActive(true);
    // A slow swell so the gift catches the eye beside the cards.
    engine::Tween::Scale(b, 1.1f, 0.6f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  }
  // The wait counts from the appearance, so a gift that nobody opens still starts a new interval.
  SaveLastTime();
}

int GiftPanel::RandomMoneyCoin() {
  constexpr int n = static_cast<int>(std::size(kAmounts));
  // Relies on Range leaving out its upper bound: n is 5 and the last valid index is 4.
  return kAmounts[engine().random().Range(0, n)];
}

void GiftPanel::GiftReceive() {
  if (_opened) return;
  _opened = true;
  if (engine().random().Range(0, 2) == 0) {
    watchVideo();
  } else {
    ReceiveCoin();
  }
}

void GiftPanel::ReceiveCoin() {
  RewardCoin = RandomMoneyCoin();
  OnRewarded();
}

void GiftPanel::watchVideo() {
  // The amount is fixed before the question, since the text names it and the payout reads the same
  // field: a base of 200 is offered as 600.
  RewardCoin = RandomMoneyCoin() * 3;
  ConfirmBox* box = Context::Confirm(engine());
  if (!box) return;
  engine::Handle<GiftPanel> self(this);
  const std::string text =
      MetaText("watch a short video to receive ", "观看视频获得") + std::to_string(RewardCoin) + MetaText(" coins", "金币");
  box->AddMessageYesNo(
      text,
      [self](std::shared_ptr<void>) {
        if (GiftPanel* g = self.Get()) g->ShowVideoAds();
      },
      {},
      [self](std::shared_ptr<void>) {
        if (GiftPanel* g = self.Get())
          if (engine::GameObject* b = g->GiftBtn.Get()) b->SetActive(false);
      },
      {}, MetaText("Yes", "好"), MetaText("No", "不"));
}

void GiftPanel::ShowVideoAds() {
  engine::Engine& e = engine();
  KestrelRewardAds& ads = KestrelRewardAds::Instance(e);
  if (!ads.IsReady()) {
    // The gift stays: it can be opened again once a video is there.
    _opened = false;
    if (ConfirmBox* box = Context::Confirm(e)) box->AddMessageYes("video not avaiable!");
    return;
  }
  engine::Handle<GiftPanel> self(this);
  ads.Show(
      [self](ShowResult result) {
        // The video may end after the panel has been destroyed, so the handle is checked first.
        // The reward flag has to be set before HandleInterstitialClosed, which reads it to choose
        // between paying and just closing.
        GiftPanel* g = self.Get();
        if (!g) return;
        // Only a video watched to the end pays the tripled amount.
        if (result == ShowResult::Finished) g->HandleRewardBasedVideoRewarded();
        g->HandleInterstitialClosed();
      },
      VideoReason::boost);
}

void GiftPanel::HandleInterstitialClosed() {
  if (isVideoRewarded) {
    // Cleared on use, so a later video that is broken off can't pay on the strength of this one.
    isVideoRewarded = false;
    OnRewarded();
  } else {
    OffGift();
  }
}

void GiftPanel::OffGift() {
  engine::GameObject* b = GiftBtn.Get();
  if (!b || !b->activeSelf()) return;
  // The swell loops without end and would pull against the shrink if it kept running.
  // HideAfterShrink waits the same 0.5 s before it switches the button off.
  engine::Tween::KillAll(b);
  engine::Tween::Scale(b, 0.0f, 0.5f).SetEase(engine::Ease::InBack);
  StartCoroutine(HideAfterShrink());
}

engine::Routine GiftPanel::HideAfterShrink() {
  co_await engine::WaitForSeconds(0.5f);
  if (engine::GameObject* b = GiftBtn.Get()) b->SetActive(false);
}

void GiftPanel::OnRewarded() { StartCoroutine(RewardRoutine()); }

engine::Routine GiftPanel::RewardRoutine() {
  engine::Engine& e = engine();
  if (engine::GameObject* p = _party.Get()) {
    p->SetActive(false);
    p->SetActive(true);
  }
  if (engine::GameObject* b = GiftBtn.Get(); b && !OpenSpt.empty())
    if (auto* img = b->GetComponent<engine::Image>()) img->SetSprite(OpenSpt);
  GameController::AddDollar(e, RewardCoin);
  if (MainMenuScript* m = _menu.Get()) m->RefreshMoney();
  StartCoroutine(FlyText());
  co_await engine::NextFrame();
  if (AudioManager::instance && !BoomSound.empty()) AudioManager::instance->PlayOneShot(BoomSound);
}

engine::Routine GiftPanel::FlyText() {
  engine::Label* label = TextShow.Get();
  if (!label) {
    OffGift();
    co_return;
  }
  engine::GameObject* t = &label->gameObject();
  const engine::Vec2 start = t->transform().localPosition();
  t->SetActive(true);
  label->SetText("+ " + std::to_string(RewardCoin));
  OffGift();
  engine::Handle<engine::GameObject> handle(t);
  engine::Tween::MoveLocal(t, start + engine::Vec2{0, pixelsPerUnit}, 2.0f).OnComplete([handle] {
    if (handle) handle->SetActive(false);
  });
  // Lasts as long as the rise. Afterwards the label goes back to where it began, or the next
  // flight would start pixelsPerUnit higher. The handle is tested because the object can vanish
  // during the wait.
  co_await engine::WaitForSeconds(2.0f);
  if (handle) {
    engine::Tween::KillAll(handle.Get());
    handle->transform().SetLocalPosition(start);
    handle->SetActive(false);
  }
}

bool GiftPanel::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "GiftReceive") {
    GiftReceive();
    return true;
  }
  return Component::OnAnimationEvent(method, argument);
}

}  // namespace brassfang
