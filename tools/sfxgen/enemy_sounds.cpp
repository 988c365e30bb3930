// The enemies', hazards' and level objects' sounds.
#include "enemy_sounds.h"

#include "synth.h"

namespace sfxgen {
namespace {

using Samples = std::vector<float>;

// The enemies' pitched voices default to their own seed.
Voice Pitch(Wave wave, float freq, float slide, float sustain, float decay, uint64_t seed = 3) {
  // Seed 3 is only the fallback: calls that leave the seed out, such as the thump in Gunshot and
  // the hum in Rotor, all share it. Calls that must differ from one another pass their own.
  return Tone(wave, freq, slide, sustain, decay, seed);
}

// Enemy guns: duller and lower than the soldier's, so friend and foe are told apart by ear.
Samples Gunshot(int rate, float crackFreq, float bodyFreq, float length, uint64_t seed) {
  // Three layers start together: a noise crack, a square body and a sine thump. length scales only
  // the last time of each voice, so the onsets stay equally sharp for every gun. EnemyRifle's 1.2
  // gives the body a decay of 0.07 * 1.2 = 0.084 and the thump 0.108, while their sustain stays at
  // 0.01.
  Voice crack = Noise(crackFreq, 0.008f, 0.08f * length, crackFreq * 1.4f, -4, seed);
  crack.highPass = 200;
  // The body takes the seed after the crack's, so one call uses two numbers: 80 for EnemyRifle
  // means 80 and 81.
  Voice body = Pitch(Wave::Square, bodyFreq, -6, 0.01f, 0.07f * length, seed + 1);
  body.duty = 0.3f;
  body.lowPass = 2200;
  // A quarter of the body's frequency puts the thump two octaves below it, for example 105 under a
  // body of 420.
  Voice thump = Pitch(Wave::Sine, bodyFreq * 0.25f, -3, 0.01f, 0.09f * length);
  return Mix({{crack, 0, 1}, {body, 0, 0.4f}, {thump, 0, 0.8f}}, rate);
}

// size stretches the times and divides the slides by the same factor, so a bigger blast lasts
// longer but sweeps over the same span: for the sine, slide times sustain plus decay is -1.5 *
// 0.39 = -0.585 at any size. The starting frequencies do not depend on size. It must be above zero
// because it is a divisor.
Samples Boom(int rate, float size, uint64_t seed) {
  Voice blast = Noise(700, 0.03f * size, 0.3f * size, 2400, -2.0f / size, seed);
  blast.punch = 0.7f;
  Voice boom = Pitch(Wave::Sine, 70, -1.5f / size, 0.04f * size, 0.35f * size);
  boom.minFrequency = 30;
  return Mix({{blast, 0, 1}, {boom, 0, 1}}, rate);
}

Samples Whoosh(int rate, float from, float sweep, float length, uint64_t seed) {
  Voice air = Noise(from, length * 0.4f, length * 0.6f, from * 1.5f, sweep, seed);
  air.attack = length * 0.25f;
  air.highPass = 250;
  return Mix({{air, 0, 1}}, rate);
}

// A voice-like sound from two saw waves: the throat carries the pitch, and a quieter, brighter
// copy lies about an octave above it.
Samples Shout(int rate, float pitch, float slide, uint64_t seed) {
  Voice throat = Pitch(Wave::Saw, pitch, slide, 0.08f, 0.16f, seed);
  throat.attack = 0.012f;
  throat.vibratoDepth = 0.04f;
  throat.vibratoRate = 10;
  throat.lowPass = 1600;
  throat.highPass = 150;
  // Copied only after the throat is fully set up, so that both share attack, vibrato, high-pass,
  // slide and seed. A setting added to the throat below this line would not reach the copy.
  Voice formant = throat;
  // Slightly more than double, so the two waves drift against each other instead of fusing: a
  // pitch of 250 gives 505, not 500.
  formant.frequency = pitch * 2.02f;
  formant.lowPass = 2800;
  return Mix({{throat, 0, 1}, {formant, 0, 0.3f}}, rate);
}

Samples Rotor(int rate) {  // a helicopter comes in: chopping blades
  Voice chop = Noise(500, 0.5f, 0.3f, 900, 0, 61);
  chop.attack = 0.1f;
  chop.vibratoDepth = 0.9f;
  chop.vibratoRate = 16;
  Voice hum = Pitch(Wave::Triangle, 95, 0, 0.5f, 0.3f);
  hum.attack = 0.1f;
  hum.vibratoDepth = 0.2f;
  // The same rate as the chop's, so noise and hum pulse together as one rotor. Change both or
  // neither.
  hum.vibratoRate = 16;
  return Mix({{chop, 0, 0.9f}, {hum, 0, 0.6f}}, rate);
}

Samples Electric(int rate) {  // a buzzing arc
  Voice buzz = Pitch(Wave::Saw, 110, 0, 0.25f, 0.15f, 62);
  buzz.vibratoDepth = 0.3f;
  buzz.vibratoRate = 50;
  buzz.lowPass = 3000;
  Voice crackle = Noise(5000, 0.25f, 0.1f, 8000, 0, 63);
  crackle.highPass = 2000;
  return Mix({{buzz, 0, 0.8f}, {crackle, 0, 0.5f}}, rate);
}

Samples LaserHit(int rate) {  // the beam bites
  Voice zap = Pitch(Wave::Square, 1500, -5, 0.04f, 0.12f, 64);
  zap.duty = 0.2f;
  zap.lowPass = 5000;
  Voice sizzle = Noise(4000, 0.05f, 0.12f, 6000, -2, 65);
  return Mix({{zap, 0, 0.8f}, {sizzle, 0, 0.5f}}, rate);
}

Samples Whirlwind(int rate) {  // a gust rising and falling
  Voice gust = Noise(400, 0.35f, 0.45f, 1200, 0.8f, 66);
  gust.attack = 0.25f;
  gust.vibratoDepth = 0.25f;
  gust.vibratoRate = 3;
  gust.highPass = 120;
  return Mix({{gust, 0, 1}}, rate);
}

Samples ObstacleBreak(int rate) {  // wood splits: three cracks and a rattle
  Voice crack = Noise(2500, 0.004f, 0.05f, 4000, -3, 67);
  crack.highPass = 400;
  Voice knock = Pitch(Wave::Triangle, 240, -4, 0.01f, 0.08f);
  Voice rattle = Noise(1800, 0.05f, 0.2f, 2500, -1.5f, 68);
  // Each layer is a voice, its start and its gain. The one crack voice is used three times, at 0,
  // 0.04 and 0.09 with falling gain, so the splits sound alike but fade.
  return Mix({{crack, 0, 1}, {knock, 0, 0.7f}, {crack, 0.04f, 0.8f}, {crack, 0.09f, 0.6f}, {rattle, 0.06f, 0.5f}}, rate);
}

Samples GateCrash(int rate) {  // the gate gives way: a boom and a long metal groan
  Samples out = Boom(rate, 1.4f, 69);
  Voice groan = Pitch(Wave::Saw, 180, -0.6f, 0.5f, 0.6f, 70);
  groan.lowPass = 900;
  groan.vibratoDepth = 0.05f;
  groan.vibratoRate = 6;
  // MixInto takes its offset in samples, unlike the start times given to Mix, hence the product
  // with rate: 0.1 at a rate of 44100 is sample 4410.
  MixInto(out, Render(groan, rate), static_cast<size_t>(0.1f * rate), 0.5f);
  return out;
}

Samples HostageFree(int rate) {  // a glad two-note call
  Samples out = Shout(rate, 330, 0.8f, 71);
  // 440 over 330 is a ratio of 4 to 3, a musical fourth up. The second call enters at 0.2, just
  // before the first one's sustain and decay (0.08 + 0.16) run out, so the notes join.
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
  Voice puff = Noise(900, 0.02f, 0.15f, 1500, -2, 75);
  return Mix({{thunk, 0, 1}, {puff, 0, 0.7f}}, rate);
}

Samples KnifeSwing(int rate) { return Whoosh(rate, 3000, 1.2f, 0.14f, 76); }

// Bosses: bigger and longer than anything else in a zone.
Samples BossSiren(int rate) {  // a boss arrives: a rising and falling siren over a low horn
  Voice siren = Pitch(Wave::Saw, 330, 0.9f, 0.7f, 0.5f, 90);
  siren.attack = 0.15f;
  // Works against the positive starting slide, so the pitch climbs first and then turns down.
  // Without it the siren would only rise.
  siren.slideAccel = -1.6f;
  siren.lowPass = 2200;
  siren.vibratoDepth = 0.02f;
  siren.vibratoRate = 6;
  Voice horn = Pitch(Wave::Square, 82, 0, 0.8f, 0.4f, 91);
  horn.attack = 0.1f;
  horn.duty = 0.35f;
  horn.lowPass = 700;
  return Mix({{siren, 0, 0.6f}, {horn, 0, 0.7f}}, rate);
}

Samples BossAlarm(int rate) {  // half health: three falling klaxon calls
  std::vector<Layer> parts;
  for (int i = 0; i < 3; ++i) {
    // Calls start at 0, 0.3 and 0.6. Sustain and decay add up to 0.24, which keeps them apart as
    // long as the spacing stays larger. The seeds run from 92 to 94.
    Voice k = Pitch(Wave::Square, 620, -0.6f, 0.16f, 0.08f, 92 + static_cast<uint64_t>(i));
    k.duty = 0.4f;
    k.lowPass = 2600;
    Voice low = k;
    // Exactly half of 620 with the slide copied from k, so the lower voice stays an octave below
    // throughout the fall.
    low.frequency = 310;
    parts.push_back({k, 0.3f * static_cast<float>(i), 0.55f});
    parts.push_back({low, 0.3f * static_cast<float>(i), 0.45f});
  }
  return Mix(parts, rate);
}

Samples BossDeath(int rate) {  // the boss goes down: a chain of blasts and falling scrap
  // The largest blast opens the chain, and the three after it grow again from 1.1 to 1.5 at uneven
  // gaps of 0.35, 0.25 and 0.3. Separate seeds keep them from being copies of one noise.
  Samples out = Boom(rate, 1.7f, 95);
  MixInto(out, Boom(rate, 1.1f, 96), static_cast<size_t>(0.35f * rate), 0.8f);
  MixInto(out, Boom(rate, 1.3f, 97), static_cast<size_t>(0.6f * rate), 0.8f);
  MixInto(out, Boom(rate, 1.5f, 98), static_cast<size_t>(0.9f * rate), 1.0f);
  Voice scrap = Noise(2600, 0.3f, 0.4f, 3200, -1.2f, 99);
  scrap.highPass = 900;
  MixInto(out, Render(scrap, rate), static_cast<size_t>(1.1f * rate), 0.35f);
  return out;
}

Samples BossCannon(int rate) {  // a heavy gun: a deep blast with a ringing barrel
  Samples out = Boom(rate, 1.2f, 100);
  Voice ring = Pitch(Wave::Triangle, 180, -0.4f, 0.05f, 0.45f, 101);
  // The ring starts with the blast, but its 0.05 + 0.45 outlasts the sine of a 1.2 Boom (0.048 +
  // 0.42), so the barrel is heard last.
  MixInto(out, Render(ring, rate), 0, 0.35f);
  return out;
}

Samples ToxicLaunch(int rate) {  // a gooey pop and a bubbling hiss
  Voice pop = Pitch(Wave::Sine, 160, 2.5f, 0.03f, 0.12f, 102);
  Voice bubble = Pitch(Wave::Sine, 400, 0, 0.15f, 0.15f, 103);
  bubble.vibratoDepth = 0.3f;
  bubble.vibratoRate = 24;
  Voice hiss = Noise(1800, 0.08f, 0.2f, 2500, -1, 104);
  return Mix({{pop, 0, 0.9f}, {bubble, 0.04f, 0.4f}, {hiss, 0.02f, 0.35f}}, rate);
}

Samples TargetMark(int rate) {  // a warning beep pair: a bomb is coming down here
  Voice b = Pitch(Wave::Square, 1250, 0, 0.06f, 0.03f, 105);
  b.duty = 0.25f;
  b.lowPass = 4000;
  // One beep of 0.06 + 0.03 played twice. The second starts at 0.14, which leaves a short silence
  // between them.
  return Mix({{b, 0, 0.5f}, {b, 0.14f, 0.5f}}, rate);
}

Samples TankSalvo(int rate) {  // twin barrels at once
  // The lowest crack and body and the longest length of the Gunshot calls here, which sets the
  // tank apart from the infantry guns even before the Boom is added.
  Samples out = Gunshot(rate, 1600, 200, 1.8f, 106);
  MixInto(out, Boom(rate, 0.6f, 107), 0, 0.6f);
  return out;
}

Samples RadioCall(int rate) {  // the call for the shell rain: a squelch and a long whistle
  Voice squelch = Noise(2200, 0.12f, 0.05f, 3000, 0, 108);
  squelch.highPass = 1200;
  Voice whistle = Pitch(Wave::Sine, 1700, -0.7f, 0.9f, 0.4f, 109);
  whistle.attack = 0.3f;
  whistle.vibratoDepth = 0.015f;
  whistle.vibratoRate = 6;
  return Mix({{squelch, 0, 0.5f}, {whistle, 0.2f, 0.7f}}, rate);
}

Samples BeamCharge(int rate) {  // the fortress's beam: a rising charge and a buzzing hum
  Voice charge = Pitch(Wave::Saw, 90, 1.6f, 0.8f, 0.1f, 110);
  charge.attack = 0.2f;
  charge.lowPass = 1800;
  charge.lowPassSweep = 1.2f;
  Voice hum = Pitch(Wave::Square, 110, 0, 0.8f, 0.3f, 111);
  hum.duty = 0.3f;
  hum.lowPass = 1200;
  hum.vibratoDepth = 0.05f;
  hum.vibratoRate = 30;
  // The hum enters at 0.7, while the charge still sustains, so the build-up passes into the steady
  // tone without a hole.
  return Mix({{charge, 0, 0.6f}, {hum, 0.7f, 0.45f}}, rate);
}

Samples FireRoar(int rate) {  // fire poles flare up
  Voice roar = Noise(600, 0.5f, 0.5f, 1200, -0.4f, 112);
  roar.attack = 0.08f;
  roar.vibratoDepth = 0.4f;
  roar.vibratoRate = 9;
  Voice crackle = Noise(4000, 0.4f, 0.3f, 6000, 0, 113);
  crackle.highPass = 2500;
  return Mix({{roar, 0, 0.9f}, {crackle, 0, 0.25f}}, rate);
}

// Creatures.
Samples DogBark(int rate) {  // two short barks
  Samples out = Shout(rate, 420, -2.5f, 114);
  // Lower and a little quieter than the first bark, with its own seed, so the pair does not sound
  // like a plain repeat.
  MixInto(out, Shout(rate, 380, -2.5f, 115), static_cast<size_t>(0.2f * rate), 0.9f);
  return out;
}

Samples FrogCroak(int rate) {  // a throaty croak
  Voice croak = Pitch(Wave::Square, 140, 0.4f, 0.12f, 0.1f, 116);
  croak.duty = 0.2f;
  croak.vibratoDepth = 0.25f;
  croak.vibratoRate = 32;
  croak.lowPass = 1400;
  return Mix({{croak, 0, 0.9f}}, rate);
}

Samples SaucerZap(int rate) {  // the saucer's shot: a warbling zap
  Voice zap = Pitch(Wave::Sine, 1100, -3, 0.05f, 0.15f, 117);
  zap.vibratoDepth = 0.2f;
  zap.vibratoRate = 40;
  // An octave below the zap with the same slide, so the interval holds as both fall. Only the zap
  // warbles.
  Voice buzz = Pitch(Wave::Square, 550, -3, 0.04f, 0.1f, 118);
  buzz.duty = 0.15f;
  buzz.lowPass = 3000;
  return Mix({{zap, 0, 0.7f}, {buzz, 0, 0.3f}}, rate);
}

Samples BugSkitter(int rate) {  // the crawler leaps: a clicking chitter
  std::vector<Layer> parts;
  for (int i = 0; i < 5; ++i) {
    // Five clicks 0.035 apart, the last at 0.14, with seeds 119 to 123. A sixth would reach 124,
    // which WormScreech uses.
    Voice click = Noise(3500, 0.004f, 0.02f, 5000, 0, 119 + static_cast<uint64_t>(i));
    click.highPass = 1500;
    parts.push_back({click, 0.035f * static_cast<float>(i), 0.7f});
  }
  return Mix(parts, rate);
}

Samples WormScreech(int rate) {  // the worm comes in
  Voice screech = Pitch(Wave::Saw, 700, 0.8f, 0.15f, 0.2f, 124);
  screech.vibratoDepth = 0.08f;
  screech.vibratoRate = 18;
  screech.lowPass = 2600;
  return Mix({{screech, 0, 0.6f}}, rate);
}

}  // namespace

// Pairs each sound's name with a function from sample rate to samples. Sounds with fixed settings
// are listed directly, while the shared builders are wrapped in lambdas that fix their arguments.
// Building the list renders nothing: a sound is made only when its function is called. A new sound
// needs an entry here to be included.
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
      {"BossSiren", BossSiren},
      {"BossAlarm", BossAlarm},
      {"BossDeath", BossDeath},
      {"BossCannon", BossCannon},
      {"ToxicLaunch", ToxicLaunch},
      {"TargetMark", TargetMark},
      {"TankSalvo", TankSalvo},
      {"RadioCall", RadioCall},
      {"BeamCharge", BeamCharge},
      {"FireRoar", FireRoar},
      {"DogBark", DogBark},
      {"FrogCroak", FrogCroak},
      {"SaucerZap", SaucerZap},
      {"BugSkitter", BugSkitter},
      {"WormScreech", WormScreech},
  };
}

}  // namespace sfxgen
