#include "game/meta/unlock_panel.h"

#include "engine/core/engine.h"
#include "game/shell/screen_ads.h"

namespace brassfang {

void UnlockPanel::OnEnable() {
  engine::Engine* e = &engine();
  // Chinese: the banner, then the interstitial when "isInterstitial_unlock" is "true"; English:
  // the interstitial, then the banner.
  showAd([e] { showAndroidScreenAd(*e, "isInterstitial_unlock", kLocation); });
}

}  // namespace brassfang
