/*
 * Measures and draws a label's text. Drawing asks the renderer for a texture rasterised at output
 * size, converts its size back to local units, aligns that block in the rectangle and maps it to
 * the output. Measuring uses the unscaled font size instead, so its result is in canvas pixels.
 */
#include "engine/ui/label.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
int Column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower
}  // namespace

Vec2 Label::PreferredSize() {
  Renderer* r = engine().Get<Renderer>();
  if (!r || text.empty()) return {};
  TextStyle style{font, std::max(1, fontSize), 0, Column(alignment)};
  if (wrap)
    if (RectTransform* rt = rectTransform()) style.wrapWidth = static_cast<int>(std::floor(rt->rect().width));
  return r->MeasureText(text, style);
}

void Label::DrawUi(const UiDrawContext& ctx) {
  if (text.empty()) return;
  Color c = DrawColor(ctx.groupAlpha);
  // Leaves before GetText, so an invisible label asks for no texture.
  if (c.a <= 0) return;
  const Affine& m = ctx.localToOutput;
  // The lengths of the mapped unit vectors are the scales, whatever the rotation: font size 32 at
  // sy 1.5 is rasterised at 48 pixels, and dividing by sy below returns to local units.
  float sx = m.ApplyVector({1, 0}).Length();
  float sy = m.ApplyVector({0, 1}).Length();
  if (sx <= 0 || sy <= 0) return;
  TextStyle style;
  style.font = font;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * sy)));
  style.wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(ctx.rect.width * sx))) : 0;
  style.align = Column(alignment);
  TextureRef tex = ctx.renderer.GetText(text, style);
  if (!tex) return;
  // The text block in local units, placed in the rectangle by the alignment.
  float w = tex.width / sx, h = tex.height / sy;
  const Rect& r = ctx.rect;
  int col = Column(alignment), row = Row(alignment);
  float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) / 2 : r.x + r.width - w;
  // Local y points up, so the upper row is at the high end of the rectangle.
  float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) / 2 : r.y;
  // No rotation, skew or mirroring; m.d is negative because local y goes up while output y goes
  // down.
  bool upright = std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d < 0;
  if (upright) {
    // Copy 1:1 at whole pixels: sharp glyphs.
    Vec2 tl = m.Apply({x, y + h});
    ctx.renderer.DrawRect({std::round(tl.x), std::round(tl.y), static_cast<float>(tex.width), static_cast<float>(tex.height)}, c,
                          tex.texture);
    return;
  }
  Vec2 q[4] = {m.Apply({x, y + h}), m.Apply({x + w, y + h}), m.Apply({x + w, y}), m.Apply({x, y})};
  ctx.renderer.DrawQuad(q, c, tex.texture);
}

void Label::DeclareFields(Fields<Label>& f) {
  f.Inherit<Graphic>()
      .Add("text", &Label::text)
      .Add("font", &Label::font)
      .Add("fontSize", &Label::fontSize)
      .Add("alignment", &Label::alignment)
      .Add("wrap", &Label::wrap);
}

}  // namespace engine
