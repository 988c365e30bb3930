#pragma once
// A small world for interface tests: an engine with the offscreen renderer (960x540, half the
// reference resolution), the event system fed by scripted pointers, and one canvas.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace engine {

struct UiFixture : ::testing::Test {
  Engine e{{.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false}};
  Renderer* renderer = &e.AddSubsystem(
      std::make_unique<Renderer>(RendererOptions{.backend = RenderBackend::Offscreen, .width = 960, .height = 540}));
  EventSystem* events = &e.AddSubsystem(std::make_unique<EventSystem>());
  GameObject* canvas = nullptr;
  std::vector<PointerSample> pointers;

  UiFixture() {
    events->SetPointerSource([this] { return pointers; });
    canvas = e.NewObject("Canvas");
    canvas->AddComponent<Canvas>();
  }

  /// A rect transform anchored at `anchor` of its parent, at `pos` with `size` (canvas pixels).
  GameObject* Ui(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Vec2 anchor = {0.5f, 0.5f}) {
    GameObject* o = e.NewObject(name, parent ? parent : canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->sizeDelta = size;
    o->transform().SetLocalPosition(pos);
    return o;
  }
  Image* Img(GameObject* o, Color c = Color::White(), const std::string& art = "") {
    auto* i = o->AddComponent<Image>();
    i->color = c;
    i->sprite = art;
    return i;
  }

  Vec2 Window(Vec2 canvasPx) const { return renderer->mapping().CanvasToWindow(canvasPx); }
  PointerSample* Find(int id) {
    for (auto& p : pointers)
      if (p.id == id) return &p;
    return nullptr;
  }
  /// Sets pointer `id` at a canvas point, pressed or not, and runs one frame.
  void Pointer(int id, Vec2 canvasPx, bool pressed, int frames = 1) {
    PointerSample* p = Find(id);
    if (!p) {
      pointers.push_back({id, {}, false});
      p = &pointers.back();
    }
    p->windowPosition = Window(canvasPx);
    p->pressed = pressed;
    e.RunFrames(frames, 1.0 / 60);
  }
  void Lift(int id) {
    std::erase_if(pointers, [id](const PointerSample& s) { return s.id == id; });
    e.RunFrames(1, 1.0 / 60);
  }
  /// Press at `from`, move to `to` in `steps` frames, release there.
  void Drag(int id, Vec2 from, Vec2 to, int steps = 6) {
    Pointer(id, from, true);
    for (int i = 1; i <= steps; ++i) Pointer(id, Vec2::Lerp(from, to, float(i) / steps), true);
    Pointer(id, to, false);
  }
  void Click(Vec2 at, int id = kMousePointerId) {
    Pointer(id, at, true);
    Pointer(id, at, false);
  }
};

}  // namespace engine
