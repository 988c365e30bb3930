#pragma once
// A small retro sound synthesizer: one oscillator (square, saw, sine, triangle or noise) with an
// attack/sustain/decay envelope, frequency slide, vibrato, duty sweep, a pitch jump, and one-pole
// low- and high-pass filters. Everything is seeded, so a voice renders to the same samples on
// every run and machine.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfxgen {

/// Deterministic random numbers (PCG32).
class Rng {
 public:
  explicit Rng(uint64_t seed) : _state(seed * 6364136223846793005ull + 1442695040888963407ull) { Next(); }
  uint32_t Next();
  /// Uniform in [0, 1).
  float Unit() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
  /// Uniform in [-1, 1).
  float Signed() { return Unit() * 2 - 1; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

 private:
  uint64_t _state;
};

enum class Wave { Square, Saw, Sine, Triangle, Noise };

struct Voice {
  Wave wave = Wave::Square;
  // Envelope, seconds. Punch lifts the start of the sustain (0..1).
  float attack = 0.005f;
  float sustain = 0.05f;
  float decay = 0.2f;
  float punch = 0;
  // Pitch.
  float frequency = 440;     ///< Hz at the start
  float slide = 0;           ///< octaves per second (negative falls)
  float slideAccel = 0;      ///< octaves per second per second
  float minFrequency = 20;   ///< the sound stops falling here
  float vibratoDepth = 0;    ///< fraction of the frequency
  float vibratoRate = 0;     ///< Hz
  float jumpAt = 0;          ///< seconds; 0 = never
  float jumpRatio = 1;       ///< frequency multiplier at jumpAt
  // Square duty (0..1) and its change per second.
  float duty = 0.5f;
  float dutySweep = 0;
  // Filters: cut-off frequencies in Hz (0 = off) and their change in octaves per second.
  float lowPass = 0;
  float lowPassSweep = 0;
  float highPass = 0;
  float highPassSweep = 0;
  float volume = 0.5f;
  uint64_t seed = 1;

  float length() const { return attack + sustain + decay; }
};

/// Renders `voice` at `rate` samples per second.
std::vector<float> Render(const Voice& voice, int rate);

/// Adds `src` into `dst` at sample `offset`, scaled by `gain` (grows `dst` as needed, or wraps
/// around when `wrap` so loops stay seamless).
void MixInto(std::vector<float>& dst, const std::vector<float>& src, size_t offset, float gain, bool wrap = false);

/// A voice with its start offset in seconds and its gain, layered by Mix.
struct Layer {
  Voice voice;
  float at = 0;
  float gain = 1;
};

/// Renders and layers `layers` into one buffer.
std::vector<float> Mix(const std::vector<Layer>& layers, int rate);

/// A noise burst: a quick attack, `sustain` and `decay` seconds, low-passed from `lowPass`
/// sweeping by `lowPassSweep`.
Voice Noise(float freq, float sustain, float decay, float lowPass, float lowPassSweep, uint64_t seed);

/// A pitched voice of `wave` from `freq`, sliding by `slide`.
Voice Tone(Wave wave, float freq, float slide, float sustain, float decay, uint64_t seed = 1);

/// Removes DC (mean), fades the ends by `fadeSeconds`, and scales to `peakDbfs` peak, or lower
/// when that would put the RMS level above `maxRmsDbfs`: dense waves (squares held for a while)
/// at full peak sound much louder than a shot, so their loudness is capped instead.
void Finish(std::vector<float>& samples, int rate, float peakDbfs = -3.0f, float fadeSeconds = 0.003f,
            bool fadeIn = true, float maxRmsDbfs = -14.0f);

struct Levels {
  float peakDbfs = -200;
  float rmsDbfs = -200;
  float dcOffset = 0;  ///< mean sample value
  int clipped = 0;     ///< samples at full scale
  float seconds = 0;
};
Levels Measure(const std::vector<float>& samples, int rate);

}  // namespace sfxgen
