/*
 * Turns advert requests into platform calls for Android, the editor and WeChat, or into a record
 * of what was asked. initAdConfig fills the location table against which later banner and
 * interstitial requests are checked. The shared base does that check, calls a platform hook and
 * runs the refresh timers, whose tags it keeps so that a new show, a hide or destruction can stop
 * them. Rewarded videos skip the table: Android answers later through TqUtils, the editor answers
 * inside the call, and WeChat answers from the handlers set on the host's advert.
 */
#include "game/publisher_sdk/tq_ad_agents.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "game/publisher_sdk/android_java_class_helper.h"
#include "game/publisher_sdk/tq_ad_manager.h"
#include "game/publisher_sdk/tq_timer.h"
#include "game/publisher_sdk/tq_utils.h"

namespace brassfang {

std::unique_ptr<AdAgent> CreateDefaultAdAgent(TqBuildTarget target) {
  switch (target) {
    case TqBuildTarget::Android: return std::make_unique<TqAdAgentNativeAndroid>();
    case TqBuildTarget::Wechat: return std::make_unique<TqAdAgentWechat>();
    case TqBuildTarget::Editor: break;
  }
  // Editor and a value outside the enum both end here, so the caller gets an agent whatever the
  // target is.
  return std::make_unique<TqAdAgentDebug>();
}

// Recorder ------------------------------------------------------------------------------------

void TqAdAgentRecorder::showBannerAd(const TqAdParame& param) {
  TqAdConfig config = adConfigs.Get(param.location);
  if (!config.show_banner_ad) {
    // A refused location is recorded as a hide, matching the shared agent, which takes the banner
    // down in that case.
    Record("hideBannerAd", param.location);
    return;
  }
  Record("showBannerAd", param.location, param.isTimeRefresh);
}

void TqAdAgentRecorder::showIntersititialAd(const TqAdParame& param) {
  if (!adConfigs.Get(param.location).show_intersitial_ad) {
    Record("refusedIntersititialAd", param.location);
    return;
  }
  Record("showIntersititialAd", param.location, param.isTimeRefresh);
}

void TqAdAgentRecorder::showReardVideo(const std::optional<RewardVideoCallBack>& callBack) {
  Record("showReardVideo");
  // A request without a callback is stored too, as nullopt, so the positions here match the order
  // of the "showReardVideo" entries.
  videoCallBacks.push_back(callBack);
}

void TqAdAgentRecorder::initAdConfig() {
  Record("initAdConfig");
  adConfigs.Load(TqUtils::getConfigJsonArryValue("ad_location_configs"));
}

int TqAdAgentRecorder::Count(const std::string& call) const {
  int n = 0;
  for (const Entry& e : entries) n += e.call == call;
  return n;
}

// Shared agent behaviour ----------------------------------------------------------------------

TqAdAgentBase::~TqAdAgentBase() {
  // The timer callbacks use this agent or act on its behalf, so they have to stop before it goes
  // away.
  StopTimer(refreshBannerTimer);
  StopTimer(refreshIconTimer);
  StopTimer(periodicInterstitialTimer);
}

// The tag is taken by reference and set back to -1, the mark for "no timer", so stopping twice
// clears nothing the second time.
void TqAdAgentBase::StopTimer(int& tag) {
  if (tag != -1) TqTimer::ClearTimer(tag);
  tag = -1;
}

void TqAdAgentBase::LogAdLocationConfigs(const nlohmann::json& list) {
  TqUtils::showLog("ad_location_configs:" + (list.is_null() ? std::string("no value") : list.dump()));
}

float TqAdAgentBase::PeriodicInterstitialSeconds() {
  return static_cast<float>(TqUtils::getConfigIntValue("interval_time_show_cp", -1));
}

void TqAdAgentBase::initAdConfig() {
  nlohmann::json list = TqUtils::getConfigJsonArryValue("ad_location_configs");
  LogAdLocationConfigs(list);
  adConfigs.Load(list);
  // Loading the configuration again replaces the periodic timer; without this stop two of them
  // would run side by side.
  StopTimer(periodicInterstitialTimer);
  float period = PeriodicInterstitialSeconds();
  if (period > 0) {
    periodicInterstitialTimer = TqTimer::SetInterval(period, [] {
      TqUtils::showLog("定时调用插屏广告！");
      // Goes through the manager and not straight to this agent, so the periodic advert still has
      // to pass the start-up grace period and the interstitial gap.
      if (TqUtils::adManager) TqUtils::adManager->showIntersititialAd(TqAdLocation::Periodic);
    }, -1);
  }
}

void TqAdAgentBase::showBannerAd(const TqAdParame& param) {
  TqAdConfig config = adConfigs.Get(param.location);
  TqUtils::showLog("当前位置服务器Banner的配置：" + config.ToString());
  if (!config.show_banner_ad) {
    TqUtils::showLog("当前位置不显示Banner！");
    // Hiding also stops the refresh timer. Otherwise the banner of an earlier, permitted location
    // would come back at its next tick.
    hideBannerAd();
    return;
  }
  int location = param.location;
  PlatformShowBanner(TqAdParame(location, false));
  // The old timer still holds the previous location, so it is dropped before a new one is set.
  StopTimer(refreshBannerTimer);
  // With a value of 30 the banner is shown now and again every 30 seconds with isTimeRefresh true.
  // With 0, or with no value (-1), it is shown once and no timer is started.
  int refresh = TqUtils::getConfigIntValue("banner_refresh_time", -1);
  TqUtils::showLog(BannerRefreshLabel() + std::to_string(refresh));
  if (refresh > 0) {
    // The callback holds a weak token beside the raw this pointer. Once the agent is destroyed the
    // token has expired, and the callback returns before it touches the agent.
    std::weak_ptr<bool> alive = _alive;
    refreshBannerTimer = TqTimer::SetInterval(static_cast<float>(refresh), [this, alive, refresh, location] {
      if (alive.expired()) return;
      TqUtils::showLog("定时" + std::to_string(refresh) + "秒刷新Banner！");
      PlatformShowBanner(TqAdParame(location, true));
    }, -1);
  }
}

void TqAdAgentBase::hideBannerAd() {
  // Stopped before the platform hides the banner, since a later tick would show it again.
  StopTimer(refreshBannerTimer);
  PlatformHideBanner();
}

void TqAdAgentBase::showIntersititialAd(const TqAdParame& param) {
  TqAdConfig config = adConfigs.Get(param.location);
  TqUtils::showLog("当前位置服务器插屏的配置：" + config.ToString());
  if (!config.show_intersitial_ad) {
    TqUtils::showLog("当前位置不显示插屏！");
    return;
  }
  PlatformShowInterstitial(param);
}

void TqAdAgentBase::showNativeIcon(const TqAdParame& param) {
  PlatformShowIcon(param);
  StopTimer(refreshIconTimer);
  int refresh = TqUtils::getConfigIntValue("native_icon_refresh_time", 15);
  TqUtils::showLog(IconRefreshLabel() + std::to_string(refresh));
  // Settings up to 3 are replaced: 3 becomes 15, while 4 stays 4. A missing setting is already 15.
  // Unlike the banner, the icon therefore gets a timer in every case.
  if (refresh <= 3) {
    TqUtils::showLog("悬浮ICON必须大于3秒，当前默认为15秒刷新");
    refresh = 15;
  }
  std::weak_ptr<bool> alive = _alive;
  // The parameter is a reference that may not outlive this call, so the timer keeps its own copy.
  TqAdParame copy = param;
  refreshIconTimer = TqTimer::SetInterval(static_cast<float>(refresh), [this, alive, refresh, copy] {
    if (alive.expired()) return;
    TqUtils::showLog("定时" + std::to_string(refresh) + "秒刷新ICON！");
    PlatformShowIcon(copy);
  }, -1);
}

void TqAdAgentBase::hideNativeIcon() {
  StopTimer(refreshIconTimer);
  PlatformHideIcon();
}

// Android -----------------------------------------------------------------------------------

void TqAdAgentNativeAndroid::init() { AndroidJavaClassHelper::javaClass(); }

void TqAdAgentNativeAndroid::LogAdLocationConfigs(const nlohmann::json& list) {
  engine::Log::Info("ad_location_configs:" + (list.is_null() ? std::string("no value") : list.dump()));
}

void TqAdAgentNativeAndroid::PlatformShowBanner(const TqAdParame& param) {
  AndroidJavaClassHelper::CallStatic("showBanner", {param.ToJsonText()});
}

void TqAdAgentNativeAndroid::PlatformHideBanner() { AndroidJavaClassHelper::CallStatic("hideBanner", {std::string()}); }

void TqAdAgentNativeAndroid::PlatformShowInterstitial(const TqAdParame&) {
  AndroidJavaClassHelper::CallStatic("showInterstitial");
}

void TqAdAgentNativeAndroid::PlatformShowIcon(const TqAdParame& param) {
  TqAdParame request = param;
  // Work is done on a copy, so the caller's parent stays set. The request then carries the screen
  // size; without an engine or a Device subsystem the sizes given by the caller are sent
  // unchanged.
  request.parent.Reset();
  if (engine::Engine* e = TqUtils::sdkEngine()) {
    if (auto* device = e->Get<engine::Device>()) {
      request.winSizeWidth = device->screenWidth();
      request.winSizeHeight = device->screenHeight();
    }
  }
  AndroidJavaClassHelper::CallStatic("showNativeIcon", {request.ToJsonText()});
}

void TqAdAgentNativeAndroid::PlatformHideIcon() { AndroidJavaClassHelper::CallStatic("hideNativeIcon"); }

void TqAdAgentNativeAndroid::showIntersititialVideoAd() { AndroidJavaClassHelper::CallStatic("showFullScreenVideo"); }

// The callback is left unused because the manager holds the caller's record itself and settles it
// when the native result arrives.
void TqAdAgentNativeAndroid::showReardVideo(const std::optional<RewardVideoCallBack>&) {
  // The outcome comes back through TqUtils::rewardVideoAdCallBack.
  AndroidJavaClassHelper::CallStatic("showVideo");
}

// Editor ------------------------------------------------------------------------------------

float TqAdAgentDebug::PeriodicInterstitialSeconds() { return TqUtils::getConfigFloatValue("interval_time_show_cp", -1); }

void TqAdAgentDebug::PlatformShowBanner(const TqAdParame&) {
  if (TqUtils::instance) TqUtils::instance->createNativeBanner();
}

void TqAdAgentDebug::PlatformHideBanner() {
  if (TqUtils::instance) TqUtils::instance->destroyBanner();
}

void TqAdAgentDebug::PlatformShowInterstitial(const TqAdParame&) {
  if (TqUtils::instance) TqUtils::instance->createNativeIntersitial();
}

void TqAdAgentDebug::PlatformShowIcon(const TqAdParame& param) {
  if (TqUtils::instance) TqUtils::instance->createNativeIcon(param);
}

void TqAdAgentDebug::PlatformHideIcon() {
  if (TqUtils::instance) TqUtils::instance->destroyNativeIcon();
}

void TqAdAgentDebug::showReardVideo(const std::optional<RewardVideoCallBack>& callBack) {
  // Runs before showReardVideo returns. The manager relies on having stored its pending record
  // before it calls the agent.
  if (callBack && callBack->onSuccess) callBack->onSuccess();
}

// WeChat ------------------------------------------------------------------------------------

void TqAdAgentWechat::initAdConfig() {
  // The base loads the location table and starts the periodic timer first; the rewarded advert is
  // then created from the same configuration.
  TqAdAgentBase::initAdConfig();
  if (TqWechatHost* host = TqWechatHost::Get()) sysInfo = host->getSystemInfoSync().ToJson();
  CreateRewardVideo();
}

void TqAdAgentWechat::FailPending(const std::string& message) {
  if (!rewardVideoCallBack) return;
  // The callback is moved out and the member emptied before the call, so a callback that asks for
  // another video does not have its new request wiped afterwards. With nothing pending the
  // function does nothing.
  RewardVideoCallBack pending = std::move(*rewardVideoCallBack);
  rewardVideoCallBack.reset();
  if (pending.onFail) pending.onFail(message);
}

void TqAdAgentWechat::CreateRewardVideo() {
  std::string id = TqUtils::getConfigStrValue("reward_video_pos_id", "");
  TqUtils::showLog("Wechat initRewardVideoAd id=" + id);
  TqWechatHost* host = TqWechatHost::Get();
  // Without a host the advert stays null, and showReardVideo then answers each request with a
  // failure.
  rewardedVideoAd = host ? host->createRewardedVideoAd(id) : nullptr;
  if (!rewardedVideoAd) return;
  // The advert is shared, so its handlers could outlive this agent; they check this token first.
  // It is a member of this class, as the base keeps its own private.
  std::weak_ptr<bool> alive = _alive;
  rewardedVideoAd->onError([this, alive, id](int code, const std::string& message) {
    if (alive.expired()) return;
    ReportVideo(RnAdStatus::REQUEST_FAIL, AdEventParameter(id, code, message));
    TqUtils::showLog("reward videoAd error:" + message);
    FailPending("激励视频加载异常！");
  });
  rewardedVideoAd->onClose([this, alive, id](bool isEnded) {
    if (alive.expired()) return;
    TqUtils::showLog(std::string("reward videoAd close:") + (isEnded ? "True" : "False"));
    // Closing the advert is what settles a request. If an error has already failed it, or it had
    // no callback, the close is logged but neither reported nor answered.
    if (!rewardVideoCallBack) return;
    RewardVideoCallBack pending = std::move(*rewardVideoCallBack);
    rewardVideoCallBack.reset();
    if (isEnded) {
      ReportVideo(RnAdStatus::REWARD_SUCCESS, AdEventParameter(id));
      if (pending.onSuccess) pending.onSuccess();
    } else {
      ReportVideo(RnAdStatus::REWARD_FAIL, AdEventParameter(id));
      if (pending.onFail) pending.onFail("播放完整激励视频才能获取到奖励！");
    }
  });
  // Needs no access to the agent: ReportVideo is static and the id is captured by value.
  rewardedVideoAd->onLoad([alive, id] {
    if (alive.expired()) return;
    ReportVideo(RnAdStatus::REQUEST_SUCCESS, AdEventParameter(id));
    TqUtils::showLog("reward video OnLoad");
  });
  ReportVideo(RnAdStatus::REQUEST, AdEventParameter(id));
}

void TqAdAgentWechat::ReportVideo(RnAdStatus status, const AdEventParameter& parameter) {
  TqGameAnalytics::EventAdWithObj(RnAdType::REWARD_VIDEO, status, parameter);
}

void TqAdAgentWechat::showReardVideo(const std::optional<RewardVideoCallBack>& callBack) {
  // Overwrites whatever was stored, also with nullopt, so a request without a callback leaves
  // nothing to settle.
  rewardVideoCallBack = callBack;
  std::string id = TqUtils::getConfigStrValue("reward_video_pos_id", "");
  // The failure is delivered inside this call, after the record above was stored, so FailPending
  // finds it.
  if (!rewardedVideoAd) {
    ReportVideo(RnAdStatus::REQUEST_FAIL, AdEventParameter(id, -1, "创建激励视频对象失败！"));
    FailPending(TqAdManager::kVideoLoadFailed);
    return;
  }
  std::weak_ptr<bool> alive = _alive;
  // A successful show is just reported; the reward waits for onClose, which knows whether the
  // video was watched to the end.
  rewardedVideoAd->show([alive, id] {
    if (alive.expired()) return;
    ReportVideo(RnAdStatus::SHOW_SUCCESS, AdEventParameter(id));
    TqUtils::showLog("激励视频展示成功！");
  }, [this, alive, id](int code, const std::string& message) {
    if (alive.expired()) return;
    ReportVideo(RnAdStatus::SHOW_FAIL, AdEventParameter(id, code, message));
    TqUtils::showLog("激励视频展示失败！");
    if (rewardedVideoAd) {
      // The next load is started before the caller hears of the failure, so a retry made from the
      // callback comes after that load was requested.
      rewardedVideoAd->load();
      ReportVideo(RnAdStatus::REQUEST, AdEventParameter(id));
    }
    FailPending(TqAdManager::kVideoLoadFailed);
  });
}

void TqAdAgentWechat::showCustomAd(const TqAdParame& param) { TqUtils::showKyxCustomAd(param.ToJsonText()); }
void TqAdAgentWechat::hideCustomAd(int location) { TqUtils::hideKyxCustomAd(location); }
void TqAdAgentWechat::PlatformShowBanner(const TqAdParame& param) { TqUtils::showKyxBannerAd(param.location); }
void TqAdAgentWechat::PlatformHideBanner() { TqUtils::hideKyxBannerAd(); }
void TqAdAgentWechat::PlatformShowInterstitial(const TqAdParame& param) {
  TqUtils::showKyxIntersititialAd(param.location);
}

}  // namespace brassfang
