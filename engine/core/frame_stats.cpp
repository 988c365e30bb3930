/*
 * Turns recorded tick counts into a median, a 99th percentile and a maximum in microseconds.
 * EndFrame closes a frame by pushing the running step totals into the sample vectors, one entry
 * per vector, so an index means the same frame in all of them. Summaries are worked out from those
 * vectors on request, and ToJson and SummaryLine render the same figures in two forms.
 */
#include "engine/core/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

// Other is left out of both reports; its time still shows in the simulation figure, from which
// EndFrame takes off just Rendering and Ui.
constexpr FrameStep kReported[] = {FrameStep::Physics, FrameStep::Scripts, FrameStep::Animation,
                                   FrameStep::Rendering, FrameStep::Ui};

double ToMicroseconds(FrameStats::Clock::rep ticks) {
  double us = std::chrono::duration<double, std::micro>(FrameStats::Clock::duration(ticks)).count();
  return std::round(us * 100.0) / 100.0;  // hundredths of a microsecond are plenty
}

// Nearest rank: the smallest sample that at least `fraction` of all samples do not exceed.
FrameStats::Summary Summarize(std::vector<FrameStats::Clock::rep> samples) {
  FrameStats::Summary s;
  if (samples.empty()) return s;
  // Sorts the function's own copy, so the recorded vectors stay in frame order.
  std::sort(samples.begin(), samples.end());
  auto rank = [&](double fraction) {
    // Ranks count from 1. With 150 samples p99 is ceil(148.5) = 149, read at index 148; with 10
    // samples it is ceil(9.9) = 10, so p99 equals the maximum.
    size_t r = static_cast<size_t>(std::ceil(fraction * static_cast<double>(samples.size())));
    return samples[std::clamp<size_t>(r, 1, samples.size()) - 1];
  };
  s.p50_us = ToMicroseconds(rank(0.50));
  s.p99_us = ToMicroseconds(rank(0.99));
  s.max_us = ToMicroseconds(samples.back());
  return s;
}

nlohmann::json SummaryJson(const FrameStats::Summary& s) {
  return {{"p50_us", s.p50_us}, {"p99_us", s.p99_us}, {"max_us", s.max_us}};
}

}  // namespace

FrameStats::FrameStats(size_t expectedFrames) {
  for (auto& v : _steps) v.reserve(expectedFrames);
  _simulation.reserve(expectedFrames);
  _whole.reserve(expectedFrames);
}

void FrameStats::EndFrame(Clock::duration whole) {
  for (size_t i = 0; i < kFrameStepCount; ++i) _steps[i].push_back(_current[i]);
  Clock::rep outside = _current[static_cast<size_t>(FrameStep::Rendering)] + _current[static_cast<size_t>(FrameStep::Ui)];
  // A whole of 16000 ticks with 5000 rendering and 1000 UI leaves 10000. If the two timed pieces
  // add up to more than the whole, the sample is 0 rather than negative.
  _simulation.push_back(std::max<Clock::rep>(0, whole.count() - outside));
  _whole.push_back(whole.count());
}

FrameStats::Summary FrameStats::Summarize(FrameStep step) const {
  // The prefix is needed: a plain Summarize here would find the member functions, which hide the
  // free one.
  return engine::Summarize(_steps[static_cast<size_t>(step)]);
}

FrameStats::Summary FrameStats::SummarizeSimulation() const { return engine::Summarize(_simulation); }

const char* FrameStats::StepName(FrameStep step) {
  switch (step) {
    case FrameStep::Physics: return "physics";
    case FrameStep::Scripts: return "scripts";
    case FrameStep::Animation: return "animation";
    case FrameStep::Rendering: return "rendering";
    case FrameStep::Ui: return "ui";
    case FrameStep::Other: return "other";
  }
  return "other";
}

nlohmann::json FrameStats::ToJson() const {
  nlohmann::json steps = nlohmann::json::object();
  steps["simulation"] = SummaryJson(SummarizeSimulation());
  for (FrameStep step : kReported) steps[StepName(step)] = SummaryJson(Summarize(step));
  return {{"steps", std::move(steps)}, {"frames", frames()}};
}

std::string FrameStats::SummaryLine() const {
  auto part = [](const char* name, const Summary& s) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%s p50 %.1f p99 %.1f max %.1f us", name, s.p50_us, s.p99_us, s.max_us);
    return std::string(buf);
  };
  std::string line = "stats: " + std::to_string(frames()) + " frames, " + part("simulation", SummarizeSimulation());
  for (FrameStep step : kReported) {
    Summary s = Summarize(step);
    char buf[64];
    std::snprintf(buf, sizeof buf, ", %s p99 %.1f us", StepName(step), s.p99_us);
    line += buf;
  }
  return line;
}

}  // namespace engine
