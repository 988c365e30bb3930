#include "engine/render/soft_pixels.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// Shorter opaque stretches are blended with their neighbours (a run costs more than a few
// pixels); shorter transparent gaps stay inside the surrounding run.
constexpr int kMinOpaqueRun = 8;
constexpr int kMinTransparentGap = 4;

inline const uint32_t* Row(const SDL_Surface* s, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

inline uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
}

#if defined(__SSE2__)
/// Four pixels of BlendRun at once, with the same integer results: per colour channel
/// t = c * a + d * (255 - a), (t + 128 + (t >> 8)) >> 8; alpha a + (da * (255 - a) + 127) / 255.
/// Alpha 255 gives the source and alpha 0 the target exactly, so no pixel needs a branch.
inline __m128i Blend4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128), c127 = _mm_set1_epi16(127),
                one = _mm_set1_epi16(1);
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  __m128i a16 = _mm_packs_epi32(_mm_srli_epi32(s, 24), zero);  // a0 a1 a2 a3 as 16-bit lanes
  __m128i pairs = _mm_unpacklo_epi16(a16, a16);
  __m128i aLanes[2] = {_mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs)};
  __m128i sHalf[2] = {_mm_unpacklo_epi8(s, zero), _mm_unpackhi_epi8(s, zero)};
  __m128i dHalf[2] = {_mm_unpacklo_epi8(d, zero), _mm_unpackhi_epi8(d, zero)};
  __m128i out[2];
  for (int k = 0; k < 2; ++k) {
    __m128i a = aLanes[k], ia = _mm_sub_epi16(c255, a);
    __m128i di = _mm_mullo_epi16(dHalf[k], ia);
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(sHalf[k], a), di);
    __m128i colour = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, c128), _mm_srli_epi16(t, 8)), 8);
    __m128i u = _mm_add_epi16(di, c127);
    __m128i alpha = _mm_add_epi16(a, _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(u, one), _mm_srli_epi16(u, 8)), 8));
    out[k] = _mm_or_si128(_mm_and_si128(alphaLanes, alpha), _mm_andnot_si128(alphaLanes, colour));
  }
  return _mm_packus_epi16(out[0], out[1]);
}
#endif

/// Untinted, opaque draw of a run that may hold any alpha. Red and blue blend together in one
/// word. `Step` is +1, or -1 for a mirrored row (`sp` then points at the run's last pixel).
template <int Step>
void BlendRun(uint32_t* __restrict dp, const uint32_t* __restrict sp, int n) {
  int i = 0;
#if defined(__SSE2__)
  for (; i + 4 <= n; i += 4) {
    __m128i src;
    if constexpr (Step == 1) {
      src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp + i));
    } else {
      src = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sp - i - 3)), _MM_SHUFFLE(0, 1, 2, 3));
    }
    __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dp + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dp + i), Blend4(src, dst));
  }
  if (i + 2 <= n) {
    // Two more in the low half (the high half blends nothing and is not stored).
    __m128i src;
    if constexpr (Step == 1) {
      src = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(sp + i));
    } else {
      src = _mm_shuffle_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(sp - i - 1)), _MM_SHUFFLE(3, 2, 0, 1));
    }
    __m128i dst = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(dp + i));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dp + i), Blend4(src, dst));
    i += 2;
  }
#endif
  for (; i < n; ++i) {
    uint32_t p = sp[i * Step];
    uint32_t a = p >> 24;
    if (a == 255) {
      dp[i] = p;
    } else if (a != 0) {
      uint32_t d = dp[i], ia = 255 - a;
      uint32_t rb = (p & 0xff00ffu) * a + (d & 0xff00ffu) * ia;
      rb = ((rb + 0x800080u + ((rb >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
      uint32_t g = (p & 0xff00u) * a + (d & 0xff00u) * ia;
      g = ((g + 0x8000u + ((g >> 8) & 0xff00u)) >> 8) & 0xff00u;
      uint32_t da = a + ((d >> 24) * ia + 127) / 255;
      dp[i] = (da << 24) | rb | g;
    }
  }
}

/// Untinted, opaque draw of an all-opaque run: a plain copy.
template <int Step>
void CopyRun(uint32_t* __restrict dp, const uint32_t* __restrict sp, int n) {
  if constexpr (Step == 1) {
    std::memcpy(dp, sp, static_cast<size_t>(n) * 4);
  } else {
    for (int i = 0; i < n; ++i) dp[i] = sp[-i];
  }
}

/// Per-draw tables of the colour and alpha modulation: v -> (v * mod + 127) / 255.
struct Modulation {
  uint8_t r[256], g[256], b[256], a[256];
  explicit Modulation(const uint8_t mod[4]) {
    for (uint32_t v = 0; v < 256; ++v) {
      r[v] = static_cast<uint8_t>((v * mod[0] + 127) / 255);
      g[v] = static_cast<uint8_t>((v * mod[1] + 127) / 255);
      b[v] = static_cast<uint8_t>((v * mod[2] + 127) / 255);
      a[v] = static_cast<uint8_t>((v * mod[3] + 127) / 255);
    }
  }
};

/// Tinted or translucent draw of a run that may hold any alpha.
template <int Step>
void ModulateRun(uint32_t* __restrict dp, const uint32_t* __restrict sp, int n, const Modulation& m) {
  for (int i = 0; i < n; ++i) {
    uint32_t p = sp[i * Step];
    uint32_t a = p >> 24;
    if (a == 0) continue;
    a = m.a[a];
    uint32_t r = m.r[(p >> 16) & 0xff], g = m.g[(p >> 8) & 0xff], b = m.b[p & 0xff];
    if (a == 255) dp[i] = 0xff000000u | (r << 16) | (g << 8) | b;
    else if (a) dp[i] = BlendPixel(dp[i], r, g, b, a);
  }
}

/// Tinted or translucent draw of an all-opaque run: every pixel at the draw's own alpha.
template <int Step>
void ModulateOpaqueRun(uint32_t* __restrict dp, const uint32_t* __restrict sp, int n, const Modulation& m,
                       uint32_t alpha) {
  if (alpha == 255) {
    for (int i = 0; i < n; ++i) {
      uint32_t p = sp[i * Step];
      dp[i] = 0xff000000u | (uint32_t(m.r[(p >> 16) & 0xff]) << 16) | (uint32_t(m.g[(p >> 8) & 0xff]) << 8) |
              m.b[p & 0xff];
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    uint32_t p = sp[i * Step];
    dp[i] = BlendPixel(dp[i], m.r[(p >> 16) & 0xff], m.g[(p >> 8) & 0xff], m.b[p & 0xff], alpha);
  }
}

#if defined(__SSE2__)
/// Four pixels of BlendWord at the one alpha `a` (broadcast to every 16-bit lane), with the same
/// integer results: per colour channel (t + 1 + (t >> 8)) >> 8 with t = c * a + d * (255 - a) + 127;
/// alpha a + the same of da * (255 - a) + 127.
inline __m128i Fade4(__m128i s, __m128i d, __m128i a) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i c255 = _mm_set1_epi16(255), c127 = _mm_set1_epi16(127), one = _mm_set1_epi16(1);
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  __m128i ia = _mm_sub_epi16(c255, a);
  __m128i sHalf[2] = {_mm_unpacklo_epi8(s, zero), _mm_unpackhi_epi8(s, zero)};
  __m128i dHalf[2] = {_mm_unpacklo_epi8(d, zero), _mm_unpackhi_epi8(d, zero)};
  __m128i out[2];
  for (int k = 0; k < 2; ++k) {
    __m128i u = _mm_add_epi16(_mm_mullo_epi16(dHalf[k], ia), c127);
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(sHalf[k], a), u);
    __m128i colour = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
    __m128i alpha = _mm_add_epi16(a, _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(u, one), _mm_srli_epi16(u, 8)), 8));
    out[k] = _mm_or_si128(_mm_and_si128(alphaLanes, alpha), _mm_andnot_si128(alphaLanes, colour));
  }
  return _mm_packus_epi16(out[0], out[1]);
}
#endif

/// Translucent, untinted draw of an all-opaque run: every pixel at the draw's own alpha.
template <int Step>
void FadeOpaqueRun(uint32_t* __restrict dp, const uint32_t* __restrict sp, int n, uint32_t alpha) {
  int i = 0;
#if defined(__SSE2__)
  __m128i a = _mm_set1_epi16(static_cast<short>(alpha));
  for (; i + 4 <= n; i += 4) {
    __m128i src;
    if constexpr (Step == 1) {
      src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sp + i));
    } else {
      src = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(sp - i - 3)), _MM_SHUFFLE(0, 1, 2, 3));
    }
    __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dp + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dp + i), Fade4(src, dst, a));
  }
#endif
  for (; i < n; ++i) dp[i] = BlendWord(dp[i], sp[i * Step], alpha);
}

/// Draws one run of `n` pixels from `sp` (stepping by `Step`) to `dp` in the draw's mode.
template <int Step>
void DrawRun(uint32_t* __restrict dp, const uint32_t* __restrict sp, int n, bool opaque, bool plain, bool untinted,
             const Modulation* m, uint32_t alpha) {
  if (plain) opaque ? CopyRun<Step>(dp, sp, n) : BlendRun<Step>(dp, sp, n);
  else if (opaque && untinted) FadeOpaqueRun<Step>(dp, sp, n, alpha);
  else opaque ? ModulateOpaqueRun<Step>(dp, sp, n, *m, alpha) : ModulateRun<Step>(dp, sp, n, *m);
}

}  // namespace

SoftPixels::SoftPixels(SDL_Surface* surface) : _surface(surface) { CutRows(); }

SoftPixels::~SoftPixels() {
  _stretched.clear();
  if (_surface) SDL_FreeSurface(_surface);
}

int SoftPixels::width() const { return _surface ? _surface->w : 0; }
int SoftPixels::height() const { return _surface ? _surface->h : 0; }

void SoftPixels::CutRows() {
  int w = width(), h = height();
  _rowStart.assign(static_cast<size_t>(std::max(h, 0)) + 1, 0);
  _runs.clear();
  if (w <= 0 || h <= 0 || w > 65535) {
    _rowStart.assign(static_cast<size_t>(std::max(h, 0)) + 1, 0);
    return;
  }
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = Row(_surface, y);
    _rowStart[static_cast<size_t>(y)] = static_cast<uint32_t>(_runs.size());
    int openStart = -1;  // start of the mixed run being gathered
    int openEnd = -1;    // one past its last non-transparent pixel
    auto closeOpen = [&] {
      if (openStart >= 0)
        _runs.push_back({static_cast<uint16_t>(openStart), static_cast<uint16_t>(openEnd - openStart), false});
      openStart = -1;
    };
    int x = 0;
    while (x < w) {
      uint32_t a = row[x] >> 24;
      int end = x + 1;
      if (a == 0) {
        while (end < w && (row[end] >> 24) == 0) ++end;
        // A long gap, or the end of the row, closes the open run.
        if (end - x >= kMinTransparentGap || end == w) closeOpen();
      } else if (a == 255) {
        while (end < w && (row[end] >> 24) == 255) ++end;
        if (end - x >= kMinOpaqueRun) {
          closeOpen();
          _runs.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(end - x), true});
        } else {
          if (openStart < 0) openStart = x;
          openEnd = end;
        }
      } else {
        while (end < w && (row[end] >> 24) != 0 && (row[end] >> 24) != 255) ++end;
        if (openStart < 0) openStart = x;
        openEnd = end;
      }
      x = end;
    }
    closeOpen();
  }
  _rowStart[static_cast<size_t>(h)] = static_cast<uint32_t>(_runs.size());
}

const SoftPixels* SoftPixels::Stretched(int sx, int sy, int sw, int sh, int w, int h, int64_t frame) {
  for (StretchEntry& e : _stretched) {
    if (e.sx == sx && e.sy == sy && e.sw == sw && e.sh == sh && e.w == w && e.h == h) {
      e.lastUsed = frame;
      return e.pixels.get();
    }
  }
  std::erase_if(_stretched, [frame](const StretchEntry& e) { return frame - e.lastUsed > kStretchEvictFrames; });
  if (_stretched.size() >= kMaxStretched) {
    auto oldest = std::min_element(_stretched.begin(), _stretched.end(),
                                   [](const StretchEntry& a, const StretchEntry& b) { return a.lastUsed < b.lastUsed; });
    _stretched.erase(oldest);
  }
  if (!_surface || w <= 0 || h <= 0 || w > 65535) return nullptr;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, _surface->format->format);
  if (!out) return nullptr;
  SDL_Rect from{sx, sy, sw, sh};
  if (SDL_SoftStretchLinear(_surface, &from, out, nullptr) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  _stretched.push_back({sx, sy, sw, sh, w, h, frame, std::make_unique<SoftPixels>(out)});
  return _stretched.back().pixels.get();
}

void BlitSoftPixels(const SoftPixels& src, int sx, int sy, int w, int h, SDL_Surface* target, int dx, int dy, int cx0,
                    int cy0, int cx1, int cy1, const uint8_t mod[4], bool flipX, bool flipY) {
  if (mod[3] == 0) return;
  // Clip once: the target rows and columns drawn, then the source columns they show.
  int x0 = std::max(dx, cx0), y0 = std::max(dy, cy0);
  int x1 = std::min(dx + w, cx1), y1 = std::min(dy + h, cy1);
  if (x0 >= x1 || y0 >= y1) return;
  int colA = flipX ? sx + w - (x1 - dx) : sx + (x0 - dx);
  int colB = flipX ? sx + w - (x0 - dx) : sx + (x1 - dx);
  bool untinted = mod[0] == 255 && mod[1] == 255 && mod[2] == 255;
  bool plain = untinted && mod[3] == 255;
  // Built only for tinted or translucent draws (1 KB of tables against thousands of pixels).
  std::unique_ptr<Modulation> m = plain ? nullptr : std::make_unique<Modulation>(mod);
  uint32_t alpha = mod[3];
  for (int y = y0; y < y1; ++y) {
    int row = flipY ? sy + (h - 1 - (y - dy)) : sy + (y - dy);
    const uint32_t* srow = Row(src.surface(), row);
    uint32_t* drow = Row(target, y);
    for (const SoftPixels::Run* r = src.RowBegin(row), *end = src.RowEnd(row); r != end; ++r) {
      int a = std::max<int>(r->x, colA), b = std::min<int>(r->x + r->length, colB);
      if (a >= b) {
        if (r->x >= colB) break;
        continue;
      }
      int n = b - a;
      if (!flipX) {
        DrawRun<1>(drow + dx + (a - sx), srow + a, n, r->opaque, plain, untinted, m.get(), alpha);
      } else {
        // Source columns right to left: the run's last column lands leftmost.
        DrawRun<-1>(drow + dx + w - (b - sx), srow + (b - 1), n, r->opaque, plain, untinted, m.get(), alpha);
      }
    }
  }
}

}  // namespace engine
