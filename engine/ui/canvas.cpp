/*
 * Gives a canvas its root rectangle from the project's reference resolution and keeps it in the
 * engine's canvas list while it is enabled, which is where the frame's layout and drawing look for
 * canvases.
 */
#include "engine/ui/canvas.h"

#include "engine/core/engine.h"
#include "engine/ui/ui_pass.h"

namespace engine {

Rect Canvas::rect() const {
  const ProjectSettings& s = engine().settings();
  return {0, 0, static_cast<float>(s.referenceWidth), static_cast<float>(s.referenceHeight)};
}

void Canvas::OnEnable() { engine().Extension<CanvasList>().canvases.Add(this, _listSlot); }

void Canvas::OnDisable() { engine().Extension<CanvasList>().canvases.Remove(this, _listSlot); }

// With both lists null, the pass only refreshes the stored rectangles and matrices.
void Canvas::ForceLayout() { UiPass::Run(*this, nullptr, nullptr); }

void Canvas::DeclareFields(Fields<Canvas>& f) { f.Add("sortingOrder", &Canvas::sortingOrder); }

void CanvasGroup::DeclareFields(Fields<CanvasGroup>& f) {
  f.Add("alpha", &CanvasGroup::alpha)
      .Add("interactable", &CanvasGroup::interactable)
      .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

}  // namespace engine
