#pragma once
// Filled shapes drawn in the world: a rectangle, a circle or a convex polygon, in the object's
// local space (so they move, turn and scale with it).
#include <vector>

#include "engine/core/enum_field.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

enum class ShapeKind { Rect, Circle, Polygon };
template <>
struct FieldCodec<ShapeKind> : NamedEnumCodec<ShapeKind> {
  static constexpr const char* kNames[] = {"rect", "circle", "polygon"};
};

class ShapeRenderer : public Renderer2D, public IFadeable, public IColorable {
 public:
  ShapeKind shape = ShapeKind::Rect;
  /// Rect: width and height in local units, centred on `center`.
  Vec2 size{1, 1};
  /// Circle radius in local units.
  float radius = 0.5f;
  /// Polygon corners in local units (convex; counter-clockwise or clockwise).
  std::vector<Vec2> points;
  Vec2 center;
  Color color = Color::White();
  /// Circle segments; 0 picks from the drawn size.
  int segments = 0;

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  void Draw(Renderer& renderer, const Camera& camera, const Affine& worldToOutput) override;
  Rect WorldBounds() const override;
  static void DeclareFields(Fields<ShapeRenderer>& f);

 private:
  std::vector<Vec2> LocalOutline(int circleSegments) const;
};

}  // namespace engine
