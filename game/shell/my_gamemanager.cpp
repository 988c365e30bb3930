/*
 * Runs the advert calls, the choice of a platform action and the global audio pause around static
 * switches. A rewarded video pauses the audio, passes a success and a failure callback to the
 * advert manager, and each of them resumes the sound if the player has it on. With adverts turned
 * off, the success path runs at once, so the reward is given without a video.
 */
#include "game/shell/my_gamemanager.h"

#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/publisher_sdk/tq_ad_manager.h"
#include "game/publisher_sdk/tq_utils.h"
#include "game/shell/plat_utils.h"

namespace brassfang {

void MyGamemanager::ResetForTests() {
  isOpenAd = true;
  isTest_PlayMode_PC = false;
  isTest_WuDi = false;
  isTest_ClearGameData = false;
  isTest_Set_OwnMoney = false;
  language = 0;
  testRunPlatform = 0;
  isHideLogo = false;
  isChangeGreenBlood = true;
  isHideGameUITutorial = false;
  hasInitAdCompent = false;
  curMapLevel = 1;
}

namespace {

/// The sound-on switch, read like the global sound switch does (absent: off).
bool SoundOn(engine::Engine& engine) {
  // An engine without preferences counts as sound off, so the callbacks then leave the audio
  // paused.
  auto* prefs = engine.Get<engine::Preferences>();
  return prefs && prefs->GetInt("sound", 0) == 1;
}

}  // namespace

void MyGamemanager::ShowVideoAd(engine::Engine& engine, std::function<void()> showVideoSuccussCallBack) {
  // A video still pending for another screen is settled first, so that screen's restoring its
  // sound happens before this video pauses it.
  if (isOpenAd) {
    if (TqAdManager* manager = TqUtils::adManager) manager->failPendingRewardVideo(TqAdManager::kVideoReplaced);
  }
  // Must come after the pending video is settled: its failure callback may resume the audio, which
  // would undo this pause.
  CloseSound(engine);
  engine::Engine* e = &engine;
  // The sound setting is read when the video ends, not when it starts, so a change made in between
  // counts. The engine is held by pointer and must still exist then. Sound comes back before the
  // caller's callback runs.
  auto success = [e, cb = std::move(showVideoSuccussCallBack)] {
    if (SoundOn(*e)) OpenSound(*e);
    if (cb) cb();
  };
  auto failure = [e](const std::string& message) {
    if (SoundOn(*e)) OpenSound(*e);
    TqUtils::showMsg(message);
  };
  if (!isOpenAd) {
    // Runs before ShowVideoAd returns, so callers cannot count on the callback coming later.
    success();
    return;
  }
  TqAdManager* manager = TqUtils::adManager;
  if (!manager) {
    // The SDK never started: the same answer as a request before it is ready.
    TqUtils::checkCommonIsInit();
    // The failure path is needed here too, as the audio is already paused and nothing else in this
    // call would resume it.
    failure(TqAdManager::kVideoLoadFailed);
    return;
  }
  RewardVideoCallBack callBack;
  callBack.onSuccess = std::move(success);
  callBack.onFail = std::move(failure);
  manager->showReardVideoAd(std::move(callBack));
}

void MyGamemanager::ShowIntersititialAdByConfig(engine::Engine& engine, const std::string& configStr,
                                                int intersititialAdPos) {
  (void)engine;
  // The match is exact: "True" or "1" shows no advert.
  if (TqUtils::getConfigStrValue(configStr, "") == "true") {
    engine::Log::Info("插屏配置参数 " + configStr + " 为true,展示插屏");
    if (TqAdManager* manager = TqUtils::adManager) manager->showIntersititialAd(intersititialAdPos);
    else TqUtils::checkCommonIsInit();
  } else {
    engine::Log::Info("插屏配置参数 " + configStr + " 为false,不展示插屏");
  }
}

void MyGamemanager::RunPlatformFun(std::function<void()> weChatFun, std::function<void()> anroidFun,
                                   std::function<void()> pcFun) {
  auto run = [](const std::function<void()>& fn) {
    if (fn) fn();
  };
  // The real targets are tested first, so testRunPlatform matters only in the editor. Values other
  // than 0, 1 and 2 run nothing there.
  if (PlatUtils::isWebGLPlayer()) {
    run(weChatFun);
  } else if (PlatUtils::isAndroid()) {
    run(anroidFun);
  } else if (!PlatUtils::isDebug()) {
    return;
  } else if (testRunPlatform == 1) {
    run(weChatFun);
  } else if (testRunPlatform == 0) {
    run(anroidFun);
  } else if (testRunPlatform == 2) {
    // Only the PC action has a substitute: with testRunPlatform 2 and a null `pcFun` the Android
    // action runs, while a null `weChatFun` under 1 runs nothing.
    run(pcFun ? pcFun : anroidFun);
  }
}

// Lifts the pause without looking at the player's setting; ShowVideoAd's callbacks test SoundOn
// first for that reason.
void MyGamemanager::OpenSound(engine::Engine& engine) {
  if (auto* audio = engine.Get<engine::Audio>()) audio->SetPaused(false);
}

void MyGamemanager::CloseSound(engine::Engine& engine) {
  if (auto* audio = engine.Get<engine::Audio>()) audio->SetPaused(true);
}

}  // namespace brassfang
