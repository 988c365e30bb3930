/*
 * Draws a polyline as one quad per solid segment, or as one quad per stretch of texture repeat
 * when art is available. Drawing and bounds start from the same world-space point list, so local
 * points and closed loops are settled once, before either uses them. Update advances a scroll
 * phase in repeats, which Draw adds to the texture coordinate.
 */
#include "engine/render/line_renderer.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

std::vector<Vec2> LineRenderer::WorldPoints() const {
  std::vector<Vec2> pts = points;
  if (!useWorldSpace) {
    Affine m = transform().WorldMatrix();
    for (Vec2& p : pts) p = m.Apply(p);
  }
  // Closing repeats the first point after the transform. Two points are left open, since closing
  // them would retrace the same segment.
  if (loop && pts.size() > 2) pts.push_back(pts.front());
  return pts;
}

void LineRenderer::Update() {
  if (scrollSpeed == 0) return;
  _scroll = std::fmod(_scroll + scrollSpeed * time().deltaTime, 1.0f);
  // fmod keeps the sign, so a negative speed can leave -0.25, which wraps to 0.75.
  if (_scroll < 0) _scroll += 1;
}

Rect LineRenderer::WorldBounds() const {
  std::vector<Vec2> pts = WorldPoints();
  if (pts.empty()) return {};
  BoundsBuilder bounds;
  for (Vec2 p : pts) bounds.Add(p);
  Rect b = bounds.ToRect();
  // Width 0.1 gives h = 0.06, so even a perfectly horizontal line gets a box 0.12 high.
  float h = width * 0.5f + 0.01f;
  return {b.x - h, b.y - h, b.width + 2 * h, b.height + 2 * h};
}

void LineRenderer::Draw(Renderer& renderer, const Camera&, const Affine& m) {
  std::vector<Vec2> pts = WorldPoints();
  if (pts.size() < 2 || width <= 0 || color.a <= 0) return;
  float half = width * 0.5f;
  float pxWidth = std::max(1.0f, m.ApplyVector({width, 0}).Length());
  TextureRef tex;
  float repeat = 0;
  if (!texture.empty()) {
    Vec2 nat = renderer.ArtNaturalSize(texture);
    if (nat.y > 0) {
      // Width 0.1 with 64x16 art repeats every 0.4 units. Art of zero height leaves `tex` empty
      // and the line solid.
      repeat = textureLength > 0 ? textureLength : width * nat.x / nat.y;
      int ph = SnapArtPixels(pxWidth);
      int pw = SnapArtPixels(ph * nat.x / nat.y);
      tex = renderer.GetArt(texture, pw, ph);
    }
  }
  float along = 0;  // world distance from the first point
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    Vec2 a = pts[i], b = pts[i + 1];
    float len = Vec2::Distance(a, b);
    // Coincident points have no direction, and dividing by their distance would break `d`.
    if (len < 1e-6f) continue;
    Vec2 d = (b - a) / len;
    Vec2 n{-d.y * half, d.x * half};
    if (!tex || repeat <= 0) {
      // Extend each solid segment by half the width so corners close.
      Vec2 ea = i == 0 ? a : a - d * half;
      Vec2 eb = i + 2 == pts.size() ? b : b + d * half;
      Vec2 c[4] = {m.Apply(ea + n), m.Apply(eb + n), m.Apply(eb - n), m.Apply(ea - n)};
      renderer.DrawQuad(c, color);
    } else {
      // Split the segment at texture repeats so each piece maps into 0..1.
      float t = 0;
      while (t < len - 1e-5f) {
        // Measuring from the line's start carries the pattern across corners: with repeat 0.4,
        // along 0.5 and scroll 0.25, u0 is 0.25 + 0.25 = 0.5.
        float u0 = std::fmod(along + t, repeat) / repeat + _scroll;
        u0 -= std::floor(u0);
        // Otherwise the step could be too small to move `t` forward.
        if ((1 - u0) * repeat < 1e-4f) u0 = 0;  // at a repeat's end: start the next one
        float step = std::min(len - t, (1 - u0) * repeat);
        float u1 = u0 + step / repeat;
        Vec2 p0 = a + d * t, p1 = a + d * (t + step);
        Vec2 c[4] = {m.Apply(p0 + n), m.Apply(p1 + n), m.Apply(p1 - n), m.Apply(p0 - n)};
        renderer.DrawQuad(c, color, tex.texture, {u0, 0, std::min(u1, 1.0f) - u0, 1});
        t += step;
      }
    }
    along += len;
  }
}

void LineRenderer::DeclareFields(Fields<LineRenderer>& f) {
  f.Inherit<Renderer2D>()
      .Add("points", &LineRenderer::points)
      .Add("useWorldSpace", &LineRenderer::useWorldSpace)
      .Add("width", &LineRenderer::width)
      .Add("color", &LineRenderer::color)
      .Add("texture", &LineRenderer::texture)
      .Add("textureLength", &LineRenderer::textureLength)
      .Add("scrollSpeed", &LineRenderer::scrollSpeed)
      .Add("loop", &LineRenderer::loop);
}

}  // namespace engine
