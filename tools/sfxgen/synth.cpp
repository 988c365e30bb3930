/*
 * Turns a voice description into mono float samples and offers the level work that follows. Mix
 * renders each layer separately and adds it into a growing buffer, so a sum may exceed full scale
 * until Finish rescales it in place. Measure only reads a buffer. Nothing is shared between calls:
 * oscillator, filter and random state live inside one Render call, which is why equal voices give
 * equal samples.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

namespace {
constexpr double kTwoPi = 6.283185307179586;

/// Band-limiting correction for a unit step at phase 0 of a wave advancing `dt` per sample:
/// rounds the corner over one sample on each side, which removes most of the aliasing that
/// makes naive square and saw waves sound harsh at high pitches.
float PolyBlep(float t, float dt) {
  if (dt <= 0) return 0;
  // Just after the edge the correction climbs from -1 to 0; just before it, from 0 to 1. Added to
  // a step from -1 to 1, both sides therefore meet at 0.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}
}  // namespace

uint32_t Rng::Next() {
  // The output is built from the state before the advance; the constructor discards one result so
  // that the seed is stirred first.
  uint64_t old = _state;
  _state = old * 6364136223846793005ull + 1442695040888963407ull;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // Masking with 31 matters when rot is 0: a shift by 32 would be undefined, whereas 32 & 31 gives
  // 0.
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

std::vector<float> Render(const Voice& v, int rate) {
  Rng rng(v.seed);
  // The fraction of a sample is dropped, and a negative length yields an empty buffer: 0.25 s at
  // 44100 gives 11025 samples.
  size_t n = static_cast<size_t>(std::max(0.0f, v.length()) * static_cast<float>(rate));
  std::vector<float> out(n);
  // Phase counts cycles, not radians, and is accumulated, so a changing pitch never makes the
  // waveform jump.
  double phase = 0;
  float noiseValue = rng.Signed();
  float lp = 0, hpIn = 0, hpOut = 0;
  const float dt = 1.0f / static_cast<float>(rate);
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) * dt;
    // Envelope.
    float env;
    if (t < v.attack) {
      env = v.attack > 0 ? t / v.attack : 1;
    } else if (t < v.attack + v.sustain) {
      float s = v.sustain > 0 ? (t - v.attack) / v.sustain : 1;
      // With punch 0.5 the level starts at 1.5 and falls to 1 by the end of the sustain, where the
      // decay takes over without a step.
      env = 1 + v.punch * (1 - s);
    } else {
      float d = v.decay > 0 ? (t - v.attack - v.sustain) / v.decay : 1;
      env = std::max(0.0f, 1 - d);
      env *= env;  // a softer tail than a straight line
    }
    // Pitch: slide in octaves, vibrato, jump.
    float octaves = v.slide * t + 0.5f * v.slideAccel * t * t;
    float f = v.frequency * std::pow(2.0f, octaves);
    if (v.jumpAt > 0 && t >= v.jumpAt) f *= v.jumpRatio;
    // The floor is applied before vibrato, which can still dip below it.
    f = std::max(f, v.minFrequency);
    if (v.vibratoDepth > 0) f *= 1 + v.vibratoDepth * static_cast<float>(std::sin(kTwoPi * v.vibratoRate * t));
    double prev = phase;
    phase += f * dt;
    if (phase >= 1) phase -= std::floor(phase);
    float p = static_cast<float>(phase);
    // Capping at half a cycle keeps the two PolyBlep ranges, after and before the edge, from
    // overlapping.
    float inc = std::min(0.5f, f * dt);
    float s = 0;
    switch (v.wave) {
      case Wave::Square: {
        float duty = std::clamp(v.duty + v.dutySweep * t, 0.05f, 0.95f);
        // q is the phase measured from the falling edge, wrapped into 0..1; that edge steps down,
        // so its correction is subtracted.
        float q = p - duty;
        if (q < 0) q += 1;
        s = (p < duty ? 1.0f : -1.0f) + PolyBlep(p, inc) - PolyBlep(q, inc);
        break;
      }
      case Wave::Saw: s = 2 * p - 1 - PolyBlep(p, inc); break;
      case Wave::Sine: s = static_cast<float>(std::sin(kTwoPi * p)); break;
      case Wave::Triangle: s = p < 0.5f ? 4 * p - 1 : 3 - 4 * p; break;
      case Wave::Noise:
        // A new random value twice per period: the frequency sets the noise's colour.
        if (std::floor(prev * 2) != std::floor(static_cast<double>(p) * 2) || phase < prev) noiseValue = rng.Signed();
        s = noiseValue;
        break;
    }
    // Filters.
    if (v.lowPass > 0) {
      float fc = std::clamp(v.lowPass * std::pow(2.0f, v.lowPassSweep * t), 20.0f, 0.45f * static_cast<float>(rate));
      // The share of the gap to the input closed per sample: about 0.13 for 1000 Hz at 44100.
      float a = 1 - std::exp(-static_cast<float>(kTwoPi) * fc * dt);
      lp += a * (s - lp);
      s = lp;
    }
    if (v.highPass > 0) {
      float fc = std::clamp(v.highPass * std::pow(2.0f, v.highPassSweep * t), 5.0f, 0.45f * static_cast<float>(rate));
      float rc = 1 / (static_cast<float>(kTwoPi) * fc);
      float a = rc / (rc + dt);
      // Only changes of the input get through; while it is constant, hpOut shrinks by the factor a
      // per sample. hpIn has to be stored before s is overwritten.
      hpOut = a * (hpOut + s - hpIn);
      hpIn = s;
      s = hpOut;
    }
    out[i] = s * env * v.volume;
  }
  return out;
}

void MixInto(std::vector<float>& dst, const std::vector<float>& src, size_t offset, float gain, bool wrap) {
  if (wrap) {
    // The modulo below needs a non-empty loop. With 100 samples and offset 95, src[7] lands on
    // index 2.
    if (dst.empty()) return;
    for (size_t i = 0; i < src.size(); ++i) dst[(offset + i) % dst.size()] += src[i] * gain;
    return;
  }
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void Finish(std::vector<float>& s, int rate, float peakDbfs, float fadeSeconds, bool fadeIn, float maxRmsDbfs) {
  if (s.empty()) return;
  double mean = 0;
  // The mean goes first: subtracting it after the fades would lift the silent ends off zero and
  // bring back a click.
  for (float x : s) mean += x;
  mean /= static_cast<double>(s.size());
  for (float& x : s) x -= static_cast<float>(mean);
  // At most half the buffer each, so the two fades never overlap.
  size_t fade = std::min(s.size() / 2, static_cast<size_t>(fadeSeconds * static_cast<float>(rate)));
  for (size_t i = 0; i < fade; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(fade);
    if (fadeIn) s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
  float peak = 0;
  for (float x : s) peak = std::max(peak, std::fabs(x));
  // Silence has no peak to scale by, so it is left as it is.
  if (peak <= 0) return;
  float gain = std::pow(10.0f, peakDbfs / 20.0f) / peak;
  double sq = 0;
  for (float x : s) sq += static_cast<double>(x) * x;
  float rms = static_cast<float>(std::sqrt(sq / static_cast<double>(s.size()))) * gain;
  float maxRms = std::pow(10.0f, maxRmsDbfs / 20.0f);
  // The cap can only lower the gain. A steady square at -3 dBFS has an RMS near 0.71; a -14 dBFS
  // cap is about 0.2, so the gain drops to roughly 0.28 of its value.
  if (rms > maxRms) gain *= maxRms / rms;
  for (float& x : s) x *= gain;
}

Levels Measure(const std::vector<float>& s, int rate) {
  Levels l;
  if (s.empty()) return l;
  double sum = 0, sq = 0;
  float peak = 0;
  for (float x : s) {
    sum += x;
    sq += static_cast<double>(x) * x;
    peak = std::max(peak, std::fabs(x));
    // This threshold equals the largest positive value ReadWav can return.
    if (std::fabs(x) >= 32767.0f / 32768.0f) ++l.clipped;
  }
  l.dcOffset = static_cast<float>(sum / static_cast<double>(s.size()));
  l.peakDbfs = peak > 0 ? 20 * std::log10(peak) : -200;
  double rms = std::sqrt(sq / static_cast<double>(s.size()));
  l.rmsDbfs = rms > 0 ? static_cast<float>(20 * std::log10(rms)) : -200;
  l.seconds = static_cast<float>(s.size()) / static_cast<float>(rate);
  return l;
}

std::vector<float> Mix(const std::vector<Layer>& layers, int rate) {
  std::vector<float> out;
  for (const Layer& l : layers) MixInto(out, Render(l.voice, rate), static_cast<size_t>(l.at * rate), l.gain);
  return out;
}

Voice Noise(float freq, float sustain, float decay, float lowPass, float lowPassSweep, uint64_t seed) {
  Voice v;
  v.wave = Wave::Noise;
  v.frequency = freq;
  // Fields not set here or in Tone keep the Voice defaults, including volume 0.5.
  v.attack = 0.001f;
  v.sustain = sustain;
  v.decay = decay;
  v.lowPass = lowPass;
  v.lowPassSweep = lowPassSweep;
  v.seed = seed;
  return v;
}

Voice Tone(Wave wave, float freq, float slide, float sustain, float decay, uint64_t seed) {
  Voice v;
  v.wave = wave;
  v.frequency = freq;
  v.slide = slide;
  v.attack = 0.002f;
  v.sustain = sustain;
  v.decay = decay;
  v.seed = seed;
  return v;
}

}  // namespace sfxgen
