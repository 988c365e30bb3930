#pragma once
// The layout pass over one canvas (internal to the user interface): computes every rect
// transform, lets layout groups place their children, and lists the graphics to draw and the
// raycast targets, both in drawing order.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/subsystem.h"
#include "engine/render/render_list.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct UiDrawEntry {
  Graphic* graphic;
  Affine localToCanvas;
  Rect rect;
  float alpha;
  bool clipped;
  Rect clip;  ///< canvas pixels
};

struct UiHitEntry {
  Handle<GameObject> object;
  Affine canvasToLocal;
  Rect rect;
  bool clipped;
  Rect clip;
};

/// The enabled canvases on active objects, in enable order (Canvas adds and removes itself).
struct CanvasList : EngineExtension {
  RegistrationList<Canvas> canvases;
};

class UiPass {
 public:
  /// Lays out `canvas`; appends to the lists when given.
  static void Run(Canvas& canvas, std::vector<UiDrawEntry>* draws, std::vector<UiHitEntry>* hits);
  /// Canvases of the loaded scenes in drawing order (sortingOrder, then scene order).
  static std::vector<Canvas*> CanvasesInOrder(class Engine& engine);
  /// Records a computed layout on its rect transform.
  static void Store(class RectTransform& rt, const Rect& rect, const Affine& localToCanvas);
};

}  // namespace engine
