// The offscreen target's run-based copy against a plain pixel-by-pixel copy of the same rules:
// rows cut into runs, clipping, mirroring and modulation must not change a single pixel.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine/render/soft_pixels.h"

namespace engine {
namespace {

uint32_t& At(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
}

SDL_Surface* NewSurface(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

/// An exact copy (a plain SDL blit would blend).
SDL_Surface* Copy(SDL_Surface* s) {
  SDL_Surface* c = NewSurface(s->w, s->h);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) At(c, x, y) = At(s, x, y);
  return c;
}

/// Art-like pixels: per row a transparent surround, anti-aliased edges and an opaque middle,
/// with short opaque and transparent stretches and stray translucent pixels mixed in.
SDL_Surface* MakeArt(int w, int h, Random& rnd) {
  SDL_Surface* s = NewSurface(w, h);
  for (int y = 0; y < h; ++y) {
    int left = rnd.Range(0, w / 3), right = w - rnd.Range(0, w / 3);
    for (int x = 0; x < w; ++x) {
      uint32_t rgb = static_cast<uint32_t>(rnd.Range(0, 0xffffff));
      uint32_t a = 0;
      if (x >= left && x < right) a = 255;
      if (x == left || x == right - 1) a = static_cast<uint32_t>(rnd.Range(1, 254));
      int noise = rnd.Range(0, 19);
      if (noise == 0) a = 0;
      if (noise == 1) a = static_cast<uint32_t>(rnd.Range(1, 254));
      if (noise == 2) a = 255;
      At(s, x, y) = (a << 24) | rgb;
    }
  }
  return s;
}

/// The copy one pixel at a time: untinted opaque draws use the one-word red/blue blend,
/// everything else modulates and then blends per channel.
void ReferenceBlit(SDL_Surface* src, int sx, int sy, int w, int h, SDL_Surface* dst, int dx, int dy, int cx0, int cy0,
                   int cx1, int cy1, const uint8_t mod[4], bool flipX, bool flipY) {
  bool plain = mod[0] == 255 && mod[1] == 255 && mod[2] == 255 && mod[3] == 255;
  for (int y = std::max(dy, cy0); y < std::min(dy + h, cy1); ++y) {
    for (int x = std::max(dx, cx0); x < std::min(dx + w, cx1); ++x) {
      int u = flipX ? sx + w - 1 - (x - dx) : sx + (x - dx);
      int v = flipY ? sy + h - 1 - (y - dy) : sy + (y - dy);
      uint32_t p = At(src, u, v), a = p >> 24;
      uint32_t& d = At(dst, x, y);
      if (a == 0) continue;
      if (plain) {
        if (a == 255) {
          d = p;
        } else {
          uint32_t ia = 255 - a;
          uint32_t rb = (p & 0xff00ffu) * a + (d & 0xff00ffu) * ia;
          rb = ((rb + 0x800080u + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
          uint32_t g = (p & 0xff00u) * a + (d & 0xff00u) * ia;
          g = ((g + 0x8000u + ((g >> 8) & 0xff00u)) >> 8) & 0xff00u;
          d = ((a + ((d >> 24) * ia + 127) / 255) << 24) | rb | g;
        }
        continue;
      }
      a = (a * mod[3] + 127) / 255;
      uint32_t r = (((p >> 16) & 0xff) * mod[0] + 127) / 255, g = (((p >> 8) & 0xff) * mod[1] + 127) / 255,
               b = ((p & 0xff) * mod[2] + 127) / 255;
      if (a == 255) {
        d = 0xff000000u | (r << 16) | (g << 8) | b;
      } else if (a) {
        uint32_t ia = 255 - a;
        uint32_t dr = ((r * a + ((d >> 16) & 0xff) * ia + 127) / 255), dg = ((g * a + ((d >> 8) & 0xff) * ia + 127) / 255),
                 db = ((b * a + (d & 0xff) * ia + 127) / 255), da = a + ((d >> 24) * ia + 127) / 255;
        d = (da << 24) | (dr << 16) | (dg << 8) | db;
      }
    }
  }
}

TEST(SoftPixels, RunCopyMatchesThePixelByPixelCopy) {
  struct Case {
    const char* what;
    uint8_t mod[4];
    bool flipX, flipY;
    bool clipped;    // a clip rectangle cuts the sprite
    bool offTarget;  // the sprite hangs over the target's edges
  };
  const Case cases[] = {
      {"plain", {255, 255, 255, 255}, false, false, false, false},
      {"plain, mirrored both ways", {255, 255, 255, 255}, true, true, false, false},
      {"plain, clipped", {255, 255, 255, 255}, false, false, true, false},
      {"plain, mirrored, over the edges", {255, 255, 255, 255}, true, false, false, true},
      {"translucent", {255, 255, 255, 170}, false, false, false, false},
      {"tinted", {255, 128, 60, 255}, false, true, true, false},
      {"tinted and translucent, mirrored, over the edges", {200, 90, 255, 128}, true, true, false, true},
      {"alpha rounding to nothing", {255, 255, 255, 0}, false, false, false, false},
  };
  Random rnd(7);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* art = MakeArt(61, 47, rnd);
    SoftPixels runs(Copy(art));
    SDL_Surface* expected = MakeArt(96, 80, rnd);
    SDL_Surface* actual = Copy(expected);
    // The whole art, or a part of it (a fill amount or an atlas cell).
    int sx = c.clipped ? 3 : 0, sy = c.clipped ? 5 : 0, w = art->w - sx - (c.clipped ? 4 : 0),
        h = art->h - sy - (c.clipped ? 2 : 0);
    int dx = c.offTarget ? -17 : 20, dy = c.offTarget ? 60 : 10;
    int cx0 = c.clipped ? 25 : 0, cy0 = c.clipped ? 14 : 0, cx1 = c.clipped ? 70 : 96, cy1 = c.clipped ? 41 : 80;
    ReferenceBlit(art, sx, sy, w, h, expected, dx, dy, cx0, cy0, cx1, cy1, c.mod, c.flipX, c.flipY);
    BlitSoftPixels(runs, sx, sy, w, h, actual, dx, dy, cx0, cy0, cx1, cy1, c.mod, c.flipX, c.flipY);
    int wrong = 0;
    for (int y = 0; y < 80; ++y)
      for (int x = 0; x < 96; ++x) wrong += At(expected, x, y) != At(actual, x, y);
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(art);
    SDL_FreeSurface(expected);
    SDL_FreeSurface(actual);
  }
}

TEST(SoftPixels, StretchedCopyIsKeptWhileUsedAndMatchesTheStretch) {
  Random rnd(3);
  SDL_Surface* art = MakeArt(40, 30, rnd);
  SoftPixels pixels(art);
  const SoftPixels* a = pixels.Stretched(0, 0, 40, 30, 38, 29, 1);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(pixels.Stretched(0, 0, 40, 30, 38, 29, 2), a);  // the same size again: no new stretch
  SDL_Surface* direct = NewSurface(38, 29);
  SDL_Rect from{0, 0, 40, 30};
  ASSERT_EQ(SDL_SoftStretchLinear(art, &from, direct, nullptr), 0);
  int wrong = 0;
  for (int y = 0; y < 29; ++y)
    for (int x = 0; x < 38; ++x) wrong += At(direct, x, y) != At(a->surface(), x, y);
  EXPECT_EQ(wrong, 0);
  SDL_FreeSurface(direct);
  // Many sizes: the number kept stays bounded.
  for (int i = 0; i < 20; ++i) EXPECT_NE(pixels.Stretched(0, 0, 40, 30, 20 + i, 15 + i, 3 + i), nullptr);
  EXPECT_LE(pixels.stretchedCount(), SoftPixels::kMaxStretched);
}

}  // namespace
}  // namespace engine
