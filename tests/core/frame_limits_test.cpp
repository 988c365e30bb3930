// The frame's two safety limits: a long frame is cut to maximumDeltaTime of game time, and the
// end-of-frame destroy carries out what OnDestroy queues in the same frame.
#include <gmock/gmock.h>

#include <algorithm>

#include "core_fixture.h"

using namespace coretest;

namespace {

int CountOf(const std::vector<std::string>& journal, const std::string& entry) {
  return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

TEST_F(CoreTest, ALongFrameAdvancesGameTimeByAtMostTheMaximum) {
  Make("A");
  engine.Frame(0.0);
  Take();
  engine.time().maxFixedStepsPerFrame = 100;  // only the clamp limits the catch-up here
  const float max = engine.time().maximumDeltaTime;
  struct Case {
    double frame;
    float timeScale;
    float gameSeconds;  // expected deltaTime
  } cases[] = {
      {2.0, 1, max},         // a stall (loading, a debugger) is cut to the maximum
      {0.1, 1, 0.1f},        // an ordinary frame is left alone
      {2.0, 2, 2 * max},     // the cut comes before the time scale
  };
  for (const Case& c : cases) {
    engine.time().timeScale = c.timeScale;
    double timeBefore = engine.time().time, realBefore = engine.time().realtimeSinceStartup;
    engine.Frame(c.frame);
    EXPECT_FLOAT_EQ(engine.time().deltaTime, c.gameSeconds) << c.frame << "s at scale " << c.timeScale;
    EXPECT_NEAR(engine.time().time - timeBefore, c.gameSeconds, 1e-6);
    // Unscaled and real time see the whole frame.
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, static_cast<float>(c.frame));
    EXPECT_NEAR(engine.time().realtimeSinceStartup - realBefore, c.frame, 1e-9);
    // The fixed steps follow game time, so the stall owes no more than the maximum's worth.
    int fixed = CountOf(Take(), "A.FixedUpdate");
    int owedAtMost = static_cast<int>(c.gameSeconds / engine.time().fixedDeltaTime) + 1;
    EXPECT_LE(fixed, owedAtMost) << c.frame << "s at scale " << c.timeScale;
  }
}

/// Destroys `next` when it is destroyed itself.
class Chain : public Recorder {
 public:
  engine::Handle<engine::GameObject> next;
  void OnDestroy() override {
    Recorder::OnDestroy();
    if (auto* n = next.Get()) engine().Destroy(n);
  }
};

TEST_F(CoreTest, DestroysQueuedByOnDestroyHappenInTheSameFrame) {
  // A -> B -> C -> D: each one's OnDestroy destroys the next.
  std::vector<engine::Handle<engine::GameObject>> handles;
  Chain* previous = nullptr;
  for (const char* name : {"A", "B", "C", "D"}) {
    auto* o = engine.NewObject(name);
    auto* c = o->AddComponent<Chain>();
    c->label = name;
    if (previous) previous->next = o;
    previous = c;
    handles.emplace_back(o);
  }
  engine.Frame(0.02);
  Take();
  engine.Destroy(handles[0].Get());
  engine.Frame(0.02);
  auto journal = Take();
  for (const char* name : {"A", "B", "C", "D"})
    EXPECT_EQ(CountOf(journal, std::string(name) + ".OnDestroy"), 1) << name << " destroyed in the same frame";
  for (auto& h : handles) EXPECT_EQ(h, nullptr);
  // A component destroyed from OnDestroy goes in the same frame too.
  Recorder* keeper = Make("Keeper");
  auto* holder = engine.NewObject("Holder");
  auto* chain = holder->AddComponent<Chain>();
  chain->label = "Holder";
  struct DropsComponent : Recorder {
    engine::Handle<Recorder> victim;
    void OnDestroy() override {
      if (auto* v = victim.Get()) engine().Destroy(v);
    }
  };
  auto* dropper = holder->AddComponent<DropsComponent>();
  dropper->victim = keeper;
  engine::Handle<Recorder> keeperHandle(keeper);
  engine.Frame(0.02);
  engine.Destroy(holder);
  engine.Frame(0.02);
  EXPECT_FALSE(keeperHandle) << "the component destroyed by OnDestroy is gone at the end of the frame";
  EXPECT_NE(engine.Find("Keeper"), nullptr) << "its object stays";
}

}  // namespace
