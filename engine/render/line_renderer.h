#pragma once
// A polyline of constant width, solid or with a texture repeated along it that can scroll
// (laser beams, ropes, trails).
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"

namespace engine {

class LineRenderer : public Renderer2D, public IFadeable, public IColorable {
 public:
  /// Points in world units (useWorldSpace) or in the object's local space.
  std::vector<Vec2> points;
  bool useWorldSpace = true;
  /// Width in world units.
  float width = 0.1f;
  Color color = Color::White();
  /// Optional art repeated along the line; one repeat is `width` * (art width / art height) long
  /// unless `textureLength` (world units) is set.
  std::string texture;
  float textureLength = 0;
  /// Repeats per second the texture moves along the line (towards the first point for positive).
  float scrollSpeed = 0;
  bool loop = false;

  void SetPositions(std::vector<Vec2> p) { points = std::move(p); }
  int positionCount() const { return static_cast<int>(points.size()); }

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  void Update() override;
  void Draw(Renderer& renderer, const Camera& camera, const Affine& worldToOutput) override;
  Rect WorldBounds() const override;
  static void DeclareFields(Fields<LineRenderer>& f);

  /// The texture's scroll position in repeats (0..1).
  float scrollOffset() const { return _scroll; }

 private:
  std::vector<Vec2> WorldPoints() const;
  float _scroll = 0;
};

}  // namespace engine
