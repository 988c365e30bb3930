// Drawing, camera and art/text caches through a real engine with the offscreen software
// renderer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <stdexcept>

#include "engine/core/engine.h"
#include "engine/core/loader.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/physics_overlay.h"
#include "tests/golden/golden.h"

namespace engine {
namespace {

struct RenderFixture : ::testing::Test {
  Engine e{{.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false}};
  Renderer* r = nullptr;

  void MakeRenderer(int w = 480, int h = 270) {
    r = &e.AddSubsystem(std::make_unique<Renderer>(RendererOptions{.backend = RenderBackend::Offscreen, .width = w, .height = h}));
  }
  Camera* MakeCamera(Vec2 pos = {0, 0}) {
    GameObject* o = e.NewObject("Main Camera");
    o->tag = "MainCamera";
    o->transform().SetPosition(pos);
    auto* c = o->AddComponent<Camera>();
    c->backgroundColor = Color{0.1f, 0.1f, 0.15f, 1};
    return c;
  }
  SpriteRenderer* Sprite(const std::string& art, Vec2 pos, Vec2 size, int order = 0, Color color = Color::White()) {
    GameObject* o = e.NewObject(art);
    o->transform().SetPosition(pos);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = art;
    s->size = size;
    s->sortingOrder = order;
    s->color = color;
    return s;
  }
  SDL_Surface* Capture() { return r->CaptureFrame(); }
};

// Window pixels, canvas pixels and the letterbox for several window shapes.
TEST(ScreenMappingTest, LetterboxesTheReferenceCanvas) {
  struct Case {
    Vec2 window;
    Rect viewport;
    float scale;
  } cases[] = {
      {{1920, 1080}, {0, 0, 1920, 1080}, 1},
      {{1280, 720}, {0, 0, 1280, 720}, 2.0f / 3},
      {{1000, 1000}, {0, 218.75f, 1000, 562.5f}, 1000.0f / 1920},  // bars top and bottom
      {{2560, 1080}, {320, 0, 1920, 1080}, 1},                        // bars left and right
  };
  for (const Case& c : cases) {
    ScreenMapping m = ScreenMapping::Make(c.window, c.window, {1920, 1080});
    EXPECT_NEAR(m.scale, c.scale, 1e-4f);
    EXPECT_NEAR(m.viewport.x, c.viewport.x, 0.01f);
    EXPECT_NEAR(m.viewport.y, c.viewport.y, 0.01f);
    EXPECT_NEAR(m.viewport.width, c.viewport.width, 0.01f);
    // The canvas is y-up from the bottom-left; the window y-down from the top-left.
    Vec2 topLeft = m.WindowToCanvas({c.viewport.x, c.viewport.y});
    EXPECT_NEAR(topLeft.x, 0, 0.01f);
    EXPECT_NEAR(topLeft.y, 1080, 0.01f);
    Vec2 back = m.CanvasToWindow(m.WindowToCanvas({123, 456}));
    EXPECT_NEAR(back.x, 123, 0.01f);
    EXPECT_NEAR(back.y, 456, 0.01f);
    EXPECT_FALSE(m.WindowPointInView({c.viewport.x - 5, c.viewport.y - 5}) && (c.viewport.x > 0 || c.viewport.y > 0));
  }
  // High-DPI: output pixels twice the window pixels map to the same canvas point.
  ScreenMapping hi = ScreenMapping::Make({960, 540}, {1920, 1080}, {1920, 1080});
  EXPECT_NEAR(hi.WindowToCanvas({480, 270}).x, 960, 0.01f);
}

TEST_F(RenderFixture, CameraConvertsBetweenScreenAndWorldAndReportsItsEdges) {
  MakeRenderer(1280, 720);
  Camera* cam = MakeCamera({10, 2});
  EXPECT_NEAR(cam->aspect(), 16.0f / 9, 1e-4f);
  EXPECT_NEAR(cam->pixelsPerUnit(), 100, 1e-3f);
  EXPECT_NEAR(cam->left(), 10 - 9.6f, 1e-4f);
  EXPECT_NEAR(cam->right(), 10 + 9.6f, 1e-4f);
  EXPECT_NEAR(cam->top(), 2 + 5.4f, 1e-4f);
  EXPECT_NEAR(cam->bottom(), 2 - 5.4f, 1e-4f);
  // The window centre is the camera position; the window's top-left is the view's top-left.
  Vec2 c = cam->ScreenToWorld({640, 360});
  EXPECT_NEAR(c.x, 10, 1e-3f);
  EXPECT_NEAR(c.y, 2, 1e-3f);
  Vec2 tl = cam->ScreenToWorld({0, 0});
  EXPECT_NEAR(tl.x, cam->left(), 1e-3f);
  EXPECT_NEAR(tl.y, cam->top(), 1e-3f);
  Vec2 s = cam->WorldToScreen({11, 3});
  EXPECT_NEAR(s.x, 640 + 100 * 2.0f / 3, 1e-2f);
  EXPECT_NEAR(s.y, 360 - 100 * 2.0f / 3, 1e-2f);
  // A shake moves the view, not the object.
  cam->SetShakeOffset({0.5f, -0.25f});
  cam->AddShakeOffset({0.5f, 0});
  EXPECT_NEAR(cam->viewCenter().x, 11, 1e-4f);
  EXPECT_NEAR(cam->viewCenter().y, 1.75f, 1e-4f);
  EXPECT_EQ(cam->transform().position(), (Vec2{10, 2}));
  EXPECT_NEAR(cam->ScreenToWorld({640, 360}).x, 11, 1e-3f);
}

TEST_F(RenderFixture, MainCameraPrefersTheTagThenTheLowestDepth) {
  EXPECT_EQ(Camera::main(e), nullptr);
  GameObject* a = e.NewObject("A");
  auto* ca = a->AddComponent<Camera>();
  ca->depth = 5;
  GameObject* b = e.NewObject("B");
  auto* cb = b->AddComponent<Camera>();
  cb->depth = 1;
  EXPECT_EQ(Camera::main(e), cb);
  a->tag = "MainCamera";
  EXPECT_EQ(Camera::main(e), ca);
  a->SetActive(false);
  EXPECT_EQ(Camera::main(e), cb);
  // Destroyed and re-enabled cameras leave and rejoin the engine's list.
  e.Destroy(b);
  e.RunFrames(1, 1.0 / 60);
  EXPECT_EQ(Camera::main(e), nullptr);
  a->SetActive(true);
  EXPECT_EQ(Camera::main(e), ca);
}

TEST_F(RenderFixture, SourceRectDrawsPartOfTheArtAtItsOwnSize) {
  MakeRenderer();
  MakeCamera();
  Vec2 natural = r->ArtNaturalSize("art/demo/crate.svg");
  ASSERT_GT(natural.x, 0);
  SpriteRenderer* part = Sprite("art/demo/crate.svg", {0, 0}, {0, 0});
  part->pixelsPerUnit = 10;
  part->sourceRect = {natural.x / 2, 0, natural.x / 2, natural.y / 4};
  EXPECT_EQ(part->DrawSize(), Vec2(natural.x / 20, natural.y / 40));
  // Clipped to the picture; a rectangle wholly outside draws nothing.
  part->sourceRect = {natural.x - 4, natural.y - 4, 100, 100};
  EXPECT_EQ(part->SourcePixels(), Rect(natural.x - 4, natural.y - 4, 4, 4));
  part->sourceRect = {natural.x + 10, 0, 8, 8};
  EXPECT_EQ(part->DrawSize(), Vec2(0, 0));
  r->RenderFrame();
  // The right half of the crate fills the 4 x 8 quad: wood above, the band across the crate at
  // mid-height, nothing beyond the quad's left edge at x -2.
  part->sourceRect = {natural.x / 2, 0, natural.x / 2, natural.y};
  part->size = {4, 8};
  SDL_Surface* f = Capture();
  ASSERT_NE(f, nullptr);
  auto at = [&](Vec2 w) {
    Vec2 px = r->mapping().WindowToOutput(Camera::main(e)->WorldToScreen(w));
    return golden::PixelAt(f, int(px.x), int(px.y));
  };
  SDL_Color wood = at({0.3f, 2}), band = at({0.3f, 0}), outside = at({-2.5f, 2});
  EXPECT_GT(wood.r, wood.b + 60) << int(wood.r) << "," << int(wood.g) << "," << int(wood.b);
  EXPECT_GT(band.b, band.r) << int(band.r) << "," << int(band.g) << "," << int(band.b);
  EXPECT_LT(outside.r, 60);
  SDL_FreeSurface(f);
}

TEST_F(RenderFixture, LiveRenderersFollowEnablingAndDestroying) {
  MakeRenderer();
  MakeCamera();
  std::vector<SpriteRenderer*> sprites;
  for (int i = 0; i < 6; ++i) sprites.push_back(Sprite("art/demo/crate.svg", {i - 3.0f, 0}, {1, 1}));
  r->RenderFrame();
  EXPECT_EQ(r->stats().renderersDrawn, 6);
  sprites[1]->SetEnabled(false);
  sprites[3]->gameObject().SetActive(false);
  e.Destroy(&sprites[4]->gameObject());
  e.RunFrames(1, 1.0 / 60);
  r->RenderFrame();
  EXPECT_EQ(r->stats().renderersDrawn, 3);
  sprites[1]->SetEnabled(true);
  sprites[3]->gameObject().SetActive(true);
  SpriteRenderer* late = Sprite("art/demo/crate.svg", {5, 0}, {1, 1});
  r->RenderFrame();
  EXPECT_EQ(r->stats().renderersDrawn, 6);
  // Ties of layer, order and depth go to the renderer enabled first: the re-enabled crate at
  // x = -2 now draws after (over) the one at x = 0.
  sprites[0]->transform().SetPosition({0, 0});
  sprites[0]->color = Color{1, 0, 0, 1};
  sprites[1]->transform().SetPosition({0, 0});
  sprites[1]->color = Color{0, 0, 1, 1};
  SDL_Surface* f = Capture();
  ASSERT_NE(f, nullptr);
  Vec2 centre = r->mapping().WindowToOutput(Camera::main(e)->WorldToScreen({0, 0}));
  SDL_Color c = golden::PixelAt(f, int(centre.x), int(centre.y));
  EXPECT_GT(c.b, c.r) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  SDL_FreeSurface(f);
  (void)late;
}

TEST_F(RenderFixture, FollowCameraFollowsSwitchesOffAndStaysInBounds) {
  Camera* cam = MakeCamera();
  auto* follow = cam->gameObject().AddComponent<FollowCamera>();
  GameObject* target = e.NewObject("Target");
  target->transform().SetPosition({3, 1});
  follow->target = target;
  follow->followY = false;
  e.RunFrames(1, 1.0 / 60);
  EXPECT_EQ(cam->transform().position(), (Vec2{3, 0}));
  follow->SetFollowEnabled(false);
  target->transform().SetPosition({6, 1});
  e.RunFrames(3, 1.0 / 60);
  EXPECT_EQ(cam->transform().position().x, 3);
  // Bounds: the view (half width 9.6) stays inside x in [-20, 20].
  follow->SetFollowEnabled(true);
  follow->useBounds = true;
  follow->bounds = {-20, -5.4f, 40, 10.8f};
  target->transform().SetPosition({100, 0});
  e.RunFrames(1, 1.0 / 60);
  EXPECT_NEAR(cam->right(), 20, 1e-4f);
  // Smoothing closes the gap over time, not at once.
  follow->useBounds = false;
  follow->smoothTime = 0.5f;
  target->transform().SetPosition({0, 0});
  float before = cam->transform().position().x;
  e.RunFrames(1, 1.0 / 60);
  float after1 = cam->transform().position().x;
  EXPECT_LT(after1, before);
  EXPECT_GT(after1, 0.5f);
  e.RunFrames(240, 1.0 / 60);
  EXPECT_NEAR(cam->transform().position().x, 0, 0.01f);
}

TEST_F(RenderFixture, SpritesSortTintAndFlip) {
  MakeRenderer();
  MakeCamera();
  Sprite("art/demo/background.svg", {0, 0}, {19.2f, 10.8f}, -100);
  Sprite("art/demo/tree.svg", {-6, -1}, {2.4f, 3.6f}, -10);
  // Same position, order decides: the crate (order 1) is over the soldier (order 0).
  Sprite("art/demo/soldier.svg", {-2, -2.5f}, {2.4f, 3.2f}, 0);
  Sprite("art/demo/crate.svg", {-1.6f, -3.2f}, {1.6f, 1.6f}, 1);
  // Tinted red at 60 % alpha over a crate.
  Sprite("art/demo/crate.svg", {2.5f, -3.2f}, {1.6f, 1.6f}, 0);
  Sprite("art/demo/crate.svg", {3.3f, -2.6f}, {1.6f, 1.6f}, 2, Color{1, 0.3f, 0.3f, 0.6f});
  // Mirrored soldier; depth breaks a tie of layer and order (z farther is drawn first).
  SpriteRenderer* mirrored = Sprite("art/demo/soldier.svg", {6, -2.5f}, {2.4f, 3.2f}, 0);
  mirrored->flipX = true;
  SpriteRenderer* behind = Sprite("art/demo/crate.svg", {7, -3.2f}, {1.6f, 1.6f}, 0, Color{0.5f, 0.5f, 1, 1});
  behind->transform().SetLocalZ(1);
  SDL_Surface* f = Capture();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(golden::MatchesGolden(f, "render_sprites"));
  // The crate drawn over the soldier: its centre pixel has the crate's wood colour.
  ScreenMapping m = r->mapping();
  Camera* cam = Camera::main(e);
  Vec2 crate = m.WindowToOutput(cam->WorldToScreen({-1.6f, -3.2f + 0.45f}));
  SDL_Color c = golden::PixelAt(f, int(crate.x), int(crate.y));
  EXPECT_GT(c.r, c.b + 60) << "wood expected, got " << int(c.r) << "," << int(c.g) << "," << int(c.b);
  SDL_FreeSurface(f);
  EXPECT_EQ(r->stats().renderersDrawn, 8);
}

// Which of two overlapping squares is on top, probed at their common centre, for each rule of
// the world's draw order: sorting layer, then sorting order, then depth (nearer z on top), then
// the order the objects were made in. Each case is drawn with both squares made in both orders,
// so a rule cannot pass by the tie-break alone.
TEST_F(RenderFixture, EachDrawOrderRuleDecidesWhatIsOnTop) {
  e.settings().sortingLayers = {"Back", "Default", "Front"};
  MakeRenderer(160, 90);
  MakeCamera();
  struct Square {
    const char* layer;
    int order;
    float z;
  };
  struct Case {
    const char* rule;
    Square top, under;
  } cases[] = {
      {"layer beats order", {"Front", -5, 0}, {"Default", 10, 0}},
      {"layer beats depth", {"Default", 0, 5}, {"Back", 0, -5}},
      {"order beats depth", {"Default", 2, 5}, {"Default", 1, -5}},
      {"nearer depth on top", {"Default", 0, -1}, {"Default", 0, 2}},
      {"negative orders", {"Default", -1, 0}, {"Default", -2, 0}},
  };
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  for (const Case& c : cases) {
    for (bool topFirst : {true, false}) {
      std::vector<GameObject*> made;
      auto make = [&](const Square& sq, Color color) {
        GameObject* o = e.NewObject("Square");
        o->transform().SetLocalZ(sq.z);
        auto* shape = o->AddComponent<ShapeRenderer>();
        shape->size = {4, 4};
        shape->color = color;
        shape->sortingLayerName = sq.layer;
        shape->sortingOrder = sq.order;
        made.push_back(o);
      };
      if (topFirst) {
        make(c.top, red);
        make(c.under, blue);
      } else {
        make(c.under, blue);
        make(c.top, red);
      }
      SDL_Surface* f = Capture();
      ASSERT_NE(f, nullptr);
      SDL_Color px = golden::PixelAt(f, 80, 45);
      EXPECT_TRUE(px.r == 255 && px.b == 0) << c.rule << (topFirst ? " (top made first)" : " (top made last)")
                                            << ": got " << int(px.r) << "," << int(px.g) << "," << int(px.b);
      SDL_FreeSurface(f);
      for (GameObject* o : made) o->SetActive(false);
    }
  }
  // A full tie: the one made later is drawn later, on top.
  for (Color last : {red, blue}) {
    std::vector<GameObject*> made;
    for (Color color : {last == red ? blue : red, last}) {
      GameObject* o = e.NewObject("Square");
      auto* shape = o->AddComponent<ShapeRenderer>();
      shape->size = {4, 4};
      shape->color = color;
      made.push_back(o);
    }
    SDL_Surface* f = Capture();
    SDL_Color px = golden::PixelAt(f, 80, 45);
    EXPECT_EQ(px.r, last.r > 0 ? 255 : 0) << "tie: the later object on top";
    SDL_FreeSurface(f);
    for (GameObject* o : made) o->SetActive(false);
  }
}

TEST_F(RenderFixture, ShapesLinesAndParticles) {
  MakeRenderer();
  MakeCamera();
  GameObject* rect = e.NewObject("Rect");
  rect->transform().SetPosition({-6, 2});
  rect->transform().SetLocalRotation(20);
  auto* sr = rect->AddComponent<ShapeRenderer>();
  sr->size = {3, 1.5f};
  sr->color = Color{0.85f, 0.64f, 0.25f, 1};
  GameObject* circle = e.NewObject("Circle");
  circle->transform().SetPosition({0, 2});
  auto* cr = circle->AddComponent<ShapeRenderer>();
  cr->shape = ShapeKind::Circle;
  cr->radius = 1.2f;
  cr->color = Color{0.42f, 0.5f, 0.23f, 0.8f};
  GameObject* poly = e.NewObject("Poly");
  poly->transform().SetPosition({6, 2});
  auto* pr = poly->AddComponent<ShapeRenderer>();
  pr->shape = ShapeKind::Polygon;
  pr->points = {{-1.5f, -1}, {1.5f, -1}, {0, 1.5f}};
  pr->color = Color{0.71f, 0.34f, 0.18f, 1};
  GameObject* line = e.NewObject("Line");
  auto* lr = line->AddComponent<LineRenderer>();
  lr->points = {{-8, -2}, {-3, -1}, {2, -3}, {8, -1.5f}};
  lr->width = 0.3f;
  lr->color = Color{0.95f, 0.9f, 0.79f, 1};
  GameObject* beam = e.NewObject("Beam");
  auto* br = beam->AddComponent<LineRenderer>();
  br->points = {{-8, -4}, {8, -4}};
  br->width = 0.4f;
  br->texture = "art/demo/beam.svg";
  GameObject* sparks = e.NewObject("Sparks");
  sparks->transform().SetPosition({0, -2});
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->emissionRate = 0;
  ps->bursts = {{0, 40}};
  ps->speedMin = 1;
  ps->speedMax = 3;
  ps->spread = 360;
  ps->startColor = Color{1, 0.8f, 0.3f, 1};
  ps->startSize = 0.25f;
  e.RunFrames(20, 1.0 / 60);
  EXPECT_EQ(ps->particleCount(), 40);
  SDL_Surface* f = Capture();
  EXPECT_TRUE(golden::MatchesGolden(f, "render_shapes_lines_particles"));
  SDL_FreeSurface(f);
}

TEST_F(RenderFixture, ParticlesRepeatWithTheSeedAndFollowTheirLifetime) {
  auto run = [](uint64_t seed) {
    Engine en({.dataRoot = BRASS_SOURCE_DIR "/data", .seed = seed, .headless = true, .loadProjectSettings = false});
    auto* ps = en.NewObject("P")->AddComponent<ParticleSystem>();
    ps->emissionRate = 50;
    ps->lifetimeMin = ps->lifetimeMax = 0.5f;
    ps->gravity = {0, -10};
    ps->bursts = {{0.25f, 7}};
    ps->duration = 1;
    ps->loop = false;
    en.RunFrames(30, 1.0 / 60);  // 0.5 s: 25 emitted plus the burst, the first ones about to die
    std::vector<Vec2> out;
    for (auto& p : ps->particles()) out.push_back(p.position);
    en.RunFrames(60, 1.0 / 60);  // the cycle ended (no loop): everything dies out
    out.push_back({static_cast<float>(ps->particleCount()), ps->isAlive() ? 1.0f : 0.0f});
    return out;
  };
  auto a = run(7), b = run(7), c = run(8);
  // A pooled effect played again on activation: the burst repeats.
  {
    Engine en({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
    GameObject* o = en.NewObject("Boom");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->emissionRate = 0;
    ps->loop = false;
    ps->bursts = {{0, 12}};
    en.RunFrames(2, 1.0 / 60);
    EXPECT_EQ(ps->particleCount(), 12);
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 0);
    en.RunFrames(1, 1.0 / 60);
    EXPECT_EQ(ps->particleCount(), 12);
  }
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  ASSERT_GE(a.size(), 25u);
  EXPECT_LE(a.size(), 34u);
  EXPECT_EQ(a.back(), (Vec2{0, 0}));
}

TEST_F(RenderFixture, SvgArtIsRasterisedAtTheDrawnSizeAndCached) {
  MakeRenderer();
  EXPECT_EQ(r->ArtNaturalSize("art/demo/crate.svg"), (Vec2{100, 100}));
  TextureRef small = r->GetArt("art/demo/crate.svg", 50, 50);
  TextureRef big = r->GetArt("art/demo/crate.svg", 300, 300);
  ASSERT_TRUE(small && big);
  EXPECT_EQ(small.width, 50);
  EXPECT_EQ(big.width, 300);
  int64_t n = r->stats().artRasterizations;
  EXPECT_EQ(r->GetArt("art/demo/crate.svg", 50, 50).texture, small.texture);
  EXPECT_EQ(r->stats().artRasterizations, n);
  // Missing art: one error line, no texture, no crash when drawn.
  LogCapture log;
  EXPECT_FALSE(r->GetArt("art/demo/missing.svg", 10, 10));
  EXPECT_FALSE(r->GetArt("art/demo/missing.svg", 10, 10));
  EXPECT_EQ(log.Count("missing.svg"), 1);
}

TEST_F(RenderFixture, UnchangedTextIsNotRasterisedAgain) {
  MakeRenderer();
  TextStyle style{"Fonts/SIMHEI", 32, 0, 0};
  TextureRef a = r->GetText("你好，士兵！", style);
  ASSERT_TRUE(a);
  int64_t n = r->stats().textRasterizations;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(r->GetText("你好，士兵！", style).texture, a.texture);
  EXPECT_EQ(r->stats().textRasterizations, n);
  r->GetText("Hello, soldier!", style);
  EXPECT_EQ(r->stats().textRasterizations, n + 1);
  // A missing font: one clear error line, nothing drawn.
  LogCapture log;
  TextStyle bad{"Fonts/NoSuchFont", 32, 0, 0};
  EXPECT_FALSE(r->GetText("x", bad));
  EXPECT_FALSE(r->GetText("y", bad));
  EXPECT_EQ(log.Count("No font found for \"Fonts/NoSuchFont\""), 1);
}

TEST_F(RenderFixture, ScreenshotWorksWithTheNullBackend) {
  r = &e.AddSubsystem(std::make_unique<Renderer>());  // headless engine: Null backend
  EXPECT_EQ(r->backend(), RenderBackend::Null);
  MakeCamera();
  Sprite("art/demo/crate.svg", {0, 0}, {2, 2});
  std::string path = std::string(BRASS_BINARY_DIR) + "/render_null_shot.png";
  std::filesystem::remove(path);
  ASSERT_TRUE(r->SaveScreenshot(path));
  SDL_Surface* s = IMG_Load(path.c_str());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 1920);
  EXPECT_EQ(s->h, 1080);
  SDL_FreeSurface(s);
  LogCapture log;
  EXPECT_FALSE(r->SaveScreenshot("/nonexistent-dir/x.png"));
  EXPECT_GE(log.Count("not written"), 1);
}

TEST_F(RenderFixture, CullsRenderersOutsideTheView) {
  MakeRenderer();
  MakeCamera();
  Sprite("art/demo/crate.svg", {0, 0}, {1, 1});
  Sprite("art/demo/crate.svg", {30, 0}, {1, 1});
  SpriteRenderer* hidden = Sprite("art/demo/crate.svg", {1, 0}, {1, 1});
  hidden->SetEnabled(false);
  r->RenderFrame();
  EXPECT_EQ(r->stats().renderersDrawn, 1);
  EXPECT_EQ(r->stats().renderersCulled, 1);
}

TEST_F(RenderFixture, WorldRenderersLoadFromData) {
  RegisterRenderComponents(e.registry());
  Json doc = Json::parse(R"({"name": "Things", "children": [
    {"name": "Crate", "components": [{"type": "SpriteRenderer", "sprite": "art/demo/crate.svg", "size": [1.3, 1.3],
      "color": "#FF8080CC", "pivot": [0.5, 0], "sortingOrder": 2}]},
    {"name": "Disc", "components": [{"type": "ShapeRenderer", "shape": "circle", "radius": 0.5}]},
    {"name": "Beam", "components": [{"type": "LineRenderer", "points": [[0, 0], [3, 1]], "width": 0.2,
      "texture": "art/demo/beam.svg", "scrollSpeed": 1.5}]},
    {"name": "Boom", "components": [{"type": "ParticleSystem", "emissionRate": 0, "bursts": [{"time": 0, "count": 30}],
      "gravity": [0, -4], "loop": false}]},
    {"name": "Cam", "components": [{"type": "Camera", "orthographicSize": 4},
      {"type": "FollowCamera", "target": "Things/Crate", "followY": false, "smoothTime": 0.3}]}]})");
  LoadContext ctx(&e, "things.json");
  GameObject* root = BuildObjectTree(e, doc, ctx, &e.activeScene(), nullptr);
  FinishDocument(ctx, nullptr);
  ASSERT_NE(root, nullptr);
  e.FinishBuilding(*root);
  ASSERT_TRUE(ctx.ok()) << ctx.errors[0];
  auto* crate = root->Find("Crate")->GetComponent<SpriteRenderer>();
  EXPECT_NEAR(crate->color.a, 0xcc / 255.0f, 1e-4f);
  EXPECT_EQ(crate->sortingOrder, 2);
  EXPECT_EQ(root->Find("Disc")->GetComponent<ShapeRenderer>()->shape, ShapeKind::Circle);
  EXPECT_EQ(root->Find("Boom")->GetComponent<ParticleSystem>()->bursts, (std::vector<ParticleBurst>{{0, 30}}));
  EXPECT_EQ(root->Find("Cam")->GetComponent<FollowCamera>()->target.Get(), root->Find("Crate"));
  Json bad = Json::parse(R"({"name": "Bad", "components": [{"type": "ShapeRenderer", "shape": "hexagon"}]})");
  LoadContext ctx2(&e, "bad.json");
  GameObject* b = BuildObjectTree(e, bad, ctx2, &e.activeScene(), nullptr);
  FinishDocument(ctx2, nullptr);
  if (b) e.FinishBuilding(*b);
  ASSERT_FALSE(ctx2.ok());
  EXPECT_NE(ctx2.errors[0].find("shape"), std::string::npos) << ctx2.errors[0];
}

TEST_F(RenderFixture, WindowBackendResizesAndLetterboxes) {
  // SDL's dummy video driver gives a real window with the software renderer.
  r = &e.AddSubsystem(std::make_unique<Renderer>(RendererOptions{.backend = RenderBackend::Window, .width = 800, .height = 450}));
  ASSERT_EQ(r->backend(), RenderBackend::Window);
  ASSERT_NE(r->window(), nullptr);
  MakeCamera();
  Sprite("art/demo/crate.svg", {0, 0}, {2, 2});
  EXPECT_NEAR(r->mapping().scale, 800.0f / 1920, 1e-4f);
  r->SetSize(1000, 800);
  EXPECT_NEAR(r->mapping().viewport.y, (800 - 562.5f) / 2, 0.01f);
  EXPECT_NEAR(r->WindowToCanvas({500, 400}).y, 540, 0.01f);
  r->ToggleFullscreen();
  r->ToggleFullscreen();
  SDL_Surface* f = r->CaptureFrame();
  ASSERT_NE(f, nullptr);
  // The bars are black, the view has the camera's background.
  SDL_Color bar = golden::PixelAt(f, 5, 5);
  EXPECT_EQ(bar.r + bar.g + bar.b, 0);
  SDL_FreeSurface(f);
}

TEST_F(RenderFixture, PhysicsDebugOverlayOutlinesColliders) {
  e.AddSubsystem(std::make_unique<Physics2D>());
  MakeRenderer();
  ConnectPhysicsOverlay(e, *r);
  MakeCamera();
  GameObject* ground = e.NewObject("Ground");
  ground->transform().SetPosition({0, -3});
  ground->AddComponent<BoxCollider2D>()->SetSize({10, 1});
  GameObject* ball = e.NewObject("Ball");
  ball->transform().SetPosition({0, 1});
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>()->SetRadius(1);
  e.RunFrames(2, 1.0 / 60);
  ScreenMapping m = r->mapping();
  Camera* cam = Camera::main(e);
  Vec2 edge = m.WindowToOutput(cam->WorldToScreen({0, -2.5f}));  // top edge of the ground box
  SDL_Surface* off = Capture();
  r->debugOverlay = true;
  SDL_Surface* on = Capture();
  SDL_Color a = golden::PixelAt(off, int(edge.x), int(edge.y)), b = golden::PixelAt(on, int(edge.x), int(edge.y));
  EXPECT_LT(a.g, 60);
  EXPECT_GT(b.g, 150) << "static collider outline (green) expected";
  EXPECT_TRUE(golden::MatchesGolden(on, "render_physics_overlay"));
  SDL_FreeSurface(off);
  SDL_FreeSurface(on);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// An overlay that throws is logged and the frame is still drawn, later overlays included.
TEST_F(RenderFixture, AThrowingOverlayIsLoggedAndTheFrameStillDraws) {
  MakeRenderer();
  MakeCamera();
  LogCapture log;
  bool laterRan = false;
  r->AddOverlay(50, [](Renderer&) { throw std::runtime_error("overlay broke"); });
  r->AddOverlay(60, [&](Renderer&) { laterRan = true; });
  SDL_Surface* s = nullptr;
  EXPECT_NO_THROW(s = Capture());
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(laterRan);
  EXPECT_EQ(log.Count("Exception in render overlay (order 50): overlay broke"), 1);
  SDL_FreeSurface(s);
}

// Coordinates far outside the target (a sprite flung away, a camera at a huge zoom) still draw
// what is visible: a rectangle from -3e9 to +3e9 pixels covers the whole frame, and one that is
// not a number draws nothing.
TEST_F(RenderFixture, HugeAndNonNumberCoordinatesDrawWhatIsVisible) {
  MakeRenderer(160, 90);
  MakeCamera();
  const Color red{1, 0, 0, 1};
  struct Case {
    Rect rect;
    bool covers;
  } cases[] = {
      {{-3e9f, -3e9f, 6e9f, 6e9f}, true},
      {{-1e30f, 40, 2e30f, 10}, true},
      {{std::nanf(""), 0, 100, 100}, false},
      {{3e9f, 3e9f, 1e9f, 1e9f}, false},
  };
  for (const Case& c : cases) {
    int id = r->AddOverlay(50, [&](Renderer& rr) { rr.DrawRect(c.rect, red); });
    SDL_Surface* f = Capture();
    ASSERT_NE(f, nullptr);
    SDL_Color px = golden::PixelAt(f, 80, 45);
    EXPECT_EQ(px.r == 255 && px.g == 0, c.covers) << c.rect.x << " " << c.rect.width;
    SDL_FreeSurface(f);
    r->RemoveOverlay(id);
  }
}

// A cycle far shorter than the step, or shorter than the cycle clock can resolve, must not spin
// inside one frame; absurd rates and non-finite steps emit within the limit.
TEST_F(RenderFixture, ParticleCyclesAndRatesStayBoundedWithinAStep) {
  GameObject* o = e.NewObject("Sparks");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->duration = 1e-12f;
  ps->bursts = {{0, 1}};
  ps->maxParticles = 50;
  ps->emissionRate = 3e38f;
  for (int i = 0; i < 10; ++i) ps->Simulate(0.02f);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_LE(ps->particleCount(), 50);
  ps->Simulate(std::nanf(""));
  ps->Simulate(std::numeric_limits<float>::infinity());
  ps->duration = std::nanf("");
  ps->Simulate(0.02f);
  EXPECT_LE(ps->particleCount(), 50);
}

}  // namespace
}  // namespace engine
