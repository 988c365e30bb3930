/*
 * Draws images as single textured quads and combines the colours of a graphic. Image::DrawUi cuts
 * the rectangle and texture coordinates to the fill, fits the aspect, asks the renderer for art at
 * the size it has on screen, and sends the transformed corners.
 */
#include "engine/ui/graphic.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Every factor multiplies: a colour alpha of 0.8 with tint alpha 0.5 and group alpha 0.5 gives
// 0.2.
Color Graphic::DrawColor(float groupAlpha) const {
  return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a * groupAlpha};
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

void Graphic::DeclareFields(Fields<Graphic>& f) {
  f.Add("color", &Graphic::color).Add("raycastTarget", &Graphic::raycastTarget);
}

// Leaves the size alone when the renderer, the RectTransform or the sprite is missing, or when the
// natural size is not positive.
void Image::SetNativeSize() {
  Renderer* r = engine().Get<Renderer>();
  RectTransform* rt = rectTransform();
  if (!r || !rt || sprite.empty()) return;
  Vec2 size = r->ArtNaturalSize(sprite);
  if (size.x > 0 && size.y > 0) rt->SetSize(size);
}

void Image::DrawUi(const UiDrawContext& ctx) {
  Color c = DrawColor(ctx.groupAlpha);
  if (c.a <= 0) return;
  Rect r = ctx.rect;
  Rect uv{0, 0, 1, 1};
  if (type == ImageType::Filled) {
    // The rectangle and the texture are cut by the same fraction, so the picture is uncovered
    // rather than squeezed. From the right, 0.25 of a 200 wide rect at x 0 gives x 150, width 50
    // and uv.x 0.75.
    float f = Clamp01(fillAmount);
    if (f <= 0) return;
    switch (fillOrigin) {
      case FillOrigin::Left:
        r.width *= f;
        uv.width = f;
        break;
      case FillOrigin::Right:
        r.x += r.width * (1 - f);
        r.width *= f;
        uv.x = 1 - f;
        uv.width = f;
        break;
      case FillOrigin::Bottom:  // texture rows run top to bottom
        r.height *= f;
        uv.y = 1 - f;
        uv.height = f;
        break;
      case FillOrigin::Top:
        r.y += r.height * (1 - f);
        r.height *= f;
        uv.height = f;
        break;
    }
  }
  TextureRef tex;
  if (!sprite.empty()) {
    if (preserveAspect) {
      Vec2 nat = ctx.renderer.ArtNaturalSize(sprite);
      if (nat.x > 0 && nat.y > 0) {
        // The smaller ratio makes both sides fit: 100x50 art in a 200x200 rect scales by 2 to
        // 200x100, centred with 50 above and below.
        float s = std::min(r.width / nat.x, r.height / nat.y);
        Vec2 size = nat * s;
        r = {r.x + (r.width - size.x) / 2, r.y + (r.height - size.y) / 2, size.x, size.y};
      }
    }
    // Rasterise for the whole picture so a changing fill does not rasterise again.
    float sx = ctx.localToOutput.ApplyVector({1, 0}).Length();
    float sy = ctx.localToOutput.ApplyVector({0, 1}).Length();
    // Undoes the fill: a width of 50 showing 0.25 of the texture gives 200 again.
    float fullW = uv.width > 0 ? r.width / uv.width : r.width;
    float fullH = uv.height > 0 ? r.height / uv.height : r.height;
    int pw = SnapArtPixels(fullW * sx), ph = SnapArtPixels(fullH * sy);
    int64_t frame = ctx.renderer.stats().framesRendered;
    // Notes the frame of the last size change. For the next 30 rendered frames the size counts as
    // animating, except while the renderer's frame count is still 30 or less.
    if (pw != _drawnW || ph != _drawnH) {
      _drawnW = pw;
      _drawnH = ph;
      _sizeChangedFrame = frame;
    }
    // A size that changed within the last half second is animating: rasterise in buckets.
    tex = ctx.renderer.GetArt(sprite, pw, ph, frame > 30 && frame - _sizeChangedFrame < 30);
    if (!tex) return;
  }
  const Affine& m = ctx.localToOutput;
  // Each corner is transformed separately, so rotation is kept. The order starts at the upper left
  // in canvas space and goes clockwise.
  Vec2 q[4] = {m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y}),
               m.Apply({r.x, r.y})};
  ctx.renderer.DrawQuad(q, c, tex.texture, uv);
}

void Image::DeclareFields(Fields<Image>& f) {
  f.Inherit<Graphic>()
      .Add("sprite", &Image::sprite)
      .Add("imageType", &Image::type)  // "type" names the component in an entry
      .Add("fillAmount", &Image::fillAmount)
      .Add("fillOrigin", &Image::fillOrigin)
      .Add("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
