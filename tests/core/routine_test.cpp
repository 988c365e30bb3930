/*
 * Checks when coroutines and delayed calls on a component start, resume and end. Runner's routines
 * append to its log around their waits, and the tests advance the engine by frames of fixed length
 * and compare the log. The engine's routine count shows whether finished or stopped routines were
 * really dropped.
 */
#include <gmock/gmock.h>

#include "core_fixture.h"

using ::testing::ElementsAre;
using namespace coretest;

namespace {

class Runner : public engine::Component {
 public:
  std::vector<std::string> log;
  engine::Routine Child(int n) {
    log.push_back("child" + std::to_string(n) + ".begin");
    co_await engine::NextFrame();
    log.push_back("child" + std::to_string(n) + ".end");
  }
  engine::Routine Parent() {
    log.push_back("parent.begin");
    co_await Child(1);
    log.push_back("parent.mid");
    co_await Child(2);
    log.push_back("parent.end");
  }
  engine::Routine Seconds(float s, bool real) {
    if (real)
      co_await engine::WaitForSecondsRealtime(s);
    else
      co_await engine::WaitForSeconds(s);
    log.push_back("done");
  }
  // The routine keeps the pointer and reads it on later frames, so the flag has to outlive it.
  engine::Routine Until(bool* flag) {
    co_await engine::WaitUntil([flag] { return *flag; });
    log.push_back("until");
  }
  // Logs before it waits, so a start leaves one tick at once and each frame it survives adds
  // another.
  engine::Routine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await engine::NextFrame();
    }
  }
  // The wait comes first so that the exception is thrown inside a frame and not inside
  // StartCoroutine.
  engine::Routine Throws() {
    co_await engine::NextFrame();
    throw std::runtime_error("routine failure");
  }
  engine::Routine Fixed() {
    co_await engine::WaitForFixedUpdate();
    log.push_back("fixed@" + std::to_string(engine().time().fixedStepCount));
  }
};

class RoutineTest : public CoreTest {
 protected:
  Runner* runner = engine.NewObject("runner")->AddComponent<Runner>();
};

TEST_F(RoutineTest, NestedRoutinesRunSynchronouslyToFirstWaitAndResumeInOrder) {
  runner->StartCoroutine(runner->Parent());
  EXPECT_THAT(runner->log, ElementsAre("parent.begin", "child1.begin"));
  // One frame carries the chain through the end of the first child, the parent's middle and the
  // second child's first wait; returning to the parent costs no extra frame.
  engine.Frame(0.02);
  EXPECT_THAT(runner->log, ElementsAre("parent.begin", "child1.begin", "child1.end", "parent.mid", "child2.begin"));
  engine.Frame(0.02);
  EXPECT_EQ(runner->log.back(), "parent.end");
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, GameSecondsFreezeAtTimeScaleZeroRealSecondsDoNot) {
  Runner* other = engine.NewObject("other")->AddComponent<Runner>();
  runner->StartCoroutine(runner->Seconds(0.1f, false));
  other->StartCoroutine(other->Seconds(0.1f, true));
  engine.time().timeScale = 0;
  // Ten frames are 0.2 s of real time, enough for the 0.1 s real wait, while game time stands
  // still. After that, four frames give 0.08 s of game time and the fifth completes the wait.
  engine.RunFrames(10, 0.02);
  EXPECT_TRUE(runner->log.empty());
  EXPECT_THAT(other->log, ElementsAre("done"));
  engine.time().timeScale = 1;
  engine.RunFrames(4, 0.02);
  EXPECT_TRUE(runner->log.empty());
  engine.Frame(0.02);
  EXPECT_THAT(runner->log, ElementsAre("done"));
}

TEST_F(RoutineTest, WaitUntilAndWaitForFixedUpdate) {
  bool flag = false;
  runner->StartCoroutine(runner->Until(&flag));
  engine.RunFrames(3, 0.02);
  EXPECT_TRUE(runner->log.empty());
  flag = true;
  engine.Frame(0.02);
  EXPECT_THAT(runner->log, ElementsAre("until"));
  runner->log.clear();
  int64_t steps = engine.time().fixedStepCount;
  runner->StartCoroutine(runner->Fixed());
  engine.Frame(0.02);
  // The step counter has already advanced when the routine resumes, hence steps + 1.
  EXPECT_THAT(runner->log, ElementsAre("fixed@" + std::to_string(steps + 1)));
}

TEST_F(RoutineTest, StopOneStopAllAndDeactivationEndRoutines) {
  auto id = runner->StartCoroutine(runner->Forever());
  engine.RunFrames(2, 0.02);
  // One tick at the start plus one for each of the two frames.
  EXPECT_EQ(runner->log.size(), 3u);
  runner->StopCoroutine(id);
  engine.RunFrames(2, 0.02);
  EXPECT_EQ(runner->log.size(), 3u);

  runner->StartCoroutine(runner->Forever());
  runner->StartCoroutine(runner->Forever());
  runner->StopAllCoroutines();
  engine.RunFrames(2, 0.02);
  EXPECT_EQ(runner->log.size(), 5u);

  // The start adds the sixth tick. Deactivation ends the routine for good: switching the object
  // back on does not resume it.
  runner->StartCoroutine(runner->Forever());
  runner->gameObject().SetActive(false);
  runner->gameObject().SetActive(true);
  engine.RunFrames(2, 0.02);
  EXPECT_EQ(runner->log.size(), 6u);
  EXPECT_EQ(engine.routines().count(), 0u);
  // Starting on an inactive object does nothing.
  runner->gameObject().SetActive(false);
  // An id of 0 means nothing was started. The log stays at 6, so the body did not run even to its
  // first wait.
  EXPECT_EQ(runner->StartCoroutine(runner->Forever()), 0u);
  EXPECT_EQ(runner->log.size(), 6u);
}

TEST_F(RoutineTest, DestroyedOwnerEndsRoutineAndExceptionEndsIt) {
  runner->StartCoroutine(runner->Forever());
  engine.Destroy(&runner->gameObject());
  engine.RunFrames(3, 0.02);
  EXPECT_EQ(engine.routines().count(), 0u);

  Runner* r2 = engine.NewObject("r2")->AddComponent<Runner>();
  engine::LogCapture log;
  r2->StartCoroutine(r2->Throws());
  engine.RunFrames(2, 0.02);
  EXPECT_EQ(log.Count("routine failure"), 1);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, DelayedCallsFireOnceAndCanBeCancelled) {
  int fired = 0, cancelled = 0;
  runner->Invoke([&] { ++fired; }, 0.05f);
  auto id = runner->Invoke([&] { ++cancelled; }, 0.05f);
  runner->CancelInvoke(id);
  // Two frames reach 0.04 s, short of the 0.05 s delay; two more reach 0.08 s.
  engine.RunFrames(2, 0.02);
  EXPECT_EQ(fired, 0);
  engine.RunFrames(2, 0.02);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
  runner->Invoke([&] { ++fired; }, 0.01f);
  engine.Destroy(&runner->gameObject());
  engine.Frame(0.0);  // the destroy lands before the call is due
  engine.RunFrames(3, 0.02);
  EXPECT_EQ(fired, 1);
}

}  // namespace
