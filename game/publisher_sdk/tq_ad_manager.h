#pragma once
// The one way the game asks for adverts. It decides whether a request may go ahead (the SDK is
// ready, the launch grace has passed, interstitials keep their minimum gap and optional delay)
// and hands it to the platform agent, which applies the per-location permission. It also routes
// the rewarded-video result back to its caller.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/publisher_sdk/tq_ad_agent.h"
#include "game/publisher_sdk/tq_ad_types.h"

namespace engine {
class GameObject;
}

namespace brassfang {

class TqAdManager {
 public:
  /// Failure text of a rewarded video that cannot be shown.
  static constexpr const char* kVideoLoadFailed = "激励视频加载失败！";
  /// Failure text given to a pending rewarded video replaced by a newer request.
  static constexpr const char* kVideoReplaced = "激励视频请求已被新的请求取代！";
  /// Banner height assumed until the platform reports one.
  static constexpr float kDefaultBannerHeight = 315;

  /// Makes the agent for the build target; empty = CreateDefaultAdAgent (tests install a
  /// recorder here).
  static inline std::function<std::unique_ptr<AdAgent>(TqBuildTarget)> agentFactory;

  explicit TqAdManager(TqBuildTarget target);
  ~TqAdManager();

  void showBannerAd(int tqAdLocation = 0);
  void hideBannerAd();
  void showIntersititialAd(int tqAdLocation);
  void showIntersitialVideoAd();
  /// `callBack` may be absent. Before the SDK is ready a present callback fails at once with
  /// kVideoLoadFailed. A request that replaces a pending one fails the pending one first
  /// (kVideoReplaced), so no earlier callback stays armed.
  void showReardVideoAd(std::optional<RewardVideoCallBack> rewardVideoCallBack);
  void showReardVideoAd(RewardVideoCallBack rewardVideoCallBack) {
    showReardVideoAd(std::optional<RewardVideoCallBack>(std::move(rewardVideoCallBack)));
  }
  /// Fails the pending rewarded video (if any) with `message` and forgets it. Returns whether one
  /// was pending.
  bool failPendingRewardVideo(const std::string& message);
  /// Always returns nothing useful.
  void showNativeIconAd(const TqAdParame& tqAdParame);
  void hideNativeIcon();
  void showCustomAd(const TqAdParame& tqAdParame);
  void hideCustomAd(int location);
  void initAdConfig();
  /// The rewarded-video result as JSON text {"code":1,"msg":".."}. Text that is not a JSON object
  /// with an integer "code" is a failure of the pending request (logged), never a reward.
  void rewardVideoAdCallBack(const std::string& result);
  void adShowListener(RnAdType adType, RnAdStatus rnAdStatus, const nlohmann::json& jsonData);
  void ShowMoveBtnBanner(int location, engine::GameObject* button);
  void moveBannerAdButton();

  /// The launch grace test (logged).
  bool checkShowAdTime();
  /// The interstitial gap test (logged); restarts the gap when it passes.
  bool checkInsertAdTime();

  AdAgent& adAgent() { return *_adAgent; }
  bool hasPendingRewardVideo() const { return rewardVideoCallBackObj.has_value(); }

  std::optional<RewardVideoCallBack> rewardVideoCallBackObj;
  int bannerShowCount = 0;
  float bannerHeight = kDefaultBannerHeight;
  int64_t _insertLastShowTime = 0;
  int moveBtnBannerShowCount = 0;
  int moveBtnBannerRequestCount = 0;
  bool isMoveBtnBanner = false;
  engine::Handle<engine::GameObject> moveButton;

 private:
  TqBuildTarget _target;
  std::unique_ptr<AdAgent> _adAgent;
  /// Tags of delayed interstitials and the delayed moving-button banner, cleared with us.
  std::vector<int> _delayTimers;
  /// Number of the latest rewarded request; a record handed to the agent settles only its own.
  uint64_t _videoRequestId = 0;
  /// Lives while the manager does; delayed calls check it before touching the manager.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace brassfang
