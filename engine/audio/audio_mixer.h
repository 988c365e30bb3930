#pragma once
// The mixer: two output groups with exposed volumes in decibels, "MusicVolume" and
// "SoundVolume" (0 dB = full, -80 dB or below = off).
#include <string>

namespace engine {

enum class AudioGroup { Music = 0, Sound = 1 };

class AudioMixer {
 public:
  /// Sets an exposed parameter; false (and a warning) for unknown names. Values are clamped
  /// to [-80, 20] dB.
  bool SetFloat(const std::string& name, float decibels);
  /// Reads an exposed parameter; false for unknown names (`value` untouched).
  bool GetFloat(const std::string& name, float& value) const;

  float decibels(AudioGroup group) const { return _db[static_cast<int>(group)]; }
  /// Linear gain of a group (0 at -80 dB).
  float gain(AudioGroup group) const;

  /// 10^(dB/20), and exactly 0 at -80 dB and below.
  static float DecibelsToLinear(float decibels);
  /// 20 log10(linear); -80 for 0 and below.
  static float LinearToDecibels(float linear);

  /// Bumped on every change (sources re-apply their channel volume).
  int version() const { return _version; }

 private:
  float _db[2] = {0, 0};
  int _version = 0;
};

}  // namespace engine
