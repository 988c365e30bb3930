// sfxgen: writes the game's sound effects and music loops as WAV files, and reports levels.
//
//   sfxgen --out data/audio [--rate 22050] [--only NAME]   write every recipe (or one)
//   sfxgen --analyse FILE.wav ...                          peak, RMS, DC offset, clipping
//   sfxgen --list                                          recipe names (music marked)
//
// The output is the same on every run: every voice is seeded.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "sounds.h"
#include "synth.h"
#include "wav.h"

namespace {

// Writes to stdout while errors go to stderr, so the level table can be redirected cleanly. Names
// over 28 characters widen their row instead of being cut.
void PrintLevels(const std::string& name, const sfxgen::Levels& l) {
  std::printf("%-28s %6.2f s  peak %6.2f dBFS  rms %6.2f dBFS  dc %+.5f  clipped %d\n", name.c_str(), l.seconds,
              l.peakDbfs, l.rmsDbfs, l.dcOffset, l.clipped);
}

// Exit code 2 marks a bad command line; file failures and an unknown recipe name exit with 1.
int Usage() {
  std::fprintf(stderr,
               "usage: sfxgen --out DIR [--rate HZ] [--only NAME]\n"
               "       sfxgen --analyse FILE.wav...\n"
               "       sfxgen --list\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, only;
  int rate = 22050;
  std::vector<std::string> analyse;
  bool list = false;
  // An option that lacks its value, such as a trailing --out, fails the i + 1 test and falls
  // through to Usage.
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else if (a == "--rate" && i + 1 < argc) {
      // atoi gives 0 for text like "abc", which the range check below rejects.
      rate = std::atoi(argv[++i]);
    } else if (a == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (a == "--list") {
      list = true;
    } else if (a == "--analyse") {
      // Takes every remaining argument as a file, so other options must come before --analyse.
      for (++i; i < argc; ++i) analyse.push_back(argv[i]);
    } else {
      return Usage();
    }
  }
  if (rate < 8000 || rate > 96000) {
    std::fprintf(stderr, "sfxgen: rate %d out of range 8000..96000\n", rate);
    return 2;
  }
  if (list) {
    for (const auto& r : sfxgen::Recipes()) std::printf("%s%s\n", r.name.c_str(), r.music ? " (music)" : "");
    return 0;
  }
  if (!analyse.empty()) {
    // An unreadable file is counted and skipped, so the others still get measured before the exit
    // code becomes 1.
    int bad = 0;
    for (const std::string& path : analyse) {
      std::vector<float> samples;
      int fileRate = 0;
      std::string error;
      if (!sfxgen::ReadWav(path, samples, fileRate, error)) {
        std::fprintf(stderr, "sfxgen: %s: %s\n", path.c_str(), error.c_str());
        ++bad;
        continue;
      }
      // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
      PrintLevels(path.substr(path.find_last_of('/') + 1), sfxgen::Measure(samples, fileRate));
    }
    return bad ? 1 : 0;
  }
  if (out.empty()) return Usage();
  int written = 0;
  for (const auto& r : sfxgen::Recipes()) {
    if (!only.empty() && r.name != only) continue;
    std::vector<float> samples = r.make(rate);
    // The themes call Finish themselves with their own arguments, so only effects are finished
    // here.
    if (!r.music) sfxgen::Finish(samples, rate);
    std::string path = out + "/" + r.name + ".wav";
    if (!sfxgen::WriteWav(path, samples, rate)) {
      std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
      return 1;
    }
    PrintLevels(r.name, sfxgen::Measure(samples, rate));
    ++written;
  }
  if (written == 0) {
    std::fprintf(stderr, "sfxgen: no recipe named \"%s\"\n", only.c_str());
    return 1;
  }
  return 0;
}
