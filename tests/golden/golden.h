#pragma once
// Golden-image comparison for the drawing tests. A frame is compared with
// tests/golden/NAME.png pixel by pixel. The drawing of a seeded fixed-step run repeats exactly, so
// the frame must match exactly (the parameters are there for a picture that cannot be made
// repeatable: a pixel differs when any channel is off by more than `tolerance`, the test fails
// when more than `maxBadFraction` of the pixels differ). Every captured frame is also written to
// <build>/golden_out/NAME.png for a look.
// Run with BRASS_UPDATE_GOLDEN=1 to (re)write the references from the current output.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace golden {

inline std::string GoldenPath(const std::string& name) { return std::string(BRASS_SOURCE_DIR) + "/tests/golden/" + name + ".png"; }

inline ::testing::AssertionResult MatchesGolden(SDL_Surface* frame, const std::string& name, int tolerance = 0,
                                                double maxBadFraction = 0) {
  if (!frame) return ::testing::AssertionFailure() << "no frame captured for " << name;
  std::string outDir = std::string(BRASS_BINARY_DIR) + "/golden_out";
  std::filesystem::create_directories(outDir);
  IMG_SavePNG(frame, (outDir + "/" + name + ".png").c_str());
  const char* update = std::getenv("BRASS_UPDATE_GOLDEN");
  std::string ref = GoldenPath(name);
  if (update && std::string(update) == "1") {
    IMG_SavePNG(frame, ref.c_str());
    return ::testing::AssertionSuccess();
  }
  SDL_Surface* loaded = IMG_Load(ref.c_str());
  if (!loaded)
    return ::testing::AssertionFailure() << "no reference " << ref << " (run with BRASS_UPDATE_GOLDEN=1 to make it)";
  SDL_Surface* a = SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_Surface* b = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ::testing::AssertionResult result = ::testing::AssertionSuccess();
  if (!a || !b || a->w != b->w || a->h != b->h) {
    result = ::testing::AssertionFailure() << name << ": size differs from the reference";
  } else {
    long bad = 0;
    int worst = 0;
    for (int y = 0; y < a->h; ++y) {
      const Uint8* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
      const Uint8* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
      for (int x = 0; x < a->w * 4; x += 4) {
        int d = 0;
        for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(pa[x + c]) - int(pb[x + c])));
        worst = std::max(worst, d);
        if (d > tolerance) ++bad;
      }
    }
    double fraction = double(bad) / (double(a->w) * a->h);
    if (fraction > maxBadFraction)
      result = ::testing::AssertionFailure() << name << ": " << bad << " pixels (" << fraction * 100
                                             << "%) differ from the reference by more than " << tolerance
                                             << " (worst " << worst << "); output in " << outDir;
  }
  if (a) SDL_FreeSurface(a);
  if (b) SDL_FreeSurface(b);
  return result;
}

/// The RGBA value of one pixel of a captured frame.
inline SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
  SDL_Color c{0, 0, 0, 0};
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return c;
  Uint32 v = 0;
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  std::memcpy(&v, p, 4);
  SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

}  // namespace golden
