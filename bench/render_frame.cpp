// One frame on the software renderer at 1920x1080: 500 sprites, 50 lines and 100 labels
// (goal: at most 8 ms), and what unchanged labels cost (no new rasterisation).
#include <benchmark/benchmark.h>


#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace engine;

// Both benchmarks draw this scene, and building it renders one frame, so their loops begin with
// warm caches. The engine owns the renderer and the objects; `r` and `labels` are plain pointers,
// good only while `e` lives.
struct World {
  Engine e{{.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false}};
  Renderer* r;
  std::vector<Label*> labels;

  World(int sprites = 500, int lines = 50, int labelCount = 100) {
    r = &e.AddSubsystem(std::make_unique<Renderer>(RendererOptions{.backend = RenderBackend::Offscreen, .width = 1920, .height = 1080}));
    e.AddSubsystem(std::make_unique<EventSystem>());
    GameObject* cam = e.NewObject("Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    // A fixed seed gives the same positions and sizes on every run, which keeps two runs
    // comparable.
    Random rnd(42);
    const char* art[] = {"art/demo/crate.svg", "art/demo/soldier.svg", "art/demo/tree.svg", "art/demo/spark.svg"};
    for (int i = 0; i < sprites; ++i) {
      GameObject* o = e.NewObject("Sprite");
      o->transform().SetPosition({rnd.Range(-9.0f, 9.0f), rnd.Range(-5.0f, 5.0f)});
      auto* s = o->AddComponent<SpriteRenderer>();
      s->sprite = art[i % 4];
      float size = rnd.Range(0.4f, 1.2f);
      // Heights follow the art picked by i % 4: the soldier is 1.33 times as tall as wide, the
      // tree 1.5 times, the other two square. A tree of size 0.6 is thus 0.6 x 0.9.
      s->size = {size, size * (i % 4 == 1 ? 1.33f : i % 4 == 2 ? 1.5f : 1.0f)};
      // Seven orders against four pictures mix the art within each order: sprites 0, 7, 14 and 21
      // share order 0 but use pictures 0, 3, 2 and 1.
      s->sortingOrder = i % 7;
      s->color = Color{1, 1, 1, i % 5 == 0 ? 0.7f : 1.0f};
    }
    for (int i = 0; i < lines; ++i) {
      GameObject* o = e.NewObject("Line");
      auto* l = o->AddComponent<LineRenderer>();
      float y = -5 + i * 0.2f;
      l->points = {{-9, y}, {-3, y + 0.5f}, {3, y - 0.5f}, {9, y}};
      l->width = 0.05f;
      l->color = Color{0.9f, 0.8f, 0.6f, 1};
    }
    GameObject* canvas = e.NewObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < labelCount; ++i) {
      GameObject* o = e.NewObject("Label", canvas);
      auto* rt = o->AddComponent<RectTransform>();
      rt->SetAnchors({0, 0}, {0, 0});
      rt->sizeDelta = {360, 40};
      // Five columns 380 apart and rows 50 apart: label 7 is in column 2, row 1, at (960, 90).
      // With 100 labels the last row is at 990, still inside the 1080 high output.
      o->transform().SetLocalPosition({200.0f + (i % 5) * 380, 40.0f + (i / 5) * 50});
      auto* l = o->AddComponent<Label>();
      // The number differs for each label, so no two share a text and one cached raster can't
      // serve several of them.
      l->text = (i % 2 ? "分数 Score " : "金币 Coins ") + std::to_string(i * 10);
      l->fontSize = 28;
      labels.push_back(l);
    }
    e.RunFrames(1, 1.0 / 60);
    r->RenderFrame();  // warm the caches
  }
};

/// Arguments: sprites, lines, labels.
void BM_RenderFrame(benchmark::State& state) {
  World w(int(state.range(0)), int(state.range(1)), int(state.range(2)));
  // The counters are running totals, so their values after the warm-up are taken here and
  // subtracted below.
  int64_t text0 = w.r->stats().textRasterizations, art0 = w.r->stats().artRasterizations;
  for (auto _ : state) w.r->RenderFrame();
  state.counters["textRasterizationsPerFrame"] =
      double(w.r->stats().textRasterizations - text0) / double(state.iterations());
  state.counters["artRasterizationsPerFrame"] = double(w.r->stats().artRasterizations - art0) / double(state.iterations());
  state.counters["drawCalls"] = w.r->stats().drawCalls;
}
// The full load comes first, then each kind alone, then an empty frame; taking the empty frame's
// time from a single kind's time gives the cost of that kind.
BENCHMARK(BM_RenderFrame)
    ->Args({500, 50, 100})
    ->Args({500, 0, 0})
    ->Args({0, 50, 0})
    ->Args({0, 0, 100})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond);

/// The same frame with one label's text changing every frame: one rasterisation per frame.
void BM_RenderFrameOneLabelChanging(benchmark::State& state) {
  World w;
  int64_t text0 = w.r->stats().textRasterizations, art0 = w.r->stats().artRasterizations;
  int n = 0;
  for (auto _ : state) {
    // The number only rises, so the text is new on every pass and an earlier raster can't be used
    // again.
    w.labels[0]->text = "计时 " + std::to_string(++n);
    w.r->RenderFrame();
  }
  state.counters["textRasterizationsPerFrame"] =
      double(w.r->stats().textRasterizations - text0) / double(state.iterations());
  state.counters["artRasterizationsPerFrame"] = double(w.r->stats().artRasterizations - art0) / double(state.iterations());
  state.counters["drawCalls"] = w.r->stats().drawCalls;
}
BENCHMARK(BM_RenderFrameOneLabelChanging)->Unit(benchmark::kMillisecond);

}  // namespace
