/*
 * Runs the defeat panel: a continue board with a countdown that gives way to a failed board when
 * the count runs out. ShowContinueBoard sets up the offers from the saved preferences and starts
 * the Countdown coroutine, tracked in Counter. CancelFail and ContinueCount stop and resume it
 * through IsCancel and currentCount, while ShowAnim and HideAnim scale the panel and share
 * _hiding. Button events arrive in OnAnimationEvent, which passes the continue and leave methods
 * on to the level controller.
 */
#include "game/level/screens/lose_panel.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "game/level/screens/level_screen.h"
#include "game/meta/try_character.h"
#include "game/publisher_sdk/tq_ad_manager.h"
#include "game/shell/context.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/screen_ads.h"
#include "game/shell/shell_services.h"

namespace brassfang {

void LosePanel::DeclareFields(engine::Fields<LosePanel>& f) {
  f.Add("continueCoinPrice", &LosePanel::continueCoinPrice)
      .Add("animPanel", &LosePanel::animPanel)
      .Add("continueGroup", &LosePanel::continueGroup)
      .Add("failedGroup", &LosePanel::failedGroup)
      .Add("continueText", &LosePanel::continueText)
      .Add("VideoRewardBuy", &LosePanel::VideoRewardBuy)
      .Add("HeartBuy", &LosePanel::HeartBuy)
      .Add("resumeButton", &LosePanel::resumeButton)
      .Add("ShowVideoBtn", &LosePanel::ShowVideoBtn)
      .Add("buyLifeButton", &LosePanel::buyLifeButton)
      .Add("HeartLifeBtn", &LosePanel::HeartLifeBtn)
      .Add("heartPriceText", &LosePanel::heartPriceText)
      .Add("coinPriceText", &LosePanel::coinPriceText)
      .Add("StarPanel", &LosePanel::StarPanel)
      .Add("_Tutorial", &LosePanel::_Tutorial)
      .Add("levelController", &LosePanel::levelController)
      .Add("tickSound", &LosePanel::tickSound)
      .Add("showSound", &LosePanel::showSound)
      .Add("failedSound", &LosePanel::failedSound)
      .Add("showSeconds", &LosePanel::showSeconds)
      .Add("hideSeconds", &LosePanel::hideSeconds);
}

namespace {

void SetShown(const engine::Handle<engine::GameObject>& o, bool shown) {
  if (engine::GameObject* g = o.Get()) g->SetActive(shown);
}

void SetUsable(const engine::Handle<engine::Button>& b, bool usable) {
  if (engine::Button* button = b.Get()) button->SetInteractable(usable);
}

}  // namespace

void LosePanel::OnEnable() {
  IsCancel = false;
  currentCount = kCountdownStart;
}

// Falls back to the panel's own object, so both animations have something to scale when animPanel
// is not set.
engine::GameObject* LosePanel::AnimTarget() { return animPanel.Get() ? animPanel.Get() : &gameObject(); }


void LosePanel::Play(const std::string& clip) const {
  if (clip.empty()) return;
  if (AudioManager* m = AudioManager::Instance(engine())) m->PlayOneShot(clip);
}

void LosePanel::ShowAnim() {
  _hiding = false;
  gameObject().SetActive(true);
  engine::GameObject* target = AnimTarget();
  // Drops a shrink that is still running, so two tweens do not pull the same scale in opposite
  // directions.
  engine::Tween::KillAll(target);
  target->transform().SetLocalScale({0.6f, 0.6f});
  engine::Tween::Scale(target, 1.0f, showSeconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
  Play(showSound);
}

void LosePanel::HideAnim() {
  // A second call during the shrink is ignored; restarting the tween would put off the moment the
  // panel switches off.
  if (!gameObject().activeInHierarchy() || _hiding) return;
  _hiding = true;
  engine::GameObject* target = AnimTarget();
  engine::Tween::KillAll(target);
  // The callback holds a handle and not a bare this, because the panel may be gone before the
  // tween completes.
  engine::Handle<LosePanel> self(this);
  engine::Tween::Scale(target, 0.6f, hideSeconds)
      .SetEase(engine::Ease::InBack)
      .SetUpdate(true)
      .OnComplete([self] {
        LosePanel* p = self.Get();
        // A defeat shown again while shrinking keeps the panel up.
        if (!p || !p->_hiding) return;
        p->_hiding = false;
        p->gameObject().SetActive(false);
      });
}

int LosePanel::HeartPrice() const {
  const engine::Preferences& p = Prefs(engine());
  // The price grows with both the deaths and the zone: two deaths with Czone at 1 cost 2 * (1 + 1)
  // = 4 hearts. With no deaths it is 0, but the heart offer is hidden then.
  return prefs::Get(p, prefs::countTimeDie) * (prefs::Get(p, prefs::Czone) + 1);
}

void LosePanel::ShowContinueBoard() {
  engine::Time& t = engine().time();
  // Lifts a full stop only; a slowed time scale is kept.
  if (t.timeScale == 0) t.timeScale = 1;
  currentCount = kCountdownStart;
  IsCancel = false;

  const engine::Preferences& p = Prefs(engine());
  int deaths = prefs::Get(p, prefs::countTimeDie);
  // The two offers exclude each other: a death count of 0 shows the video, a higher one the
  // hearts.
  SetShown(VideoRewardBuy, deaths == 0);
  SetShown(HeartBuy, deaths > 0);
  SetShown(continueGroup, true);
  SetShown(failedGroup, false);
  SetShown(resumeButton, Context::video);

  int hearts = HeartPrice();
  // Holding exactly the price is enough to keep a buy button usable.
  SetUsable(buyLifeButton, prefs::Get(p, prefs::USER_DATA_DOLLAR) >= continueCoinPrice);
  SetUsable(HeartLifeBtn, prefs::Get(p, prefs::USER_DATA_HEART) >= hearts);
  SetUsable(ShowVideoBtn, prefs::Get(p, prefs::Ads) <= 0);
  if (engine::Label* l = heartPriceText.Get()) l->SetText(std::to_string(hearts));
  if (engine::Label* l = coinPriceText.Get()) l->SetText(std::to_string(continueCoinPrice));

  StartCountdown(kCountdownStart);
}

void LosePanel::StartCountdown(int n) {
  if (Counter) StopCoroutine(Counter);
  // Zero means no countdown is running; the coroutine also resets this when it ends by itself, so
  // a finished one is not stopped again.
  Counter = 0;
  Counter = StartCoroutine(Countdown(n));
}

bool LosePanel::Held() const {
  if (Context::isShowingPopUp) return true;
  // With adverts off the advert manager is not asked, and only an open popup can hold the count.
  if (!MyGamemanager::isOpenAd) return false;
  TqAdManager* manager = AdManager();
  return manager && manager->hasPendingRewardVideo();
}

engine::Routine LosePanel::Countdown(int n) {
  for (int i = 0;; ++i) {
    // Each number stays up for one second. Starting from 3, the passes show 3, 2 and 1, and the
    // fourth opens the failed board.
    if (i >= n) {
      Counter = 0;
      ShowFailedBoard();
      co_return;
    }
    // Waits before the number changes, so the old one stays on the label while a popup or a
    // pending reward video holds the count.
    if (Held()) co_await engine::WaitUntil([this] { return !Held(); });
    currentCount = n - i;
    if (engine::Label* l = continueText.Get()) l->SetText(std::to_string(currentCount));
    Play(tickSound);
    co_await engine::WaitForSeconds(1);
    // A cancel takes effect only here, after the current second, and leaves currentCount at the
    // number last shown.
    if (IsCancel) {
      Counter = 0;
      co_return;
    }
  }
}

void LosePanel::CancelFail() { IsCancel = true; }

void LosePanel::ContinueCount() {
  // Resumes at the number last shown, which gets a full second again: a count cancelled at 2 goes
  // on from 2. Clearing IsCancel after the start is in time, since the coroutine reads it only
  // after a wait.
  StartCountdown(currentCount);
  IsCancel = false;
}

bool LosePanel::failedBoardShown() const {
  engine::GameObject* g = failedGroup.Get();
  return g && g->activeInHierarchy();
}

void LosePanel::ShowFailedBoard() {
  engine::Preferences& p = Prefs(engine());
  if (!MyGamemanager::isHideGameUITutorial && !prefs::Has(p, prefs::IsFirstDie)) {
    // The flag is saved before the tutorial is told, and even when none is set, so "OnFirstDie" is
    // sent at most once per set of preferences.
    p.SetInt(prefs::IsFirstDie.name, 1);
    p.Save();
    if (engine::GameObject* tutorial = _Tutorial.Get())
      engine::SendMethodByName(tutorial, "OnFirstDie", "", gameObject());
  }
  SetShown(continueGroup, false);
  SetShown(failedGroup, true);
  ShowStars(StarPanel.Get(), prefs::Get(p, prefs::CurrentStar));
  Play(failedSound);
  // A lost level is where another character is offered for a try (at most every ten minutes).
  TryCharacter::Instance(engine()).StartShowDemo();
}

bool LosePanel::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "ShowAnim") return ShowAnim(), true;
  if (method == "HideAnim") return HideAnim(), true;
  if (method == "ShowFailedBoard") return ShowFailedBoard(), true;
  if (method == "AskRestart") return RestartWindow::Open(engine(), levelController.Get()), true;
  // The board's continue and leave buttons belong to the level controller.
  if (IsLevelButtonMethod(method)) return ForwardToLevel(engine(), levelController.Get(), method, argument, gameObject()), true;
  return false;
}

}  // namespace brassfang
