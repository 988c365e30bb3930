// The two themes: short seamless loops composed from seeded patterns (bass, lead, pad, drums).
// Notes that ring past the loop's end wrap to its start, so the loop point is inaudible.
#include <cmath>

#include "sounds.h"
#include "synth.h"

namespace sfxgen {
namespace {

float Midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

struct Chord {
  int root;  ///< pitch class, 0 = C
  bool minor;
  int Tone(int index) const {  // 0 root, 1 third, 2 fifth
    static const int major[3] = {0, 4, 7}, minorTones[3] = {0, 3, 7};
    return root + (minor ? minorTones : major)[index];
  }
};

class Song {
 public:
  Song(int rate, float bpm, int bars) : _rate(rate), _beat(60.0f / bpm) {
    _buffer.assign(static_cast<size_t>(static_cast<float>(bars) * 4 * _beat * static_cast<float>(rate)), 0.0f);
  }
  float beat() const { return _beat; }
  void Play(const Voice& v, float atBeat, float gain) {
    size_t offset = static_cast<size_t>(atBeat * _beat * static_cast<float>(_rate));
    MixInto(_buffer, Render(v, _rate), offset, gain, true);
  }
  std::vector<float> Take() { return std::move(_buffer); }

 private:
  int _rate;
  float _beat;
  std::vector<float> _buffer;
};

// Instruments ----------------------------------------------------------------------------------

Voice Kick() {
  Voice v;
  v.wave = Wave::Sine;
  v.frequency = 150;
  v.slide = -5;
  v.minFrequency = 45;
  v.attack = 0.001f;
  v.sustain = 0.02f;
  v.decay = 0.22f;
  v.punch = 0.5f;
  return v;
}

Voice Snare(uint64_t seed) {
  Voice v;
  v.wave = Wave::Noise;
  v.frequency = 6000;
  v.attack = 0.001f;
  v.sustain = 0.01f;
  v.decay = 0.16f;
  v.lowPass = 7000;
  v.highPass = 900;
  v.seed = seed;
  return v;
}

Voice SnareBody() {
  Voice v;
  v.wave = Wave::Triangle;
  v.frequency = 190;
  v.slide = -1;
  v.attack = 0.001f;
  v.sustain = 0.01f;
  v.decay = 0.08f;
  return v;
}

Voice Hat(uint64_t seed, float decay) {
  Voice v;
  v.wave = Wave::Noise;
  v.frequency = 9000;
  v.attack = 0.001f;
  v.sustain = 0.002f;
  v.decay = decay;
  v.highPass = 6000;
  v.seed = seed;
  return v;
}

Voice Bass(int note, float seconds, Wave wave, float cutoff) {
  Voice v;
  v.wave = wave;
  v.frequency = Midi(note);
  v.attack = 0.005f;
  v.sustain = seconds * 0.55f;
  v.decay = seconds * 0.45f;
  v.lowPass = cutoff;
  v.lowPassSweep = -1.5f;
  return v;
}

Voice Lead(int note, float seconds, Wave wave, float cutoff) {
  Voice v;
  v.wave = wave;
  v.frequency = Midi(note);
  v.duty = 0.25f;
  v.attack = 0.01f;
  v.sustain = seconds * 0.6f;
  v.decay = seconds * 0.6f;
  v.vibratoDepth = 0.006f;
  v.vibratoRate = 5.5f;
  v.lowPass = cutoff;
  return v;
}

Voice Pad(int note, float seconds, float detune) {
  Voice v;
  v.wave = Wave::Saw;
  v.frequency = Midi(note) * detune;
  v.attack = 0.35f;
  v.sustain = seconds - 0.35f;
  v.decay = 0.6f;
  v.lowPass = 1100;
  return v;
}

// Melody ----------------------------------------------------------------------------------------

/// A note of a phrase: start and length in eighths of a bar.
struct Step {
  int start;
  int length;
};

const std::vector<std::vector<Step>>& Rhythms() {
  static const std::vector<std::vector<Step>> r = {
      {{0, 2}, {2, 1}, {3, 1}, {4, 2}, {6, 2}},
      {{0, 3}, {3, 1}, {4, 3}, {7, 1}},
      {{0, 1}, {1, 1}, {2, 2}, {4, 1}, {5, 1}, {6, 2}},
      {{0, 4}, {4, 2}, {6, 2}},
      {{0, 2}, {2, 2}, {4, 4}},
  };
  return r;
}

/// The nearest note to `near` whose pitch class is one of the chord's tones.
int NearestChordTone(const Chord& c, int near) {
  int best = near, bestDistance = 100;
  for (int octave = -1; octave <= 1; ++octave)
    for (int i = 0; i < 3; ++i) {
      int base = (near / 12 + octave) * 12 + (c.Tone(i) % 12);
      if (std::abs(base - near) < bestDistance) {
        bestDistance = std::abs(base - near);
        best = base;
      }
    }
  return best;
}

/// Moves `steps` degrees along `scale` (pitch classes, ascending) from `note`.
int ScaleStep(const std::vector<int>& scale, int note, int steps) {
  int n = note;
  int dir = steps > 0 ? 1 : -1;
  for (int moved = 0; moved != steps;) {
    n += dir;
    for (int pc : scale)
      if ((n % 12 + 12) % 12 == pc) {
        moved += dir;
        break;
      }
  }
  return n;
}

/// Writes a melody over `chords` (one per bar), reusing rhythm choices from `rhythmSeed` so that
/// phrases sharing a seed share their rhythm.
void Melody(Song& song, const std::vector<Chord>& chords, int firstBar, const std::vector<int>& scale, int low,
            int high, uint64_t pitchSeed, uint64_t rhythmSeed, Wave wave, float cutoff, float gain) {
  Rng pitch(pitchSeed), rhythm(rhythmSeed);
  int note = (low + high) / 2;
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    const auto& pattern = Rhythms()[rhythm.Next() % Rhythms().size()];
    for (const Step& s : pattern) {
      bool strong = s.start % 4 == 0;
      if (strong) {
        note = NearestChordTone(chords[bar], note + static_cast<int>(pitch.Next() % 5) - 2);
      } else {
        int step = static_cast<int>(pitch.Next() % 5) - 2;
        if (step == 0) step = 1;
        note = ScaleStep(scale, note, step);
      }
      while (note > high) note -= 12;
      while (note < low) note += 12;
      // The last note of a phrase rests on the chord's root.
      bool last = bar + 1 == chords.size() && &s == &pattern.back();
      if (last) note = NearestChordTone(Chord{chords[bar].root, chords[bar].minor}, note);
      float seconds = static_cast<float>(s.length) * song.beat() / 2;
      song.Play(Lead(note, seconds, wave, cutoff), static_cast<float>((firstBar + static_cast<int>(bar)) * 4) +
                                                       static_cast<float>(s.start) / 2,
                gain);
    }
  }
}

}  // namespace

std::vector<float> LevelTheme(int rate) {
  // A minor at 120 beats per minute, 12 bars (24 s); the last bar's E major leads back to A minor.
  const std::vector<Chord> chords = {{9, true}, {5, false}, {0, false}, {7, false}, {9, true}, {5, false},
                                     {7, false}, {4, false}, {5, false}, {7, false}, {9, true}, {4, false}};
  const std::vector<int> minorScale = {9, 11, 0, 2, 4, 5, 7};
  Song song(rate, 120, static_cast<int>(chords.size()));
  float eighth = song.beat() / 2;
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    float b = static_cast<float>(bar * 4);
    int root = 36 + chords[bar].root;  // C2..B2
    // Driving bass: eighths with an octave jump and a fifth.
    const int offsets[8] = {0, 0, 12, 0, 0, 12, 7, 12};
    for (int i = 0; i < 8; ++i)
      song.Play(Bass(root + offsets[i], eighth, Wave::Saw, 900), b + static_cast<float>(i) / 2, i % 2 ? 0.28f : 0.36f);
    // A soft chord bed.
    for (int t = 0; t < 3; ++t) song.Play(Pad(48 + chords[bar].Tone(t), 4 * song.beat(), 1.0f), b, 0.06f);
    // Drums: kick on 1, 3 and the and of 3; snare on 2 and 4; eighth hats; a fill in the last bar.
    for (float k : {0.0f, 2.0f, 2.5f}) song.Play(Kick(), b + k, 0.8f);
    bool fill = bar + 1 == chords.size();
    for (float s : {1.0f, 3.0f}) {
      song.Play(Snare(100 + bar), b + s, 0.45f);
      song.Play(SnareBody(), b + s, 0.3f);
    }
    if (fill)
      for (float s : {3.25f, 3.5f, 3.75f}) song.Play(Snare(200 + static_cast<uint64_t>(s * 4)), b + s, 0.3f);
    for (int h = 0; h < 8; ++h) song.Play(Hat(300 + bar * 8 + h, h % 2 ? 0.05f : 0.03f), b + static_cast<float>(h) / 2, h % 2 ? 0.16f : 0.1f);
  }
  // Lead: phrase A (bars 1-4), B (5-8), A's rhythm again over the closing chords (9-12).
  auto slice = [&](int from) { return std::vector<Chord>(chords.begin() + from, chords.begin() + from + 4); };
  Melody(song, slice(0), 0, minorScale, 64, 81, 7001, 9001, Wave::Square, 3500, 0.2f);
  Melody(song, slice(4), 4, minorScale, 64, 81, 7002, 9002, Wave::Square, 3500, 0.2f);
  Melody(song, slice(8), 8, minorScale, 64, 81, 7003, 9001, Wave::Square, 3500, 0.2f);
  std::vector<float> out = song.Take();
  Finish(out, rate, -3.0f, 0.0f);
  return out;
}

std::vector<float> MenuTheme(int rate) {
  // C major at 84 beats per minute, 8 bars (about 23 s), gentle: pad, round bass, a bell-like
  // arpeggio, a triangle melody and light drums.
  const std::vector<Chord> chords = {{0, false}, {9, true}, {5, false}, {7, false},
                                     {0, false}, {9, true}, {2, true},  {7, false}};
  const std::vector<int> pentatonic = {0, 2, 4, 7, 9};
  Song song(rate, 84, static_cast<int>(chords.size()));
  float beat = song.beat();
  for (size_t bar = 0; bar < chords.size(); ++bar) {
    float b = static_cast<float>(bar * 4);
    const Chord& c = chords[bar];
    for (int t = 0; t < 3; ++t) {
      song.Play(Pad(52 + ((c.Tone(t) - 4 + 12) % 12), 4 * beat, 1.0f), b, 0.09f);
      song.Play(Pad(52 + ((c.Tone(t) - 4 + 12) % 12), 4 * beat, 1.004f), b, 0.07f);
    }
    int root = 36 + c.root;
    song.Play(Bass(root, 2 * beat, Wave::Triangle, 600), b, 0.5f);
    song.Play(Bass(root + 7, 2 * beat, Wave::Triangle, 600), b + 2, 0.42f);
    // Arpeggio: chord tones up and down in eighths.
    const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int i = 0; i < 8; ++i) {
      Voice bell = Lead(72 + c.Tone(order[i]) - (c.root >= 7 ? 12 : 0), beat * 0.5f, Wave::Sine, 0);
      bell.vibratoDepth = 0;
      bell.decay = beat * 0.9f;
      song.Play(bell, b + static_cast<float>(i) / 2, 0.07f);
    }
    song.Play(Kick(), b, 0.45f);
    song.Play(Kick(), b + 2, 0.35f);
    song.Play(SnareBody(), b + 1, 0.12f);
    song.Play(SnareBody(), b + 3, 0.12f);
    for (int h = 0; h < 4; ++h) song.Play(Hat(500 + bar * 4 + h, 0.04f), b + static_cast<float>(h) + 0.5f, 0.06f);
  }
  auto slice = [&](int from) { return std::vector<Chord>(chords.begin() + from, chords.begin() + from + 4); };
  Melody(song, slice(0), 0, pentatonic, 67, 84, 8101, 8201, Wave::Triangle, 0, 0.24f);
  Melody(song, slice(4), 4, pentatonic, 67, 84, 8102, 8201, Wave::Triangle, 0, 0.24f);
  std::vector<float> out = song.Take();
  Finish(out, rate, -3.0f, 0.0f);
  return out;
}

}  // namespace sfxgen
