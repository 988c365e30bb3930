// 200 skeletons of 20 bones (a chain of limbs with rotate, translate and scale keys, slot colours
// and events) advancing one frame through the Animations subsystem.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/animations.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/engine.h"

namespace {

// Every bone but the root shares its name with its slot, its skin entry and its rotate, translate
// and scale timelines, so renaming one means renaming all of them.
engine::Json TwentyBoneSkeleton() {
  engine::Json bones = engine::Json::array();
  engine::Json slots = engine::Json::array();
  engine::Json skin = engine::Json::object();
  engine::Json timelines = engine::Json::object();
  engine::Json slotTimelines = engine::Json::object();
  bones.push_back({{"name", "root"}});
  for (int i = 1; i < 20; ++i) {
    std::string name = "b" + std::to_string(i);
    // Bone 9 hangs from b5, b5 from b1 and b1 from the root; a parent is always pushed before its
    // children.
    std::string parent = i <= 4 ? "root" : "b" + std::to_string(i - 4);  // four limbs of five bones
    bones.push_back({{"name", name}, {"parent", parent}, {"x", 0.3}, {"rotation", 10 * i}, {"length", 0.3}});
    slots.push_back({{"name", name}, {"bone", name}, {"attachment", "part"}});
    skin[name] = {{"part", {{"path", "anim/demo/limb.svg"}, {"width", 0.2}, {"height", 0.3}}}};
    engine::Json rotate = engine::Json::array();
    // Nine keys cover 0 to 1 s. The angle swings between i - 15 and i + 15, for b3 between -12 and
    // 18, and both end keys are the even case, so the rotation loops without a jump.
    for (int k = 0; k <= 8; ++k) rotate.push_back({{"time", k * 0.125}, {"angle", (k % 2 ? 15 : -15) + i}});
    timelines[name] = {{"rotate", rotate},
                       {"translate", {{{"time", 0}, {"x", 0}, {"y", 0}}, {{"time", 0.5}, {"x", 0.05}, {"y", 0}},
                                      {{"time", 1}, {"x", 0}, {"y", 0}}}},
                       {"scale", {{{"time", 0}, {"x", 1}, {"y", 1}}, {{"time", 1}, {"x", 1.1}, {"y", 0.9}}}}};
    // Only b5, b10 and b15 get a colour timeline.
    if (i % 5 == 0)
      slotTimelines[name] = {{"color", {{{"time", 0}, {"color", "#FFFFFFFF"}}, {{"time", 1}, {"color", "#FF8080FF"}}}}};
  }
  return {{"bones", bones},
          {"slots", slots},
          {"skins", {{"default", skin}}},
          {"events", {{"step", engine::Json::object()}}},
          {"animations",
           {{"walk", {{"bones", timelines}, {"slots", slotTimelines}, {"events", {{{"time", 0.5}, {"name", "step"}}}}}}}}};
}

void BM_Skeletons200x20Advance(benchmark::State& state) {
  engine::Engine e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
  auto& anims = e.AddSubsystem(std::make_unique<engine::Animations>());
  auto data = engine::SkeletonData::FromJson(TwentyBoneSkeleton(), "bench.json");
  for (int i = 0; i < 200; ++i) {
    auto* sk = e.NewObject("Enemy")->AddComponent<engine::SkeletonAnimation>();
    sk->Initialize(data);
    // All 200 share one parsed skeleton. Start times run from 0 to 0.995 s, across the whole
    // one-second walk, so the skeletons sit between different keys and their "step" events at 0.5
    // s don't all fall in the same advance.
    sk->SetAnimation(0, "walk", true)->trackTime = 0.005f * static_cast<float>(i);
  }
  for (auto _ : state) {
    // Calling the subsystem directly instead of e.Frame keeps the rest of the engine's frame out
    // of the timing.
    anims.Advance(1.0f / 60, 1.0f / 60);
  }
  // Bones per iteration, not per skeleton: 200 times 20 is 4000.
  state.counters["bones"] = 200.0 * static_cast<double>(data->bones.size());
}
BENCHMARK(BM_Skeletons200x20Advance)->Unit(benchmark::kMicrosecond);

}  // namespace
