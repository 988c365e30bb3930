/*
 * Stores the two group volumes in decibels and turns them into linear gains. Each accepted
 * SetFloat raises the version, even for an unchanged value, and Audio::Advance compares it to
 * decide when to apply gains again.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr float kOffDecibels = -80.0f;
constexpr float kMaxDecibels = 20.0f;

int GroupOf(const std::string& name) {
  if (name == "MusicVolume") return static_cast<int>(AudioGroup::Music);
  if (name == "SoundVolume") return static_cast<int>(AudioGroup::Sound);
  return -1;
}
}  // namespace

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
  int g = GroupOf(name);
  if (g < 0) {
    Log::Warn("AudioMixer: no exposed parameter \"", name, "\"");
    return false;
  }
  // std::clamp would let NaN through; NaN and both infinities switch the group off.
  if (!std::isfinite(decibels)) decibels = kOffDecibels;
  _db[g] = std::clamp(decibels, kOffDecibels, kMaxDecibels);
  ++_version;
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  int g = GroupOf(name);
  if (g < 0) return false;
  value = _db[g];
  return true;
}

float AudioMixer::gain(AudioGroup group) const { return DecibelsToLinear(decibels(group)); }

float AudioMixer::DecibelsToLinear(float decibels) {
  // The negated test also sends NaN to 0. Above the limit, -20 dB gives 0.1.
  if (!(decibels > kOffDecibels)) return 0;
  return std::pow(10.0f, decibels / 20.0f);
}

float AudioMixer::LinearToDecibels(float linear) {
  if (!(linear > 0)) return kOffDecibels;
  return std::max(kOffDecibels, 20.0f * std::log10(linear));
}

}  // namespace engine
