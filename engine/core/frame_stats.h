#pragma once
// Frame statistics: how long each step of every frame took, kept as samples in vectors reserved
// up front so a frame only reads the steady clock and adds numbers. The runtime turns them into
// the median, the 99th percentile and the maximum of each step at the end of a run.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/frame_step.h"

namespace engine {

class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;

  /// Room for `expectedFrames` frames before any vector grows.
  explicit FrameStats(size_t expectedFrames);

  /// Called by the engine around each frame and each timed piece of it.
  void BeginFrame() { _current.fill(0); }
  void Add(FrameStep step, Clock::duration spent) { _current[static_cast<size_t>(step)] += spent.count(); }
  void EndFrame(Clock::duration whole);

  size_t frames() const { return _whole.size(); }

  struct Summary {
    double p50_us = 0, p99_us = 0, max_us = 0;
  };
  /// One step over every frame; "simulation" is the whole frame less rendering and UI.
  Summary Summarize(FrameStep step) const;
  Summary SummarizeSimulation() const;

  /// {"steps": {"simulation": {...}, "physics": {...}, ...}, "frames": N}
  nlohmann::json ToJson() const;
  /// "stats: N frames, simulation p50 .. p99 .. max .. us, ..." on one line.
  std::string SummaryLine() const;

  /// The names the file uses ("physics", "scripts", "animation", "rendering", "ui", "other").
  static const char* StepName(FrameStep step);

 private:
  std::array<Clock::rep, kFrameStepCount> _current{};
  std::array<std::vector<Clock::rep>, kFrameStepCount> _steps;
  std::vector<Clock::rep> _simulation;
  std::vector<Clock::rep> _whole;
};

/// Times one piece of work when `stats` is set; does nothing otherwise.
class ScopedStepTimer {
 public:
  ScopedStepTimer(FrameStats* stats, FrameStep step) : _stats(stats), _step(step) {
    if (_stats) _start = FrameStats::Clock::now();
  }
  ~ScopedStepTimer() {
    if (_stats) _stats->Add(_step, FrameStats::Clock::now() - _start);
  }
  ScopedStepTimer(const ScopedStepTimer&) = delete;
  ScopedStepTimer& operator=(const ScopedStepTimer&) = delete;

 private:
  FrameStats* _stats;
  FrameStep _step;
  FrameStats::Clock::time_point _start{};
};

}  // namespace engine
