/*
 * Passes advert requests on to the SDK's manager, which is looked up again for each call, so a
 * request without a manager ends in checkCommonIsInit. showAd picks at most one platform routine
 * to run, and showAndroidScreenAd orders banner and interstitial by language.
 */
#include "game/shell/screen_ads.h"

#include "game/publisher_sdk/tq_ad_manager.h"
#include "game/publisher_sdk/tq_utils.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/plat_utils.h"

namespace brassfang {

TqAdManager* AdManager() { return TqUtils::adManager; }

void ShowBannerAd(int location) {
  if (TqAdManager* m = AdManager()) m->showBannerAd(location);
  else TqUtils::checkCommonIsInit();
}

void HideBannerAd() {
  if (TqAdManager* m = AdManager()) m->hideBannerAd();
  else TqUtils::checkCommonIsInit();
}

void ShowIntersititialAd(int location) {
  if (TqAdManager* m = AdManager()) m->showIntersititialAd(location);
  else TqUtils::checkCommonIsInit();
}

void showAd(const std::function<void()>& showAndroidAd, const std::function<void()>& showWeChatAd) {
  if (!MyGamemanager::isOpenAd) return;
  // Points at the caller's function without copying it; it stays null when no platform matches,
  // and then nothing runs.
  const std::function<void()>* routine = nullptr;
  if (PlatUtils::isAndroid()) {
    routine = &showAndroidAd;
  } else if (PlatUtils::isWechat) {
    // isDebug is asked last, so testRunPlatform counts only when neither Android nor WeChat
    // matched.
    routine = &showWeChatAd;
  } else if (PlatUtils::isDebug()) {
    if (MyGamemanager::testRunPlatform == 0) routine = &showAndroidAd;
    else if (MyGamemanager::testRunPlatform == 1) routine = &showWeChatAd;
  }
  if (routine && *routine) (*routine)();
}

void showAndroidScreenAd(engine::Engine& engine, const std::string& switchKey, int location,
                         bool bannerFirstInEnglish) {
  if (MyGamemanager::language == 0) {
    ShowBannerAd(location);
    // Only this branch uses `switchKey`; the English one asks for its interstitial directly.
    MyGamemanager::ShowIntersititialAdByConfig(engine, switchKey, location);
  } else if (MyGamemanager::language == 1) {
    if (bannerFirstInEnglish) {
      ShowBannerAd(location);
      ShowIntersititialAd(location);
    } else {
      ShowIntersititialAd(location);
      ShowBannerAd(location);
    }
  }
}

void bannerad::OnEnable() { ShowBannerAd(pos); }
void bannerad::OnDisable() { HideBannerAd(); }
void insterad::OnEnable() { ShowIntersititialAd(pos); }

}  // namespace brassfang
