#pragma once
// The WeChat mini-game host as the SDK sees it: host SDK start, system information, login code,
// rewarded-video adverts with load, error and close events, and vibration. The process installs
// one host (TqWechatHost::Set); on this machine that is WechatHostStandIn. Host callbacks arrive
// on the main thread.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/subsystem.h"

namespace brassfang {

struct TqWechatSystemInfo {
  std::string model = "StandInPhone";
  std::string brand = "StandIn";
  int screenHeight = 1920;
  int screenWidth = 1080;
  std::string language = "zh_CN";
  std::string platform = "android";
  /// Operating system and version, "Android 12" or "iOS 10.0.1".
  std::string system = "Android 12";
  int benchmarkLevel = 20;

  nlohmann::json ToJson() const;
};

/// A host rewarded-video advert for one advert unit.
class TqWechatRewardedVideoAd {
 public:
  virtual ~TqWechatRewardedVideoAd() = default;
  virtual void onError(std::function<void(int code, const std::string& message)> handler) = 0;
  /// `isEnded` is true when the video was watched to the end.
  virtual void onClose(std::function<void(bool isEnded)> handler) = 0;
  virtual void onLoad(std::function<void()> handler) = 0;
  virtual void show(std::function<void()> success, std::function<void(int code, const std::string& message)> fail) = 0;
  virtual void load() = 0;
};

class TqWechatHost {
 public:
  virtual ~TqWechatHost() = default;
  /// Starts the host SDK; `done` runs when it reports back.
  virtual void initSDK(std::function<void()> done) = 0;
  virtual TqWechatSystemInfo getSystemInfoSync() = 0;
  virtual void login(std::function<void(const std::string& code)> success,
                     std::function<void(const std::string& message)> fail) = 0;
  /// nullptr when the host cannot create the advert.
  virtual std::shared_ptr<TqWechatRewardedVideoAd> createRewardedVideoAd(const std::string& adUnitId) = 0;
  virtual void vibrateShort() = 0;
  virtual void vibrateLong() = 0;

  /// The host of this process, or nullptr.
  static TqWechatHost* Get() { return _current; }
  static void Set(TqWechatHost* host) { _current = host; }

 private:
  static inline TqWechatHost* _current = nullptr;
};

/// The in-process host: records every call, answers from its script on later frames.
class WechatHostStandIn : public engine::Subsystem, public TqWechatHost {
 public:
  /// What one show of the rewarded video does.
  enum class VideoOutcome {
    Ended,       ///< shown, then closed after the end (isEnded true)
    ClosedEarly, ///< shown, then closed early (isEnded false)
    ShowFail,    ///< the show fails with `showFailCode`/`showFailMessage`
    Error,       ///< the advert reports an error event
  };

  WechatHostStandIn();
  ~WechatHostStandIn() override;
  void BeginFrame(double unscaledDeltaSeconds) override;

  void initSDK(std::function<void()> done) override;
  TqWechatSystemInfo getSystemInfoSync() override;
  void login(std::function<void(const std::string&)> success, std::function<void(const std::string&)> fail) override;
  std::shared_ptr<TqWechatRewardedVideoAd> createRewardedVideoAd(const std::string& adUnitId) override;
  void vibrateShort() override;
  void vibrateLong() override;

  TqWechatSystemInfo systemInfo;
  bool loginSucceeds = true;
  std::string loginCode = "standin-code";
  std::string loginError = "login:fail";
  /// createRewardedVideoAd answers nullptr.
  bool failCreateVideo = false;
  std::deque<VideoOutcome> videoScript;
  VideoOutcome defaultOutcome = VideoOutcome::Ended;
  int showFailCode = 1004;
  std::string showFailMessage = "no advert";
  int errorCode = 1000;
  std::string errorMessage = "backend error";

  /// Names of the calls made, in order ("initSDK", "login", "createRewardedVideoAd:<id>",
  /// "show", "load", "vibrateShort", ...).
  const std::vector<std::string>& calls() const { return _calls; }
  int CountCalls(const std::string& name) const;

 private:
  class Video;
  void Later(std::function<void()> fn);
  void Record(std::string name) { _calls.push_back(std::move(name)); }

  std::vector<std::string> _calls;
  std::vector<std::function<void()>> _queue;
  std::vector<std::shared_ptr<Video>> _videos;
};

}  // namespace brassfang
