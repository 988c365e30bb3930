#pragma once
// The rewarded back end of this game. No advert network is attached: it is always ready and
// every show is rewarded at once, before Show returns.
#include "game/ads/ads_types.h"

namespace brassfang {

class IronSrcReward : public IAdsReward {
 public:
  void Init(std::function<void()> OnAdsReady, std::function<void()> OnAdsClose) override;
  void Request() override {}
  bool IsReady() override { return true; }
  void Show(std::function<void(ShowResult)> OnRewarded, VideoReason reason) override;
  void ApplicationPause(bool isPaused) override { (void)isPaused; }

  bool isRewarded = false;
  std::function<void()> OnAdsReady;
  std::function<void()> OnAdsClose;
  std::function<void(ShowResult)> OnRewarded;
  bool rewardBasedEventHandlersSet = false;
  VideoReason reason = VideoReason::boost;

 private:
  void RewardedVideoAdClosedEvent();
};

}  // namespace brassfang
