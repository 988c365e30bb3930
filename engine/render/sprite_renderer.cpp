/*
 * Keeps enabled world renderers on the engine's shared list and draws sprites as textured quads. A
 * sprite's size comes from its explicit size or from the art's cached natural size; the same local
 * corners then serve both the culling box and the drawn quad. Drawing measures the quad in output
 * pixels, requests art rasterised for that size and submits it with the matching part of the
 * texture.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/render_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace engine {

int Renderer2D::sortingLayerIndex() const {
  // The settings are searched by name only on first use or after sortingLayerName changes.
  if (_cachedLayerIndex < 0 || _cachedLayerName != sortingLayerName) {
    _cachedLayerName = sortingLayerName;
    _cachedLayerIndex = engine().settings().SortingLayerIndex(sortingLayerName);
  }
  return _cachedLayerIndex;
}

void Renderer2D::OnEnable() {
  RenderList& list = engine().Extension<RenderList>();
  list.renderers.Add(this, _listSlot);
  // Each enabling takes a new number, so switching a renderer off and on changes its place among
  // ties.
  _enableSequence = list.nextSequence++;
  OnRendererEnable();
}

void Renderer2D::OnDisable() {
  engine().Extension<RenderList>().renderers.Remove(this, _listSlot);
  OnRendererDisable();
}

void Renderer2D::DeclareFields(Fields<Renderer2D>& f) {
  f.Add("sortingLayerName", &Renderer2D::sortingLayerName).Add("sortingOrder", &Renderer2D::sortingOrder);
}

Rect SpriteRenderer::SourcePixels() const {
  if (sprite.empty()) return {};
  // The natural size is requested once per sprite path, since bounds and drawing both come through
  // here.
  if (_sizeFor != sprite) {
    _sizeFor = sprite;
    _naturalSize = {};
    if (Renderer* r = engine().Get<Renderer>()) _naturalSize = r->ArtNaturalSize(sprite);
  }
  Rect whole{0, 0, _naturalSize.x, _naturalSize.y};
  if (sourceRect.width <= 0 || sourceRect.height <= 0) return whole;
  float x0 = std::clamp(sourceRect.x, 0.0f, whole.width), y0 = std::clamp(sourceRect.y, 0.0f, whole.height);
  // Using x0 as the lower bound keeps the width from going negative. On art 100 wide, x 80 with
  // width 40 becomes 80 to 100, a width of 20.
  float x1 = std::clamp(sourceRect.x + sourceRect.width, x0, whole.width);
  float y1 = std::clamp(sourceRect.y + sourceRect.height, y0, whole.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 SpriteRenderer::DrawSize() const {
  if (size.x > 0 && size.y > 0) return size;
  if (sprite.empty()) return {};
  Rect src = SourcePixels();
  if (src.width <= 0 || src.height <= 0) return {};
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  Vec2 natural = Vec2{src.width, src.height} / ppu;
  // One side given: keep the art's aspect.
  if (size.x > 0 && natural.x > 0) return {size.x, size.x * natural.y / natural.x};
  // With natural size 2 x 1, a size of (0, 3) gives (6, 3).
  if (size.y > 0 && natural.y > 0) return {size.y * natural.x / natural.y, size.y};
  return natural;
}

namespace {
// Corners run clockwise from the top-left with y up; Draw relies on this order for its edge
// lengths and flips. Size 2 x 1 with a centred pivot spans x -1 to 1 and y -0.5 to 0.5.
void LocalCorners(Vec2 size, Vec2 pivot, Vec2 out[4]) {
  float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
  float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
  out[0] = {x0, y1};  // top-left of the picture
  out[1] = {x1, y1};
  out[2] = {x1, y0};
  out[3] = {x0, y0};
}
}  // namespace

Rect SpriteRenderer::WorldBounds() const {
  Vec2 s = DrawSize();
  if (s.x <= 0 || s.y <= 0) return {};
  Vec2 c[4];
  LocalCorners(s, pivot, c);
  Affine m = transform().WorldMatrix();
  BoundsBuilder bounds;
  for (Vec2 p : c) bounds.Add(m.Apply(p));
  Rect b = bounds.ToRect();
  // An empty box would switch culling off, so a sprite flattened by its transform keeps a tiny
  // extent.
  return {b.x, b.y, std::max(b.width, 1e-4f), std::max(b.height, 1e-4f)};
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera&, const Affine& worldToOutput) {
  Vec2 s = DrawSize();
  if (s.x <= 0 || s.y <= 0 || color.a <= 0) return;
  Affine m = worldToOutput * transform().WorldMatrix();
  Vec2 c[4];
  LocalCorners(s, pivot, c);
  Vec2 out[4];
  for (int i = 0; i < 4; ++i) out[i] = m.Apply(c[i]);
  // Lengths of the transformed edges follow scale and zoom but not rotation, so a turning sprite
  // keeps its raster size.
  int pw = SnapArtPixels((out[1] - out[0]).Length());
  int ph = SnapArtPixels((out[3] - out[0]).Length());
  Rect uv{0, 0, 1, 1};
  if (sourceRect.width > 0 && sourceRect.height > 0) {
    // The whole sheet is rasterised at the scale the part is drawn at; the quad shows the part.
    Rect src = SourcePixels();
    // With an explicit size DrawSize never looks at the art, so the SourcePixels call above is
    // what fills _naturalSize.
    if (src.width <= 0 || src.height <= 0 || _naturalSize.x <= 0 || _naturalSize.y <= 0) return;
    // A 64 x 64 cell of a 256 x 128 sheet drawn at 32 x 32 gives scale 0.5: the sheet is requested
    // at 128 x 64 before snapping, and the cell covers 0.25 x 0.5 of it.
    float sx = static_cast<float>(pw) / src.width, sy = static_cast<float>(ph) / src.height;
    pw = SnapArtPixels(_naturalSize.x * sx);
    ph = SnapArtPixels(_naturalSize.y * sy);
    uv = {src.x / _naturalSize.x, src.y / _naturalSize.y, src.width / _naturalSize.x, src.height / _naturalSize.y};
  }
  // A size that changed at frame 100 counts as changing through frame 129.
  bool changing = _drawnSize.Changing(pw, ph, renderer.stats().framesRendered);
  TextureRef tex = renderer.GetArt(sprite, pw, ph, changing);
  if (!tex) return;
  // Swapping corners while uv stays put mirrors the picture within its own box, so the pivot does
  // not move it.
  if (flipX) {
    std::swap(out[0], out[1]);
    std::swap(out[2], out[3]);
  }
  if (flipY) {
    std::swap(out[0], out[3]);
    std::swap(out[1], out[2]);
  }
  renderer.DrawQuad(out, color, tex.texture, uv);
}

void SpriteRenderer::DeclareFields(Fields<SpriteRenderer>& f) {
  f.Inherit<Renderer2D>()
      .Add("sprite", &SpriteRenderer::sprite)
      .Add("size", &SpriteRenderer::size)
      .Add("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
      .Add("color", &SpriteRenderer::color)
      .Add("flipX", &SpriteRenderer::flipX)
      .Add("flipY", &SpriteRenderer::flipY)
      .Add("pivot", &SpriteRenderer::pivot)
      .Add("sourceRect", &SpriteRenderer::sourceRect);
}

}  // namespace engine
