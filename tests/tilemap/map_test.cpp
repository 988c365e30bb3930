// Level maps from the Tiled editor: what a map builds, what a broken map reports, and a map
// drawn through a camera.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tilemap/map_loader.h"
#include "engine/tilemap/tilemap_renderer.h"
#include "game/shell/register_game.h"

namespace engine {
namespace {

// This component gives the property tests one int, one string and one colour to set. A map
// property such as "Marker.value" splits into a component name and a field name, so just the names
// added in DeclareFields can be reached; "Marker.speed" is reported as an unknown field.
class Marker : public Component {
 public:
  int value = 0;
  std::string label;
  Color tint = Color::White();
  static void DeclareFields(Fields<Marker>& f) {
    f.Add("value", &Marker::value).Add("label", &Marker::label).Add("tint", &Marker::tint);
  }
};

// Each test gets a new engine rooted at the test data folder. Project settings are not loaded, so
// the constructor supplies the layer names, one-way layers, component types, subsystems and
// templates that the maps refer to. Load reads a map from the data folder, while Build takes its
// text from memory; both put their errors in the caller's LoadContext.
struct MapTest : ::testing::Test {
  Engine e{{.dataRoot = BRASS_SOURCE_DIR "/tests/tilemap/data", .headless = true, .loadProjectSettings = false}};

  MapTest() {
    // Object layers choose their physics layer by name, so these indices are what the tests expect
    // back: shapes under "Ground" end on layer 8 and those under "HalfGround" on layer 15.
    e.settings().layerNames[8] = "Ground";
    e.settings().layerNames[15] = "HalfGround";
    // Being listed here is what gives a shape its PlatformEffector2D. The course test checks both
    // sides: the ledge on HalfGround has one, the floor on Ground has none.
    e.settings().oneWayLayers = {"HalfGround"};
    RegisterPhysicsComponents(e.registry());
    RegisterRenderComponents(e.registry());
    RegisterTilemapComponents(e.registry());
    e.registry().Register<Marker>("Marker");
    e.AddSubsystem(std::make_unique<Physics2D>());
    e.AddSubsystem(std::make_unique<TilemapLoader>());
    e.resources().AddTemplate("Test/Marker", Json::parse(R"({"name": "Marker", "components": [{"type": "Marker"}]})"));
    // The collider sits on the root and the Marker on a child, so one template covers both sizing
    // a box from a map rectangle and reaching a nested component by a path such as
    // "Inner/Marker.value".
    e.resources().AddTemplate("Test/Zone", Json::parse(R"({
      "name": "Zone", "components": [{"type": "BoxCollider2D", "isTrigger": true}],
      "children": [{"name": "Inner", "components": [{"type": "Marker", "value": 1}]}]})"));
  }

  GameObject* Load(const std::string& file, LoadContext& ctx) { return LoadTiledMap(e, file, nullptr, nullptr, ctx); }

  /// Builds a map from text; tilesets come from `files` (data path -> text).
  GameObject* Build(const std::string& text, LoadContext& ctx, std::map<std::string, std::string> files = {}) {
    TiledMap map;
    // Keys are data paths that are already resolved: source "tiles.tsj" in levels/bad.tmj is
    // looked up as "levels/tiles.tsj". A path that is not in the map gives nullopt, which the
    // parser reports as a missing tileset.
    auto read = [&files](const std::string& path) -> std::optional<std::string> {
      auto it = files.find(path);
      if (it == files.end()) return std::nullopt;
      return it->second;
    };
    // A parse failure ends here, before any object is made. Faults in a single piece of the map do
    // not take this exit: they go into ctx and the build continues with what was read.
    if (!ParseTiledMap(ctx.file, text, read, map, ctx)) return nullptr;
    return BuildTiledMap(e, map, nullptr, nullptr, ctx);
  }
};

TEST_F(MapTest, CourseBuildsLayersCollidersAndTemplateCopies) {
  LoadContext ctx(&e, "levels/course.tmj");
  LogCapture log;
  GameObject* root = Load("levels/course.tmj", ctx);
  ASSERT_NE(root, nullptr);
  // The streamed front() is evaluated only when the expectation fails, which means the list holds
  // at least one error, so it is not called on an empty list.
  EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  EXPECT_EQ(root->name, "course");
  auto* info = root->GetComponent<MapInfo>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->size, Vec2(20, 6));  // 32 map pixels make a unit
  EXPECT_FLOAT_EQ(info->pixelsPerUnit, 32);

  // Tiles: one renderer per layer, cells from the top-left, flips kept.
  auto* tiles = root->Find("Tiles")->GetComponent<TileLayerRenderer>();
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->columns(), 20);
  EXPECT_EQ(tiles->chunkCount(), 2u);
  ASSERT_NE(tiles->TileAt(5, 4), nullptr);
  // The comparison is with the whole flag value, so the tile must be flipped in x and in no other
  // way.
  EXPECT_EQ(tiles->TileAt(5, 4)->flips, TileLayerRenderer::kFlipX);
  EXPECT_EQ(tiles->TileAt(0, 0), nullptr);
  // A cell stores an index into sources(), not its own image and rectangle. Row 5 is the bottom
  // row of the six, and x 32 in the rectangle is the second 32-pixel tile of the image.
  const auto& src = tiles->sources()[tiles->TileAt(0, 5)->source];
  EXPECT_EQ(src.image, "art/tiles.svg");
  EXPECT_EQ(src.rect, Rect(32, 0, 32, 32));
  EXPECT_EQ(tiles->sortingOrder, -2);  // below the game's order 0; map order kept
  auto* back = root->Find("Back")->GetComponent<ImageLayerRenderer>();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->parallax, Vec2(0.5f, 1));
  EXPECT_TRUE(back->repeatX);
  // Tiled measures y downwards from the top, the engine upwards from the map's bottom-left corner.
  // The top edge of a map 6 units high is therefore at y 6.
  EXPECT_EQ(back->transform().localPosition(), Vec2(0, 6));  // its top-left at the map's top-left
  EXPECT_LT(back->sortingOrder, tiles->sortingOrder);
  // A group's offset, opacity and the layer's tint reach its layer.
  GameObject* front = root->Find("Front");
  // Offsets are converted like sizes: half a unit is 16 pixels at 32 pixels per unit. The offset
  // stays on the group's object, and the layers below inherit it through the transform.
  EXPECT_EQ(front->transform().localPosition(), Vec2(0.5f, 0));
  auto* overlay = front->Find("Overlay")->GetComponent<TileLayerRenderer>();
  EXPECT_NEAR(overlay->color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(overlay->color.g, 128 / 255.0f, 1e-3f);

  // Shapes: static colliders on the layer the object layer names; one-way on HalfGround.
  GameObject* floor = root->Find("Ground/Floor");
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->layer(), 8);
  auto* box = floor->GetComponent<BoxCollider2D>();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->size(), Vec2(20, 2));
  Rect fb = box->bounds();
  // With y pointing up, y + height is the top edge. Row 4 starts four units below the map's top,
  // so its top edge is at 6 - 4 = 2, which is also the height of the floor.
  EXPECT_NEAR(fb.y + fb.height, 2, 1e-4f);  // the floor's top is row 4's top
  EXPECT_NE(root->Find("Ground/Slope")->GetComponent<PolygonCollider2D>(), nullptr);
  auto* rail = root->Find("Ground/Rail")->GetComponent<ChainCollider2D>();
  ASSERT_NE(rail, nullptr);
  // The rail is an open line: its four points give three segments, and loop() being false means
  // that the last point is not joined to the first.
  EXPECT_EQ(rail->points().size(), 4u);
  EXPECT_FALSE(rail->loop());
  GameObject* ledge = root->Find("HalfGround/Ledge");
  EXPECT_EQ(ledge->layer(), 15);
  EXPECT_NE(ledge->GetComponent<PlatformEffector2D>(), nullptr);
  EXPECT_EQ(floor->GetComponent<PlatformEffector2D>(), nullptr);

  // Template copies: at the point, or the centre with the rectangle's size; properties set fields.
  GameObject* start = root->Find("Things/Start");
  ASSERT_NE(start, nullptr);
  // Converting back with no layer offset, this is pixel (64, 96) from the top-left: 64 / 32 = 2
  // and 6 - 96 / 32 = 3.
  EXPECT_EQ(start->transform().position(), Vec2(2, 3));
  EXPECT_EQ(start->tag, "Respawn");
  auto* m = start->GetComponent<Marker>();
  EXPECT_EQ(m->value, 7);
  EXPECT_EQ(m->label, "start");
  EXPECT_NEAR(m->tint.r, 1, 1e-3f);
  EXPECT_NEAR(m->tint.a, 128 / 255.0f, 1e-3f);  // Tiled writes #AARRGGBB
  GameObject* zone = root->Find("Things/Zone");
  ASSERT_NE(zone, nullptr);
  // A rectangle places the copy by its centre, not its corner. A 2 by 3 rectangle centred on (9,
  // 3.5) covers x 8 to 10 and y 2 to 5.
  EXPECT_EQ(zone->transform().position(), Vec2(9, 3.5f));
  EXPECT_EQ(zone->GetComponent<BoxCollider2D>()->size(), Vec2(2, 3));
  // The template gives this child the value 1, so reading 3 proves that the map's property reached
  // the component in the child and replaced the template's value.
  EXPECT_EQ(zone->Find("Inner")->GetComponent<Marker>()->value, 3);
  auto* crate = root->Find("Things/Crate")->GetComponent<SpriteRenderer>();
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->sourceRect, Rect(32, 0, 32, 32));
  (void)log;
}

// Runs the physics on the course map, loaded this time through a scene, to show that the colliders
// work and do not merely exist.
TEST_F(MapTest, BodiesStandOnTheMapsGroundAndComeUpThroughItsLedges) {
  e.RegisterScene({"Level", "scenes/level.json", nullptr});
  e.LoadScene("Level");
  e.RunFrames(1, 0.02);
  ASSERT_NE(e.Find("course"), nullptr);
  ASSERT_NE(e.Find("Main Camera"), nullptr);
  auto drop = [&](Vec2 at, Vec2 velocity) {
    GameObject* o = e.NewObject("Box");
    o->transform().SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody2D>();
    // A box that cannot turn rests flat, so its centre stops exactly half its side, 0.25, above
    // whatever holds it. The final heights below depend on this.
    rb->SetFixedRotation(true);
    o->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
    e.RunFrames(1, 0.02);
    // The velocity is set after the body has been through one frame, so it replaces any speed that
    // the first step gave it.
    rb->SetVelocity(velocity);
    return o;
  };
  // At x 1 the box is clear of the ledge, so nothing but the floor can stop its fall.
  GameObject* onFloor = drop({1, 4}, {0, 0});
  // The ledge spans x 4..7 at y 4 (0.25 thick); a box thrown up from the floor under it.
  GameObject* jumper = drop({5.5f, 2.3f}, {0, 12});
  // 150 frames of 0.02 s make 3 s, time for both boxes to come to rest.
  e.RunFrames(150, 0.02);
  // The floor's top at 2 plus half the box gives 2.25. The jumper should rest at the ledge's 4
  // plus 0.25; had the ledge blocked it from below, it would have dropped back to 2.25.
  EXPECT_NEAR(onFloor->transform().position().y, 2.25f, 0.05f);
  EXPECT_NEAR(jumper->transform().position().y, 4.25f, 0.05f);
}

TEST_F(MapTest, BrokenMapsReportEachFaultAndBuildTheRest) {
  // The image holds 64 / 32 = 2 tiles. With firstgid 1 the valid tile ids are 1 and 2, so 3 is the
  // first id that belongs to no tileset; 0 marks an empty cell.
  const std::string tileset = R"({"tilewidth": 32, "tileheight": 32, "tilecount": 2, "columns": 2,
                                  "image": "../art/tiles.svg", "imagewidth": 64, "imageheight": 32})";
  // A map around one faulty piece: `layers` is spliced in after a good ground layer, so each
  // case also shows that the rest was built.
  auto mapWith = [](const std::string& tilesets, const std::string& layers) {
    // The separating comma is added only when there is an extra layer. With a trailing comma the
    // text would no longer be valid JSON, and the tileset cases would report that instead of the
    // fault they are about.
    return R"({"type": "map", "orientation": "orthogonal", "width": 4, "height": 2, "tilewidth": 32,
               "tileheight": 32, "infinite": false, "tilesets": [)" +
           tilesets + R"(], "layers": [
               {"id": 1, "name": "Ground", "type": "objectgroup", "objects": [
                 {"id": 1, "name": "Floor", "x": 0, "y": 32, "width": 128, "height": 32}]})" +
           (layers.empty() ? "" : ", " + layers) + "]}";
  };
  auto things = [](const std::string& object) {
    return R"({"id": 2, "name": "Things", "type": "objectgroup", "objects": [)" + object + "]}";
  };
  const std::string good = R"({"firstgid": 1, "source": "tiles.tsj"})";
  // Each row pairs a map holding one fault with the line it must log. The positions in those lines
  // follow from the 4 by 2 map: in the data 1, 2, 3, 0... the bad id 3 has index 2, so column 2 of
  // row 0, and a full layer needs 4 * 2 = 8 tiles.
  struct Case {
    const char* name;
    std::string map;
    const char* expected;  ///< the whole logged line
  } cases[] = {
      {"unknown class", mapWith(good, things(R"({"id": 9, "name": "Spawn", "type": "Enemies/Nope", "x": 1, "y": 1})")),
       "levels/bad.tmj: object 9 (Spawn): unknown class \"Enemies/Nope\" (no such template)"},
      {"wrong property type",
       mapWith(good, things(R"({"id": 3, "name": "M", "type": "Test/Marker", "x": 1, "y": 1,
                 "properties": [{"name": "Marker.value", "type": "string", "value": "many"}]})")),
       "levels/bad.tmj: object 3 (M): property \"Marker.value\": expected an integer"},
      {"float for an int",
       mapWith(good, things(R"({"id": 3, "name": "M", "type": "Test/Marker", "x": 1, "y": 1,
                 "properties": [{"name": "Marker.value", "type": "float", "value": 2.5}]})")),
       "levels/bad.tmj: object 3 (M): property \"Marker.value\": expected an integer"},
      {"unknown field",
       mapWith(good, things(R"({"id": 4, "name": "M", "type": "Test/Marker", "x": 1, "y": 1,
                 "properties": [{"name": "Marker.speed", "type": "int", "value": 2}]})")),
       "levels/bad.tmj: object 4 (M): property \"Marker.speed\": unknown field \"speed\" of Marker"},
      {"component the template lacks",
       mapWith(good, things(R"({"id": 4, "name": "M", "type": "Test/Marker", "x": 1, "y": 1,
                 "properties": [{"name": "BoxCollider2D.size", "type": "string", "value": "x"}]})")),
       "levels/bad.tmj: object 4 (M): property \"BoxCollider2D.size\": the template has no BoxCollider2D"},
      {"no such child",
       mapWith(good, things(R"({"id": 4, "name": "Z", "type": "Test/Zone", "x": 1, "y": 1,
                 "properties": [{"name": "Outer/Marker.value", "type": "int", "value": 2}]})")),
       "levels/bad.tmj: object 4 (Z): property \"Outer/Marker.value\": the template has no child \"Outer\""},
      {"property of no form",
       mapWith(good, things(R"({"id": 4, "name": "M", "type": "Test/Marker", "x": 1, "y": 1,
                 "properties": [{"name": "speed", "type": "int", "value": 2}]})")),
       "levels/bad.tmj: object 4 (M): unknown property \"speed\" (expected Component.field, Child/Path/Component.field, "
       "tag, layer or active)"},
      {"missing tileset", mapWith(R"({"firstgid": 1, "source": "gone.tsj"})", ""),
       "levels/bad.tmj: tileset (gone.tsj): missing tileset levels/gone.tsj"},
      {"tileset outside the data folder", mapWith(R"({"firstgid": 1, "source": "../../../etc/passwd"})", ""),
       "levels/bad.tmj: tileset (../../../etc/passwd): the tileset lies outside the data folder"},
      {"tile in no tileset",
       mapWith(good, R"({"id": 5, "name": "Tiles", "type": "tilelayer", "width": 4, "height": 2, "data": [1, 2, 3, 0, 0, 0, 0, 0]})"),
       "levels/bad.tmj: layer 5 (Tiles): tile id 3 at column 2, row 0 is in no tileset"},
      {"short tile data",
       mapWith(good, R"({"id": 5, "name": "Tiles", "type": "tilelayer", "width": 4, "height": 2, "data": [1, 2]})"),
       "levels/bad.tmj: layer 5 (Tiles): tile data holds 2 tiles, the layer 8"},
      {"compressed tile data",
       mapWith(good, R"({"id": 5, "name": "Tiles", "type": "tilelayer", "width": 4, "height": 2, "encoding": "base64",
                 "compression": "zlib", "data": "eJxjZGBgAAAADAAF"})"),
       "levels/bad.tmj: layer 5 (Tiles): compressed tile data (zlib) is not read; save the layer uncompressed"},
      {"shapes on no physics layer",
       mapWith(good, R"({"id": 6, "name": "Decor", "type": "objectgroup", "objects": [{"id": 7, "x": 0, "y": 0, "width": 4, "height": 4}]})"),
       "levels/bad.tmj: layer 6 (Decor): the layer names no physics layer; its shapes are left out"},
      {"unknown layer type", mapWith(good, R"({"id": 6, "name": "Odd", "type": "hexlayer"})"),
       "levels/bad.tmj: layer 6 (Odd): unknown layer type \"hexlayer\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture and context for each case keep the counts apart, since several cases log lines
    // under the same file name.
    LogCapture log;
    LoadContext ctx(&e, "levels/bad.tmj");
    GameObject* root = Build(c.map, ctx, {{"levels/tiles.tsj", tileset}});
    ASSERT_NE(root, nullptr);
    // Exactly one match is required, so a fault that is reported twice fails as well. The failure
    // text checks for an empty list first because this expectation can fail with no error recorded
    // at all.
    EXPECT_EQ(log.Count(c.expected), 1) << (ctx.errors.empty() ? "no error" : ctx.errors.front());
    EXPECT_NE(root->Find("Ground/Floor"), nullptr);  // the rest is built
  }
  // Maps that cannot be read at all build nothing and say why.
  for (auto [text, expected] : {std::pair{"{\"type\": \"map\", ", "levels/bad.tmj: map: broken JSON"},
                                std::pair{"[1, 2]", "levels/bad.tmj: map: not a Tiled map"}}) {
    LogCapture log;
    LoadContext ctx(&e, "levels/bad.tmj");
    // Here the fault is in the document as a whole, so there is no good part to build and the
    // result is null, unlike in the cases above.
    EXPECT_EQ(Build(text, ctx), nullptr);
    EXPECT_EQ(log.Count(expected), 1) << text;
  }
  LogCapture log;
  LoadContext ctx(&e, "levels/none.tmj");
  // This goes through Load because a missing map can only be met when reading from the data
  // folder; Build is handed its text.
  EXPECT_EQ(Load("levels/none.tmj", ctx), nullptr);
  EXPECT_EQ(log.Count("levels/none.tmj: map: not found"), 1);
}

// Paths are resolved against the folder of the file that names them, then flattened. From
// levels/sub/x.tmj, "./../t.tsj" stays in levels/sub, steps up to levels and gives levels/t.tsj.
// From levels/zone1.tmj, "../../a.svg" steps up twice although only one folder lies between the
// file and the data root.
TEST_F(MapTest, DataPathsStayInsideTheDataFolder) {
  struct Case {
    const char* from;
    const char* relative;
    const char* expected;
  } cases[] = {
      {"levels/zone1.tmj", "../art/a.svg", "art/a.svg"},
      {"levels/zone1.tmj", "tiles.tsj", "levels/tiles.tsj"},
      {"levels/sub/x.tmj", "./../t.tsj", "levels/t.tsj"},
      {"levels/zone1.tmj", "../../a.svg", ""},
      {"levels/zone1.tmj", "/etc/passwd", ""},
      {"levels/zone1.tmj", "C:\\art\\a.svg", ""},
      {"levels/zone1.tmj", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveDataPath(c.from, c.relative), c.expected) << c.relative;
}

TEST_F(MapTest, DrawsOnlyTheTilesInViewAndScrollsParallaxLayers) {
  // The fixture has no renderer, so this test adds its own. The frame's shape sets the width of
  // the view: 4 units high times 480 / 270 is about 7.1 units wide.
  auto& r = e.AddSubsystem(std::make_unique<Renderer>(RendererOptions{.backend = RenderBackend::Offscreen, .width = 480, .height = 270}));
  e.RegisterScene({"Level", "scenes/level.json", nullptr});
  e.LoadScene("Level");
  e.RunFrames(1, 0.02);
  Camera* cam = Camera::main(e);
  ASSERT_NE(cam, nullptr);
  cam->orthographicSize = 2;  // 4 units high, about 7 wide: a part of the 20-unit map
  // The view now runs from about x -0.6 to 6.6, which touches columns 0 to 6 of the map's 20.
  cam->transform().SetPosition({3, 2});
  GameObject* root = e.Find("course");
  auto* tiles = root->Find("Tiles")->GetComponent<TileLayerRenderer>();
  auto* back = root->Find("Back")->GetComponent<ImageLayerRenderer>();
  // Capturing also renders, and tilesDrawn() reports on that render. The surface belongs to the
  // caller, who must free it.
  SDL_Surface* f = r.CaptureFrame();
  ASSERT_NE(f, nullptr);
  EXPECT_GT(tiles->tilesDrawn(), 0);
  EXPECT_LT(tiles->tilesDrawn(), 24);  // of 40
  SDL_FreeSurface(f);
  // Half parallax: the background moved by half the camera's travel from the origin.
  EXPECT_EQ(back->ParallaxShift({3, 2}), Vec2(1.5f, 0));
  cam->transform().SetPosition({17, 2});
  // The counter changes only when a frame is drawn, so the moved camera needs a new render before
  // the checks. The view now reaches past the map's right edge at x 20.
  r.RenderFrame();
  EXPECT_GT(tiles->tilesDrawn(), 0);
  EXPECT_LT(tiles->tilesDrawn(), 24);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Every shipped map (the zones and the test courses) loads without a fault and has a player
// start; the test course draws its tiles and backdrops (its frame is written to
// <build>/golden_out/ for a look).
TEST(ShippedMaps, EveryMapLoadsCleanAndTheCourseDraws) {
  // Unlike the fixture, this engine uses the shipped data folder and leaves project settings at
  // their default, so no layer names are set by hand here.
  Engine e{{.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true}};
  RegisterPhysicsComponents(e.registry());
  RegisterRenderComponents(e.registry());
  RegisterTilemapComponents(e.registry());
  brassfang::RegisterGame(e);
  e.AddSubsystem(std::make_unique<Physics2D>());
  e.AddSubsystem(std::make_unique<TilemapLoader>());
  auto& r = e.AddSubsystem(std::make_unique<Renderer>(RendererOptions{.backend = RenderBackend::Offscreen, .width = 960, .height = 540}));
  const std::filesystem::path levels = BRASS_SOURCE_DIR "/data/levels";
  std::vector<std::string> maps;
  // The search is recursive because the courses lie in a subfolder. generic_string() writes
  // forward slashes on every platform, which the data paths and the comparison with course1 below
  // rely on.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(levels))
    if (entry.path().extension() == ".tmj")
      maps.push_back("levels/" + std::filesystem::relative(entry.path(), levels).generic_string());
  // Directory iteration has no defined order; sorting makes each run visit the maps in the same
  // one.
  std::sort(maps.begin(), maps.end());
  // Without a minimum, an empty or misplaced folder would let the loop below run zero times and
  // the test pass.
  ASSERT_GE(maps.size(), 6u);  // five zones and the test course
  for (const std::string& file : maps) {
    SCOPED_TRACE(file);
    LogCapture log;
    LoadContext ctx(&e, file);
    GameObject* root = LoadTiledMap(e, ctx.file, nullptr, nullptr, ctx);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
    // The search covers the whole engine, not just this map's root, so a start left over from the
    // previous map would satisfy it. The cleanup at the end of the loop prevents that.
    GameObject* start = e.FindIncludingInactive("PlayerStart");
    ASSERT_NE(start, nullptr);
    if (file == "levels/courses/course1.tmj") {
      GameObject* cam = e.NewObject("Camera");
      cam->tag = "MainCamera";
      cam->AddComponent<Camera>();
      cam->transform().SetPosition(start->transform().position() + Vec2{6, 2});
      SDL_Surface* f = r.CaptureFrame();
      ASSERT_NE(f, nullptr);
      std::string out = std::string(BRASS_BINARY_DIR) + "/golden_out";
      // IMG_SavePNG does not create folders, so the output folder must exist first. The call does
      // no harm when it is already there.
      std::filesystem::create_directories(out);
      IMG_SavePNG(f, (out + "/test_course.png").c_str());
      SDL_FreeSurface(f);
      EXPECT_GT(root->Find("Tiles")->GetComponent<TileLayerRenderer>()->tilesDrawn(), 100);
      EXPECT_GT(root->Find("Decor")->GetComponent<TileLayerRenderer>()->tilesDrawn(), 0);
      // The camera is not part of the map's root, so it has to be removed separately or it would
      // remain the main camera for the maps that follow.
      e.Destroy(cam);
    }
    e.Destroy(root);
    // Destroyed objects go at the end of a frame, so one must run before the next map is loaded
    // and searched.
    e.RunFrames(1, 0.02);
  }
}

}  // namespace
}  // namespace engine
