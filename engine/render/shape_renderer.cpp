/*
 * Turns a rectangle, circle or polygon into a list of local-space points that drawing and bounds
 * share. Drawing takes them to output pixels and hands them over as one filled polygon; bounds
 * take them to world space and box them.
 */
#include "engine/render/shape_renderer.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

std::vector<Vec2> ShapeRenderer::LocalOutline(int circleSegments) const {
  std::vector<Vec2> pts;
  switch (shape) {
    case ShapeKind::Rect: {
      Vec2 h = size * 0.5f;
      pts = {center + Vec2{-h.x, -h.y}, center + Vec2{h.x, -h.y}, center + Vec2{h.x, h.y}, center + Vec2{-h.x, h.y}};
      break;
    }
    case ShapeKind::Circle: {
      // A count below 8 becomes 8, including one set through `segments`.
      int n = std::max(circleSegments, 8);
      pts.resize(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        pts[static_cast<size_t>(i)] = center + Vec2{std::cos(a) * radius, std::sin(a) * radius};
      }
      break;
    }
    case ShapeKind::Polygon:
      for (Vec2 p : points) pts.push_back(center + p);
      break;
  }
  return pts;
}

Rect ShapeRenderer::WorldBounds() const {
  std::vector<Vec2> pts = LocalOutline(16);
  // Reached by a polygon without points, which has no extent to measure.
  if (pts.empty()) return {};
  Affine m = transform().WorldMatrix();
  BoundsBuilder bounds;
  for (Vec2 p : pts) bounds.Add(m.Apply(p));
  Rect b = bounds.ToRect();
  // A little margin: circles are drawn with more segments than measured here.
  return {b.x - 0.05f, b.y - 0.05f, b.width + 0.1f, b.height + 0.1f};
}

void ShapeRenderer::Draw(Renderer& renderer, const Camera&, const Affine& worldToOutput) {
  if (color.a <= 0) return;
  // The right-hand matrix applies first: local to world, then world to output.
  Affine m = worldToOutput * transform().WorldMatrix();
  int n = segments;
  if (shape == ShapeKind::Circle && n <= 0) {
    // The radius is measured in output pixels along the local x axis, so zoom and object scale
    // both count: 100 px gives 80 segments, 10 px is raised to 12 and 200 px is cut to 96.
    float px = m.ApplyVector({radius, 0}).Length();
    n = std::clamp(static_cast<int>(px * 0.8f), 12, 96);
  }
  std::vector<Vec2> pts = LocalOutline(n);
  for (Vec2& p : pts) p = m.Apply(p);
  renderer.DrawPolygon(pts, color);
}

void ShapeRenderer::DeclareFields(Fields<ShapeRenderer>& f) {
  f.Inherit<Renderer2D>()
      .Add("shape", &ShapeRenderer::shape)
      .Add("size", &ShapeRenderer::size)
      .Add("radius", &ShapeRenderer::radius)
      .Add("points", &ShapeRenderer::points)
      .Add("center", &ShapeRenderer::center)
      .Add("color", &ShapeRenderer::color)
      .Add("segments", &ShapeRenderer::segments);
}

}  // namespace engine
