/*
 * Steps the engine frame by frame and compares the journal with the exact order of callbacks
 * expected. Most tests run a first frame and call Take() to discard the start-up entries, so that
 * only the frame under test is compared. Helper components change the world from inside a callback
 * or a routine, which shows what takes effect at once and what waits for the end of the frame or
 * the next one. Later tests cover time scaling, throwing hooks, odd frame times and the order in
 * which subsystems are destroyed.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "core_fixture.h"

using ::testing::ElementsAre;
using namespace coretest;

namespace {

// Acts on its target from inside Update, either activating or destroying it. Tests set the target
// after the first frame, so the action falls in a frame they can compare.
class Activator : public Recorder {
 public:
  engine::Handle<engine::GameObject> target;
  bool destroyTarget = false;
  void Update() override {
    Recorder::Update();
    if (auto* t = target.Get()) {
      if (destroyTarget)
        engine().Destroy(t);
      else
        t->SetActive(true);
      // Clearing the handle makes this happen once; later updates leave the target alone.
      target = nullptr;
    }
  }
};

TEST_F(CoreTest, FrameOrderAndStartBeforeFirstUpdate) {
  Recorder* a = Make("A");
  EXPECT_THAT(Take(), ElementsAre("r.Awake", "r.OnEnable"));  // label set after AddComponent
  (void)a;
  engine.Frame(0.02);
  // Not started yet during the fixed step: FixedUpdate waits for Start.
  EXPECT_THAT(Take(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
  engine.Frame(0.02);
  // From the second frame on the component has started, so FixedUpdate runs and comes before
  // Update.
  EXPECT_THAT(Take(), ElementsAre("A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(CoreTest, ActivationInsideUpdateRunsAwakeAndEnableAtOnceStartNextFrame) {
  auto* holder = engine.NewObject("B");
  auto* b = holder->AddComponent<Activator>();
  b->label = "B";
  Recorder* c = Make("C");
  // C was active when its component was added, so Awake has already run. Activating it again
  // therefore logs OnEnable only, unlike W in the routine test below.
  c->gameObject().SetActive(false);
  engine.Frame(0.02);
  Take();
  b->target = &c->gameObject();
  engine.Frame(0.02);
  // C is enabled in the middle of B.Update but gets no Update or LateUpdate in this frame, as it
  // has not started yet.
  EXPECT_THAT(Take(), ElementsAre("B.FixedUpdate", "B.Update", "C.OnEnable", "B.LateUpdate"));
  engine.Frame(0.02);
  EXPECT_THAT(Take(), ElementsAre("B.FixedUpdate", "C.Start", "B.Update", "C.Update", "B.LateUpdate", "C.LateUpdate"));
}

TEST_F(CoreTest, DestroyInsideUpdateHappensAtEndOfFrame) {
  auto* holder = engine.NewObject("B");
  auto* b = holder->AddComponent<Activator>();
  b->label = "B";
  b->destroyTarget = true;
  Recorder* victim = Make("V");
  // Handles and not plain pointers, because they are checked after the object is destroyed and
  // must then read as empty.
  engine::Handle<Recorder> handle(victim);
  engine::Handle<engine::GameObject> objectHandle(&victim->gameObject());
  engine.Frame(0.02);
  Take();
  b->target = &victim->gameObject();
  engine.Frame(0.02);
  // The victim still runs this frame, then is disabled and destroyed at the end.
  EXPECT_THAT(Take(), ElementsAre("B.FixedUpdate", "V.FixedUpdate", "B.Update", "V.Update", "B.LateUpdate",
                                  "V.LateUpdate", "V.OnDisable", "V.OnDestroy"));
  EXPECT_FALSE(handle);
  EXPECT_EQ(objectHandle, nullptr);
  EXPECT_EQ(engine.Find("V"), nullptr);
}

class Spawner : public Recorder {
 public:
  engine::Handle<engine::GameObject> toActivate;
  // Activates the target one frame after it is started. The entries on both sides of SetActive
  // show which callbacks run inside that call.
  engine::Routine Activate() {
    Journal().push_back("R1.begin");
    co_await engine::NextFrame();
    Journal().push_back("R1.activate");
    toActivate->SetActive(true);
    Journal().push_back("R1.after");
  }
};

class Waker : public Recorder {
 public:
  engine::Routine Body() {
    Journal().push_back("R2.begin");
    co_await engine::NextFrame();
    Journal().push_back("R2.next");
  }
  void OnEnable() override {
    Recorder::OnEnable();
    // The body runs inside this call up to its first co_await, so "R2.begin" is logged before
    // OnEnable returns.
    StartCoroutine(Body());
  }
};

TEST_F(CoreTest, RoutineStartedInOnEnableOfObjectActivatedByAnotherRoutine) {
  auto* target = engine.NewObject("W");
  // Made inactive before the component is added, so Awake is held back until the activation and
  // "W.Awake" appears in the middle of R1.
  target->SetActive(false);
  target->AddComponent<Waker>()->label = "W";
  auto* spawner = engine.NewObject("S")->AddComponent<Spawner>();
  spawner->label = "S";
  spawner->toActivate = target;
  engine.Frame(0.02);
  Take();
  spawner->StartCoroutine(spawner->Activate());
  EXPECT_THAT(Take(), ElementsAre("R1.begin"));
  engine.Frame(0.02);
  // R1 resumes in the routine step; W wakes at once and its routine runs to its first wait.
  EXPECT_THAT(Take(), ElementsAre("S.FixedUpdate", "S.Update", "R1.activate", "W.Awake", "W.OnEnable", "R2.begin",
                                  "R1.after", "S.LateUpdate"));
  // W starts and updates for the first time here, and its routine, which began waiting in the
  // previous frame, resumes after the updates.
  engine.Frame(0.02);
  EXPECT_THAT(Take(), ElementsAre("S.FixedUpdate", "W.Start", "S.Update", "W.Update", "R2.next", "S.LateUpdate",
                                  "W.LateUpdate"));
}

TEST_F(CoreTest, TimeScaleZeroFreezesGameTimeButNotUpdate) {
  Recorder* a = Make("A");
  engine.Frame(0.02);
  Take();
  // With no game time passing no fixed step is owed, so FixedUpdate is missing below while Update
  // and LateUpdate still run.
  engine.time().timeScale = 0;
  double before = engine.time().time;
  engine.Frame(0.02);
  EXPECT_THAT(Take(), ElementsAre("A.Update", "A.LateUpdate"));
  EXPECT_EQ(engine.time().deltaTime, 0.0f);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.02f);
  EXPECT_EQ(engine.time().time, before);
  // Two frames of 0.02 s give 0.04 s of real time, so the frozen frame was counted.
  EXPECT_GT(engine.time().realtimeSinceStartup, 0.03);
  (void)a;
}

TEST_F(CoreTest, FixedStepCatchUpIsCapped) {
  Make("A");
  // A frame of zero length gets Start out of the way without building up any fixed time.
  engine.Frame(0.0);
  Take();
  // Raised above the 1 s frame, so the step limit and not the cut of long frames decides how many
  // steps run.
  engine.time().maximumDeltaTime = 10;
  engine.time().maxFixedStepsPerFrame = 3;
  engine.Frame(1.0);  // 50 steps owed, 3 run, the rest dropped
  int fixed = 0;
  for (auto& e : Take()) fixed += e == "A.FixedUpdate";
  EXPECT_EQ(fixed, 3);
  engine.Frame(0.02);
  fixed = 0;
  for (auto& e : Take()) fixed += e == "A.FixedUpdate";
  // One ordinary frame gives one step. If the 47 steps left over had been kept, this would reach
  // the limit of 3 again.
  EXPECT_EQ(fixed, 1);
}

TEST_F(CoreTest, DisableAndReenableComponent) {
  Recorder* a = Make("A");
  engine.Frame(0.02);
  Take();
  a->SetEnabled(false);
  engine.Frame(0.02);
  a->SetEnabled(true);
  engine.Frame(0.02);
  // The frame spent disabled adds nothing between OnDisable and OnEnable, and Start does not run a
  // second time.
  EXPECT_THAT(Take(), ElementsAre("A.OnDisable", "A.OnEnable", "A.FixedUpdate", "A.Update", "A.LateUpdate"));
}

TEST_F(CoreTest, ExceptionInUpdateIsLoggedAndFrameGoesOn) {
  struct Thrower : engine::Component {
    void Update() override { throw std::runtime_error("boom"); }
  };
  engine.NewObject("T")->AddComponent<Thrower>();
  Make("A");
  Take();
  engine::LogCapture log;
  engine.Frame(0.02);
  EXPECT_EQ(log.Count("boom"), 1);
  EXPECT_THAT(Take(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
}

// A subsystem hook that throws is logged with the hook and the subsystem's type; the frame goes
// on, the other subsystems included.
TEST_F(CoreTest, ExceptionInASubsystemHookIsLoggedAndFrameGoesOn) {
  // One hook throws a standard exception, whose text must appear in the log, and the other a plain
  // int, which has no text to show.
  struct Broken : engine::Subsystem {
    void Advance(float, float) override { throw std::runtime_error("advance broke"); }
    void BeginFrame(double) override { throw 1; }
  };
  struct Counter : engine::Subsystem {
    int advances = 0;
    void Advance(float, float) override { ++advances; }
  };
  engine.AddSubsystem(std::make_unique<Broken>());
  auto& counter = engine.AddSubsystem(std::make_unique<Counter>());
  Make("A");
  Take();
  engine::LogCapture log;
  EXPECT_NO_THROW(engine.Frame(0.02));
  // The counter is still advanced in the same frame in which the other subsystem's Advance threw.
  EXPECT_EQ(counter.advances, 1);
  EXPECT_EQ(log.Count("Exception in Advance of "), 1);
  EXPECT_EQ(log.Count("Broken: advance broke"), 1);
  EXPECT_EQ(log.Count("Exception in BeginFrame of "), 1);
  EXPECT_THAT(Take(), ElementsAre("A.Start", "A.Update", "A.LateUpdate"));
}

// A frame time that is not a finite number counts as no time at all.
TEST_F(CoreTest, NonFiniteFrameTimesDoNotPoisonTheClock) {
  for (double dt : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    engine.Frame(dt);
    EXPECT_TRUE(std::isfinite(engine.time().time));
    EXPECT_TRUE(std::isfinite(engine.time().unscaledTime));
  }
  engine.Frame(0.25);
  // The clock stands at exactly this one frame's 0.25 s, so the three frames before it added
  // nothing.
  EXPECT_NEAR(engine.time().time, 0.25, 1e-6);
}

}  // namespace

namespace {

// Subsystems go last-added first; one that looks another up while it goes finds it alive or not
// at all, never a destroyed one.
struct Later : engine::Subsystem {};
// Records in its destructor whether the engine still finds Later. The result goes through a
// pointer because the subsystem itself is gone by the time the test reads it.
struct Earlier : engine::Subsystem {
  engine::Engine* owner = nullptr;
  bool* sawLater = nullptr;
  void OnAttach(engine::Engine& e) override { owner = &e; }
  ~Earlier() override { *sawLater = owner->Get<Later>() != nullptr; }
};

TEST(EngineTeardown, ASubsystemGoingAwayNoLongerFindsTheOnesAlreadyGone) {
  // Starts as true, so a false at the end proves that the destructor ran and found nothing.
  bool sawLater = true;
  {
    engine::Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
    // Added first and so destroyed last: Later is already gone when this one looks for it. The
    // flag's address must be set before the engine leaves the scope, as the destructor writes
    // through it.
    e.AddSubsystem(std::make_unique<Earlier>()).sawLater = &sawLater;
    e.AddSubsystem(std::make_unique<Later>());
  }
  EXPECT_FALSE(sawLater);
}

}  // namespace
