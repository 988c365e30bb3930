#pragma once
// The rewarded-video facade of the game screens (coins, chests, gifts, try-a-character, in-level
// video pickups). A process-wide component that survives scene loads; `Instance` finds or makes
// it. After Show, the callback runs exactly once on the main thread.
#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "game/ads/ads_types.h"

namespace engine {
class Engine;
}

namespace brassfang {

class KestrelRewardAds : public engine::Component {
 public:
  /// The one facade: an existing one in the loaded scenes, else a new persistent object.
  static KestrelRewardAds& Instance(engine::Engine& engine);

  bool IsReady();
  void Show(std::function<void(ShowResult)> OnRewarded, VideoReason reason);
  void Request();
  /// Creates and wires the back end once.
  void Init();

  std::unique_ptr<IAdsReward> ironsourceRewardAds;
  bool isInit = false;

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  ~KestrelRewardAds() override;

 private:
  static inline KestrelRewardAds* _instance = nullptr;
};

}  // namespace brassfang
