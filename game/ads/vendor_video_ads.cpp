/*
 * Runs the video continue of the defeat screen from button press to respawn. ShowRewardedAd goes
 * through MyGamemanager::ShowVideoAd, whose callback enters TryVideo; that asks the
 * KestrelRewardAds facade for a video, and the result ends in OnVideoClosed. The panel, level,
 * message box and analytics are reached only through std::function hooks, which Start fills and
 * every caller checks for empty.
 */
#include "game/ads/vendor_video_ads.h"

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/ui/label.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/level/game_controller.h"
#include "game/level/screens/lose_panel.h"
#include "game/shell/analytics.h"
#include "game/shell/context.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/popups/confirm_box.h"
#include "game/shell/shell_services.h"

namespace brassfang {

void VendorVideoAds::Start() {
  SetErrorText(kNoVideo, false);
  counter = 0;
  // The defeat panel this component sits on (or the scene's), unless a test bound its own.
  LosePanel* panel = GetComponentInParent<LosePanel>();
  if (!panel) panel = engine().FindObjectOfType<LosePanel>(true);
  // Both hooks must be empty for the panel to be bound; setting just one leaves the other empty.
  if (panel && !_panel.CancelFail && !_panel.ContinueCount) {
    engine::Handle<LosePanel> p(panel);
    _panel.CancelFail = [p] {
      if (LosePanel* lp = p.Get()) lp->CancelFail();
    };
    _panel.ContinueCount = [p] {
      if (LosePanel* lp = p.Get()) lp->ContinueCount();
    };
  }
  if (!showMessageYes) {
    engine::Engine* e = &engine();
    showMessageYes = [e](const std::string& text, const std::string& yes) {
      if (ConfirmBox* box = Context::Confirm(*e)) box->AddMessageYes(text, {}, {}, yes);
    };
  }
  if (!logSpawn) logSpawn = [] { Analytics::LogSpawn(); };
  if (!respawnPlayer) {
    respawnPlayer = [] {
      // Looked up at each call, so the respawn acts on the level current when the video ends, and
      // does nothing without one.
      if (GameController* gc = GameController::instance.Get()) {
        gc->Respawn();
        gc->RestoreHealth();
        gc->IncreaseDieTime();
      }
    };
  }
}

// Passing show as false changes the text but does not hide a label already visible.
void VendorVideoAds::SetErrorText(const std::string& text, bool show) {
  _errorText = text;
  if (engine::Label* label = netWorkErrorText.Get()) {
    label->SetText(text);
    if (show) label->gameObject().SetActive(true);
  }
}

void VendorVideoAds::ShowRewardedAd() {
  engine::Handle<VendorVideoAds> self(this);
  MyGamemanager::ShowVideoAd(engine(), [self] {
    if (VendorVideoAds* v = self.Get()) v->TryVideo();
  });
}

void VendorVideoAds::TryVideo() {
  if (isShowing) return;
  if (counter < 2) {
    // Counted before the readiness check, so a try with no video ready is spent too: two such
    // presses take counter to 2, and the third gets kNoMoreVideo.
    ++counter;
    KestrelRewardAds& facade = KestrelRewardAds::Instance(engine());
    if (facade.IsReady()) {
      // Set before Show, because a callback run inside Show could otherwise clear the flag before
      // it was set.
      isShowing = true;
      // The countdown stops while the video plays; a video that does not pay resumes it.
      if (_panel.CancelFail) _panel.CancelFail();
      engine::Handle<VendorVideoAds> self(this);
      facade.Show([self](ShowResult result) {
        if (VendorVideoAds* v = self.Get()) {
          // Only a video watched to the end continues; a skipped or failed one is a close.
          v->isRecievedReward = result == ShowResult::Finished;
          v->OnVideoClosed();
        }
      }, VideoReason::boost);
      if (logSpawn) logSpawn();
      return;
    }
    SetErrorText(kNoVideo, true);
  } else {
    SetErrorText(kNoMoreVideo, true);
  }
  // Reached only when no video was started.
  if (_panel.ContinueCount) _panel.ContinueCount();
}

void VendorVideoAds::OnVideoClosed() {
  if (isRecievedReward) {
    if (respawnPlayer) respawnPlayer();
    engine::Preferences& prefs = Prefs(engine());
    prefs.SetInt("Ads", prefs.GetInt("Ads", 0) + 1);
    isRecievedReward = false;
    return;
  }
  if (showMessageYes) showMessageYes(kCancelled, "OK");
  if (_panel.ContinueCount) _panel.ContinueCount();
  isShowing = false;
}

bool VendorVideoAds::OnAnimationEvent(const std::string& method, const std::string& argument) {
  (void)argument;
  if (method != "ShowRewardedAd") return false;
  ShowRewardedAd();
  return true;
}

}  // namespace brassfang
