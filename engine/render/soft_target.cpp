/*
 * Draws sprite copies and convex polygons straight into the bound surface. Both drawing calls
 * first turn the stored clip into column and row ranges and give up when no surface is bound or
 * nothing shows, so Bind and SetClip affect only the draws that come after them.
 */
#include "engine/render/soft_target.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/soft_pixels.h"

namespace engine {

bool SoftTarget::Accepts(const SDL_Surface* s) {
  return s && s->format && (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

void SoftTarget::Bind(SDL_Surface* surface) { _surface = surface; }

void SoftTarget::SetClip(int x, int y, int width, int height) {
  _clip[0] = x;
  _clip[1] = y;
  _clip[2] = width;
  _clip[3] = height;
}

// Reads _surface unchecked, so callers test it first. A clip at x -10 of width 50 on a surface 100
// wide gives columns [0, 40).
bool SoftTarget::ClipRange(int& x0, int& y0, int& x1, int& y1) const {
  x0 = 0;
  y0 = 0;
  x1 = _surface->w;
  y1 = _surface->h;
  if (_clip[2] != 0) {
    if (_clip[2] < 0) return false;
    x0 = std::max(x0, _clip[0]);
    y0 = std::max(y0, _clip[1]);
    x1 = std::min(x1, _clip[0] + _clip[2]);
    y1 = std::min(y1, _clip[1] + _clip[3]);
  }
  return x0 < x1 && y0 < y1;
}

void SoftTarget::Blit(const SoftPixels& src, int sx, int sy, int w, int h, int dx, int dy, const uint8_t mod[4],
                      bool flipX, bool flipY) {
  int cx0, cy0, cx1, cy1;
  if (!_surface || !ClipRange(cx0, cy0, cx1, cy1)) return;
  BlitSoftPixels(src, sx, sy, w, h, _surface, dx, dy, cx0, cy0, cx1, cy1, mod, flipX, flipY);
}

void SoftTarget::FillConvex(const Vec2* pts, int n, const uint8_t col[4]) {
  int cx0, cy0, cx1, cy1;
  if (!_surface || n < 3 || col[3] == 0 || !ClipRange(cx0, cy0, cx1, cy1)) return;
  float minY = pts[0].y, maxY = pts[0].y;
  for (int i = 1; i < n; ++i) {
    minY = std::min(minY, pts[i].y);
    maxY = std::max(maxY, pts[i].y);
  }
  // Pixels whose centres lie inside, scanline by scanline.
  int y0 = std::max(cy0, static_cast<int>(std::ceil(minY - 0.5f)));
  // Exclusive end: with minY 2.5 and maxY 4.5 rows 2 and 3 are filled, so polygons sharing that
  // edge do not both blend row 4.
  int y1 = std::min(cy1, static_cast<int>(std::ceil(maxY - 0.5f)));
  uint32_t solid = 0xff000000u | (uint32_t(col[0]) << 16) | (uint32_t(col[1]) << 8) | col[2];
  for (int y = y0; y < y1; ++y) {
    float yc = y + 0.5f;
    float xl = 1e30f, xr = -1e30f;
    for (int i = 0; i < n; ++i) {
      Vec2 a = pts[i], b = pts[(i + 1) % n];
      // Half-open test: a vertex exactly on the scanline is not counted for both edges of a side
      // passing through it, and horizontal edges never pass, which keeps the division below from
      // dividing by zero.
      if ((a.y <= yc && b.y > yc) || (b.y <= yc && a.y > yc)) {
        float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
        xl = std::min(xl, x);
        xr = std::max(xr, x);
      }
    }
    if (xl > xr) continue;
    int x0 = std::max(cx0, static_cast<int>(std::ceil(xl - 0.5f)));
    int x1 = std::min(cx1, static_cast<int>(std::ceil(xr - 0.5f)));
    uint32_t* dp = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(_surface->pixels) + y * _surface->pitch);
    if (col[3] == 255) {
      // A span clipped away can have x1 below x0; the max makes it empty instead of a reversed
      // range.
      std::fill(dp + std::max(x0, 0), dp + std::max(x1, x0), solid);
    } else {
      for (int x = x0; x < x1; ++x) dp[x] = BlendPixel(dp[x], col[0], col[1], col[2], col[3]);
    }
  }
}

}  // namespace engine
