#include <chrono>
#include <thread>

#include "core_fixture.h"
#include "engine/core/frame_stats.h"
#include "engine/core/subsystem.h"

using namespace coretest;
using engine::FrameStats;
using engine::FrameStep;
using std::chrono::microseconds;

namespace {

// Frames 1..100 with scripts taking i us, rendering 2i us and UI i us of a whole 10i us:
// simulation is the whole less rendering and UI, 7i us.
TEST(FrameStats, PercentilesByNearestRankAndSimulationLeavesOutRenderingAndUi) {
  FrameStats stats(100);
  for (int i = 100; i >= 1; --i) {  // out of order: the summary sorts
    stats.BeginFrame();
    stats.Add(FrameStep::Scripts, microseconds(i));
    stats.Add(FrameStep::Rendering, microseconds(2 * i));
    stats.Add(FrameStep::Ui, microseconds(i));
    stats.EndFrame(microseconds(10 * i));
  }
  EXPECT_EQ(stats.frames(), 100u);
  auto scripts = stats.Summarize(FrameStep::Scripts);
  EXPECT_DOUBLE_EQ(scripts.p50_us, 50);
  EXPECT_DOUBLE_EQ(scripts.p99_us, 99);
  EXPECT_DOUBLE_EQ(scripts.max_us, 100);
  auto sim = stats.SummarizeSimulation();
  EXPECT_DOUBLE_EQ(sim.p50_us, 350);
  EXPECT_DOUBLE_EQ(sim.max_us, 700);
  EXPECT_DOUBLE_EQ(stats.Summarize(FrameStep::Physics).max_us, 0);

  auto json = stats.ToJson();
  EXPECT_EQ(json["frames"], 100);
  for (const char* step : {"simulation", "physics", "scripts", "animation", "rendering", "ui"})
    for (const char* key : {"p50_us", "p99_us", "max_us"}) EXPECT_TRUE(json["steps"][step][key].is_number()) << step << key;
  EXPECT_FALSE(json["steps"].contains("other"));
  EXPECT_EQ(stats.SummaryLine().rfind("stats: 100 frames, simulation p50 350.0 p99 693.0 max 700.0 us", 0), 0u)
      << stats.SummaryLine();
}

TEST(FrameStats, NoFramesSummarizeToZero) {
  FrameStats stats(0);
  EXPECT_DOUBLE_EQ(stats.SummarizeSimulation().p99_us, 0);
  EXPECT_EQ(stats.ToJson()["frames"], 0);
}

// A physics subsystem that takes at least 300 us a fixed step.
class SlowPhysics : public engine::Subsystem {
 public:
  engine::FrameStep frameStep() const override { return FrameStep::Physics; }
  void FixedStep(float) override { std::this_thread::sleep_for(microseconds(300)); }
};

class SlowScript : public Recorder {
 public:
  void Update() override { std::this_thread::sleep_for(microseconds(300)); }
};

TEST_F(CoreTest, FramesCountTheirStepsOnlyWhileStatsAreSet) {
  engine.AddSubsystem(std::make_unique<SlowPhysics>());
  engine.NewObject("slow")->AddComponent<SlowScript>();
  engine.RunFrames(2, engine.time().fixedDeltaTime);  // not counted
  FrameStats stats(8);
  engine.SetFrameStats(&stats);
  engine.RunFrames(4, engine.time().fixedDeltaTime);
  engine.SetFrameStats(nullptr);
  engine.RunFrames(2, engine.time().fixedDeltaTime);
  ASSERT_EQ(stats.frames(), 4u);
  // Each piece of work lands in its own step, and the simulation holds both.
  EXPECT_GE(stats.Summarize(FrameStep::Physics).p50_us, 300);
  EXPECT_GE(stats.Summarize(FrameStep::Scripts).p50_us, 300);
  EXPECT_GE(stats.SummarizeSimulation().p50_us, 600);
  EXPECT_DOUBLE_EQ(stats.Summarize(FrameStep::Rendering).max_us, 0);  // headless: nothing drawn
}

}  // namespace
