// The SDK timer service driven by engine frames.
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/publisher_sdk/tq_timer.h"

namespace brassfang {
namespace {

// Checks when the SDK's timers fire by stepping an engine frame by frame and recording counts,
// names or engine times in the callbacks. The timer list is static, so the fixture clears it
// before binding it to a new engine and again afterwards; otherwise timers and tag numbers would
// leak between tests. The maximum frame delta is raised to 100 so that steps of several seconds
// are not cut short.
class TimerTest : public ::testing::Test {
 protected:
  TimerTest() {
    TqTimer::ResetForTests();
    e.time().maximumDeltaTime = 100;
    TqTimer::Bind(e);
  }
  ~TimerTest() override { TqTimer::ResetForTests(); }

  engine::Engine e{{.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false}};
};

TEST_F(TimerTest, TagsStartAt1001AndTheFrameObjectIsMadeOnce) {
  EXPECT_EQ(TqTimer::SetTimeout(1, [] {}), 1001);
  EXPECT_EQ(TqTimer::SetInterval(1, [] {}, -1), 1002);
  EXPECT_NE(e.Find("TimerNode"), nullptr);
  e.RunFrames(1, 0.1);
  int nodes = 0;
  // Find would be satisfied by the first match, so every object is visited to catch a duplicate.
  e.VisitObjects([&](engine::GameObject& o) { nodes += o.name == "TimerNode"; });
  EXPECT_EQ(nodes, 1);
}

TEST_F(TimerTest, TimeoutFiresOnceInTheFrameReachingItsDelayAndIsGoneFirst) {
  std::vector<double> firedAt;
  int tag = 0;
  bool goneBeforeCall = false;
  // `tag` is captured by reference because it gets its value only when SetTimeout returns, well
  // before the callback runs in a later frame.
  tag = TqTimer::SetTimeout(3, [&] {
    firedAt.push_back(e.time().time);
    goneBeforeCall = TqTimer::GetTimer(tag) == nullptr;
  });
  e.RunFrames(10, 1);
  ASSERT_EQ(firedAt.size(), 1u);
  EXPECT_DOUBLE_EQ(firedAt[0], 3);
  EXPECT_TRUE(goneBeforeCall);
  EXPECT_EQ(TqTimer::timerCount(), 0u);
}

TEST_F(TimerTest, IntervalCarriesTheRemainderOverAndFiresAtMostOncePerFrame) {
  std::vector<double> firedAt;
  TqTimer::SetInterval(10, [&] { firedAt.push_back(e.time().time); }, -1);
  e.RunFrames(8, 4);
  // Elapsed time per frame is 4, 8, 12: it fires at 12 and keeps 2. Then 6 and 10 fire at 20 with
  // nothing left, and 4, 8, 12 fire at 32. Dropping the remainder would move the second firing to
  // 24.
  EXPECT_EQ(firedAt, (std::vector<double>{12, 20, 32}));
}

TEST_F(TimerTest, CountedIntervalStopsAfterItsFirings) {
  int fired = 0;
  TqTimer::SetInterval(1, [&] { ++fired; }, 3);
  e.RunFrames(10, 1);
  EXPECT_EQ(fired, 3);
  EXPECT_EQ(TqTimer::timerCount(), 0u);
}

TEST_F(TimerTest, ZeroLifeFiresEveryFrameAndTimeScaleZeroFreezesEverything) {
  int everyFrame = 0, timeout = 0;
  TqTimer::SetInterval(0, [&] { ++everyFrame; }, -1);
  TqTimer::SetTimeout(2, [&] { ++timeout; });
  e.RunFrames(3, 0.5);
  EXPECT_EQ(everyFrame, 3);
  // A scaled delta of zero stops even the zero-life interval, which otherwise fires each frame.
  // The timeout keeps the 1.5 seconds it has gathered, so one more frame of 0.5 completes its 2.
  e.time().timeScale = 0;
  e.RunFrames(20, 1);
  EXPECT_EQ(everyFrame, 3);
  EXPECT_EQ(timeout, 0);
  e.time().timeScale = 1;
  e.RunFrames(1, 0.5);
  EXPECT_EQ(timeout, 1);
}

TEST_F(TimerTest, CallerLateSchedulesOncePerPendingKeyAndAgainAfterFiring) {
  int fired = 0;
  int key = 0;
  TqTimer::CallerLate(1, &key, [&] { ++fired; });
  e.RunFrames(1, 0.5);
  // The key's first call is still waiting, so this one is dropped. Were both scheduled, they would
  // fire after 1.0 and 1.5 seconds and the count would be 2.
  TqTimer::CallerLate(1, &key, [&] { ++fired; });
  e.RunFrames(2, 0.5);
  EXPECT_EQ(fired, 1);
  TqTimer::CallerLate(1, &key, [&] { ++fired; });
  e.RunFrames(2, 0.5);
  EXPECT_EQ(fired, 2);
}

TEST_F(TimerTest, CallbacksMayChangeTheListAndAThrowingOneLeavesItConsistent) {
  engine::LogCapture log;
  std::vector<std::string> order;
  int victim = 0;
  TqTimer::SetInterval(1, [&] {
    order.push_back("thrower");
    // The exception is logged and the pass goes on; the interval also stays in the list and fires
    // again in the next frame.
    throw std::runtime_error("boom");
  }, -1);
  TqTimer::SetInterval(1, [&] {
    order.push_back("clearer");
    TqTimer::ClearTimer(victim);
    // A zero delay is already due when the pass reaches the new timer at the end of the list,
    // hence "born" after "last".
    TqTimer::SetTimeout(0, [&] { order.push_back("born"); });
  }, 1);
  victim = TqTimer::SetInterval(1, [&] { order.push_back("victim"); }, -1);
  TqTimer::SetInterval(1, [&] { order.push_back("last"); }, -1);

  e.RunFrames(1, 1);
  // The new timer is visited in the same pass; the cleared one never fires; none is skipped.
  EXPECT_EQ(order, (std::vector<std::string>{"thrower", "clearer", "last", "born"}));
  EXPECT_EQ(log.Count("boom"), 1);
  order.clear();
  e.RunFrames(1, 1);
  // The clearer had a single firing, "born" was a one-shot and the victim was cleared, which
  // leaves these two.
  EXPECT_EQ(order, (std::vector<std::string>{"thrower", "last"}));
}

TEST_F(TimerTest, BackgroundTimeIsNotCounted) {
  int fired = 0;
  TqTimer::SetTimeout(2, [&] { ++fired; });
  e.RunFrames(1, 1);
  e.SetApplicationPaused(true);
  // Five seconds pass while paused, more than the timeout needs, yet it stays at 1 of 2 until the
  // frame after resuming.
  e.RunFrames(5, 1);
  EXPECT_EQ(fired, 0);
  e.SetApplicationPaused(false);
  e.RunFrames(1, 1);
  EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace brassfang
