/*
 * Pays a fixed number of coins for a rewarded video. A click shows the video if one is ready; its
 * result callback sets isRecievedReward on a finished view and then calls
 * HandleInterstitialClosed, which pays or reports a cancelled video according to that flag. The
 * flag is the one link between the two steps, so it has to be set before the close handler runs.
 */
#include "game/meta/watch_video_reward.h"

#include "engine/core/engine.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/level/game_controller.h"
#include "game/meta/main_menu_script.h"
#include "game/meta/meta_text.h"
#include "game/shell/context.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/popups/confirm_box.h"

namespace brassfang {

// Copies text while jumping over tags, so "<color=#F6E91BFF>200 COINS</color>" becomes "200
// COINS". Other markup is copied as it stands.
std::string WithoutColourMarkup(const std::string& text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    if (text.compare(i, 7, "<color=") == 0) {
      size_t end = text.find('>', i);
      // A colour tag without its '>' ends the scan with i still on the '<', and the append after
      // the loop keeps that remainder.
      if (end == std::string::npos) break;
      i = end + 1;
    } else if (text.compare(i, 8, "</color>") == 0) {
      i += 8;
    } else {
      out += text[i++];
    }
  }
  if (i < text.size()) out += text.substr(i);
  return out;
}

void WatchVideoReward::DeclareFields(engine::Fields<WatchVideoReward>& f) {
  f.Add("moneyDatabase", &WatchVideoReward::moneyDatabase);
}

void WatchVideoReward::Awake() { _mainmenu = GetComponent<MainMenuScript>(); }

void WatchVideoReward::OnClickWatchRewardVideo() {
  engine::Engine& e = engine();
  KestrelRewardAds& ads = KestrelRewardAds::Instance(e);
  if (!ads.IsReady()) {
    if (ConfirmBox* box = Context::Confirm(e))
      box->AddMessageYes(MetaText("Video not ready!\nPlease go back later!", "视频还没准备好！\n请稍后再来！"));
    return;
  }
  ConfirmBox::Preload(e);
  // The video can outlast this component, so the callback holds a handle and does nothing once the
  // component is gone.
  engine::Handle<WatchVideoReward> self(this);
  ads.Show(
      [self](ShowResult result) {
        WatchVideoReward* w = self.Get();
        if (!w) return;
        // A skipped or failed video pays nothing.
        if (result == ShowResult::Finished) w->HandleRewardBasedVideoRewarded();
        // Runs for both outcomes, after the flag is set; calling it first would report a finished
        // video as cancelled.
        w->HandleInterstitialClosed();
      },
      VideoReason::boost);
}

void WatchVideoReward::HandleInterstitialClosed() {
  engine::Engine& e = engine();
  if (!isRecievedReward) {
    if (ConfirmBox* box = Context::Confirm(e)) box->AddMessageYes(MetaText("Video was cancelled!", "视频已取消！"));
    return;
  }
  const int coins = moneyDatabase.freeCoin;
  std::string text = MetaText(kReceivedMessage, "你获得了：\n<color=#F6E91BFF>{0} 金币</color>");
  // Both language texts must contain {0}: replace throws when find returns npos.
  text.replace(text.find("{0}"), 3, std::to_string(coins));
  if (ConfirmBox* box = Context::Confirm(e)) box->AddMessageYes(WithoutColourMarkup(text), {}, {}, "OK");
  // The coins are added even when no box could be shown, and before RefreshMoney so the menu can
  // show the new sum.
  GameController::AddDollar(e, coins);
  if (AudioManager::instance) AudioManager::instance->PlayOneShot("Reward");
  if (MainMenuScript* m = _mainmenu.Get()) m->RefreshMoney();
  // Clears the paid view, so the next video must finish before it pays.
  isRecievedReward = false;
}

bool WatchVideoReward::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "OnClickWatchRewardVideo") {
    OnClickWatchRewardVideo();
    return true;
  }
  return Component::OnAnimationEvent(method, argument);
}

}  // namespace brassfang

namespace engine {

bool FieldCodec<brassfang::MoneyDatabase>::Read(const Json& j, brassfang::MoneyDatabase& v, LoadContext& ctx) {
  return ReadRecord(j, ctx, {"freeCoin"}, [&](const std::string&, const Json& m) {
    if (!FieldCodec<int>::Read(m, v.freeCoin, ctx)) return false;
    // A negative amount is reported, set to 0 and the read returns false, so no caller is left
    // with a reward that takes coins away.
    if (v.freeCoin < 0) {
      ctx.Error("a reward is not negative");
      v.freeCoin = 0;
      return false;
    }
    return true;
  });
}

}  // namespace engine
