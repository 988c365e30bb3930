/*
 * Pairs each user-interface component type with the name it is registered under. The pairs are
 * written by hand, so a new widget type needs its own line here.
 */
#include "engine/ui/ui_components.h"

#include "engine/core/component_registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& r) {
  r.Register<Canvas>("Canvas");
  r.Register<CanvasGroup>("CanvasGroup");
  r.Register<RectTransform>("RectTransform");
  r.Register<Image>("Image");
  r.Register<Label>("Label");
  // Selectable has no entry of its own; Button, Toggle and Slider take over its fields through
  // Inherit in their DeclareFields.
  r.Register<Button>("Button");
  r.Register<Toggle>("Toggle");
  r.Register<ToggleGroup>("ToggleGroup");
  r.Register<Slider>("Slider");
  r.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  r.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  r.Register<GridLayoutGroup>("GridLayoutGroup");
  r.Register<ScrollRect>("ScrollRect");
  r.Register<Joystick>("Joystick");
  r.Register<HoldButton>("HoldButton");
  r.Register<SkeletonGraphic>("SkeletonGraphic");
}

}  // namespace engine
