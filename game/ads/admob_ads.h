#pragma once
// The in-level interstitial facade of the level controller. No advert network is attached: it
// keeps asking for an interstitial every 15 s of real time, is always loaded, and a show only
// counts.
#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace engine {
class Engine;
}

namespace brassfang {

class AdmobAds : public engine::Component {
 public:
  /// Seconds of real time between two requests.
  static constexpr float kRequestPeriodSeconds = 15;

  static AdmobAds& Instance(engine::Engine& engine);

  bool IsLoaded() { return true; }
  bool ShowInterstitial();
  bool InterShow();
  void RequestInterstitial();

  int adsCounter = -1;
  bool isLoading = false;
  /// Requests made since start (the 15 s rhythm).
  int requestCount = 0;

  void Awake() override;
  void Start() override;
  ~AdmobAds() override;

 private:
  engine::Routine RequestLoop();
  static inline AdmobAds* _instance = nullptr;
};

}  // namespace brassfang
