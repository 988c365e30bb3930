// How a window presents: the choice by the machine's GL, the software presentation's pixels
// (those of the offscreen target the golden images are made on), and frames left out while
// nothing on screen changes. The tests named PresentationOnDisplay need a real X display and run
// from tests/scripts/presentation_on_display.sh under a virtual one.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/presentation.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "tests/golden/golden.h"

namespace engine {
namespace {

TEST(PresentationChoiceTest, DecidedByWhatTheMachineHas) {
  struct Case {
    Presentation asked;
    GlFacts facts;
    Presentation chosen;
  } cases[] = {
      {Presentation::Gl, {.softwareForced = true}, Presentation::Gl},
      {Presentation::Software, {.alwaysHardware = true}, Presentation::Software},
      {Presentation::Auto, {.alwaysHardware = true}, Presentation::Gl},
      {Presentation::Auto, {.invisibleVideo = true, .gpuDevice = true}, Presentation::Software},
      {Presentation::Auto, {.softwareForced = true, .gpuDevice = true}, Presentation::Software},
      {Presentation::Auto, {}, Presentation::Software},  // no GPU: the only GL is software
      {Presentation::Auto, {.gpuDevice = true}, Presentation::Gl},  // not probed
      {Presentation::Auto, {.gpuDevice = true, .probed = true, .glRenderer = ""}, Presentation::Software},
      {Presentation::Auto, {.gpuDevice = true, .probed = true, .glRenderer = "llvmpipe (LLVM 15.0.6, 256 bits)"},
       Presentation::Software},
      {Presentation::Auto, {.gpuDevice = true, .probed = true, .glRenderer = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"},
       Presentation::Gl},
  };
  for (const Case& c : cases) {
    PresentationChoice choice = ChoosePresentation(c.asked, c.facts);
    EXPECT_EQ(choice.presentation, c.chosen) << choice.reason;
    EXPECT_FALSE(choice.reason.empty());
  }
  for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 SWRAST", "Software Rasterizer"})
    EXPECT_TRUE(IsSoftwareGlRenderer(name)) << name;
  for (const char* name : {"NVIDIA GeForce GTX 1080/PCIe/SSE2", "AMD Radeon RX 580 (radeonsi, polaris10)", "Adreno (TM) 640", ""})
    EXPECT_FALSE(IsSoftwareGlRenderer(name)) << name;
}

// One small scene on a renderer of either kind: sprites (flipped, translucent), a shape, bars.
struct Scene {
  Engine e{{.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false}};
  Renderer* r = nullptr;
  SpriteRenderer* crate = nullptr;
  explicit Scene(RendererOptions options) {
    r = &e.AddSubsystem(std::make_unique<Renderer>(options));
    GameObject* cam = e.NewObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->backgroundColor = Color{0.1f, 0.12f, 0.2f, 1};
    crate = Sprite("art/demo/crate.svg", {-2, 0}, {3, 3}, Color::White());
    Sprite("art/demo/crate.svg", {2, 1}, {2, 2}, Color{1, 0.8f, 0.5f, 0.6f})->flipX = true;
    GameObject* disc = e.NewObject("Disc");
    disc->transform().SetPosition({0, -2});
    auto* s = disc->AddComponent<ShapeRenderer>();
    s->shape = ShapeKind::Circle;
    s->radius = 1.2f;
    s->color = Color{0.9f, 0.6f, 0.2f, 0.8f};
  }
  SpriteRenderer* Sprite(const std::string& art, Vec2 pos, Vec2 size, Color color) {
    GameObject* o = e.NewObject(art);
    o->transform().SetPosition(pos);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = art;
    s->size = size;
    s->color = color;
    return s;
  }
};

RendererOptions WindowOptions(Presentation p) {
  return {.backend = RenderBackend::Window, .width = 480, .height = 300, .presentation = p};
}

// Pixels that differ by more than `tolerance` in any channel, as a fraction of all.
double DifferingFraction(SDL_Surface* a, SDL_Surface* b, int tolerance) {
  if (!a || !b || a->w != b->w || a->h != b->h) return 1;
  long bad = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      SDL_Color p = golden::PixelAt(a, x, y), q = golden::PixelAt(b, x, y);
      int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      if (d > tolerance) ++bad;
    }
  return static_cast<double>(bad) / (static_cast<double>(a->w) * a->h);
}

// The software presentation draws with the very blits of the offscreen target: a player on such
// a machine sees exactly the pixels the golden images hold.
TEST(SoftwarePresentationTest, TheWindowShowsTheOffscreenPixels) {
  Scene window(WindowOptions(Presentation::Software));
  ASSERT_NE(window.r->window(), nullptr);
  EXPECT_EQ(window.r->presentation(), Presentation::Software);
  EXPECT_EQ(window.r->driverName(), "software");
  Scene offscreen({.backend = RenderBackend::Offscreen, .width = 480, .height = 300});
  SDL_Surface* a = window.r->CaptureFrame();
  SDL_Surface* b = offscreen.r->CaptureFrame();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(DifferingFraction(a, b, 0), 0.0);
  EXPECT_EQ(golden::PixelAt(a, 240, 3).r, 0);  // a letterbox bar
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
}

// A window frame that would draw what is already on screen is neither drawn nor presented; a
// move, a new texture or an uncovered window draws again.
TEST(SoftwarePresentationTest, AStillScreenIsNotDrawnAgain) {
  Scene s(WindowOptions(Presentation::Software));
  for (int i = 0; i < 5; ++i) s.r->Render();
  EXPECT_EQ(s.r->stats().framesRendered, 5);
  EXPECT_EQ(s.r->stats().framesPresented, 1);
  s.crate->transform().SetPosition({-1.5f, 0});
  s.r->Render();
  s.r->Render();
  EXPECT_EQ(s.r->stats().framesPresented, 2);
  s.crate->sprite = "art/demo/tree.svg";
  s.r->Render();
  EXPECT_EQ(s.r->stats().framesPresented, 3);
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  s.r->HandleEvent(exposed);
  s.r->Render();
  s.r->Render();
  EXPECT_EQ(s.r->stats().framesPresented, 4);
  // What the skipped frames left on screen is the frame as it is.
  Scene offscreen({.backend = RenderBackend::Offscreen, .width = 480, .height = 300});
  offscreen.crate->transform().SetPosition({-1.5f, 0});
  offscreen.crate->sprite = "art/demo/tree.svg";
  SDL_Surface* a = s.r->CaptureFrame();
  SDL_Surface* b = offscreen.r->CaptureFrame();
  EXPECT_EQ(DifferingFraction(a, b, 0), 0.0);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
}

bool OnDisplay() {
  const char* on = std::getenv("BRASS_DISPLAY_TESTS");
  return on && std::string(on) == "1";
}

// On an X display the software presentation never loads a GL library (run in a process of its
// own: another test may have loaded one).
TEST(PresentationOnDisplay, SoftwareLoadsNoGl) {
  if (!OnDisplay()) GTEST_SKIP() << "needs an X display (tests/scripts/presentation_on_display.sh)";
  Scene s(WindowOptions(Presentation::Software));
  ASSERT_NE(s.r->window(), nullptr) << s.r->windowError();
  for (int i = 0; i < 3; ++i) s.r->Render();
  EXPECT_EQ(s.r->presentation(), Presentation::Software);
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    for (const char* gl : {"libGL", "libEGL", "libGLX", "_dri.so", "libgallium", "libLLVM"})
      EXPECT_EQ(line.find(gl), std::string::npos) << line;
}

// The two presentations, side by side on one display, show the same picture (GL filters and
// rounds its blending a little differently at edges).
TEST(PresentationOnDisplay, GlAndSoftwareLookTheSame) {
  if (!OnDisplay()) GTEST_SKIP() << "needs an X display (tests/scripts/presentation_on_display.sh)";
  Scene gl(WindowOptions(Presentation::Gl));
  ASSERT_NE(gl.r->window(), nullptr) << gl.r->windowError();
  ASSERT_EQ(gl.r->presentation(), Presentation::Gl) << gl.r->driverName();
  Scene soft(WindowOptions(Presentation::Software));
  SDL_Surface* a = gl.r->CaptureFrame();
  SDL_Surface* b = soft.r->CaptureFrame();
  ASSERT_TRUE(a && b);
  std::string out = std::string(BRASS_BINARY_DIR) + "/golden_out";
  std::filesystem::create_directories(out);
  IMG_SavePNG(a, (out + "/presentation_gl.png").c_str());  // for a look side by side
  IMG_SavePNG(b, (out + "/presentation_software.png").c_str());
  EXPECT_LT(DifferingFraction(a, b, 12), 0.02);
  SDL_FreeSurface(a);
  SDL_FreeSurface(b);
}

}  // namespace
}  // namespace engine
