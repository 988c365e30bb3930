// The enemies', hazards' and level objects' sounds.
#include "enemy_sounds.h"

#include "synth.h"

namespace sfxgen {
namespace {

using Samples = std::vector<float>;

struct Part {
  Voice voice;
  float at = 0;
  float gain = 1;
};

Samples Mix(const std::vector<Part>& parts, int rate) {
  Samples out;
  for (const Part& p : parts) MixInto(out, Render(p.voice, rate), static_cast<size_t>(p.at * rate), p.gain);
  return out;
}

Voice Hiss(float freq, float sustain, float decay, float lowPass, float sweep, uint64_t seed) {
  Voice v;
  v.wave = Wave::Noise;
  v.frequency = freq;
  v.attack = 0.001f;
  v.sustain = sustain;
  v.decay = decay;
  v.lowPass = lowPass;
  v.lowPassSweep = sweep;
  v.seed = seed;
  return v;
}

Voice Pitch(Wave wave, float freq, float slide, float sustain, float decay, uint64_t seed = 3) {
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

// Enemy guns: duller and lower than the soldier's, so friend and foe are told apart by ear.
Samples Gunshot(int rate, float crackFreq, float bodyFreq, float length, uint64_t seed) {
  Voice crack = Hiss(crackFreq, 0.008f, 0.08f * length, crackFreq * 1.4f, -4, seed);
  crack.highPass = 200;
  Voice body = Pitch(Wave::Square, bodyFreq, -6, 0.01f, 0.07f * length, seed + 1);
  body.duty = 0.3f;
  body.lowPass = 2200;
  Voice thump = Pitch(Wave::Sine, bodyFreq * 0.25f, -3, 0.01f, 0.09f * length);
  return Mix({{crack, 0, 1}, {body, 0, 0.4f}, {thump, 0, 0.8f}}, rate);
}

Samples Boom(int rate, float size, uint64_t seed) {
  Voice blast = Hiss(700, 0.03f * size, 0.3f * size, 2400, -2.0f / size, seed);
  blast.punch = 0.7f;
  Voice boom = Pitch(Wave::Sine, 70, -1.5f / size, 0.04f * size, 0.35f * size);
  boom.minFrequency = 30;
  return Mix({{blast, 0, 1}, {boom, 0, 1}}, rate);
}

Samples Whoosh(int rate, float from, float sweep, float length, uint64_t seed) {
  Voice air = Hiss(from, length * 0.4f, length * 0.6f, from * 1.5f, sweep, seed);
  air.attack = length * 0.25f;
  air.highPass = 250;
  return Mix({{air, 0, 1}}, rate);
}

Samples Shout(int rate, float pitch, float slide, uint64_t seed) {
  Voice throat = Pitch(Wave::Saw, pitch, slide, 0.08f, 0.16f, seed);
  throat.attack = 0.012f;
  throat.vibratoDepth = 0.04f;
  throat.vibratoRate = 10;
  throat.lowPass = 1600;
  throat.highPass = 150;
  Voice formant = throat;
  formant.frequency = pitch * 2.02f;
  formant.lowPass = 2800;
  return Mix({{throat, 0, 1}, {formant, 0, 0.3f}}, rate);
}

Samples Rotor(int rate) {  // a helicopter comes in: chopping blades
  Voice chop = Hiss(500, 0.5f, 0.3f, 900, 0, 61);
  chop.attack = 0.1f;
  chop.vibratoDepth = 0.9f;
  chop.vibratoRate = 16;
  Voice hum = Pitch(Wave::Triangle, 95, 0, 0.5f, 0.3f);
  hum.attack = 0.1f;
  hum.vibratoDepth = 0.2f;
  hum.vibratoRate = 16;
  return Mix({{chop, 0, 0.9f}, {hum, 0, 0.6f}}, rate);
}

Samples Electric(int rate) {  // a buzzing arc
  Voice buzz = Pitch(Wave::Saw, 110, 0, 0.25f, 0.15f, 62);
  buzz.vibratoDepth = 0.3f;
  buzz.vibratoRate = 50;
  buzz.lowPass = 3000;
  Voice crackle = Hiss(5000, 0.25f, 0.1f, 8000, 0, 63);
  crackle.highPass = 2000;
  return Mix({{buzz, 0, 0.8f}, {crackle, 0, 0.5f}}, rate);
}

Samples LaserHit(int rate) {  // the beam bites
  Voice zap = Pitch(Wave::Square, 1500, -5, 0.04f, 0.12f, 64);
  zap.duty = 0.2f;
  zap.lowPass = 5000;
  Voice sizzle = Hiss(4000, 0.05f, 0.12f, 6000, -2, 65);
  return Mix({{zap, 0, 0.8f}, {sizzle, 0, 0.5f}}, rate);
}

Samples Whirlwind(int rate) {  // a gust rising and falling
  Voice gust = Hiss(400, 0.35f, 0.45f, 1200, 0.8f, 66);
  gust.attack = 0.25f;
  gust.vibratoDepth = 0.25f;
  gust.vibratoRate = 3;
  gust.highPass = 120;
  return Mix({{gust, 0, 1}}, rate);
}

Samples ObstacleBreak(int rate) {  // wood splits: three cracks and a rattle
  Voice crack = Hiss(2500, 0.004f, 0.05f, 4000, -3, 67);
  crack.highPass = 400;
  Voice knock = Pitch(Wave::Triangle, 240, -4, 0.01f, 0.08f);
  Voice rattle = Hiss(1800, 0.05f, 0.2f, 2500, -1.5f, 68);
  return Mix({{crack, 0, 1}, {knock, 0, 0.7f}, {crack, 0.04f, 0.8f}, {crack, 0.09f, 0.6f}, {rattle, 0.06f, 0.5f}}, rate);
}

Samples GateCrash(int rate) {  // the gate gives way: a boom and a long metal groan
  Samples out = Boom(rate, 1.4f, 69);
  Voice groan = Pitch(Wave::Saw, 180, -0.6f, 0.5f, 0.6f, 70);
  groan.lowPass = 900;
  groan.vibratoDepth = 0.05f;
  groan.vibratoRate = 6;
  MixInto(out, Render(groan, rate), static_cast<size_t>(0.1f * rate), 0.5f);
  return out;
}

Samples HostageFree(int rate) {  // a glad two-note call
  Samples out = Shout(rate, 330, 0.8f, 71);
  MixInto(out, Shout(rate, 440, 0.5f, 72), static_cast<size_t>(0.2f * rate), 0.9f);
  return out;
}

Samples BombDrop(int rate) {  // a falling whistle
  Voice whistle = Pitch(Wave::Sine, 1400, -1.6f, 0.3f, 0.25f, 73);
  whistle.attack = 0.05f;
  whistle.vibratoDepth = 0.01f;
  whistle.vibratoRate = 7;
  return Mix({{whistle, 0, 0.9f}}, rate);
}

Samples MortarFire(int rate) {  // a hollow thunk
  Voice thunk = Pitch(Wave::Sine, 120, 1.2f, 0.02f, 0.18f, 74);
  Voice puff = Hiss(900, 0.02f, 0.15f, 1500, -2, 75);
  return Mix({{thunk, 0, 1}, {puff, 0, 0.7f}}, rate);
}

Samples KnifeSwing(int rate) { return Whoosh(rate, 3000, 1.2f, 0.14f, 76); }

}  // namespace

std::vector<SoundRecipe> EnemyRecipes() {
  return {
      {"EnemyRifle", [](int r) { return Gunshot(r, 2600, 420, 1.2f, 80); }},
      {"EnemyPistol", [](int r) { return Gunshot(r, 3200, 600, 0.8f, 81); }},
      {"EnemyMachineGun", [](int r) { return Gunshot(r, 3600, 520, 0.6f, 82); }},
      {"TurretFire", [](int r) { return Gunshot(r, 2000, 300, 1.4f, 83); }},
      {"CannonFire", [](int r) { return Boom(r, 0.8f, 84); }},
      {"MortarFire", MortarFire},
      {"MissileLaunch", [](int r) { return Whoosh(r, 900, 2.5f, 0.5f, 85); }},
      {"BombDrop", BombDrop},
      {"EnemyThrow", [](int r) { return Whoosh(r, 1400, 1.5f, 0.22f, 86); }},
      {"KnifeSwing", KnifeSwing},
      {"EnemyShout", [](int r) { return Shout(r, 250, -0.8f, 87); }},
      {"Rotor", Rotor},
      {"Electric", Electric},
      {"LaserHit", LaserHit},
      {"Whirlwind", Whirlwind},
      {"ObstacleBreak", ObstacleBreak},
      {"GateCrash", GateCrash},
      {"HostageFree", HostageFree},
  };
}

}  // namespace sfxgen
