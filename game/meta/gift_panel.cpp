#include "game/meta/gift_panel.h"

#include <cstdio>
#include <ctime>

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

namespace brassfang {

namespace gift_time {

namespace {
// Days from 1 January 1970 to a civil date and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
}  // namespace

std::string Format(int64_t utcMilliseconds) {
  const int64_t seconds = FloorDiv(utcMilliseconds, 1000);
  const int64_t days = FloorDiv(seconds, 86400);
  const int64_t rest = seconds - days * 86400;
  int64_t y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  char text[40];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02u %02lld:%02lld:%02lld", static_cast<long long>(y), m, d,
                static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                static_cast<long long>(rest % 60));
  return text;
}

std::optional<int64_t> Parse(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) != 6) return std::nullopt;
  if (static_cast<size_t>(used) != text.size() || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 ||
      s > 59 || h < 0 || mi < 0 || s < 0 || y < 1)
    return std::nullopt;
  const int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  return ((days * 86400) + h * 3600 + mi * 60 + s) * 1000;
}

}  // namespace gift_time

namespace {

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
    if (auto* img = b->GetComponent<engine::Image>()) _closedSprite = img->sprite;
  }
  if (auto* t = TextShow.Get()) t->gameObject().SetActive(false);
  if (auto* p = _party.Get()) p->SetActive(false);
  engine::Preferences& store = Prefs(e);
  const int64_t now = NowMs(e);
  std::optional<int64_t> last = store.HasKey(key) ? gift_time::Parse(store.GetString(key)) : std::nullopt;
  if (!last) {
    // First run, or a text of another form: the wait starts now.
    if (store.HasKey(key)) engine::Log::Warn("GiftPanel: \"", key, "\" holds no time (\"", store.GetString(key), "\")");
    SaveLastTime();
    return;
  }
  const int64_t minutes = (now - *last) / 60000;
  if (minutes > kMinutesBetweenGifts) Show();
}

void GiftPanel::SaveLastTime() {
  engine::Preferences& store = Prefs(engine());
  store.SetString(key, gift_time::Format(NowMs(engine())));
  store.Save();
}

void GiftPanel::Show() {
  _opened = false;
  if (engine::GameObject* b = GiftBtn.Get()) {
    engine::Tween::KillAll(b);
    b->transform().SetLocalScale({1, 1});
    if (auto* img = b->GetComponent<engine::Image>(); img && !_closedSprite.empty()) img->SetSprite(_closedSprite);
    b->SetActive(true);
    // A slow swell so the gift catches the eye beside the cards.
    engine::Tween::Scale(b, 1.1f, 0.6f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
  }
  SaveLastTime();
}

int GiftPanel::RandomMoneyCoin() {
  constexpr int n = static_cast<int>(std::size(kAmounts));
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
    isVideoRewarded = false;
    OnRewarded();
  } else {
    OffGift();
  }
}

void GiftPanel::OffGift() {
  engine::GameObject* b = GiftBtn.Get();
  if (!b || !b->activeSelf()) return;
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
