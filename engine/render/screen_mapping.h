#pragma once
// How the reference canvas (the project's landscape reference resolution, 1920x1080 by default)
// sits in the window: scaled uniformly to fit and centred, with bars on the sides or at the top
// and bottom where the aspects differ.
//
// Three pixel spaces meet here:
//  - window pixels: what the input reports, origin top-left, y down;
//  - output pixels: what the SDL renderer draws into (differs from window pixels on high-DPI
//    screens), origin top-left, y down;
//  - canvas pixels: the reference resolution, origin bottom-left, y UP. The user interface and
//    the camera's screen side both work in canvas pixels.
#include "engine/core/math.h"

namespace engine {

class Engine;

struct ScreenMapping {
  Vec2 windowSize{1920, 1080};     ///< window pixels
  Vec2 outputSize{1920, 1080};     ///< output pixels
  Vec2 referenceSize{1920, 1080};  ///< canvas pixels
  /// The letterboxed area in output pixels (x, y: top-left corner).
  Rect viewport{0, 0, 1920, 1080};
  /// Output pixels per canvas pixel.
  float scale = 1;

  /// The mapping for a window (and output) of the given size.
  static ScreenMapping Make(Vec2 windowSize, Vec2 outputSize, Vec2 referenceSize);
  /// The engine's current mapping: the renderer's when there is one, otherwise a window of
  /// exactly the reference resolution.
  static ScreenMapping For(const Engine& engine);

  Vec2 WindowToOutput(Vec2 windowPx) const;
  Vec2 OutputToWindow(Vec2 outputPx) const;
  /// Window pixels to canvas pixels (points in the bars map outside 0..reference).
  Vec2 WindowToCanvas(Vec2 windowPx) const;
  Vec2 CanvasToWindow(Vec2 canvasPx) const;
  Vec2 CanvasToOutput(Vec2 canvasPx) const;
  Vec2 OutputToCanvas(Vec2 outputPx) const;
  /// True when the window point lies inside the letterboxed area.
  bool WindowPointInView(Vec2 windowPx) const;
};

}  // namespace engine
