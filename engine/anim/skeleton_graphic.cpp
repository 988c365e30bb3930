/*
 * Draws a posed skeleton as UI: each posed attachment becomes one textured quad, scaled by
 * pixelsPerUnit and tinted by the graphic's own colour, in the order PosedAttachments returns
 * them.
 */
#include "engine/anim/skeleton_graphic.h"

#include <cmath>

#include "engine/render/renderer.h"

namespace engine {

void SkeletonGraphic::DeclareFields(Fields<SkeletonGraphic>& f) {
  f.Inherit<Graphic>().Add("pixelsPerUnit", &SkeletonGraphic::pixelsPerUnit);
  DeclarePlayerFields(f);
}

void SkeletonGraphic::DrawUi(const UiDrawContext& ctx) {
  Color g = DrawColor(ctx.groupAlpha);
  if (g.a <= 0) return;
  Affine m = ctx.localToOutput * Affine::Trs({0, 0}, 0, {pixelsPerUnit, pixelsPerUnit});
  static const Vec2 kCorners[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
  for (const PosedAttachment& p : PosedAttachments()) {
    Affine full = m * p.transform;
    Vec2 out[4];
    for (int i = 0; i < 4; ++i) out[i] = full.Apply(kCorners[i]);
    // The edge lengths in output space, rounded up, choose the size requested from GetArt: 40.2 by
    // 10 asks for 41 by 10. A zero-length edge skips the attachment.
    int pw = static_cast<int>(std::ceil((out[1] - out[0]).Length()));
    int ph = static_cast<int>(std::ceil((out[3] - out[0]).Length()));
    if (pw <= 0 || ph <= 0) continue;
    TextureRef tex = ctx.renderer.GetArt(std::string(p.path), pw, ph);
    if (!tex) continue;
    Color c{p.color.r * g.r, p.color.g * g.g, p.color.b * g.b, p.color.a * g.a};
    ctx.renderer.DrawQuad(out, c, tex.texture);
  }
}

}  // namespace engine
