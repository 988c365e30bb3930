#pragma once
// The engine's own software drawing (internal to the renderer): copies and fills written
// straight into a 32-bit surface, the offscreen target or the window's own surface. Far faster
// than the general paths of SDL's software renderer for what the game draws: sprite art copied
// 1:1 (see SoftPixels), solid rectangles and convex polygons.
#include <cstdint>

#include "engine/core/math.h"

struct SDL_Surface;

namespace engine {

class SoftPixels;

class SoftTarget {
 public:
  /// True for the layouts the blits write: ARGB8888, or XRGB8888 (a window's surface; the
  /// unused byte then holds alpha nobody reads).
  static bool Accepts(const SDL_Surface* surface);

  /// Draws into `surface` from now on (nullptr: nowhere). The surface is not owned.
  void Bind(SDL_Surface* surface);
  SDL_Surface* surface() const { return _surface; }
  explicit operator bool() const { return _surface != nullptr; }

  /// Clip rectangle in target pixels; `width` 0: none; negative: everything is hidden.
  void SetClip(int x, int y, int width, int height);

  /// Source-over copy of `src`'s rectangle (sx, sy, w, h) to (dx, dy), modulated by `mod`
  /// (r, g, b, a) and mirrored per `flipX` / `flipY`.
  void Blit(const SoftPixels& src, int sx, int sy, int w, int h, int dx, int dy, const uint8_t mod[4], bool flipX,
            bool flipY);
  /// Fills the pixels whose centres lie inside the convex polygon with `color` (r, g, b, a),
  /// blended once where it is translucent.
  void FillConvex(const Vec2* points, int count, const uint8_t color[4]);

 private:
  // The clip as column and row ranges [x0, x1) x [y0, y1); false when nothing shows.
  bool ClipRange(int& x0, int& y0, int& x1, int& y1) const;
  SDL_Surface* _surface = nullptr;
  int _clip[4] = {0, 0, 0, 0};
};

}  // namespace engine
