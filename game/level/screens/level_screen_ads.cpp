/*
 * Turns the enabling and disabling of the level's screens into analytics reports and advert
 * requests. The HUD and the end screen do nothing on enabling unless isOpenAd is set; then they
 * report first and pass their advert choices to showAd as callbacks. The HUD uses custom advert
 * locations 1 to 3 and the end screen 4 and 5.
 */
#include "game/level/screens/level_screen_ads.h"

#include "engine/core/engine.h"
#include "game/publisher_sdk/tq_ad_manager.h"
#include "game/publisher_sdk/tq_ad_types.h"
#include "game/publisher_sdk/tq_game_analytics.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/plat_utils.h"
#include "game/shell/screen_ads.h"

namespace brassfang {

std::function<void(int)> LevelReports::GameStart = TqGameAnalytics::GameStart;
std::function<void(int)> LevelReports::GameWin = TqGameAnalytics::GameWin;
std::function<void(int)> LevelReports::GameFail = TqGameAnalytics::GameFail;

void LevelReports::ResetForTests() {
  GameStart = TqGameAnalytics::GameStart;
  GameWin = TqGameAnalytics::GameWin;
  GameFail = TqGameAnalytics::GameFail;
}

namespace {

void Report(const std::function<void(int)>& hook) {
  // Calling an empty std::function throws, so the check is what lets an unset hook report nothing.
  if (hook) hook(MyGamemanager::curMapLevel);
}

void ShowCustomAds(std::initializer_list<int> locations) {
  TqAdManager* m = AdManager();
  if (!m) return;
  for (int l : locations) m->showCustomAd(TqAdParame(l, false));
}

void HideCustomAds(std::initializer_list<int> locations) {
  TqAdManager* m = AdManager();
  if (!m) return;
  for (int l : locations) m->hideCustomAd(l);
}

/// The WeChat build, or the editor pretending to be it.
bool OnWechat() {
  if (PlatUtils::isWechat) return true;
  return PlatUtils::isDebug() && !PlatUtils::isAndroid() && MyGamemanager::testRunPlatform == 1;
}

}  // namespace

void MyGameUI::OnEnable() {
  if (!MyGamemanager::isOpenAd) return;
  Report(LevelReports::GameStart);
  showAd(
      [] {
        // Chinese: the banner only; English: the banner and the interstitial.
        if (MyGamemanager::language == 0) {
          ShowBannerAd(4);
        } else if (MyGamemanager::language == 1) {
          ShowBannerAd(4);
          ShowIntersititialAd(4);
        }
      },
      [] { ShowCustomAds({1, 2, 3}); });
}

void MyGameUI::OnDisable() {
  // isOpenAd is not consulted, so adverts shown before it was switched off are still hidden.
  if (OnWechat()) HideCustomAds({1, 2, 3});
}

void MyGameOverUI::OnEnable() {
  if (!MyGamemanager::isOpenAd) return;
  Report(gameOverStage == 0 ? LevelReports::GameWin : LevelReports::GameFail);
  showAd([] { ShowBannerAd(5); },
         [] {
           // The HUD's locations are cleared first, whether or not the HUD has been disabled yet.
           HideCustomAds({1, 2, 3});
           ShowCustomAds({4, 5});
         });
}

void MyGameOverUI::OnDisable() {
  if (OnWechat()) HideCustomAds({4, 5});
}

void ContinueBoard::OnEnable() {
  engine::Engine* e = &engine();
  showAd([e] { showAndroidScreenAd(*e, "isInterstitial_FuHuo", 4); });
}

void OnPropWindow::OnEnable() {
  // The message is read at the moment of enabling, so the label must have its text before the
  // window is switched on.
  if (engine::Label* l = text.Get()) textStr = l->text;
  bool restart = textStr == kRestartQuestion || textStr == kRestartQuestionZh;
  if (restart) {
    showAd([] {
      ShowIntersititialAd(2);
      ShowBannerAd(2);
    });
  }
}

}  // namespace brassfang
