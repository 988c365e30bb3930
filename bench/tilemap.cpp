// Level maps: reading and building a 400x30-tile map with 300 objects into a scene (goal: at
// most 20 ms), and drawing a 1920x1080 view of two tile layers and three parallax layers on the
// software renderer (goal: at most 2 ms).
#include <benchmark/benchmark.h>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/tilemap/map_loader.h"
#include "engine/tilemap/tilemap_renderer.h"

namespace {

using namespace engine;

// One entry of a Tiled "properties" array, which holds name, type and value as separate keys.
Json Prop(const char* name, const char* type, Json value) { return {{"name", name}, {"type", type}, {"value", value}}; }

/// A 400x30 map of 64 px tiles: solid ground in the lower rows, a sparse decoration layer,
/// three parallax backdrops, 200 ground shapes and 100 template copies with properties.
std::string BigMap() {
  const int w = 400, h = 30;
  Json ground = Json::array(), decor = Json::array();
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      // Rows count downward from the top, so rows 18 to 29 are solid: 12 x 400 = 4,800 tiles. Tile
      // 0 means an empty cell; the others cycle through 1 to 4, and column 5 of row 18 gets 1 + 23
      // % 4 = 4.
      ground.push_back(row >= 18 ? 1 + (col + row) % 4 : 0);
      // In rows 12 to 17, three of every ten columns get a tile from 5 to 8, 720 in all. In row
      // 12, column 0 gives 36 % 10 = 6 and stays empty, while column 2 gives 50 % 10 = 0 and gets
      // tile 7.
      decor.push_back(row >= 12 && row < 18 && (col * 7 + row * 3) % 10 < 3 ? 5 + col % 4 : 0);
    }
  Json shapes = Json::array(), things = Json::array();
  // The ids run on through both object groups, so each object in the map has its own.
  int id = 1;
  for (int i = 0; i < 200; ++i) {
    // Each shape is two tiles wide, and 200 x 128 = 25,600 px is exactly the map's width of 400
    // tiles. The kinds take turns: 67 rectangles, 67 polygons and 66 polylines.
    float x = static_cast<float>(i) * 128;
    if (i % 3 == 0) {
      shapes.push_back({{"id", id++}, {"name", ""}, {"x", x}, {"y", 18 * 64}, {"width", 128}, {"height", 64}});
    } else if (i % 3 == 1) {
      // Points are relative to the object's own x and y, with y growing downward, so -32 makes a
      // ramp that rises half a tile to the right.
      shapes.push_back({{"id", id++}, {"name", ""}, {"x", x}, {"y", 18 * 64}, {"polygon", Json::array({{{"x", 0}, {"y", 0}}, {{"x", 128}, {"y", 0}}, {{"x", 128}, {"y", -32}}})}});
    } else {
      shapes.push_back({{"id", id++}, {"name", ""}, {"x", x}, {"y", 16 * 64}, {"polyline", Json::array({{{"x", 0}, {"y", 0}}, {{"x", 40}, {"y", -8}}, {{"x", 90}, {"y", -8}}, {{"x", 128}, {"y", 0}}})}});
    }
  }
  for (int i = 0; i < 100; ++i) {
    // The type must match the template name registered in World, and "Inner" in the property path
    // must match that template's child. The last copy starts at x = 24,850, still inside the map.
    things.push_back({{"id", id++},
                      {"name", "Thing" + std::to_string(i)},
                      {"type", "Bench/Thing"},
                      {"x", 100 + i * 250},
                      {"y", 15 * 64},
                      {"width", 64},
                      {"height", 128},
                      {"properties", Json::array({Prop("Inner/SpriteRenderer.sortingOrder", "int", i % 5), Prop("tag", "string", "Respawn")})}});
  }
  // The tileset has 4 x 2 tiles starting at id 1, which covers the ids 1 to 8 used above.
  // BM_TileDraw finds the "Tiles" and "Decor" layers by name, so a rename must be made in both
  // places.
  Json map = {
      {"type", "map"},
      {"orientation", "orthogonal"},
      {"width", w},
      {"height", h},
      {"tilewidth", 64},
      {"tileheight", 64},
      {"infinite", false},
      {"tilesets", Json::array({{{"firstgid", 1}, {"name", "bench"}, {"tilewidth", 64}, {"tileheight", 64}, {"tilecount", 8}, {"columns", 4},
                                 {"image", "../art/bench_tiles.svg"}, {"imagewidth", 256}, {"imageheight", 128}}})},
      {"layers",
       Json::array({
           {{"id", 1}, {"name", "Sky"}, {"type", "imagelayer"}, {"image", "../art/bench_sky.svg"}, {"imagewidth", 1920}, {"imageheight", 1080}, {"parallaxx", 0}, {"parallaxy", 0}},
           {{"id", 2}, {"name", "Far"}, {"type", "imagelayer"}, {"image", "../art/bench_far.svg"}, {"imagewidth", 1280}, {"imageheight", 400}, {"repeatx", true}, {"parallaxx", 0.2}, {"offsety", 900}},
           {{"id", 3}, {"name", "Mid"}, {"type", "imagelayer"}, {"image", "../art/bench_mid.svg"}, {"imagewidth", 1280}, {"imageheight", 500}, {"repeatx", true}, {"parallaxx", 0.5}, {"offsety", 900}},
           {{"id", 4}, {"name", "Tiles"}, {"type", "tilelayer"}, {"width", w}, {"height", h}, {"data", ground}},
           {{"id", 5}, {"name", "Decor"}, {"type", "tilelayer"}, {"width", w}, {"height", h}, {"data", decor}},
           {{"id", 6}, {"name", "Ground"}, {"type", "objectgroup"}, {"objects", shapes}},
           {{"id", 7}, {"name", "Things"}, {"type", "objectgroup"}, {"objects", things}},
       })},
  };
  // The map is handed over as text, so reading the JSON is part of both the load and the parse
  // timings.
  return map.dump();
}

struct World {
  Engine e{{.dataRoot = BRASS_SOURCE_DIR "/tests/tilemap/data", .headless = true, .loadProjectSettings = false}};
  std::string text = BigMap();

  World() {
    // The project settings are not loaded here, so the layer's name is entered by hand.
    e.settings().layerNames[8] = "Ground";
    RegisterPhysicsComponents(e.registry());
    RegisterRenderComponents(e.registry());
    RegisterTilemapComponents(e.registry());
    e.AddSubsystem(std::make_unique<Physics2D>());
    e.resources().AddTemplate("Bench/Thing", Json::parse(R"({
      "name": "Thing", "components": [{"type": "BoxCollider2D", "isTrigger": true}],
      "children": [{"name": "Inner", "components": [{"type": "SpriteRenderer", "sprite": "art/tiles.svg"}]}]})"));
  }
  // Parses the text and builds the scene objects from it, using a new context each time so errors
  // don't carry over between calls. The engine keeps the objects; a caller that builds repeatedly
  // must destroy the returned root.
  GameObject* Build() {
    LoadContext ctx(&e, "levels/bench.tmj");
    TiledMap map;
    ParseTiledMap("levels/bench.tmj", text, nullptr, map, ctx);
    GameObject* root = BuildTiledMap(e, map, nullptr, nullptr, ctx);
    // A map that loaded with errors may be incomplete, and its time would mean nothing, so the run
    // stops here.
    if (!ctx.errors.empty()) std::abort();
    return root;
  }
};

void BM_MapLoad(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    GameObject* root = w.Build();
    benchmark::DoNotOptimize(root);
    // Removing the old map is not timed. The frame after Destroy lets the engine finish the
    // removal before the next map is built.
    state.PauseTiming();
    w.e.Destroy(root);
    w.e.RunFrames(1, 0.02);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMillisecond);

// Only the first half of Build; the difference from BM_MapLoad is roughly the cost of making the
// objects.
void BM_MapParseOnly(benchmark::State& state) {
  World w;
  for (auto _ : state) {
    LoadContext ctx(&w.e, "levels/bench.tmj");
    TiledMap map;
    ParseTiledMap("levels/bench.tmj", w.text, nullptr, map, ctx);
    benchmark::DoNotOptimize(map.layers.size());
  }
}
BENCHMARK(BM_MapParseOnly)->Unit(benchmark::kMillisecond);

void BM_TileDraw(benchmark::State& state) {
  World w;
  // The renderer is added here and not in World, so the two loading benchmarks run without one.
  auto& r = w.e.AddSubsystem(std::make_unique<Renderer>(RendererOptions{.backend = RenderBackend::Offscreen, .width = 1920, .height = 1080}));
  GameObject* root = w.Build();
  GameObject* cam = w.e.NewObject("Camera");
  cam->tag = "MainCamera";
  auto* c = cam->AddComponent<Camera>();
  // 100 output pixels per unit, as the map has 100 map pixels per unit: 64 px tiles drawn at
  // their own size, a view of 30 x 17 tiles, the ground below and the decoration above.
  c->orthographicSize = 5.4f;
  float x = 20;
  cam->transform().SetPosition({x, 5.4f});
  r.RenderFrame();  // rasterise the art once
  auto* ground = root->Find("Tiles")->GetComponent<TileLayerRenderer>();
  auto* decor = root->Find("Decor")->GetComponent<TileLayerRenderer>();
  for (auto _ : state) {
    // Scroll a little each frame, as a level does.
    x += 0.05f;
    // The camera moves 5 pixels a frame and jumps back after about 3,600 frames. Its 180 units of
    // travel plus the 19.2 units of view stay well under the map's 256 units, however long the
    // benchmark runs.
    if (x > 200) x = 20;
    cam->transform().SetPosition({x, 5.4f});
    r.RenderFrame();
  }
  state.counters["tiles"] = ground->tilesDrawn() + decor->tilesDrawn();
}
BENCHMARK(BM_TileDraw)->Unit(benchmark::kMillisecond);

}  // namespace
