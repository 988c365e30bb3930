/*
 * Registers the advert components by name and connects the SDK helpers to the game's platform
 * settings through two callbacks. Separately, it adds the subsystems that the Android and WeChat
 * targets need.
 */
#include "game/ads/register_ads.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "game/ads/admob_ads.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/ads/vendor_video_ads.h"
#include "game/publisher_sdk/native_sdk_stand_in.h"
#include "game/publisher_sdk/tq_utils.h"
#include "game/publisher_sdk/tq_wechat_host.h"
#include "game/shell/plat_utils.h"
#include "game/shell/screen_ads.h"

namespace brassfang {

void RegisterAdsComponents(engine::ComponentRegistry& r) {
  r.Register<KestrelRewardAds>("KestrelRewardAds");
  r.Register<AdmobAds>("AdmobAds");
  r.Register<VendorVideoAds>("VendorVideoAds");
  r.Register<bannerad>("bannerad");
  r.Register<insterad>("insterad");
  ConnectSdkToGame();
}

void ConnectSdkToGame() {
  // Stored as a function, so the target and debug flag are read afresh at each call instead of
  // being fixed at registration.
  TqUtils::platformProvider = [] {
    // Editor is the starting value, so a target matching no case is reported as Editor.
    TqBuildTarget target = TqBuildTarget::Editor;
    switch (PlatUtils::target()) {
      case BuildTarget::Android: target = TqBuildTarget::Android; break;
      case BuildTarget::Wechat: target = TqBuildTarget::Wechat; break;
      case BuildTarget::Editor: break;
    }
    return std::pair{target, PlatUtils::isDebug()};
  };
  TqUtils::nativeChannelChanged = [](const std::string& channel) { PlatUtils::native_channel = channel; };
}

// Looks for each subsystem before adding it, so a repeated call adds no second copy.
void AddSdkPlatformStandIns(engine::Engine& engine) {
  if (PlatUtils::isAndroid() && !engine.Get<NativeSdkStandIn>())
    engine.AddSubsystem(std::make_unique<NativeSdkStandIn>());
  if (PlatUtils::isWechat && !engine.Get<WechatHostStandIn>())
    engine.AddSubsystem(std::make_unique<WechatHostStandIn>());
}

}  // namespace brassfang
