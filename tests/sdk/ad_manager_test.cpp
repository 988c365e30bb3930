// The placement policy, driven by a manual clock and engine frames, and the rewarded-video routing.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/publisher_sdk/tq_ad_agents.h"
#include "tests/sdk/sdk_fixture.h"

namespace brassfang {
namespace {

using nlohmann::json;
using testing::LocalFile;
using testing::SdkWorld;
using testing::WechatSection;

/// An editor SDK whose manager hands requests to a recorder; `config` is the active section.
class PolicyTest : public ::testing::Test {
 protected:
  // Starts an SDK world for the target. WeChat gets `config` wrapped in its own section of the
  // local file, Android also receives it as a separate argument, and the editor reads it straight
  // from the local file. `beforeStart` runs when the world exists but has not started, which is
  // the moment to replace handlers the start will use.
  void StartWith(const json& config, TqBuildTarget target = TqBuildTarget::Editor,
                 const std::function<void()>& beforeStart = {}) {
    json section = target == TqBuildTarget::Wechat ? WechatSection(config) : config;
    world = std::make_unique<SdkWorld>(target, LocalFile(section), target == TqBuildTarget::Android ? config : json());
    if (beforeStart) beforeStart();
    // The factory has to be in place before Start(), which brings up the manager. Ownership of the
    // recorder goes to the factory's caller; the test keeps a plain pointer that is good only
    // while the agent lives.
    TqAdManager::agentFactory = [this](TqBuildTarget) {
      auto r = std::make_unique<TqAdAgentRecorder>();
      recorder = r.get();
      return r;
    };
    world->Start();
    ASSERT_NE(TqUtils::adManager, nullptr);
    manager = TqUtils::adManager;
  }
  /// Runs whole-second frames until `seconds` have passed since the SDK start.
  void RunUntil(int seconds) {
    // The argument is a point in time, not a duration: after RunUntil(29), RunUntil(30) runs a
    // single frame. Frames run directly through world->Run() are not counted in `elapsed`.
    while (elapsed < seconds) {
      world->Run(1, 1);
      ++elapsed;
    }
  }

  std::unique_ptr<SdkWorld> world;
  TqAdAgentRecorder* recorder = nullptr;
  TqAdManager* manager = nullptr;
  int elapsed = 0;
};

// Notes how a video request ended. Both callbacks capture `this`, so a log must stay at one
// address and outlive its request.
struct VideoLog {
  int successes = 0;
  std::vector<std::string> failures;
  RewardVideoCallBack Callback() {
    return {[this] { ++successes; }, [this](const std::string& m) { failures.push_back(m); }};
  }
};

TEST_F(PolicyTest, LaunchGraceRefusesUntilItsSecondHasPassed) {
  StartWith({{"first_show_ad_time", 30}});
  engine::LogCapture log;
  RunUntil(29);
  manager->showBannerAd(TqAdLocation::Home);
  EXPECT_EQ(recorder->Count("showBannerAd"), 0);
  EXPECT_EQ(log.Count("验证当前广告显示时间：#showAdTime=30 #interval=29"), 1);
  // The limit is inclusive: 29 s against 30 is refused and logged, 30 s against 30 passes.
  RunUntil(30);
  manager->showBannerAd(TqAdLocation::Home);
  EXPECT_EQ(recorder->Count("showBannerAd"), 1);
}

TEST_F(PolicyTest, InterstitialGapCountsFromEachAcceptedDecision) {
  StartWith({{"interstitial_show_interval_time", 60}});
  struct Step {
    int at;
    bool shown;
  };
  int shown = 0;
  // The first request passes at 40 s although the gap is 60, so the gap does not run from the
  // start. 100 is 60 after 40 and passes, 130 is only 30 after 100 and is refused, and 160 passes
  // because it is measured from 100, not from the refusal at 130.
  for (Step s : {Step{40, true}, Step{100, true}, Step{130, false}, Step{160, true}}) {
    SCOPED_TRACE(s.at);
    RunUntil(s.at);
    manager->showIntersititialAd(TqAdLocation::Level);
    // Adds 1 for an accepted step and 0 for a refused one, so the recorder is compared with a
    // running total.
    shown += s.shown;
    EXPECT_EQ(recorder->Count("showIntersititialAd"), shown);
  }
}

TEST_F(PolicyTest, InterstitialRefusedByItsLocationStillRestartsTheGap) {
  StartWith({{"interstitial_show_interval_time", 60},
             {"ad_location_configs", json::array({{{"location", 5}, {"show_banner_ad", true},
                                                   {"show_intersitial_ad", false}}})}});
  // The location's own entry turns this request down at 0 s, yet the gap starts here: Home is
  // refused at 30 s and accepted at 60 s.
  manager->showIntersititialAd(TqAdLocation::Pause);
  EXPECT_EQ(recorder->Count("refusedIntersititialAd"), 1);
  RunUntil(30);
  manager->showIntersititialAd(TqAdLocation::Home);
  EXPECT_EQ(recorder->Count("showIntersititialAd"), 0);
  RunUntil(60);
  manager->showIntersititialAd(TqAdLocation::Home);
  EXPECT_EQ(recorder->Count("showIntersititialAd"), 1);
  // A location without an entry allows both kinds.
  manager->showBannerAd(TqAdLocation::Home);
  EXPECT_EQ(recorder->Count("showBannerAd"), 1);
}

TEST_F(PolicyTest, DelayedInterstitialWaitsWhileTheGameIsPaused) {
  StartWith({{"interstitial_delay_show_time", 2}});
  engine::LogCapture log;
  manager->showIntersititialAd(TqAdLocation::Game);
  EXPECT_EQ(log.Count("[TqCommon]:延迟：2秒，展示插屏广告 #location=4"), 1);
  // The delay runs on scaled time. Ten one-second frames at scale 0 add nothing, so after the
  // scale is restored it still takes two more frames to fill the 2 s.
  world->engine->time().timeScale = 0;
  world->Run(10, 1);
  EXPECT_EQ(recorder->Count("showIntersititialAd"), 0);
  world->engine->time().timeScale = 1;
  world->Run(1, 1);
  EXPECT_EQ(recorder->Count("showIntersititialAd"), 0);
  world->Run(1, 1);
  EXPECT_EQ(recorder->Count("showIntersititialAd"), 1);
}

TEST_F(PolicyTest, NativeIconNeedsItsRefreshTime) {
  StartWith(json::object());
  engine::LogCapture log;
  // The empty config sets no refresh time, so the request ends in the log line and does not reach
  // the agent.
  manager->showNativeIconAd(TqAdParame());
  EXPECT_EQ(log.Count("[TqCommon]:服务器未开启原生悬浮ICON"), 1);
  EXPECT_EQ(recorder->Count("showNativeIcon"), 0);
}

TEST_F(PolicyTest, BadLocationEntriesAreSkippedWithAnErrorInsteadOfRaising) {
  // Capturing begins before StartWith(), because the entries are read and their errors logged
  // during the start.
  engine::LogCapture log;
  StartWith({{"ad_location_configs", json::array({
                                         {{"location", 1}, {"show_banner_ad", false}},
                                         {{"location", 1}, {"show_banner_ad", true}},        // repeated
                                         {{"location", "abc"}, {"show_banner_ad", false}},   // no number
                                         {{"location", 2}, {"show_banner_ad", "maybe"}},     // no boolean
                                         "not an object",
                                         {{"location", "3"}, {"show_banner_ad", "False"}},   // text forms
                                     })}});
  // One error each for the repeated location 1, the location "abc", the flag "maybe" and the bare
  // string. The text forms "3" and "False" are converted without an error.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 4);
  // The first entry for location 1 wins, so its banner stays off. A banner refused by its location
  // reaches the agent as a hide, which is why these three requests leave one show and two hides.
  manager->showBannerAd(1);
  manager->showBannerAd(2);
  manager->showBannerAd(3);
  EXPECT_EQ(recorder->entries.back().call, "hideBannerAd");  // location 3: "False"
  EXPECT_EQ(recorder->Count("showBannerAd"), 1);              // only location 2 (entry skipped)
  EXPECT_EQ(recorder->Count("hideBannerAd"), 2);              // locations 1 and 3
}

TEST_F(PolicyTest, RequestsBeforeReadyAreRefusedAndAVideoFailsAtOnce) {
  // The replaced login handler drops the callback it is given, so initialisation never completes
  // and commonIsInit stays false.
  StartWith(json::object(), TqBuildTarget::Wechat, [] {
    TqUtils::loginHandler = [](std::function<void(bool)>) {};  // the login never answers
  });
  EXPECT_FALSE(TqUtils::commonIsInit);
  manager->showBannerAd(1);
  manager->showIntersititialAd(1);
  VideoLog v;
  // Banner and interstitial requests are simply dropped, but a video caller waits for an answer,
  // so its failure arrives inside the call.
  manager->showReardVideoAd(v.Callback());
  EXPECT_EQ(v.failures, (std::vector<std::string>{"激励视频加载失败！"}));
  ASSERT_EQ(recorder->entries.size(), 1u);
  EXPECT_EQ(recorder->entries[0].call, "init");  // nothing reached the agent but its creation
}

TEST_F(PolicyTest, RewardedResultsReachTheirCallerOnce) {
  StartWith(json::object());
  VideoLog v;
  manager->showReardVideoAd(v.Callback());
  engine::LogCapture log;
  // Code 0 is a failure and hands its msg to the caller.
  manager->rewardVideoAdCallBack(R"({"code":0,"msg":"x"})");
  EXPECT_EQ(v.failures, (std::vector<std::string>{"x"}));
  // The failure above has already settled the request, so this success finds no callback armed and
  // is only logged.
  manager->rewardVideoAdCallBack(R"({"code":1,"msg":""})");
  EXPECT_EQ(v.successes, 0);
  EXPECT_EQ(log.Count("rewardVideoAdCallBack #code=1 #msg="), 1);

  // A new request arms a callback again; the stray success before it was not saved up for this
  // caller.
  VideoLog ok;
  manager->showReardVideoAd(ok.Callback());
  manager->rewardVideoAdCallBack(R"({"code":1,"msg":"done"})");
  EXPECT_EQ(ok.successes, 1);
  EXPECT_TRUE(ok.failures.empty());
}

TEST_F(PolicyTest, MalformedResultsFailThePendingVideoAndNeverReward) {
  StartWith(json::object());
  // The code must be a whole number. 1.5 is not cut down to 1, which would have paid out a reward.
  for (const char* result : {"", "not json", "[1]", "{}", R"({"msg":"m"})", R"({"code":"abc"})", R"({"code":1.5})",
                             R"({"code":null})"}) {
    SCOPED_TRACE(result);
    VideoLog v;
    // Every bad result gets a request of its own, so each one must settle a pending video by
    // itself.
    manager->showReardVideoAd(v.Callback());
    engine::LogCapture log;
    manager->rewardVideoAdCallBack(result);
    EXPECT_EQ(v.successes, 0);
    EXPECT_EQ(v.failures, (std::vector<std::string>{"激励视频加载失败！"}));
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    // The callback has to be disarmed as well as failed; otherwise a later valid result could
    // still reward this request.
    EXPECT_FALSE(manager->hasPendingRewardVideo());
  }
}

TEST_F(PolicyTest, ANewRequestSettlesThePendingOneSoNoRewardGoesStale) {
  StartWith(json::object());
  VideoLog first, second;
  manager->showReardVideoAd(first.Callback());
  // Only one callback can be pending. The older one is failed with kVideoReplaced before the new
  // one takes its place, so the next result belongs to the second caller alone.
  manager->showReardVideoAd(second.Callback());
  EXPECT_EQ(first.failures, (std::vector<std::string>{TqAdManager::kVideoReplaced}));
  manager->rewardVideoAdCallBack(R"({"code":1,"msg":""})");
  EXPECT_EQ(first.successes, 0);
  EXPECT_EQ(second.successes, 1);

  // A request without a callback (the level-end video) leaves nobody armed.
  VideoLog third;
  manager->showReardVideoAd(third.Callback());
  // Passing no callback still settles the third request, but the success that follows has nobody
  // to go to.
  manager->showReardVideoAd(std::nullopt);
  EXPECT_EQ(third.failures.size(), 1u);
  manager->rewardVideoAdCallBack(R"({"code":1,"msg":""})");
  EXPECT_EQ(third.successes, 0);
  // Replacing a callback does not hold back the request itself: first, second, third and the one
  // without a callback all reached the agent.
  EXPECT_EQ(recorder->Count("showReardVideo"), 4);
}

TEST_F(PolicyTest, MovingButtonStrategyDelaysTheBannerOnWechatOnly) {
  StartWith({{"move_btn_banner_delay_time", 2}, {"move_btn_banner_start_count", 0},
             {"move_btn_banner_max_count", 1}, {"move_btn_banner_show_interval", 0}},
            TqBuildTarget::Wechat);
  // The banner is hidden at once and comes back after the configured delay of 2 s, here two
  // one-second frames.
  manager->ShowMoveBtnBanner(TqAdLocation::Game, nullptr);
  EXPECT_TRUE(manager->isMoveBtnBanner);
  EXPECT_EQ(recorder->Count("hideBannerAd"), 1);
  EXPECT_EQ(recorder->Count("showBannerAd"), 0);
  world->Run(2, 1);
  EXPECT_EQ(recorder->Count("showBannerAd"), 1);
  // The recorder shows no real banner, so the test plays the agent's success report itself. After
  // it the count stands at 1, the reported height is stored and the moving-button phase is over.
  manager->adShowListener(RnAdType::BANNER, RnAdStatus::SHOW_SUCCESS, json{{"height", 200}});
  EXPECT_EQ(manager->bannerShowCount, 1);
  EXPECT_FLOAT_EQ(manager->bannerHeight, 200);
  EXPECT_FALSE(manager->isMoveBtnBanner);
}

// The platform agents behind the real default factory ---------------------------------------

TEST(AndroidAgent, RewardedVideoResultsArriveOnALaterFrameThroughTheBridge) {
  // Android needs no local file here: the config comes in through the third argument.
  SdkWorld w(TqBuildTarget::Android, nullptr, json{{"app_id", "a"}});
  w.Start();
  using Result = NativeSdkStandIn::VideoResult;
  // Requests consume the script in order, one entry each: five for the table below and the last
  // for the request after the loop.
  w.native->videoScript = {Result::Success(),       Result::Duplicate(), Result::Failure(0, "没有广告"),
                           Result::Malformed("{oops"), Result::Missing(), Result::Success(3)};
  // The state of one request's log after `frames` further frames.
  struct Case {
    int successes;
    std::vector<std::string> failures;
    int frames;
  };
  // The rows match the first five script entries. The duplicate gets 2 frames, giving its second
  // delivery time to arrive, and must still count one success; the missing result gets 3 frames
  // and must leave both lists untouched.
  const std::vector<Case> expected = {
      {1, {}, 1}, {1, {}, 2}, {0, {"没有广告"}, 1}, {0, {"激励视频加载失败！"}, 1}, {0, {}, 3}};
  // A deque keeps its elements in place when it grows at the end. The callbacks point into these
  // logs, and the last one is only settled after the loop, so a vector that reallocates would
  // leave them dangling.
  std::deque<VideoLog> logs;
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    VideoLog& v = logs.emplace_back();
    TqUtils::adManager->showReardVideoAd(v.Callback());
    EXPECT_EQ(v.successes + v.failures.size(), 0u);  // never inside the request
    w.Run(expected[i].frames, 0.1);
    EXPECT_EQ(v.successes, expected[i].successes);
    EXPECT_EQ(v.failures, expected[i].failures);
  }
  // The missing result is settled by the next request, whose own result comes 3 frames later.
  VideoLog late;
  TqUtils::adManager->showReardVideoAd(late.Callback());
  EXPECT_EQ(logs.back().failures, (std::vector<std::string>{TqAdManager::kVideoReplaced}));
  w.Run(2, 0.1);
  EXPECT_EQ(late.successes, 0);
  w.Run(1, 0.1);
  EXPECT_EQ(late.successes, 1);
  // Five requests from the table and the late one.
  EXPECT_EQ(w.native->CountCalls("showVideo"), 6);
}

TEST(AndroidAgent, BannerRefreshFollowsTheLatestLocation) {
  SdkWorld w(TqBuildTarget::Android, nullptr, json{{"banner_refresh_time", 30}});
  w.Start();
  TqUtils::adManager->showBannerAd(1);
  ASSERT_NE(w.native->LastCall("showBanner"), nullptr);
  // Compares the raw text, so field order and number forms such as -1.0 are pinned down along with
  // the values.
  EXPECT_EQ(std::get<std::string>(w.native->LastCall("showBanner")->args.at(0)),
            R"({"location":1,"isTimeRefresh":false,"parent":null,"left":-1.0,"top":-1.0,"right":-1.0,)"
            R"("bottom":-1.0,"scale":1.0,"winSizeWidth":0,"winSizeHeight":0})");
  w.Run(10, 1);
  TqUtils::adManager->showBannerAd(4);
  // Clearing the calls leaves only refreshes to be counted. The next 30 s hold one refresh period,
  // and its request must carry location 4 instead of the first location 1.
  w.native->ClearCalls();
  w.Run(30, 1);
  ASSERT_EQ(w.native->CountCalls("showBanner"), 1);
  json refresh = json::parse(std::get<std::string>(w.native->LastCall("showBanner")->args.at(0)));
  EXPECT_EQ(refresh["location"], 4);
  EXPECT_EQ(refresh["isTimeRefresh"], true);
  TqUtils::adManager->hideBannerAd();
  EXPECT_EQ(w.native->CountCalls("hideBanner"), 1);
  // 60 s would hold two more refresh periods, so an unchanged count shows that hiding stops the
  // timer.
  w.Run(60, 1);
  EXPECT_EQ(w.native->CountCalls("showBanner"), 1);
}

TEST(EditorAgent, RewardedVideoSucceedsAtOnce) {
  SdkWorld w(TqBuildTarget::Editor, LocalFile(json::object()));
  w.Start();
  VideoLog v;
  // No frame runs before the checks, because the editor agent answers inside the request, unlike
  // the Android agent.
  TqUtils::adManager->showReardVideoAd(v.Callback());
  EXPECT_EQ(v.successes, 1);
  EXPECT_FALSE(TqUtils::adManager->hasPendingRewardVideo());
}

TEST(WechatAgent, RewardedVideoEndsByHowItWasClosed) {
  SdkWorld w(TqBuildTarget::Wechat, LocalFile(WechatSection()));
  w.Start();
  w.Run(1, 0.1);
  // One advert is created soon after the start, before a video is requested.
  EXPECT_EQ(w.wechat->CountCalls("createRewardedVideoAd:adunit-test"), 1);
  using Outcome = WechatHostStandIn::VideoOutcome;
  w.wechat->videoScript = {Outcome::ClosedEarly, Outcome::Ended, Outcome::ShowFail, Outcome::Error};
  // Each row holds the expected successes and failure text for the script entry at the same place;
  // only the video watched to its end rewards.
  const std::vector<std::pair<int, std::string>> expected = {
      {0, "播放完整激励视频才能获取到奖励！"}, {1, ""}, {0, "激励视频加载失败！"}, {0, "激励视频加载异常！"}};
  for (const auto& [successes, failure] : expected) {
    SCOPED_TRACE(failure);
    VideoLog v;
    TqUtils::adManager->showReardVideoAd(v.Callback());
    w.Run(2, 0.1);
    EXPECT_EQ(v.successes, successes);
    // An empty text in the table stands for no failure at all, not for a failure with an empty
    // message.
    EXPECT_EQ(v.failures, failure.empty() ? std::vector<std::string>{} : std::vector<std::string>{failure});
  }
  EXPECT_GE(w.wechat->CountCalls("load"), 2);  // the advert is reloaded after the failed show
  // Every step was queued for the analytics upload, with the unit id and the host's error.
  std::vector<std::string> events;
  for (const EventAdInfo& e : TqGameAnalytics::eventAdList) {
    // Stops the test before an absent optional is dereferenced below.
    ASSERT_TRUE(e.adEventParameter.has_value());
    EXPECT_EQ(e.adEventParameter->adId, "adunit-test");
    EXPECT_EQ(e.adType, static_cast<int>(RnAdType::REWARD_VIDEO));
    // Builds status, then code, then message, leaving out parts that are not set: status 4 with
    // code 1004 gives "4:1004:no advert", and a plain request is just "0".
    std::string text = std::to_string(e.adStatus);
    if (e.adEventParameter->code != AdEventParameter::kNoCode) text += ":" + std::to_string(e.adEventParameter->code);
    if (!e.adEventParameter->msg.empty()) text += ":" + e.adEventParameter->msg;
    events.push_back(text);
  }
  // request, loaded; shown, closed early; shown, watched; show failed, request again, loaded;
  // load error.
  EXPECT_EQ(events, (std::vector<std::string>{"0", "1", "3", "7", "3", "6", "4:1004:no advert", "0", "1",
                                              "2:1000:backend error"}));
}

}  // namespace
}  // namespace brassfang
