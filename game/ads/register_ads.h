#pragma once
// Registration of the game-side advert components, and the wiring of the SDK to the game.
namespace engine {
class ComponentRegistry;
class Engine;
}

namespace brassfang {

/// Registers KestrelRewardAds, AdmobAds, VendorVideoAds, "bannerad" and "insterad", and
/// connects the SDK to the game's platform switches (ConnectSdkToGame).
void RegisterAdsComponents(engine::ComponentRegistry& r);

/// The SDK reads the build target and debug flag from PlatUtils when it starts, and reports
/// the native channel of the Android configuration into PlatUtils::native_channel.
void ConnectSdkToGame();

/// Adds the in-process stand-in of the build target's outside platform (PlatUtils): the native
/// SDK on Android, the WeChat host on WeChat; nothing in the editor or when already present.
/// Call once after the target is known and before the SDK starts.
void AddSdkPlatformStandIns(engine::Engine& engine);

}  // namespace brassfang
