// Art loading: the size an SVG declares, drawn sizes snapped to whole pixels, and which sizes
// the art cache rasterises at.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/svg_size.h"

namespace engine {
namespace {

// What the rasteriser makes of the document at its own size.
std::optional<Vec2> RasterisedSize(const std::string& doc) {
  SDL_RWops* rw = SDL_RWFromConstMem(doc.data(), static_cast<int>(doc.size()));
  SDL_Surface* s = IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  if (!s) return std::nullopt;
  Vec2 size{static_cast<float>(s->w), static_cast<float>(s->h)};
  SDL_FreeSurface(s);
  return size;
}

TEST(SvgSizeTest, DeclaredSizeIsWhatTheRasteriserMakes) {
  const char* shape = "<rect x='0' y='0' width='10' height='10' fill='#123'/></svg>";
  struct Case {
    std::string root;
    std::optional<Vec2> size;
  } cases[] = {
      {"<svg xmlns='http://www.w3.org/2000/svg' width='64' height='32' viewBox='0 0 64 32'>", Vec2{64, 32}},
      {"<?xml version=\"1.0\"?>\n<svg\nxmlns=\"http://www.w3.org/2000/svg\"\nviewBox=\"0 0 120.5 40\">", Vec2{121, 40}},
      {"<svg xmlns='http://www.w3.org/2000/svg' width = '72pt' height='1in'>", Vec2{96, 96}},
      {"<svg xmlns='http://www.w3.org/2000/svg' width='100%' height='100%' viewBox='0,0,50,20'>", Vec2{50, 20}},
      {"<svg xmlns='http://www.w3.org/2000/svg' data-width='5' width='30px' height='20.2' viewBox='0 0 3 2'>",
       Vec2{30, 21}},
      // Nothing declared: only a rasterisation can tell.
      {"<svg xmlns='http://www.w3.org/2000/svg'>", std::nullopt},
      {"<svgfoo width='3' height='3'>", std::nullopt},
  };
  for (const Case& c : cases) {
    std::string doc = c.root + shape;
    SCOPED_TRACE(c.root);
    std::optional<Vec2> declared = SvgDeclaredSize(doc);
    EXPECT_EQ(declared.has_value(), c.size.has_value());
    if (!c.size) continue;
    ASSERT_TRUE(declared);
    EXPECT_EQ(*declared, *c.size);
    EXPECT_EQ(RasterisedSize(doc), c.size);
  }
  EXPECT_FALSE(SvgDeclaredSize("no markup at all"));
  EXPECT_FALSE(SvgDeclaredSize("<svg width='10' height='10'"));  // cut off
}

TEST(SvgSizeTest, DrawnSizesSnapToWholePixels) {
  struct Case {
    float drawn;
    int pixels;
  } cases[] = {{1920.0001f, 1920}, {1919.999f, 1920}, {1920.1f, 1921}, {0.4f, 1},
               {0, 0},             {-3, 0},           {1e30f, 16384},  {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) EXPECT_EQ(SnapArtPixels(c.drawn), c.pixels) << c.drawn;
}

struct ArtSizeFixture : ::testing::Test {
  Engine e{{.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false}};
  Renderer* r = &e.AddSubsystem(
      std::make_unique<Renderer>(RendererOptions{.backend = RenderBackend::Offscreen, .width = 480, .height = 270}));
  Camera* camera = nullptr;
  void SetUp() override {
    GameObject* o = e.NewObject("Main Camera");
    o->tag = "MainCamera";
    camera = o->AddComponent<Camera>();
  }
  SpriteRenderer* Sprite(const std::string& art, Vec2 size) {
    auto* s = e.NewObject(art)->AddComponent<SpriteRenderer>();
    s->sprite = art;
    s->size = size;
    return s;
  }
};

// A drawn size that wobbles by float noise from frame to frame keeps its one texture.
TEST_F(ArtSizeFixture, FloatNoiseInTheDrawnSizeCostsNoRasterisation) {
  SpriteRenderer* s = Sprite("art/demo/crate.svg", {1, 1});
  r->RenderFrame();
  int64_t n = r->stats().artRasterizations;
  for (int i = 0; i < 60; ++i) {
    float wobble = (i % 2 ? 1.00001f : 0.99999f);
    s->transform().SetLocalScale({wobble, wobble});
    r->RenderFrame();
  }
  EXPECT_EQ(r->stats().artRasterizations, n);
}

// Large art whose size changes is drawn from the texture it has, and rasterised once more at the
// size it settles at, never at a bucket above it.
TEST_F(ArtSizeFixture, LargeArtIsRasterisedAtTheSizeItIsShown) {
  SpriteRenderer* s = Sprite("art/shell/start_background.svg", {24, 13.5f});
  for (int i = 0; i < 40; ++i) r->RenderFrame();
  int64_t n = r->stats().artRasterizations;
  for (int i = 0; i < 20; ++i) {
    float k = 1 + 0.01f * static_cast<float>(i + 1);
    s->transform().SetLocalScale({k, k});
    r->RenderFrame();
  }
  EXPECT_EQ(r->stats().artRasterizations, n);
  for (int i = 0; i < 40; ++i) r->RenderFrame();
  EXPECT_EQ(r->stats().artRasterizations, n + 1);
  // 24 units at the camera's scale, times 1.2 (well above the bucketed sizes).
  int shown = SnapArtPixels(24 * 1.2f * camera->pixelsPerUnit() * r->mapping().scale);
  ASSERT_GT(shown, 600);
  TextureRef t = r->GetArt("art/shell/start_background.svg", shown, 1, false);
  EXPECT_EQ(t.width, shown);
  EXPECT_EQ(r->stats().artRasterizations, n + 1);
}

// The new pictures of a frame are noted first and rasterised together on worker threads: each
// (picture, size) is made once however often the frame asks for it, nothing is missing from
// that first frame, and the pixels are those of one thread making them one after the other.
TEST(ArtWorkersTest, ANewFrameMakesEachPictureOnceWithTheSamePixelsOnAnyNumberOfThreads) {
  const struct {
    const char* art;
    Vec2 size, position;
  } sprites[] = {
      {"art/shell/start_background.svg", {9.6f, 5.4f}, {0, 0}},
      {"art/demo/crate.svg", {1, 1}, {-3, 1}},
      {"art/demo/crate.svg", {1, 1}, {3, 1}},  // the same picture at the same size
      {"art/demo/crate.svg", {2, 2}, {0, -1}},
      {"art/demo/tree.svg", {2, 3}, {-2, -1}},
      {"art/ui/button_brass.svg", {3, 1}, {2, -2}},
      {"art/shell/title_plate.svg", {4, 1.2f}, {0, 1.8f}},
      {"art/shell/gear.svg", {1.5f, 1.5f}, {4, 2}},
  };
  auto draw = [&](unsigned workers, int64_t& made) {
    Engine e{{.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false}};
    auto& r = e.AddSubsystem(std::make_unique<Renderer>(
        RendererOptions{.backend = RenderBackend::Offscreen, .width = 480, .height = 270, .artWorkers = workers}));
    GameObject* cam = e.NewObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    int order = 0;
    for (const auto& s : sprites) {
      GameObject* o = e.NewObject(s.art);
      o->transform().SetLocalPosition(s.position);
      auto* sr = o->AddComponent<SpriteRenderer>();
      sr->sprite = s.art;
      sr->size = s.size;
      sr->sortingOrder = order++;
    }
    SDL_Surface* first = r.CaptureFrame();
    made = r.stats().artRasterizations;
    SDL_Surface* again = r.CaptureFrame();
    EXPECT_EQ(r.stats().artRasterizations, made) << "the second frame made a picture again";
    std::string a(static_cast<const char*>(first->pixels), static_cast<size_t>(first->pitch) * first->h);
    std::string b(static_cast<const char*>(again->pixels), static_cast<size_t>(again->pitch) * again->h);
    EXPECT_TRUE(a == b) << "the first frame is not the whole picture";
    SDL_FreeSurface(first);
    SDL_FreeSurface(again);
    return a;
  };
  int64_t madeOne = 0, madeMany = 0;
  std::string one = draw(1, madeOne);
  std::string many = draw(6, madeMany);
  EXPECT_EQ(madeOne, 7);
  EXPECT_EQ(madeMany, 7);
  EXPECT_TRUE(one == many) << "threads changed the pixels";
}

}  // namespace
}  // namespace engine
