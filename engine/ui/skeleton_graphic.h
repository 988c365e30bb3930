#pragma once
// SkeletonGraphic: the skeleton runtime inside a canvas (character previews in the shop, the
// animated chest). The skeleton's origin sits at the object's pivot; one skeleton unit is
// `pixelsPerUnit` canvas pixels. The graphic's colour (and fading groups above it) multiply the
// slot colours and the tint.
#include "engine/anim/skeleton_animation.h"
#include "engine/ui/graphic.h"

namespace engine {

class SkeletonGraphic : public Graphic, public SkeletonPlayer {
 public:
  /// Canvas pixels per skeleton unit.
  float pixelsPerUnit = 100;

  static void DeclareFields(Fields<SkeletonGraphic>& f);

  Component& owner() override { return *this; }
  void Awake() override { EnsureLoaded(); }
  void OnEnable() override { PlayerEnable(); }
  void OnDisable() override { PlayerDisable(); }
  void OnDestroy() override { PlayerDisable(); }

  void DrawUi(const UiDrawContext& ctx) override;
};

}  // namespace engine
