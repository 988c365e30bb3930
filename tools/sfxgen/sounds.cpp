/*
 * Builds the game's sound effects and the table that names them. Each effect function sets up a
 * few short voices with Tone and Noise, then Mix renders them into one sample buffer, each layer
 * with its own start time and gain. Longer effects render further parts and add them with MixInto,
 * whose offset counts samples, so times in seconds are multiplied by the rate first. Explosion,
 * Cry and Arpeggio are shared builders that several recipes call with different numbers. Nothing
 * is synthesised until a caller runs a recipe's make function; Recipes only assembles the table,
 * once, and appends the enemy recipes.
 */
#include "sounds.h"

#include <cmath>

#include "enemy_sounds.h"
#include "synth.h"

namespace sfxgen {
namespace {

using Samples = std::vector<float>;

// Weapons ---------------------------------------------------------------------------------------

Samples BulletM(int rate) {  // pistol and machine gun: a short crack with a falling body
  Voice crack = Noise(4000, 0.01f, 0.09f, 7000, -4, 11);
  crack.highPass = 300;
  Voice body = Tone(Wave::Square, 700, -7, 0.01f, 0.07f);
  body.duty = 0.35f;
  body.lowPass = 3500;
  Voice thump = Tone(Wave::Sine, 160, -3, 0.01f, 0.08f);
  // Each layer is a voice, its start in seconds and its gain. All three start at 0 here so that
  // they fuse into one shot.
  return Mix({{crack, 0, 1}, {body, 0, 0.45f}, {thump, 0, 0.8f}}, rate);
}

Samples BulletS(int rate) {  // spread gun: a wide blast
  Voice blast = Noise(2200, 0.03f, 0.28f, 4500, -2.5f, 12);
  blast.punch = 0.6f;
  blast.highPass = 120;
  Voice boom = Tone(Wave::Sine, 130, -2.5f, 0.02f, 0.22f);
  Voice ring = Tone(Wave::Square, 420, -5, 0.01f, 0.1f);
  ring.lowPass = 2500;
  return Mix({{blast, 0, 1}, {boom, 0, 0.9f}, {ring, 0, 0.25f}}, rate);
}

Samples BulletD(int rate) {  // twin shot: two quick cracks
  Voice crack = Noise(3500, 0.008f, 0.06f, 6000, -3, 13);
  Voice zap = Tone(Wave::Saw, 520, -6, 0.01f, 0.07f);
  zap.lowPass = 3000;
  // The same two voices are used twice, the second pair 0.07 s later and quieter (0.85 against 1,
  // 0.45 against 0.5). Both cracks carry seed 13, so the repeat is an echo of the first and not a
  // new noise.
  return Mix({{crack, 0, 1}, {zap, 0, 0.5f}, {crack, 0.07f, 0.85f}, {zap, 0.07f, 0.45f}}, rate);
}

Samples Geranade(int rate) {  // throw: a pin click and a whoosh
  Voice click = Tone(Wave::Square, 2400, 0, 0.004f, 0.02f);
  click.lowPass = 5000;
  Voice whoosh = Noise(1500, 0.08f, 0.22f, 700, 2.5f, 14);
  whoosh.attack = 0.06f;
  whoosh.highPass = 250;
  return Mix({{click, 0, 0.5f}, {whoosh, 0.03f, 1}}, rate);
}

Samples Explosion(int rate, float size, uint64_t seed) {
  // Size stretches the sustain and decay times and divides the slide of the blast and boom, so a
  // bigger explosion lasts longer and falls more slowly. With size 0.5 the blast sustains 0.025 s,
  // decays 0.2 s and slides at -4.4; with 1.8 it gets 0.09 s, 0.72 s and about -1.22. Size must
  // not be zero, because it is a divisor.
  Voice blast = Noise(900, 0.05f * size, 0.4f * size, 3200, -2.2f / size, seed);
  blast.punch = 0.8f;
  // The rumble takes the next seed so that its noise differs from the blast's; one call therefore
  // uses two seeds, 30 and 31 for a seed of 30. Its slide stays at -1 whatever the size.
  Voice rumble = Noise(300, 0.1f * size, 0.6f * size, 700, -1, seed + 1);
  Voice boom = Tone(Wave::Sine, 85, -1.2f / size, 0.05f * size, 0.5f * size);
  // A floor on the falling pitch, which keeps the long, large explosions from sinking below 35 Hz.
  boom.minFrequency = 35;
  return Mix({{blast, 0, 1}, {rumble, 0.02f, 0.9f}, {boom, 0, 1}}, rate);
}

Samples BulletN(int rate) {  // flame burst: a rushing roar
  Voice roar = Noise(600, 0.22f, 0.3f, 1800, -0.8f, 15);
  roar.attack = 0.03f;
  roar.vibratoDepth = 0.3f;
  roar.vibratoRate = 14;
  roar.highPass = 150;
  Voice lick = Noise(2500, 0.05f, 0.15f, 4000, -2, 16);
  return Mix({{roar, 0, 1}, {lick, 0, 0.4f}}, rate);
}

Samples BulletL(int rate) {  // laser: a bright falling zap
  Voice zap = Tone(Wave::Square, 1500, -4.5f, 0.03f, 0.2f);
  zap.duty = 0.2f;
  zap.dutySweep = 1.2f;
  zap.vibratoDepth = 0.04f;
  zap.vibratoRate = 35;
  zap.lowPass = 6000;
  Voice shine = Tone(Wave::Sine, 3000, -4.5f, 0.02f, 0.15f);
  return Mix({{zap, 0, 0.8f}, {shine, 0, 0.35f}}, rate);
}

Samples BulletC(int rate) {  // cannon: a deep boom with a crack on top
  Voice boom = Tone(Wave::Sine, 110, -1.6f, 0.03f, 0.35f);
  boom.minFrequency = 40;
  Voice crack = Noise(2500, 0.015f, 0.2f, 5000, -3, 17);
  crack.punch = 0.5f;
  Voice body = Tone(Wave::Saw, 220, -3, 0.02f, 0.15f);
  body.lowPass = 1200;
  return Mix({{boom, 0, 1}, {crack, 0, 0.8f}, {body, 0, 0.35f}}, rate);
}

// Hits -----------------------------------------------------------------------------------------

Samples Jump(int rate) {  // the soldier's hop: a boot scuff and a short rising breath of air
  Voice scuff = Noise(900, 0.01f, 0.06f, 2200, -1.5f, 22);
  scuff.highPass = 150;
  Voice rise = Tone(Wave::Triangle, 240, 2.2f, 0.02f, 0.09f);
  rise.lowPass = 2000;
  return Mix({{scuff, 0, 0.9f}, {rise, 0.01f, 0.5f}}, rate);
}

Samples Melee(int rate) {  // the knife: a fast swish and a dull chop at its end
  Voice swish = Noise(3000, 0.03f, 0.08f, 1500, 3.5f, 23);
  swish.highPass = 600;
  Voice chop = Tone(Wave::Sine, 180, -2.5f, 0.008f, 0.09f);
  Voice grit = Noise(1200, 0.006f, 0.05f, 2500, -2, 24);
  // The chop and the grit start together at 0.07 s, while the swish is still dying away, so the
  // blow seems to end the swing.
  return Mix({{swish, 0, 0.8f}, {chop, 0.07f, 0.9f}, {grit, 0.07f, 0.5f}}, rate);
}

Samples HitFlesh(int rate) {
  Voice thud = Noise(350, 0.01f, 0.08f, 1300, -2, 18);
  Voice knock = Tone(Wave::Sine, 200, -3, 0.01f, 0.07f);
  return Mix({{thud, 0, 1}, {knock, 0, 0.8f}}, rate);
}

Samples HitMetal(int rate) {
  Voice a = Tone(Wave::Square, 1870, -0.2f, 0.005f, 0.25f);
  a.duty = 0.4f;
  a.lowPass = 5000;
  a.highPass = 700;
  // 2710 / 1870 is about 1.45, which is no simple ratio, so the two tones clash like struck metal
  // instead of forming a musical interval.
  Voice b = Tone(Wave::Triangle, 2710, -0.2f, 0.005f, 0.3f);
  Voice tick = Noise(6000, 0.003f, 0.02f, 9000, 0, 19);
  return Mix({{a, 0, 0.5f}, {b, 0, 0.5f}, {tick, 0, 0.7f}}, rate);
}

// Voices ---------------------------------------------------------------------------------------

/// A throaty cry: a saw through a low-pass with vibrato and a falling pitch, and breath.
Samples Cry(int rate, float pitch, float slide, float sustain, float decay, float vibrato, uint64_t seed) {
  Voice throat = Tone(Wave::Saw, pitch, slide, sustain, decay, seed);
  throat.attack = 0.015f;
  throat.vibratoDepth = vibrato;
  throat.vibratoRate = 9;
  throat.lowPass = 1400;
  throat.lowPassSweep = -0.7f;
  throat.highPass = 120;
  // Copied only after the throat is fully set up, so it inherits the attack, vibrato, filter sweep
  // and high-pass. A setting added to the throat below this line would not reach it.
  Voice formant = throat;
  // Slightly more than an octave up, so the two saws drift against each other: a pitch of 330
  // gives 663.3 Hz, not 660. That roughens the cry.
  formant.frequency = pitch * 2.01f;
  formant.lowPass = 2600;
  // The breath shares the throat's sustain and decay so that both fade together. The offset of 7
  // keeps its seed apart from those of the other cries: seeds 40 to 43 give 47 to 50 here.
  Voice breath = Noise(3000, sustain, decay, 2500, -1, seed + 7);
  breath.attack = 0.02f;
  breath.highPass = 600;
  return Mix({{throat, 0, 1}, {formant, 0, 0.35f}, {breath, 0, 0.25f}}, rate);
}

// Pickups and interface ------------------------------------------------------------------------

Samples Arpeggio(int rate, Wave wave, std::initializer_list<float> freqs, float step, float lastDecay, float duty = 0.5f) {
  std::vector<Layer> layers;
  // Start time of the current note in seconds; it grows by one step per note, so note n (from 0)
  // starts at n * step.
  float at = 0;
  size_t i = 0;
  for (float f : freqs) {
    // The increment comes first, so i is the number of notes reached including this one, and it
    // equals the size only on the final note.
    bool last = ++i == freqs.size();
    // Sustain and decay add up to 1.4 steps, so each note rings on under the next and the run has
    // no gaps. With a step of 0.11 that is 0.066 s and 0.088 s. The last note swaps its decay for
    // lastDecay, which sets how long the ending rings.
    Voice v = Tone(wave, f, 0, step * 0.6f, last ? lastDecay : step * 0.8f);
    v.duty = duty;
    v.lowPass = 6000;
    layers.push_back({v, at, 1});
    at += step;
  }
  return Mix(layers, rate);
}

Samples PickupAmmo(int rate) {
  Samples s = Arpeggio(rate, Wave::Square, {392, 523.25f, 659.25f}, 0.05f, 0.12f, 0.3f);
  Voice clack = Noise(5000, 0.004f, 0.03f, 8000, 0, 20);
  MixInto(s, Render(clack, rate), 0, 0.6f);
  return s;
}

Samples PickupGrenade(int rate) {
  Samples s = Arpeggio(rate, Wave::Square, {293.66f, 440, 587.33f}, 0.06f, 0.15f, 0.4f);
  Voice clack = Noise(2500, 0.005f, 0.04f, 5000, 0, 21);
  MixInto(s, Render(clack, rate), 0, 0.5f);
  return s;
}

Samples PickupHeart(int rate) {
  return Arpeggio(rate, Wave::Triangle, {523.25f, 659.25f, 783.99f, 1046.5f}, 0.07f, 0.3f);
}

Samples CoinSound(int rate) {
  Voice v = Tone(Wave::Square, 987.77f, 0, 0.05f, 0.3f);
  v.jumpAt = 0.06f;
  // 987.77 * 1.3348 is about 1318.5 Hz, the second note of the coin.
  v.jumpRatio = 1.3348f;  // a fourth up
  v.duty = 0.5f;
  v.lowPass = 7000;
  return Mix({{v, 0, 1}}, rate);
}

Samples Click(int rate) {
  Voice tick = Tone(Wave::Sine, 1300, -2, 0.004f, 0.035f);
  Voice edge = Noise(7000, 0.002f, 0.012f, 9000, 0, 22);
  return Mix({{tick, 0, 1}, {edge, 0, 0.35f}}, rate);
}

// Level screens and popups ----------------------------------------------------------------------

Samples ClickBack(int rate) {  // a lower, falling click for close and back
  Voice tick = Tone(Wave::Sine, 900, -4, 0.004f, 0.045f);
  Voice edge = Noise(5000, 0.002f, 0.014f, 7000, 0, 23);
  return Mix({{tick, 0, 1}, {edge, 0, 0.3f}}, rate);
}

Samples CountdownTick(int rate) {  // a clock tick with a short bell on top
  Voice tick = Noise(3000, 0.003f, 0.02f, 5000, 0, 24);
  tick.highPass = 800;
  // 1568 Hz is four times the body's 392 Hz, so the bell sits two octaves above it and the two
  // blend into one pitch.
  Voice bell = Tone(Wave::Triangle, 1568, 0, 0.01f, 0.18f);
  Voice body = Tone(Wave::Sine, 392, 0, 0.01f, 0.08f);
  return Mix({{tick, 0, 0.8f}, {bell, 0, 0.55f}, {body, 0, 0.5f}}, rate);
}

Samples BoardShow(int rate) {  // a panel sliding in: a soft rising swish and a brass knock
  Voice swish = Noise(2000, 0.08f, 0.12f, 1200, 2.5f, 25);
  swish.attack = 0.05f;
  swish.highPass = 400;
  Voice knock = Tone(Wave::Sine, 220, -2, 0.01f, 0.12f);
  return Mix({{swish, 0, 0.7f}, {knock, 0.16f, 0.8f}}, rate);
}

Samples LevelFailed(int rate) {  // three falling minor notes
  Samples s = Arpeggio(rate, Wave::Triangle, {392, 311.13f, 261.63f}, 0.22f, 0.6f);
  Voice low = Tone(Wave::Sine, 130.81f, -0.3f, 0.2f, 0.6f);
  // 0.44 s is two steps of 0.22, so the low tone enters with the third and last note, an octave
  // beneath its 261.63 Hz.
  MixInto(s, Render(low, rate), static_cast<size_t>(0.44f * rate), 0.6f);
  return s;
}

Samples LevelWin(int rate) {  // a short brass fanfare: up a major arpeggio, the top held
  Samples s = Arpeggio(rate, Wave::Square, {392, 523.25f, 659.25f, 783.99f}, 0.11f, 0.7f, 0.3f);
  Voice fifth = Tone(Wave::Triangle, 523.25f, 0, 0.3f, 0.6f);
  // 0.33 s is three steps of 0.11, the start of the held top note. 523.25 Hz lies a fifth below
  // that note's 783.99 Hz and thickens it.
  MixInto(s, Render(fifth, rate), static_cast<size_t>(0.33f * rate), 0.6f);
  return s;
}

Samples Continue(int rate) {  // back in the fight: a quick rising sweep
  Voice sweep = Tone(Wave::Square, 330, 3.2f, 0.12f, 0.15f);
  sweep.duty = 0.25f;
  sweep.lowPass = 4000;
  Voice sparkle = Tone(Wave::Triangle, 1318.5f, 0, 0.03f, 0.2f);
  return Mix({{sweep, 0, 0.8f}, {sparkle, 0.18f, 0.6f}}, rate);
}

Samples CrateTap(int rate) {  // a wooden knock on the video crate
  Voice knock = Tone(Wave::Triangle, 180, -1.5f, 0.01f, 0.09f);
  Voice wood = Noise(1500, 0.005f, 0.05f, 2500, -2, 26);
  return Mix({{knock, 0, 1}, {wood, 0, 0.6f}}, rate);
}

Samples CrateBurst(int rate) {  // the crate breaks: splinters over a low thump
  // Half size gives a short thump that leaves room for the splinters; seeds 33 and 34 go to its
  // two noise layers.
  Samples s = Explosion(rate, 0.5f, 33);
  Voice splinter = Noise(6000, 0.02f, 0.15f, 7000, -3, 27);
  splinter.highPass = 1500;
  MixInto(s, Render(splinter, rate), 0, 0.5f);
  return s;
}

Samples Reward(int rate) {  // a reward granted: a bright arpeggio and a coin shimmer
  Samples s = Arpeggio(rate, Wave::Triangle, {659.25f, 783.99f, 1046.5f, 1318.5f}, 0.06f, 0.35f);
  Voice shimmer = Tone(Wave::Square, 1975.5f, 0, 0.05f, 0.25f);
  shimmer.duty = 0.5f;
  shimmer.lowPass = 6000;
  // The last arpeggio note starts at 0.18 s, so the shimmer follows just after it.
  MixInto(s, Render(shimmer, rate), static_cast<size_t>(0.2f * rate), 0.35f);
  return s;
}

Samples Upgrade(int rate) {  // a weapon tuned up: a ratchet of three clicks, then a brass chord climbing a fifth
  std::vector<Layer> layers;
  for (int i = 0; i < 3; ++i) {
    // Each click gets its own seed, 54 to 56, so the three ratchet sounds are not identical.
    Voice tick = Noise(4500, 0.003f, 0.025f, 7000, -1, 54 + static_cast<uint64_t>(i));
    tick.highPass = 1200;
    // The pings rise with the clicks: 1400, 1600 and 1800 Hz at 0, 0.05 and 0.1 s.
    Voice ping = Tone(Wave::Triangle, 1400 + 200 * static_cast<float>(i), 0, 0.004f, 0.04f);
    layers.push_back({tick, 0.05f * static_cast<float>(i), 0.8f});
    layers.push_back({ping, 0.05f * static_cast<float>(i), 0.35f});
  }
  Samples s = Mix(layers, rate);
  Samples chord = Arpeggio(rate, Wave::Square, {261.63f, 392, 523.25f}, 0.07f, 0.4f, 0.3f);
  Voice lift = Tone(Wave::Saw, 196, 1, 0.12f, 0.2f);
  lift.lowPass = 1800;
  // Mixed into the chord before the chord is placed, so the lift starts with the chord's first
  // note and moves with it if the offset below changes.
  MixInto(chord, Render(lift, rate), 0, 0.35f);
  // The last click starts at 0.1 s; at 0.16 s the chord follows it, with its notes at 0.16, 0.23
  // and 0.3 s.
  MixInto(s, chord, static_cast<size_t>(0.16f * rate), 1);
  return s;
}

Samples ZoneUnlock(int rate) {  // a padlock springs: a heavy clack, a sliding shackle, a wide open chime
  Voice clack = Noise(2500, 0.005f, 0.05f, 4500, -2, 52);
  Voice shackle = Tone(Wave::Square, 1760, -0.3f, 0.01f, 0.18f);
  shackle.duty = 0.4f;
  shackle.lowPass = 5000;
  shackle.highPass = 800;
  Voice slide = Noise(1800, 0.06f, 0.1f, 1500, 2, 53);
  slide.attack = 0.03f;
  slide.highPass = 500;
  Samples s = Mix({{clack, 0, 1}, {shackle, 0, 0.35f}, {slide, 0.06f, 0.5f}}, rate);
  Samples chime = Arpeggio(rate, Wave::Triangle, {587.33f, 880, 1174.66f}, 0.08f, 0.5f);
  Voice bass = Tone(Wave::Sine, 146.83f, 0, 0.15f, 0.4f);
  MixInto(chime, Render(bass, rate), 0, 0.5f);
  // The bass is already inside the chime, so this gain scales it too: 0.5 * 0.9 leaves it at 0.45.
  // Its 146.83 Hz is two octaves below the first chime note.
  MixInto(s, chime, static_cast<size_t>(0.18f * rate), 0.9f);
  return s;
}

Samples Toast(int rate) {  // a note popping up
  Voice pop = Tone(Wave::Sine, 700, 1.5f, 0.01f, 0.08f);
  return Mix({{pop, 0, 1}}, rate);
}

Samples StarTap(int rate) {  // a rating star lit: a glassy ping with a brass glint on top
  Voice ping = Tone(Wave::Triangle, 1318.5f, 0.4f, 0.005f, 0.16f);
  // An octave above the ping, while the body is an octave below, so the three read as one note
  // with a brighter edge.
  Voice glint = Tone(Wave::Sine, 2637, 0, 0.003f, 0.07f);
  Voice body = Tone(Wave::Sine, 659.25f, 0, 0.005f, 0.06f);
  return Mix({{ping, 0, 1}, {glint, 0.02f, 0.3f}, {body, 0, 0.4f}}, rate);
}

Samples DailyClaim(int rate) {  // the day's rewards paid: a rising brass run and a shower of coin pings
  Samples s = Arpeggio(rate, Wave::Square, {523.25f, 659.25f, 783.99f, 1046.5f, 1318.5f}, 0.07f, 0.45f, 0.3f);
  for (int i = 0; i < 5; ++i) {
    // The remainder makes the pitch cycle instead of climbing on: 1975.5, 2195.5, 2415.5, then
    // 1975.5 and 2195.5 Hz again.
    Voice ping = Tone(Wave::Square, 1975.5f + 220 * static_cast<float>(i % 3), 0, 0.02f, 0.12f);
    ping.duty = 0.5f;
    ping.lowPass = 6500;
    ping.jumpAt = 0.03f;
    ping.jumpRatio = 1.3348f;
    // The first ping lands at 0.28 s, exactly when the fifth and last run note starts (4 * 0.07);
    // the others follow every 0.07 s up to 0.56 s.
    MixInto(s, Render(ping, rate), static_cast<size_t>((0.28f + 0.07f * static_cast<float>(i)) * rate), 0.3f);
  }
  return s;
}

Samples GiftOpen(int rate) {  // the gift bursts open: a paper pop, a puff, then a sparkle climbing
  Voice pop = Noise(3200, 0.01f, 0.09f, 5000, -3, 61);
  pop.punch = 0.5f;
  Voice thump = Tone(Wave::Sine, 180, -2.5f, 0.02f, 0.12f);
  Samples s = Mix({{pop, 0, 1}, {thump, 0, 0.7f}}, rate);
  Samples sparkle = Arpeggio(rate, Wave::Triangle, {1046.5f, 1318.5f, 1568, 2093}, 0.05f, 0.3f);
  // Starts while the pop is still fading, so the sparkle seems to come out of it; its notes fall
  // at 0.08, 0.13, 0.18 and 0.23 s.
  MixInto(s, sparkle, static_cast<size_t>(0.08f * rate), 0.7f);
  return s;
}

Samples ChestOpen(int rate) {  // the chest opens: a latch clacks, the lid creaks up, a wide chime and coins
  Voice clack = Noise(2200, 0.006f, 0.06f, 4000, -2, 62);
  Voice creak = Tone(Wave::Saw, 140, 0.8f, 0.25f, 0.1f);
  creak.vibratoDepth = 0.06f;
  creak.vibratoRate = 23;
  creak.lowPass = 1400;
  creak.attack = 0.04f;
  Samples s = Mix({{clack, 0, 1}, {creak, 0.05f, 0.45f}}, rate);
  Samples chime = Arpeggio(rate, Wave::Triangle, {392, 587.33f, 783.99f, 1174.66f}, 0.06f, 0.7f);
  Voice bass = Tone(Wave::Sine, 98, 0, 0.2f, 0.5f);
  MixInto(chime, Render(bass, rate), 0, 0.5f);
  // Delayed until the creak has mostly played. The chime's notes start at 0.38, 0.44, 0.5 and 0.56
  // s.
  MixInto(s, chime, static_cast<size_t>(0.38f * rate), 0.9f);
  for (int i = 0; i < 4; ++i) {
    Voice coin = Tone(Wave::Square, 1760 + 180 * static_cast<float>(i), 0, 0.02f, 0.1f);
    coin.lowPass = 6000;
    // The coins carry on from the chime's rhythm: the first comes at 0.62 s, one chime step after
    // its last note, then one every 0.08 s up to 0.86 s.
    MixInto(s, Render(coin, rate), static_cast<size_t>((0.62f + 0.08f * static_cast<float>(i)) * rate), 0.25f);
  }
  return s;
}

}  // namespace

const std::vector<SoundRecipe>& Recipes() {
  // The lambda runs on the first call only, and the table then lives until the program ends, so
  // callers may keep the reference. Names must stay unique, since each becomes an output file name
  // and the key for --only. Entries that leave out the third value are effects; the two themes set
  // it to true.
  static const std::vector<SoundRecipe> recipes = [] {
    std::vector<SoundRecipe> list = {
      {"BulletM", BulletM},
      {"BulletS", BulletS},
      {"BulletD", BulletD},
      {"Geranade", Geranade},
      {"GeranadeExplode", [](int r) { return Explosion(r, 1.4f, 30); }},
      {"BulletN", BulletN},
      {"BulletL", BulletL},
      {"BulletC", BulletC},
      {"ExplosionSmall", [](int r) { return Explosion(r, 0.8f, 31); }},
      {"ExplosionBig", [](int r) { return Explosion(r, 1.8f, 32); }},
      {"HitFlesh", HitFlesh},
      {"HitMetal", HitMetal},
      {"Jump", Jump},
      {"Melee", Melee},
      {"PlayerHurt", [](int r) { return Cry(r, 330, -1.4f, 0.08f, 0.16f, 0.03f, 40); }},
      {"PlayerDeath", [](int r) { return Cry(r, 300, -0.9f, 0.25f, 0.7f, 0.05f, 41); }},
      {"EnemyDeath", [](int r) { return Cry(r, 210, -1.6f, 0.12f, 0.35f, 0.08f, 42); }},
      {"EnemyDeath2", [](int r) { return Cry(r, 160, -1.1f, 0.15f, 0.45f, 0.1f, 43); }},
      {"PickupAmmo", PickupAmmo},
      {"PickupGrenade", PickupGrenade},
      {"PickupHeart", PickupHeart},
      {"Coin", CoinSound},
      {"Click", Click},
      {"ClickBack", ClickBack},
      {"CountdownTick", CountdownTick},
      {"BoardShow", BoardShow},
      {"LevelFailed", LevelFailed},
      {"LevelWin", LevelWin},
      {"Continue", Continue},
      {"CrateTap", CrateTap},
      {"CrateBurst", CrateBurst},
      {"Reward", Reward},
      {"Upgrade", Upgrade},
      {"ZoneUnlock", ZoneUnlock},
      {"Toast", Toast},
      {"StarTap", StarTap},
      {"DailyClaim", DailyClaim},
      {"GiftOpen", GiftOpen},
      {"ChestOpen", ChestOpen},
      {"LevelTheme", LevelTheme, true},
      {"MenuTheme", MenuTheme, true},
    };
    // EnemyRecipes returns a fresh vector by value, which lives for the whole loop, so its entries
    // can be moved out instead of copied. They come after the entries above, in their own order.
    for (auto& r : EnemyRecipes()) list.push_back(std::move(r));
    return list;
  }();
  return recipes;
}

}  // namespace sfxgen
