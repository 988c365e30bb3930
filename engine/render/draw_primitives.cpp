// The renderer's drawing primitives, and the noting down and replaying of a window frame.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/render_caches.h"
#include "engine/render/renderer.h"
#include "engine/render/soft_pixels.h"

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
  auto u8 = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
  return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

// Blending and filtering of the next copy of `t`, changed only when they differ (a change is a
// state change in the driver).
void SetTextureDrawing(SDL_Texture* t, bool blend, bool nearest) {
  SDL_BlendMode wantBlend = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE, haveBlend;
  if (SDL_GetTextureBlendMode(t, &haveBlend) != 0 || haveBlend != wantBlend) SDL_SetTextureBlendMode(t, wantBlend);
  SDL_ScaleMode wantScale = nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear, haveScale;
  if (SDL_GetTextureScaleMode(t, &haveScale) != 0 || haveScale != wantScale) SDL_SetTextureScaleMode(t, wantScale);
}


// Output coordinates are clamped where they enter the primitives: far past any target (so what
// is visible does not change) yet small enough that every later float-to-int step and sum of
// coordinates stays inside an int. Returns false for a point that is not a number at all.
constexpr float kCoordinateLimit = 16777216.0f;  // 2^24

bool ClampPoint(Vec2& p) {
  if (std::isnan(p.x) || std::isnan(p.y)) return false;
  p.x = std::clamp(p.x, -kCoordinateLimit, kCoordinateLimit);
  p.y = std::clamp(p.y, -kCoordinateLimit, kCoordinateLimit);
  return true;
}

bool ClampPoints(std::vector<Vec2>& pts) {
  for (Vec2& p : pts)
    if (!ClampPoint(p)) return false;
  return true;
}

}  // namespace

void Renderer::DrawQuad(const Vec2 corners[4], Color color, SDL_Texture* texture, Rect uv) {
  if (!_sdl || color.a <= 0) return;
  Vec2 c[4] = {corners[0], corners[1], corners[2], corners[3]};
  for (Vec2& p : c)
    if (!ClampPoint(p)) return;
  if (_recording) {
    DrawCommand& d = _frame.commands.emplace_back();
    d.kind = DrawCommand::Quad;
    d.color = color;
    d.texture = texture;
    d.uv = uv;
    std::copy(c, c + 4, d.corners);
    return;
  }
  ExecQuad(c, color, texture, uv);
}

void Renderer::ExecQuad(const Vec2 c[4], Color color, SDL_Texture* texture, Rect uv) {
  SDL_Color col = ToSdl(color);
  bool axisAligned = std::fabs(c[0].y - c[1].y) < 0.01f && std::fabs(c[3].y - c[2].y) < 0.01f &&
                     std::fabs(c[0].x - c[3].x) < 0.01f && std::fabs(c[1].x - c[2].x) < 0.01f;
  if (axisAligned) {
    // Fast path: a (possibly mirrored) axis-aligned copy.
    // Whole-pixel edges: art rasterised at the drawn size is copied 1:1 and stays sharp.
    float x0 = std::round(std::min(c[0].x, c[1].x)), x1 = std::round(std::max(c[0].x, c[1].x));
    float y0 = std::round(std::min(c[0].y, c[3].y)), y1 = std::round(std::max(c[0].y, c[3].y));
    int flip = SDL_FLIP_NONE;
    if (c[1].x < c[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (c[3].y < c[0].y) flip |= SDL_FLIP_VERTICAL;
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (dst.w <= 0 || dst.h <= 0) return;
    if (!texture && Direct()) {
      Vec2 q[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      FillDirect(q, 4, color);
      return;
    }
    if (!texture) {
      SDL_SetRenderDrawColor(_sdl, col.r, col.g, col.b, col.a);
      // Opaque fills need no blending (a full-screen blend costs milliseconds in software).
      if (col.a == 255) SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
      SDL_RenderFillRectF(_sdl, &dst);
      if (col.a == 255) SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
    } else {
      int tw = 0, th = 0;
      SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
      SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                   static_cast<int>(std::lround(uv.width * tw)), static_cast<int>(std::lround(uv.height * th))};
      if (src.w <= 0 || src.h <= 0) return;
      // Art rasterised at the drawn size may differ from the rounded rectangle by a pixel:
      // copy it unscaled (sharp, and the software renderer's scaling is slow).
      if (std::fabs(dst.w - static_cast<float>(src.w)) <= 1.5f && std::fabs(dst.h - static_cast<float>(src.h)) <= 1.5f) {
        dst.w = static_cast<float>(src.w);
        dst.h = static_cast<float>(src.h);
      }
      CachedTexture* cached = CachedTextureOf(texture);
      SoftPixels* pixels = Direct() && cached ? cached->pixels.get() : nullptr;
      // (Rows wider than a run can describe are left to SDL.)
      if (pixels && pixels->width() <= 65535 && src.x >= 0 && src.y >= 0 && src.x + src.w <= pixels->width() &&
          src.y + src.h <= pixels->height() && dst.w <= 4096 && dst.h <= 4096) {
        const SoftPixels* from = pixels;
        SDL_Rect part = src;
        int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        if (w != src.w || h != src.h) {
          // Stretched to the drawn size once (SDL's linear stretch, as its own copy would do
          // every frame), then copied 1:1 while the size holds.
          from = pixels->Stretched(src.x, src.y, src.w, src.h, w, h, _stats.framesRendered);
          part = {0, 0, w, h};
        }
        if (from) {
          const uint8_t mod[4] = {col.r, col.g, col.b, col.a};
          SDL_RenderFlush(_sdl);
          _soft.Blit(*from, part.x, part.y, part.w, part.h, static_cast<int>(dst.x), static_cast<int>(dst.y), mod,
                     flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL);
          ++_stats.drawCalls;
          return;
        }
      }
      SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(texture, col.a);
      // Opaque art drawn opaque needs no blending; art copied at its own size needs no
      // filtering (each is a full pass over the pixels on a software driver).
      bool blend = !(cached && cached->opaque) || col.a < 255;
      bool ownSize = dst.w == static_cast<float>(src.w) && dst.h == static_cast<float>(src.h);
      SetTextureDrawing(texture, blend, ownSize);
      // The plain copy is the fast path of the software renderer; flips go through the slower one.
      if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(_sdl, texture, &src, &dst);
      else SDL_RenderCopyExF(_sdl, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    ++_stats.drawCalls;
    return;
  }
  if (!texture && Direct()) {
    FillDirect(c, 4, color);
    return;
  }
  // The software renderer scans each triangle's bounding box, so a long thin quad at an angle
  // (a line) is cut into short pieces along its length; one call draws them all.
  float lenTop = (c[1] - c[0]).Length(), lenSide = (c[3] - c[0]).Length();
  bool alongTop = lenTop >= lenSide;
  float longSide = alongTop ? lenTop : lenSide, shortSide = alongTop ? lenSide : lenTop;
  int pieces = 1;
  if (longSide > 32 && longSide > 4 * shortSide)
    pieces = std::min(256, static_cast<int>(std::ceil(longSide / std::max(16.0f, 2 * shortSide))));
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.reserve(static_cast<size_t>(pieces + 1) * 2);
  idx.reserve(static_cast<size_t>(pieces) * 6);
  for (int i = 0; i <= pieces; ++i) {
    float t = static_cast<float>(i) / pieces;
    if (alongTop) {
      Vec2 a = Vec2::Lerp(c[0], c[1], t), b = Vec2::Lerp(c[3], c[2], t);
      float u = uv.x + uv.width * t;
      v.push_back({{a.x, a.y}, col, {u, uv.y}});
      v.push_back({{b.x, b.y}, col, {u, uv.y + uv.height}});
    } else {
      Vec2 a = Vec2::Lerp(c[0], c[3], t), b = Vec2::Lerp(c[1], c[2], t);
      float w = uv.y + uv.height * t;
      v.push_back({{a.x, a.y}, col, {uv.x, w}});
      v.push_back({{b.x, b.y}, col, {uv.x + uv.width, w}});
    }
    if (i > 0) {
      int k = 2 * i;
      idx.insert(idx.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
    }
  }
  bool opaque = !texture && col.a == 255;
  if (texture) SetTextureDrawing(texture, true, false);
  if (opaque) SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(_sdl, texture, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  if (opaque) SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
  ++_stats.drawCalls;
}

void Renderer::DrawRect(Rect r, Color color, SDL_Texture* texture, Rect uv) {
  Vec2 c[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  DrawQuad(c, color, texture, uv);
}

void Renderer::DrawTriangles(const std::vector<Vec2>& points, Color color) {
  if (!_sdl || points.size() < 3 || color.a <= 0) return;
  std::vector<Vec2> pts = points;
  if (!ClampPoints(pts)) return;
  size_t n = pts.size() / 3 * 3;
  if (_recording) {
    DrawCommand& d = _frame.commands.emplace_back();
    d.kind = DrawCommand::Triangles;
    d.color = color;
    d.first = static_cast<uint32_t>(_frame.points.size());
    d.count = static_cast<uint32_t>(n);
    _frame.points.insert(_frame.points.end(), pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(n));
    return;
  }
  ExecTriangles(pts.data(), n, color);
}

void Renderer::ExecTriangles(const Vec2* pts, size_t n, Color color) {
  if (Direct()) {
    for (size_t i = 0; i + 2 < n; i += 3) FillDirect(&pts[i], 3, color);
    return;
  }
  SDL_Color col = ToSdl(color);
  std::vector<SDL_Vertex> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = {{pts[i].x, pts[i].y}, col, {0, 0}};
  SDL_RenderGeometry(_sdl, nullptr, v.data(), static_cast<int>(n), nullptr, 0);
  ++_stats.drawCalls;
}

void Renderer::DrawPolygon(const std::vector<Vec2>& points, Color color) {
  if (!_sdl || points.size() < 3 || color.a <= 0) return;
  std::vector<Vec2> pts = points;
  if (!ClampPoints(pts)) return;
  if (_recording) {
    DrawCommand& d = _frame.commands.emplace_back();
    d.kind = DrawCommand::Polygon;
    d.color = color;
    d.first = static_cast<uint32_t>(_frame.points.size());
    d.count = static_cast<uint32_t>(pts.size());
    _frame.points.insert(_frame.points.end(), pts.begin(), pts.end());
    return;
  }
  ExecPolygon(pts.data(), pts.size(), color);
}

void Renderer::ExecPolygon(const Vec2* pts, size_t n, Color color) {
  if (Direct()) {
    // Convex: filled in one pass (translucent polygons blend once, with no seams).
    FillDirect(pts, static_cast<int>(n), color);
    return;
  }
  std::vector<Vec2> tris;
  tris.reserve((n - 2) * 3);
  for (size_t i = 1; i + 1 < n; ++i) {
    tris.push_back(pts[0]);
    tris.push_back(pts[i]);
    tris.push_back(pts[i + 1]);
  }
  ExecTriangles(tris.data(), tris.size(), color);
}

void Renderer::DrawCircle(Vec2 center, float radius, Color color, int segments) {
  if (!(radius > 0)) return;
  if (segments <= 0) segments = static_cast<int>(std::clamp(radius * 0.8f, 12.0f, 96.0f));
  std::vector<Vec2> pts(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * i / segments;
    pts[static_cast<size_t>(i)] = center + Vec2{std::cos(a) * radius, std::sin(a) * radius};
  }
  DrawPolygon(pts, color);
}

void Renderer::DrawLine(Vec2 a, Vec2 b, float width, Color color) {
  Vec2 d = (b - a).Normalized();
  if (d == Vec2{}) return;
  Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
  Vec2 c[4] = {a + n, b + n, b - n, a - n};
  DrawQuad(c, color);
}

void Renderer::SetClip(const Rect* rect) {
  if (!_sdl) return;
  if (_recording) {
    DrawCommand& d = _frame.commands.emplace_back();
    d.kind = rect ? DrawCommand::Clip : DrawCommand::NoClip;
    if (rect) d.uv = *rect;
    return;
  }
  ExecClip(rect);
}

void Renderer::ExecClip(const Rect* rect) {
  if (!_sdl) return;
  if (!rect) {
    SDL_RenderSetClipRect(_sdl, nullptr);
    _soft.SetClip(0, 0, 0, 0);
    return;
  }
  Vec2 lo{rect->x, rect->y}, hi{rect->x + rect->width, rect->y + rect->height};
  if (!ClampPoint(lo) || !ClampPoint(hi)) lo = hi = {};  // not a number: nothing shows
  SDL_Rect r{static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
             static_cast<int>(std::ceil(hi.x) - std::floor(lo.x)), static_cast<int>(std::ceil(hi.y) - std::floor(lo.y))};
  SDL_RenderSetClipRect(_sdl, &r);
  if (r.w <= 0 || r.h <= 0) _soft.SetClip(0, 0, -1, 0);  // an empty clip hides everything
  else _soft.SetClip(r.x, r.y, r.w, r.h);
}

void Renderer::FillDirect(const Vec2* points, int count, Color color) {
  SDL_Color col = ToSdl(color);
  if (count < 3 || col.a == 0) return;
  const uint8_t c8[4] = {col.r, col.g, col.b, col.a};
  SDL_RenderFlush(_sdl);
  _soft.FillConvex(points, count, c8);
  ++_stats.drawCalls;
}

void Renderer::Replay(const Recording& r) {
  for (const DrawCommand& d : r.commands) {
    switch (d.kind) {
      case DrawCommand::Quad:
        ExecQuad(d.corners, d.color, d.texture, d.uv);
        break;
      case DrawCommand::Triangles:
        ExecTriangles(r.points.data() + d.first, d.count, d.color);
        break;
      case DrawCommand::Polygon:
        ExecPolygon(r.points.data() + d.first, d.count, d.color);
        break;
      case DrawCommand::Clip:
        ExecClip(&d.uv);
        break;
      case DrawCommand::NoClip:
        ExecClip(nullptr);
        break;
    }
  }
}

}  // namespace engine
