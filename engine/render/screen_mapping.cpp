/*
 * Fits the reference canvas into the output area and converts points between window, output and
 * canvas pixels. Output pixels are the hub: the window-to-canvas conversions chain one step into
 * output space with one step out of it.
 */
#include "engine/render/screen_mapping.h"

#include "engine/core/engine.h"
#include "engine/render/renderer.h"

namespace engine {

ScreenMapping ScreenMapping::Make(Vec2 windowSize, Vec2 outputSize, Vec2 referenceSize) {
  ScreenMapping m;
  // Raised to at least 1 so that a zero size does not cause a division by zero here or in the
  // conversions.
  m.windowSize = {std::max(windowSize.x, 1.0f), std::max(windowSize.y, 1.0f)};
  m.outputSize = {std::max(outputSize.x, 1.0f), std::max(outputSize.y, 1.0f)};
  m.referenceSize = {std::max(referenceSize.x, 1.0f), std::max(referenceSize.y, 1.0f)};
  // The tighter axis decides: output 1600x1200 with reference 1920x1080 takes min(0.833, 1.111),
  // giving a 1600x900 viewport with bars of 150 above and below.
  m.scale = std::min(m.outputSize.x / m.referenceSize.x, m.outputSize.y / m.referenceSize.y);
  float w = m.referenceSize.x * m.scale;
  float h = m.referenceSize.y * m.scale;
  m.viewport = {(m.outputSize.x - w) * 0.5f, (m.outputSize.y - h) * 0.5f, w, h};
  return m;
}

ScreenMapping ScreenMapping::For(const Engine& engine) {
  if (const Renderer* r = engine.Get<Renderer>()) return r->mapping();
  Vec2 ref{static_cast<float>(engine.settings().referenceWidth), static_cast<float>(engine.settings().referenceHeight)};
  // Three equal sizes give scale 1 and no bars, leaving only the y flip.
  return Make(ref, ref, ref);
}

Vec2 ScreenMapping::WindowToOutput(Vec2 p) const {
  return {p.x * outputSize.x / windowSize.x, p.y * outputSize.y / windowSize.y};
}

Vec2 ScreenMapping::OutputToWindow(Vec2 p) const {
  return {p.x * windowSize.x / outputSize.x, p.y * windowSize.y / outputSize.y};
}

Vec2 ScreenMapping::OutputToCanvas(Vec2 p) const {
  // The flip makes the viewport's top edge referenceSize.y and its bottom edge 0.
  return {(p.x - viewport.x) / scale, referenceSize.y - (p.y - viewport.y) / scale};
}

Vec2 ScreenMapping::CanvasToOutput(Vec2 c) const {
  return {viewport.x + c.x * scale, viewport.y + (referenceSize.y - c.y) * scale};
}

Vec2 ScreenMapping::WindowToCanvas(Vec2 p) const { return OutputToCanvas(WindowToOutput(p)); }
Vec2 ScreenMapping::CanvasToWindow(Vec2 c) const { return OutputToWindow(CanvasToOutput(c)); }

bool ScreenMapping::WindowPointInView(Vec2 p) const { return viewport.Contains(WindowToOutput(p)); }

}  // namespace engine
