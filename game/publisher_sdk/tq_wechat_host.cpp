/*
 * Simulates the WeChat host in-process. Each request is recorded by name, and any callback it owes
 * is queued with Later and run by the next BeginFrame, so callers never get an answer inside their
 * own call. Adverts made by createRewardedVideoAd share the host's queue, record and outcome
 * script through a raw pointer back to the host. The host in turn owns a share of each advert
 * until its own destruction, when it detaches them.
 */
#include "game/publisher_sdk/tq_wechat_host.h"

#include <algorithm>

namespace brassfang {

nlohmann::json TqWechatSystemInfo::ToJson() const {
  return {{"model", model},       {"brand", brand},         {"screenHeight", screenHeight},
          {"screenWidth", screenWidth}, {"language", language}, {"platform", platform},
          {"system", system},     {"benchmarkLevel", benchmarkLevel}};
}

class WechatHostStandIn::Video : public TqWechatRewardedVideoAd {
 public:
  Video(WechatHostStandIn& host) : _host(&host) {}
  void onError(std::function<void(int, const std::string&)> h) override { _error = std::move(h); }
  void onClose(std::function<void(bool)> h) override { _close = std::move(h); }
  void onLoad(std::function<void()> h) override { _load = std::move(h); }
  void load() override {
    if (!_host) return;
    _host->Record("load");
    // _load is read when the callback runs, so a handler set after createRewardedVideoAd returns
    // but before the next BeginFrame still gets the first load event.
    _host->Later([this] { if (_load) _load(); });
  }
  void show(std::function<void()> success, std::function<void(int, const std::string&)> fail) override {
    if (!_host) return;
    WechatHostStandIn& h = *_host;
    h.Record("show");
    VideoOutcome outcome = h.defaultOutcome;
    // Each show uses up one script entry, then the default applies: with {ShowFail} and default
    // Ended, the first show fails and the second plays to the end.
    if (!h.videoScript.empty()) {
      outcome = h.videoScript.front();
      h.videoScript.pop_front();
    }
    switch (outcome) {
      case VideoOutcome::Ended:
      case VideoOutcome::ClosedEarly: {
        bool ended = outcome == VideoOutcome::Ended;
        // Queued ahead of the close event, so in the same frame success runs first.
        h.Later([success] { if (success) success(); });
        h.Later([this, ended] { if (_close) _close(ended); });
        break;
      }
      case VideoOutcome::ShowFail: {
        // Copied now, so changing the host's fields before the next frame does not alter this
        // answer.
        int code = h.showFailCode;
        std::string message = h.showFailMessage;
        h.Later([fail, code, message] { if (fail) fail(code, message); });
        break;
      }
      case VideoOutcome::Error: {
        int code = h.errorCode;
        std::string message = h.errorMessage;
        // Only the onError handler hears of this outcome; neither success nor fail is called.
        h.Later([this, code, message] { if (_error) _error(code, message); });
        break;
      }
    }
  }
  // Callers may hold the advert longer than the host lives; once detached, load and show return
  // without touching it.
  void Detach() { _host = nullptr; }

 private:
  WechatHostStandIn* _host;
  std::function<void(int, const std::string&)> _error;
  std::function<void(bool)> _close;
  std::function<void()> _load;
};

WechatHostStandIn::WechatHostStandIn() { TqWechatHost::Set(this); }

WechatHostStandIn::~WechatHostStandIn() {
  for (auto& v : _videos) v->Detach();
  // A different host installed in the meantime stays in place.
  if (TqWechatHost::Get() == this) TqWechatHost::Set(nullptr);
}

void WechatHostStandIn::BeginFrame(double) {
  std::vector<std::function<void()>> due;
  // Callbacks may call Later again. Swapping first sends those entries to the next frame and keeps
  // the loop's iterators valid.
  due.swap(_queue);
  for (auto& fn : due) fn();
}

void WechatHostStandIn::Later(std::function<void()> fn) { _queue.push_back(std::move(fn)); }

void WechatHostStandIn::initSDK(std::function<void()> done) {
  Record("initSDK");
  Later([done] { if (done) done(); });
}

TqWechatSystemInfo WechatHostStandIn::getSystemInfoSync() {
  Record("getSystemInfoSync");
  return systemInfo;
}

void WechatHostStandIn::login(std::function<void(const std::string&)> success,
                              std::function<void(const std::string&)> fail) {
  Record("login");
  if (loginSucceeds) {
    std::string code = loginCode;
    Later([success, code] { if (success) success(code); });
  } else {
    std::string error = loginError;
    Later([fail, error] { if (fail) fail(error); });
  }
}

std::shared_ptr<TqWechatRewardedVideoAd> WechatHostStandIn::createRewardedVideoAd(const std::string& adUnitId) {
  Record("createRewardedVideoAd:" + adUnitId);
  if (failCreateVideo) return nullptr;
  auto video = std::make_shared<Video>(*this);
  // Queued callbacks capture the advert's bare this, so this share keeps it alive even if the
  // caller drops its own.
  _videos.push_back(video);
  video->load();  // the host loads a new advert at once
  return video;
}

void WechatHostStandIn::vibrateShort() { Record("vibrateShort"); }
void WechatHostStandIn::vibrateLong() { Record("vibrateLong"); }

int WechatHostStandIn::CountCalls(const std::string& name) const {
  // Matches whole names, so an advert creation is counted only with its unit id included.
  return static_cast<int>(std::count(_calls.begin(), _calls.end(), name));
}

}  // namespace brassfang
