/*
 * Completes a rewarded show synchronously: the reward callback runs first, then the close
 * callback, both before Show returns.
 */
#include "game/ads/iron_src_reward.h"

#include "engine/core/log.h"

namespace brassfang {

void IronSrcReward::Init(std::function<void()> onAdsReady, std::function<void()> onAdsClose) {
  if (rewardBasedEventHandlersSet) return;  // stored once, never replaced
  OnAdsReady = std::move(onAdsReady);
  OnAdsClose = std::move(onAdsClose);
  rewardBasedEventHandlersSet = true;
}

void IronSrcReward::Show(std::function<void(ShowResult)> onRewarded, VideoReason showReason) {
  reason = showReason;
  OnRewarded = std::move(onRewarded);
  // Must be set before the closed event, which reads it to choose Finished over Skipped and then
  // resets it.
  isRewarded = true;
  RewardedVideoAdClosedEvent();
}

void IronSrcReward::RewardedVideoAdClosedEvent() {
  engine::Log::Info("RewardedVideoAdClosedEvent");
  if (OnRewarded) OnRewarded(isRewarded ? ShowResult::Finished : ShowResult::Skipped);
  if (OnAdsClose) OnAdsClose();
  isRewarded = false;
}

}  // namespace brassfang
