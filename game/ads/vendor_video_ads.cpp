#include "game/ads/vendor_video_ads.h"

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "engine/ui/label.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/shell/my_gamemanager.h"

namespace brassfang {

void VendorVideoAds::Start() {
  SetErrorText(kNoVideo, false);
  counter = 0;
}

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
    ++counter;
    KestrelRewardAds& facade = KestrelRewardAds::Instance(engine());
    if (facade.IsReady()) {
      isShowing = true;
      engine::Handle<VendorVideoAds> self(this);
      facade.Show([self](ShowResult) {
        if (VendorVideoAds* v = self.Get()) {
          v->isRecievedReward = true;
          v->OnVideoClosed();
        }
      }, VideoReason::boost);
      if (_panel.CancelFail) _panel.CancelFail();
      if (logSpawn) logSpawn();
      return;
    }
    SetErrorText(kNoVideo, true);
  } else {
    SetErrorText(kNoMoreVideo, true);
  }
  if (_panel.ContinueCount) _panel.ContinueCount();
}

void VendorVideoAds::OnVideoClosed() {
  if (isRecievedReward) {
    if (respawnPlayer) respawnPlayer();
    if (auto* prefs = engine().Get<engine::Preferences>()) prefs->SetInt("Ads", prefs->GetInt("Ads", 0) + 1);
    isRecievedReward = false;
    return;
  }
  if (showMessageYes) showMessageYes(kCancelled, "OK");
  if (_panel.ContinueCount) _panel.ContinueCount();
  isShowing = false;
}

}  // namespace brassfang
