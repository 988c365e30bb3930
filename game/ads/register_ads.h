#pragma once
// Registration of the game-side advert components, and the wiring of the SDK to the game.
namespace brassfang {

/// Registers KestrelRewardAds, AdmobAds, VendorVideoAds, "bannerad" and "insterad", and
/// connects the SDK to the game's platform switches (ConnectSdkToGame).
void RegisterAdsComponents();

/// The SDK reads the build target and debug flag from PlatUtils when it starts, and reports
/// the native channel of the Android configuration into PlatUtils::native_channel.
void ConnectSdkToGame();

}  // namespace brassfang
