#pragma once
// The platform advert agents: the location permission, banner and icon refresh timers and the
// periodic interstitial are shared; each platform shows things its own way.
#include <memory>
#include <optional>
#include <string>

#include "game/publisher_sdk/tq_ad_agent.h"
#include "game/publisher_sdk/tq_game_analytics.h"
#include "game/publisher_sdk/tq_wechat_host.h"

namespace brassfang {

class TqAdAgentBase : public AdAgent {
 public:
  void init() override {}
  void showBannerAd(const TqAdParame& param) override;
  void hideBannerAd() override;
  void showIntersititialAd(const TqAdParame& param) override;
  void showNativeIcon(const TqAdParame& param) override;
  void hideNativeIcon() override;
  void showIntersititialVideoAd() override {}
  void initAdConfig() override;
  void showCustomAd(const TqAdParame& param) override { (void)param; }
  void hideCustomAd(int location) override { (void)location; }
  ~TqAdAgentBase() override;

  TqAdConfigTable adConfigs;
  int refreshBannerTimer = -1;
  int refreshIconTimer = -1;
  int periodicInterstitialTimer = -1;

 protected:
  virtual void PlatformShowBanner(const TqAdParame& param) = 0;
  virtual void PlatformHideBanner() = 0;
  virtual void PlatformShowInterstitial(const TqAdParame& param) = 0;
  virtual void PlatformShowIcon(const TqAdParame& param) = 0;
  virtual void PlatformHideIcon() = 0;
  /// The editor reads the periodic interstitial period with fractions, the others as an integer.
  virtual float PeriodicInterstitialSeconds();
  /// The label of the icon refresh log line.
  virtual std::string IconRefreshLabel() const { return "服务器原生悬浮ICON 配置：#native_icon_refresh_time="; }
  virtual std::string BannerRefreshLabel() const { return "服务器Banner 配置：#refreshBannerTime"; }
  virtual void LogAdLocationConfigs(const nlohmann::json& list);

 private:
  void StopTimer(int& tag);
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// Android: everything goes to the native SDK over the Java bridge.
class TqAdAgentNativeAndroid : public TqAdAgentBase {
 public:
  void init() override;
  void showReardVideo(const std::optional<RewardVideoCallBack>& callBack) override;
  void showIntersititialVideoAd() override;

 protected:
  void PlatformShowBanner(const TqAdParame& param) override;
  void PlatformHideBanner() override;
  void PlatformShowInterstitial(const TqAdParame& param) override;
  void PlatformShowIcon(const TqAdParame& param) override;
  void PlatformHideIcon() override;
  void LogAdLocationConfigs(const nlohmann::json& list) override;
};

/// Editor: on-screen mock-ups; rewarded videos succeed at once.
class TqAdAgentDebug : public TqAdAgentBase {
 public:
  void showReardVideo(const std::optional<RewardVideoCallBack>& callBack) override;

 protected:
  void PlatformShowBanner(const TqAdParame& param) override;
  void PlatformHideBanner() override;
  void PlatformShowInterstitial(const TqAdParame& param) override;
  void PlatformShowIcon(const TqAdParame& param) override;
  void PlatformHideIcon() override;
  float PeriodicInterstitialSeconds() override;
  std::string IconRefreshLabel() const override { return "服务器原生悬浮ICON 配置：#icon_jump_native="; }
  std::string BannerRefreshLabel() const override { return "服务器Banner 配置：#refreshBannerTime:"; }
};

/// WeChat mini-game: rewarded videos through the host's rewarded-video advert; banners,
/// interstitials and custom adverts through the (empty) host hooks.
class TqAdAgentWechat : public TqAdAgentBase {
 public:
  void initAdConfig() override;
  void showReardVideo(const std::optional<RewardVideoCallBack>& callBack) override;
  void showCustomAd(const TqAdParame& param) override;
  void hideCustomAd(int location) override;

  std::shared_ptr<TqWechatRewardedVideoAd> rewardedVideoAd;
  std::optional<RewardVideoCallBack> rewardVideoCallBack;
  nlohmann::json sysInfo;

 protected:
  void PlatformShowBanner(const TqAdParame& param) override;
  void PlatformHideBanner() override;
  void PlatformShowInterstitial(const TqAdParame& param) override;
  void PlatformShowIcon(const TqAdParame& param) override { (void)param; }
  void PlatformHideIcon() override {}

 private:
  void CreateRewardVideo();
  /// Queues the rewarded-video event for the analytics upload.
  static void ReportVideo(RnAdStatus status, const AdEventParameter& parameter);
  void FailPending(const std::string& message);
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace brassfang
