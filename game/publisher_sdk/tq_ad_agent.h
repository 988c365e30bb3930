#pragma once
// The advert agent: carries out on one platform the requests the placement policy allowed.
// TqAdManager owns one, picked at SDK start by the build target.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/publisher_sdk/tq_ad_types.h"
#include "game/publisher_sdk/tq_config.h"

namespace brassfang {

class AdAgent {
 public:
  virtual ~AdAgent() = default;
  virtual void init() = 0;
  virtual void showBannerAd(const TqAdParame& param) = 0;
  virtual void hideBannerAd() = 0;
  virtual void showIntersititialAd(const TqAdParame& param) = 0;
  /// `callBack` may be absent (nullopt): the level-end video.
  virtual void showReardVideo(const std::optional<RewardVideoCallBack>& callBack) = 0;
  virtual void showNativeIcon(const TqAdParame& param) = 0;
  virtual void hideNativeIcon() = 0;
  virtual void showIntersititialVideoAd() = 0;
  /// Reads the per-location permissions and starts the agent's timers (once, when ready).
  virtual void initAdConfig() = 0;
  virtual void showCustomAd(const TqAdParame& param) = 0;
  virtual void hideCustomAd(int location) = 0;
};

/// Makes the agent of a build target (TqAdManager::agentFactory may replace the default).
std::unique_ptr<AdAgent> CreateDefaultAdAgent(TqBuildTarget target);

/// An agent that applies the location permission and records what it was asked to do
/// (tests; also the stand-in agent of targets whose platform agent is not attached).
class TqAdAgentRecorder : public AdAgent {
 public:
  struct Entry {
    std::string call;  ///< "showBannerAd", "hideBannerAd", "showIntersititialAd", ...
    int location = 0;
    bool isTimeRefresh = false;
  };

  void init() override { Record("init"); }
  void showBannerAd(const TqAdParame& param) override;
  void hideBannerAd() override { Record("hideBannerAd"); }
  void showIntersititialAd(const TqAdParame& param) override;
  void showReardVideo(const std::optional<RewardVideoCallBack>& callBack) override;
  void showNativeIcon(const TqAdParame& param) override { Record("showNativeIcon", param.location); }
  void hideNativeIcon() override { Record("hideNativeIcon"); }
  void showIntersititialVideoAd() override { Record("showIntersititialVideoAd"); }
  void initAdConfig() override;
  void showCustomAd(const TqAdParame& param) override { Record("showCustomAd", param.location); }
  void hideCustomAd(int location) override { Record("hideCustomAd", location); }

  std::vector<Entry> entries;
  TqAdConfigTable adConfigs;
  /// How many calls of `call` were recorded.
  int Count(const std::string& call) const;
  /// The rewarded-video callbacks handed over, in order (nullopt for a request without one).
  std::vector<std::optional<RewardVideoCallBack>> videoCallBacks;

 private:
  void Record(const std::string& call, int location = 0, bool refresh = false) {
    entries.push_back({call, location, refresh});
  }
};

}  // namespace brassfang
