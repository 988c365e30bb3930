/*
 * Decides whether an advert request may go to the platform agent, and passes the outcome of a
 * rewarded video to its caller. Display requests must pass the initialisation check and the
 * start-up grace period, interstitials a minimum gap as well; hide requests need just the
 * initialisation check. One rewarded video can be pending at a time, and it is settled by emptying
 * the stored record before calling back, either from the agent or from a native JSON result.
 * Successful banner reports supply the count and height used to move a button clear of the banner.
 */
#include "game/publisher_sdk/tq_ad_manager.h"

#include <cstdio>
#include <exception>

#include "engine/core/game_object.h"
#include "game/publisher_sdk/tq_timer.h"
#include "game/publisher_sdk/tq_utils.h"

namespace brassfang {

namespace {

// Keeps log numbers short: 3 prints as "3" and 0.5 as "0.5", where std::to_string would print six
// decimals.
std::string Number(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", v);
  return buffer;
}

// Stops exceptions from the game's callbacks here, so the code after the call still runs; a new
// video request, for instance, goes on although the replaced caller threw.
void Guarded(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    TqUtils::showLog(std::string("激励视频回调异常 #msg=") + e.what(), TqLogType::Error);
  } catch (...) {
    TqUtils::showLog("激励视频回调异常", TqLogType::Error);
  }
}

void Succeed(const RewardVideoCallBack& cb) {
  if (cb.onSuccess) Guarded(cb.onSuccess);
}

void Fail(const RewardVideoCallBack& cb, const std::string& message) {
  if (cb.onFail) Guarded([&] { cb.onFail(message); });
}

}  // namespace

TqAdManager::TqAdManager(TqBuildTarget target) : _target(target) {
  _adAgent = agentFactory ? agentFactory(target) : CreateDefaultAdAgent(target);
  // A factory may return null, for example for a target it does not handle; the default agent then
  // takes over, so the calls below need no null test.
  if (!_adAgent) _adAgent = CreateDefaultAdAgent(target);
  _adAgent->init();
}

TqAdManager::~TqAdManager() {
  for (int tag : _delayTimers) TqTimer::ClearTimer(tag);
}

// Shared tests ------------------------------------------------------------------------------

bool TqAdManager::checkShowAdTime() {
  if (!TqUtils::commonIsInit) return false;
  float first = TqUtils::getConfigFloatValue("first_show_ad_time", 0);
  double grace = first > 0 ? first : 0;
  // The milliseconds are cut down to whole seconds. With a grace period of 10, an elapsed time of
  // 9999 ms counts as 9 and is refused, while 10000 ms counts as 10 and passes.
  int64_t elapsed = (TqUtils::ConvertDateTimeToLong() - TqUtils::luanch_time) / 1000;
  TqUtils::showLog("验证当前广告显示时间：#showAdTime=" + Number(grace) + " #interval=" + std::to_string(elapsed));
  return grace <= static_cast<double>(elapsed);
}

bool TqAdManager::checkInsertAdTime() {
  if (!TqUtils::commonIsInit) return false;
  float gapSetting = TqUtils::getConfigFloatValue("interstitial_show_interval_time", -1);
  // A missing, zero or negative setting becomes -1, which a non-negative elapsed time cannot fall
  // below, so there is no gap. With 30, a request after 29999 ms counts as 29 and is refused.
  double gap = gapSetting > 0 ? gapSetting : -1;
  int64_t now = TqUtils::ConvertDateTimeToLong();
  int64_t since = (now - _insertLastShowTime) / 1000;
  TqUtils::showLog("验证当前插屏广告显示时间：#showAdTime=" + Number(gap) + " #interval=" + std::to_string(since));
  if (gap > static_cast<double>(since)) return false;
  _insertLastShowTime = now;  // the gap restarts at the decision, shown or not
  return true;
}

// Requests ----------------------------------------------------------------------------------

void TqAdManager::showIntersititialAd(int location) {
  TqUtils::showLog("展示插屏广告 #location=" + std::to_string(location));
  // The order matters: checkInsertAdTime restarts the gap when it passes, so it comes last. Placed
  // earlier, a request refused by the grace period would use up the gap without showing anything.
  if (!TqUtils::checkCommonIsInit() || !checkShowAdTime() || !checkInsertAdTime()) return;
  float delay = TqUtils::getConfigFloatValue("interstitial_delay_show_time", 0);
  if (delay <= 0) {
    _adAgent->showIntersititialAd(TqAdParame(location, false));
    return;
  }
  TqUtils::showLog("延迟：" + Number(delay) + "秒，展示插屏广告 #location=" + std::to_string(location));
  std::weak_ptr<bool> alive = _alive;
  // The time checks are not repeated when the timer fires, but the agent looks up the location's
  // permission at that moment.
  _delayTimers.push_back(TqTimer::SetTimeout(delay, [this, alive, location] {
    if (alive.expired()) return;
    _adAgent->showIntersititialAd(TqAdParame(location, false));
  }));
}

void TqAdManager::showBannerAd(int location) {
  TqUtils::showLog("展示Banner广告 #location=" + std::to_string(location));
  if (TqUtils::checkCommonIsInit() && checkShowAdTime()) _adAgent->showBannerAd(TqAdParame(location, false));
}

void TqAdManager::hideBannerAd() {
  // The grace period is not tested for hiding, so a banner can be taken down whenever the SDK is
  // initialised.
  if (!TqUtils::checkCommonIsInit()) return;
  TqUtils::showLog("隐藏Banner广告");
  _adAgent->hideBannerAd();
}

void TqAdManager::showIntersitialVideoAd() {
  TqUtils::showLog("展示插屏视频广告");
  if (TqUtils::checkCommonIsInit() && checkShowAdTime()) _adAgent->showIntersititialVideoAd();
}

void TqAdManager::showNativeIconAd(const TqAdParame& param) {
  TqUtils::showLog("展示原生悬浮ICON广告");
  if (!TqUtils::checkCommonIsInit() || !checkShowAdTime()) return;
  // Zero or a missing value turns the icon off here. Values from 1 to 3 pass, and the shared agent
  // then refreshes at 15 seconds.
  if (TqUtils::getConfigIntValue("native_icon_refresh_time", -1) <= 0) {
    TqUtils::showLog("服务器未开启原生悬浮ICON");
    return;
  }
  _adAgent->showNativeIcon(param);
}

void TqAdManager::hideNativeIcon() {
  if (!TqUtils::checkCommonIsInit()) return;
  TqUtils::showLog("隐藏原生悬浮ICON广告");
  _adAgent->hideNativeIcon();
}

void TqAdManager::showCustomAd(const TqAdParame& param) {
  if (!TqUtils::checkCommonIsInit() || !checkShowAdTime()) return;
  TqUtils::showLog("显示原生模版广告");
  _adAgent->showCustomAd(param);
}

void TqAdManager::hideCustomAd(int location) {
  if (!TqUtils::checkCommonIsInit()) return;
  TqUtils::showLog("隐藏原生模版广告");
  _adAgent->hideCustomAd(location);
}

void TqAdManager::initAdConfig() { _adAgent->initAdConfig(); }

// Rewarded video ----------------------------------------------------------------------------

void TqAdManager::showReardVideoAd(std::optional<RewardVideoCallBack> cb) {
  TqUtils::showLog("展示激励视频广告");
  if (!TqUtils::checkCommonIsInit()) {
    // The caller is told at once, since it may have paused the game while waiting for an answer.
    if (cb) Fail(*cb, kVideoLoadFailed);
    return;
  }
  // A new request settles the pending one: its caller hears a failure (and restores what it
  // paused) instead of a late reward meant for someone else.
  if (failPendingRewardVideo(kVideoReplaced))
    TqUtils::showLog("激励视频请求被新的请求取代，旧请求按失败处理", TqLogType::Warn);
  // The record and its id are stored before the agent is called, because an agent may answer
  // within showReardVideo; the editor's does.
  rewardVideoCallBackObj = cb;
  uint64_t id = ++_videoRequestId;
  std::optional<RewardVideoCallBack> forAgent;
  if (cb) {
    // The agent reports through this record; it settles the request once, whichever way the
    // result arrives (directly from the agent or later as a native result).
    std::weak_ptr<bool> alive = _alive;
    RewardVideoCallBack settle;
    settle.onSuccess = [this, alive, id] {
      // Three conditions guard the record: the manager exists, the id is still current and nothing
      // has settled the request. If a request had id 5, replacing it raises the counter to 6 in
      // failPendingRewardVideo and to 7 here, so a late answer carrying 5 is dropped.
      if (alive.expired() || id != _videoRequestId || !rewardVideoCallBackObj) return;
      RewardVideoCallBack taken = std::move(*rewardVideoCallBackObj);
      rewardVideoCallBackObj.reset();
      Succeed(taken);
    };
    settle.onFail = [this, alive, id](const std::string& message) {
      if (alive.expired() || id != _videoRequestId || !rewardVideoCallBackObj) return;
      RewardVideoCallBack taken = std::move(*rewardVideoCallBackObj);
      rewardVideoCallBackObj.reset();
      Fail(taken, message);
    };
    forAgent = std::move(settle);
  }
  _adAgent->showReardVideo(forAgent);
}

bool TqAdManager::failPendingRewardVideo(const std::string& message) {
  if (!rewardVideoCallBackObj) return false;
  // Taken out before Fail runs, so the old caller cannot be answered a second time through this
  // record.
  RewardVideoCallBack old = std::move(*rewardVideoCallBackObj);
  rewardVideoCallBackObj.reset();
  ++_videoRequestId;  // a late answer to the old request settles nothing
  Fail(old, message);
  return true;
}

void TqAdManager::rewardVideoAdCallBack(const std::string& result) {
  // With exceptions switched off, bad text yields a discarded value, which the test below treats
  // like a missing code.
  nlohmann::json parsed = nlohmann::json::parse(result, nullptr, false);
  const nlohmann::json* code = nullptr;
  if (!parsed.is_discarded() && parsed.is_object()) {
    auto it = parsed.find("code");
    // Points into the parsed document, so it is valid while that lives. An integer is required:
    // both "1" in quotes and 1.0 count as invalid.
    if (it != parsed.end() && it->is_number_integer()) code = &*it;
  }
  if (!code) {
    TqUtils::showLog("rewardVideoAdCallBack 结果无效（不是含整数code的JSON对象），按失败处理 #result=" + result,
                     TqLogType::Error);
    // An unreadable result still fails the waiting caller, who would otherwise go on waiting.
    if (rewardVideoCallBackObj) {
      RewardVideoCallBack taken = std::move(*rewardVideoCallBackObj);
      rewardVideoCallBackObj.reset();
      Fail(taken, kVideoLoadFailed);
    }
    return;
  }
  int64_t codeValue = code->get<int64_t>();
  std::string msg;
  // A msg that is not a string is turned into text; a missing or null one leaves the message
  // empty.
  if (auto it = parsed.find("msg"); it != parsed.end() && !it->is_null()) msg = TqTextForm(*it);
  TqUtils::showLog("rewardVideoAdCallBack #code=" + std::to_string(codeValue) + " #msg=" + msg);
  // A result delivered twice stops here the second time, because the first delivery emptied the
  // record.
  if (!rewardVideoCallBackObj) return;
  RewardVideoCallBack taken = std::move(*rewardVideoCallBackObj);
  rewardVideoCallBackObj.reset();  // forgotten before the call: the callback may ask again
  if (codeValue == 1) Succeed(taken);
  else Fail(taken, msg);
}

// Banner reports and the moving-button strategy ---------------------------------------------

void TqAdManager::adShowListener(RnAdType adType, RnAdStatus status, const nlohmann::json& jsonData) {
  TqUtils::showLog("AdManager adShowListener #type=" + std::to_string(static_cast<int>(adType)) +
                   " #status=" + std::to_string(static_cast<int>(status)));
  bool banner = adType == RnAdType::BANNER || adType == RnAdType::NATIVE_BANNER ||
                adType == RnAdType::NATIVE_TEMPLATE_BANNER;
  if (!banner || status != RnAdStatus::SHOW_SUCCESS) return;
  bannerShowCount += 1;
  // Set back to the default first, so a report without a numeric height does not inherit the size
  // of an earlier banner.
  bannerHeight = kDefaultBannerHeight;
  if (jsonData.is_object()) {
    auto it = jsonData.find("height");
    if (it != jsonData.end() && it->is_number()) bannerHeight = it->get<float>();
  }
  // Set while a delayed banner is awaited: the button moves now that the banner is up and its
  // height is known.
  if (isMoveBtnBanner) moveBannerAdButton();
}

void TqAdManager::ShowMoveBtnBanner(int location, engine::GameObject* button) {
  moveButton = button;
  if (_target == TqBuildTarget::Wechat) {
    int interval = TqUtils::getConfigIntValue("move_btn_banner_show_interval", -1);
    float delay = TqUtils::getConfigFloatValue("move_btn_banner_delay_time", -1);
    int start = TqUtils::getConfigIntValue("move_btn_banner_start_count", -1);
    int max = TqUtils::getConfigIntValue("move_btn_banner_max_count", -1);
    TqUtils::showLog("展示移动按钮的Banner广告： #bannerShowCount:" + std::to_string(bannerShowCount) +
                     " #moveBtnBannerShowCount=" + std::to_string(moveBtnBannerShowCount) +
                     " #move_btn_banner_show_interval=" + std::to_string(interval) +
                     " #move_btn_banner_max_count=" + std::to_string(max) +
                     " #move_btn_banner_delay_time=" + Number(delay) +
                     " #move_btn_banner_start_count=" + std::to_string(start));
    // A start count of 0 allows the strategy from the beginning; with 3 it needs a fourth
    // successful banner. A missing delay reads as -1 and switches the strategy off.
    if (delay > 0 && (start == 0 || bannerShowCount > start)) {
      int request = moveBtnBannerRequestCount;
      moveBtnBannerRequestCount = request + 1;
      int period = interval + 1;
      // An interval of 2 gives a period of 3, so requests 0, 3 and 6 trigger. An interval of -1
      // gives 0, which would divide by zero, so that case is handled apart and triggers on request
      // 0 alone.
      bool onBeat = period == 0 ? request == 0 : request % period == 0;
      if (moveBtnBannerShowCount < max && onBeat) {
        // The current banner goes away first and the button stays where it is until the new banner
        // reports success. The delayed call runs through showBannerAd, so the usual checks apply
        // again.
        hideBannerAd();
        TqUtils::showLog("触发移动Banner的按钮策略！");
        isMoveBtnBanner = true;
        std::weak_ptr<bool> alive = _alive;
        _delayTimers.push_back(TqTimer::SetTimeout(delay, [this, alive, location] {
          if (alive.expired()) return;
          TqUtils::showLog("达到延迟出发展示Banner广告");
          showBannerAd(location);
        }));
        return;
      }
    }
  }
  // The ordinary path moves the button at once, using the last known banner height, and then asks
  // for the banner.
  isMoveBtnBanner = false;
  moveBannerAdButton();
  showBannerAd(location);
}

void TqAdManager::moveBannerAdButton() {
  // Cleared even when no button is left, so one trigger leads to one move and later banner reports
  // leave the button alone.
  isMoveBtnBanner = false;
  engine::GameObject* button = moveButton.Get();
  if (!button) return;
  float half = TqUtils::nodeSize(*button).y / 2;
  float base = TqUtils::isDebugBuild() ? 160 : bannerHeight;
  // With a banner height of 200 and a button 80 high, y becomes 200 + 40 + 10 = 250. A debug build
  // uses 160 instead of the reported height, which gives 210.
  TqUtils::setNodeScreenY(*button, base + half + 10);
}

}  // namespace brassfang
