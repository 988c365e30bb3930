// Skeletons drawn through the offscreen software renderer: in the world and inside a canvas.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/anim/animations.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/ui/skeleton_graphic.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace engine;

SDL_Color Pixel(SDL_Surface* s, Vec2 at) {
  int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  Uint32 v = 0;
  SDL_LockSurface(s);
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  std::memcpy(&v, p, s->format->BytesPerPixel);
  SDL_UnlockSurface(s);
  SDL_Color c;
  SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

struct DrawFixture : ::testing::Test {
  Engine e{{.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false}};
  Renderer* r = &e.AddSubsystem(
      std::make_unique<Renderer>(RendererOptions{.backend = RenderBackend::Offscreen, .width = 480, .height = 270}));
  DrawFixture() { e.AddSubsystem(std::make_unique<Animations>()); }
};

// The demo walker's torso (olive) is drawn where its bones put it, follows the tint, and a
// faded-out slot is not drawn.
TEST_F(DrawFixture, WorldSkeletonDrawsItsAttachmentsWhereTheBonesAre) {
  GameObject* camObj = e.NewObject("Main Camera");
  camObj->tag = "MainCamera";
  auto* cam = camObj->AddComponent<Camera>();
  cam->backgroundColor = Color{0, 0, 0, 1};
  GameObject* o = e.NewObject("Walker");
  o->transform().SetPosition({-1, -1});
  auto* sk = o->AddComponent<SkeletonAnimation>();
  sk->skeletonDataAsset = "anim/demo/Walker.json";
  ASSERT_TRUE(sk->EnsureLoaded());
  // The torso bone's origin: hip (0, 0.9) plus (0, 0.35) from the skeleton's origin.
  Vec2 torso = r->mapping().WindowToOutput(cam->WorldToScreen({-1, -1 + 1.25f}));
  SDL_Surface* f = r->CaptureFrame();
  ASSERT_NE(f, nullptr);
  SDL_Color c = Pixel(f, torso);
  EXPECT_GT(c.g, c.b + 40) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  EXPECT_GT(c.g, 90);
  SDL_FreeSurface(f);

  sk->SetColor({1, 0, 0, 1});  // tint: only red remains
  f = r->CaptureFrame();
  c = Pixel(f, torso);
  EXPECT_LT(c.g, 20);
  EXPECT_GT(c.r, 60);
  SDL_FreeSurface(f);

  // Mirrored (facing left) it draws the same amount of picture.
  sk->SetColor(Color::White());
  auto lit = [&] {
    SDL_Surface* frame = r->CaptureFrame();
    int count = 0;
    for (int y = 0; y < frame->h; y += 2)
      for (int x = 0; x < frame->w; x += 2) {
        SDL_Color p = Pixel(frame, {static_cast<float>(x), static_cast<float>(y)});
        count += p.r + p.g + p.b > 60;
      }
    SDL_FreeSurface(frame);
    return count;
  };
  int facingRight = lit();
  o->transform().SetLocalScale({-1, 1});
  int facingLeft = lit();
  EXPECT_GT(facingRight, 50);
  EXPECT_NEAR(facingLeft, facingRight, facingRight / 10) << facingRight;
  o->transform().SetLocalScale({1, 1});

  Rect b = sk->WorldBounds();
  EXPECT_LT(b.x, -1.2f);
  EXPECT_GT(b.x + b.width, -0.8f);
  EXPECT_GT(b.height, 1.5f);
}

TEST_F(DrawFixture, SkeletonGraphicDrawsInsideTheCanvas) {
  e.AddSubsystem(std::make_unique<EventSystem>());  // draws the canvases
  GameObject* canvas = e.NewObject("Canvas");
  canvas->AddComponent<Canvas>();
  GameObject* o = e.NewObject("Preview", canvas);
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = {300, 300};
  auto* g = o->AddComponent<SkeletonGraphic>();
  g->skeletonDataAsset = "anim/demo/Walker.json";
  g->pixelsPerUnit = 200;
  g->animationName = "idle";
  g->SetEnabled(false);
  g->SetEnabled(true);
  ASSERT_TRUE(g->valid());
  EXPECT_EQ(g->currentAnimationName(), "idle");
  e.RunFrames(3, 1.0 / 60);
  // The canvas centre is the skeleton's origin; the torso is 1.25 units (250 px) above it.
  Vec2 torso = r->mapping().CanvasToOutput({960, 540 + 250});
  SDL_Surface* f = r->CaptureFrame();
  ASSERT_NE(f, nullptr);
  SDL_Color c = Pixel(f, torso);
  EXPECT_GT(c.g, c.b + 40) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  SDL_FreeSurface(f);
  // The graphic's own alpha fades the whole skeleton.
  g->SetAlpha(0);
  f = r->CaptureFrame();
  SDL_Color faded = Pixel(f, torso);
  EXPECT_LT(faded.g, c.g / 2);
  SDL_FreeSurface(f);
}

}  // namespace
