#pragma once
// The mixer: two output groups with exposed volumes in decibels, "MusicVolume" and
// "SoundVolume" (0 dB = full, -80 dB or below = off).
#include <string>

#include "engine/core/fields.h"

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

/// Output groups read as "Music" / "Sound" (or 0 / 1).
template <>
struct FieldCodec<AudioGroup, void> : FieldCodecDefaultCopy<AudioGroup> {
  static bool Read(const Json& j, AudioGroup& v, LoadContext& ctx) {
    if (j.is_string()) {
      std::string s = j.get<std::string>();
      if (s == "Music") { v = AudioGroup::Music; return true; }
      if (s == "Sound") { v = AudioGroup::Sound; return true; }
    } else if (j.is_number_integer()) {
      int64_t i = j.get<int64_t>();
      if (i == 0 || i == 1) { v = static_cast<AudioGroup>(i); return true; }
    }
    ctx.Error("expected \"Music\" or \"Sound\"");
    return false;
  }
  static Json Write(const AudioGroup& v) { return v == AudioGroup::Music ? "Music" : "Sound"; }
};

}  // namespace engine
