#pragma once
// Shared advert enumerations of the game and the rewarded back-end interface.
#include <functional>

namespace brassfang {

enum class VideoReason {
  respawn = 0,
  promote_box = 1,
  double_coin = 2,
  chest = 3,
  wheel = 4,
  hangar = 5,
  boost = 6,
  video_jackpot = 7,
};

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

/// A rewarded-video back end.
class IAdsReward {
 public:
  virtual ~IAdsReward() = default;
  /// `OnAdsReady` when a video becomes available, `OnAdsClose` when one is closed.
  virtual void Init(std::function<void()> OnAdsReady, std::function<void()> OnAdsClose) = 0;
  virtual void Request() = 0;
  virtual bool IsReady() = 0;
  virtual void Show(std::function<void(ShowResult)> OnRewarded, VideoReason reason) = 0;
  virtual void ApplicationPause(bool isPaused) = 0;
};

}  // namespace brassfang
