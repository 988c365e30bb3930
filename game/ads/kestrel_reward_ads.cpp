/*
 * Gives the game one persistent entry point for rewarded videos and forwards its calls to a back
 * end it owns. IsReady, Show and Request create that back end on demand, so they also work before
 * Start has run.
 */
#include "game/ads/kestrel_reward_ads.h"

#include "engine/core/engine.h"
#include "game/ads/iron_src_reward.h"

namespace brassfang {

KestrelRewardAds& KestrelRewardAds::Instance(engine::Engine& engine) {
  if (_instance && !_instance->IsDestroyRequested()) return *_instance;
  if (auto* found = engine.FindObjectOfType<KestrelRewardAds>(true)) {
    _instance = found;
    return *found;
  }
  engine::GameObject* o = engine.NewObject("KestrelRewardAds");
  auto* made = o->AddComponent<KestrelRewardAds>();
  _instance = made;
  engine.DontDestroyOnLoad(o);
  return *made;
}

void KestrelRewardAds::Awake() {
  if (_instance && _instance != this && !_instance->IsDestroyRequested()) {
    engine().Destroy(&gameObject());  // a second copy removes itself
    return;
  }
  _instance = this;
}

KestrelRewardAds::~KestrelRewardAds() {
  if (_instance == this) _instance = nullptr;
}

void KestrelRewardAds::Start() { Init(); }

void KestrelRewardAds::Init() {
  if (isInit) return;
  ironsourceRewardAds = std::make_unique<IronSrcReward>();
  // Closing a video requests the next one. Capturing this relies on the back end being owned by
  // this component.
  ironsourceRewardAds->Init([] {}, [this] { Request(); });
  ironsourceRewardAds->Request();
  isInit = true;
}

bool KestrelRewardAds::IsReady() {
  if (!ironsourceRewardAds) Init();
  if (ironsourceRewardAds->IsReady()) return true;
  // Asks for a video now, so that a later check can succeed.
  Request();
  return false;
}

void KestrelRewardAds::Show(std::function<void(ShowResult)> OnRewarded, VideoReason reason) {
  if (!ironsourceRewardAds) Init();
  ironsourceRewardAds->Show(std::move(OnRewarded), reason);
}

void KestrelRewardAds::Request() {
  if (!ironsourceRewardAds) {
    // Init already makes a request, so returning here avoids a second one.
    Init();
    return;
  }
  ironsourceRewardAds->Request();
}

// A pause that arrives before the back end exists is dropped rather than creating it.
void KestrelRewardAds::OnApplicationPause(bool paused) {
  if (ironsourceRewardAds) ironsourceRewardAds->ApplicationPause(paused);
}

}  // namespace brassfang
