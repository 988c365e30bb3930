/*
 * Draws a posed skeleton as a canvas graphic, skipping it when fully transparent.
 */
#include "engine/ui/skeleton_graphic.h"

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
  // With 100 pixels per unit, skeleton point (1, 2) lands at (100, 200) before localToOutput
  // places it.
  Affine m = ctx.localToOutput * Affine::Trs({0, 0}, 0, {pixelsPerUnit, pixelsPerUnit});
  DrawPosedAttachments(ctx.renderer, m, PosedAttachments(), g);
}

}  // namespace engine
