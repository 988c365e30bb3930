#pragma once
// Pixels the offscreen software target copies from (internal to the renderer). Each cached
// texture keeps an ARGB8888 copy of its pixels with every row cut into runs once, when it is
// made: fully transparent stretches are left out, long fully opaque stretches are marked, and
// the rest (anti-aliased edges, glyphs) is blended pixel by pixel. Sprite art is mostly an
// opaque interior in a transparent surround, so a copy touches few pixels one by one.
#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace engine {

class SoftPixels {
 public:
  /// One run of a row: `length` pixels from column `x`; `opaque` runs are all alpha 255, the
  /// others may hold any alpha (transparent pixels inside them are skipped one by one).
  struct Run {
    uint16_t x = 0;
    uint16_t length = 0;
    bool opaque = false;
  };

  /// Takes ownership of `surface` (ARGB8888, at most 65535 pixels wide) and cuts its rows.
  explicit SoftPixels(SDL_Surface* surface);
  ~SoftPixels();
  SoftPixels(const SoftPixels&) = delete;
  SoftPixels& operator=(const SoftPixels&) = delete;

  SDL_Surface* surface() const { return _surface; }
  int width() const;
  int height() const;
  /// Runs of row `y`, in column order.
  const Run* RowBegin(int y) const { return _runs.data() + _rowStart[static_cast<size_t>(y)]; }
  const Run* RowEnd(int y) const { return _runs.data() + _rowStart[static_cast<size_t>(y) + 1]; }

  /// The source rectangle (sx, sy, sw, sh) stretched to `w` x `h` pixels with SDL's linear
  /// stretch, made on first use and kept while it is drawn (art a pixel or two off the size it
  /// was rasterised at is then copied 1:1 every frame instead of stretched every frame).
  /// nullptr when the stretch fails. `frame` is the renderer's frame count.
  const SoftPixels* Stretched(int sx, int sy, int sw, int sh, int w, int h, int64_t frame);

  size_t stretchedCount() const { return _stretched.size(); }

  /// Stretched copies unused for this many frames are released (at the next stretch request).
  static constexpr int64_t kStretchEvictFrames = 30;
  /// At most this many stretched copies per texture; the least recently used goes first.
  static constexpr size_t kMaxStretched = 8;

 private:
  void CutRows();
  struct StretchEntry {
    int sx, sy, sw, sh, w, h;
    int64_t lastUsed;
    std::unique_ptr<SoftPixels> pixels;
  };
  SDL_Surface* _surface = nullptr;
  std::vector<uint32_t> _rowStart;  ///< height + 1 indices into _runs
  std::vector<Run> _runs;
  std::vector<StretchEntry> _stretched;
};

/// Source-over copy of `src`'s rectangle (sx, sy, w, h) to (dx, dy) of the ARGB8888 `target`,
/// clipped to the target columns [cx0, cx1) and rows [cy0, cy1), mirrored per `flipX` /
/// `flipY`, with colour and alpha modulated by `mod` (r, g, b, a; 255 each: unchanged).
void BlitSoftPixels(const SoftPixels& src, int sx, int sy, int w, int h, SDL_Surface* target, int dx, int dy, int cx0,
                    int cy0, int cx1, int cy1, const uint8_t mod[4], bool flipX, bool flipY);

/// Source-over blend of one ARGB8888 pixel `d` with the colour of `rgb` (its alpha byte is
/// ignored) at straight alpha `a` (0..255): each channel (c * a + d * (255 - a) + 127) / 255,
/// alpha a + (da * (255 - a) + 127) / 255. Red and blue are worked side by side in one word
/// (each half stays below 65536, where (t + 1 + (t >> 8)) >> 8 equals t / 255 exactly).
inline uint32_t BlendWord(uint32_t d, uint32_t rgb, uint32_t a) {
  uint32_t ia = 255 - a;
  uint32_t rb = (rgb & 0xff00ffu) * a + (d & 0xff00ffu) * ia + 0x7f007fu;
  rb = ((rb + 0x10001u + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
  uint32_t gg = ((rgb >> 8) & 0xffu) * a + ((d >> 8) & 0xffu) * ia + 127;
  gg = (gg + 1 + (gg >> 8)) >> 8;
  uint32_t da = (d >> 24) * ia + 127;
  da = a + ((da + 1 + (da >> 8)) >> 8);
  return (da << 24) | rb | (gg << 8);
}

/// BlendWord with the colour given as channels (0..255 each).
inline uint32_t BlendPixel(uint32_t d, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return BlendWord(d, (r << 16) | (g << 8) | b, a);
}

}  // namespace engine
