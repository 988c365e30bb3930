#pragma once
// The global sound switches: the engine's audio pause driven by the preference "sound", and the
// mixer's exposed volumes "MusicVolume" and "SoundVolume" (0 dB on, -80 dB off). A world without
// the Audio subsystem (a bare test engine) runs silent and these calls do nothing. As a component
// on a screen, it applies the global pause each time it is enabled (except on the start screen,
// which sets the sound up itself).
#include "engine/core/component.h"

namespace brassfang {

class MySoundManager : public engine::Component {
 public:
  static constexpr float kOnDecibels = 0;
  static constexpr float kOffDecibels = -80;

  /// Pauses all audio unless "sound" (read with default 0) is 1; resumes it when it is.
  static void SetSound(engine::Engine& engine);
  /// Music group volume in decibels.
  static void SetMusicVolume(engine::Engine& engine, float decibels);
  /// Sound-effects group volume in decibels.
  static void SetSoundVolume(engine::Engine& engine, float decibels);

  void OnEnable() override;
};

}  // namespace brassfang
