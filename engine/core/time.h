#pragma once
// Frame timing. Game time scales with timeScale; unscaled and real time do not.
// All values are advanced by the engine's frame only (never by the wall clock), so a headless
// run with a fixed dt repeats exactly.
#include <cstdint>

namespace engine {

/// Slack for comparing accumulated times with due times (a due time reached up to rounding).
inline constexpr double kTimeEpsilon = 1e-7;

struct Time {
  /// Scaled seconds of this frame (fixedDeltaTime while fixed steps run; 0 when timeScale is 0).
  float deltaTime = 0;
  /// Seconds of this frame regardless of timeScale.
  float unscaledDeltaTime = 0;
  /// Seconds of one fixed step (project setting, default 0.02).
  float fixedDeltaTime = 0.02f;
  /// Game speed; 0 freezes game time, fixed steps and game-time waits.
  float timeScale = 1.0f;
  /// Scaled frame time never exceeds this (catch-up cap).
  float maximumDeltaTime = 1.0f / 3.0f;
  /// At most this many fixed steps run in one frame; the rest of the backlog is dropped.
  int maxFixedStepsPerFrame = 8;

  /// Game seconds since start (scaled).
  double time = 0;
  /// Seconds since start, unscaled.
  double unscaledTime = 0;
  /// Game time of the current or last fixed step.
  double fixedTime = 0;
  /// Seconds since start in real (frame-fed, unscaled) time.
  double realtimeSinceStartup = 0;
  /// Frames begun since start (the first frame is 1).
  int64_t frameCount = 0;
  /// Fixed steps run since start.
  int64_t fixedStepCount = 0;
  /// True while FixedUpdate and the physics step run.
  bool inFixedStep = false;
};

}  // namespace engine
