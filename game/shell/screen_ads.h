#pragma once
// The screen advert routine and the two drop-in advert components. Screens ask through these
// (never through an agent): the placement policy of the SDK decides what is shown.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {
class Engine;
}

namespace brassfang {

class TqAdManager;

/// The SDK's advert manager, or nullptr when the SDK did not start (adverts off, bad config).
TqAdManager* AdManager();
/// Null-safe requests: without a manager they are refused like any request before the SDK is
/// ready (with its log line).
void ShowBannerAd(int location);
void HideBannerAd();
void ShowIntersititialAd(int location);

/// The screen advert routine (`showAd`): adverts on, then the Android routine on Android, the
/// WeChat routine on WeChat, and in the editor the one `MyGamemanager::testRunPlatform` names
/// (0 Android, 1 WeChat; anything else: nothing). Empty routines are skipped.
void showAd(const std::function<void()>& showAndroidAd, const std::function<void()>& showWeChatAd = {});

/// The usual Android routine of a screen: Chinese (language 0) shows the banner, then the
/// interstitial gated by `switchKey`; English (1) shows the interstitial and the banner
/// (interstitial first unless `bannerFirstInEnglish`); any other language: nothing.
void showAndroidScreenAd(engine::Engine& engine, const std::string& switchKey, int location,
                         bool bannerFirstInEnglish = false);

/// Shows the banner of `pos` when enabled, hides it when disabled.
class bannerad : public engine::Component {
 public:
  int pos = 0;
  void OnEnable() override;
  void OnDisable() override;
  static void DeclareFields(engine::Fields<bannerad>& f) { f.Add("pos", &bannerad::pos); }
};

/// Asks for the interstitial of `pos` when enabled.
class insterad : public engine::Component {
 public:
  int pos = 0;
  void OnEnable() override;
  static void DeclareFields(engine::Fields<insterad>& f) { f.Add("pos", &insterad::pos); }
};

}  // namespace brassfang
