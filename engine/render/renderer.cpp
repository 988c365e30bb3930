#include "engine/render/renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_caches.h"
#include "engine/render/render_list.h"
#include "engine/render/soft_pixels.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
  auto u8 = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
  return {u8(c.r), u8(c.g), u8(c.b), u8(c.a)};
}

/// Draws debug shapes through the camera as thin outlines.
class WorldDebugDraw : public DebugDraw {
 public:
  WorldDebugDraw(Renderer& r, const Affine& m) : _r(r), _m(m) {}
  void Polygon(const std::vector<Vec2>& pts, Color color) override {
    for (size_t i = 0; i < pts.size(); ++i) Segment(pts[i], pts[(i + 1) % pts.size()], color);
  }
  void Circle(Vec2 center, float radius, Color color) override {
    const int n = 24;
    Vec2 prev = center + Vec2{radius, 0};
    for (int i = 1; i <= n; ++i) {
      float a = 2 * kPi * i / n;
      Vec2 p = center + Vec2{std::cos(a) * radius, std::sin(a) * radius};
      Segment(prev, p, color);
      prev = p;
    }
  }
  void Segment(Vec2 a, Vec2 b, Color color) override { _r.DrawLine(_m.Apply(a), _m.Apply(b), 2, color); }
  void Point(Vec2 p, float size, Color color) override {
    Vec2 o = _m.Apply(p);
    _r.DrawRect({o.x - size / 2, o.y - size / 2, size, size}, color);
  }

 private:
  Renderer& _r;
  Affine _m;
};

}  // namespace

Renderer::Renderer(RendererOptions options) : _options(std::move(options)) {}

Renderer::~Renderer() { DestroyTarget(); }

void Renderer::OnAttach(Engine& engine) {
  _engine = &engine;
  _art = std::make_unique<ArtCache>(engine.resources().dataRoot());
  _text = std::make_unique<TextCache>(engine.resources().dataRoot());
  _backend = _options.backend;
  if (_backend == RenderBackend::Auto) _backend = engine.headless() ? RenderBackend::Null : RenderBackend::Window;
  Vec2 ref{static_cast<float>(engine.settings().referenceWidth), static_cast<float>(engine.settings().referenceHeight)};
  _mapping = ScreenMapping::Make(ref, ref, ref);
  if (_backend == RenderBackend::Window) {
    if (!CreateWindowTarget()) {
      if (_options.offscreenFallback) {
        Log::Error("Renderer: ", _windowError, "; drawing offscreen instead");
        _backend = RenderBackend::Offscreen;
      } else {
        _backend = RenderBackend::Null;
      }
    }
  }
  if (_backend == RenderBackend::Offscreen) {
    int w = _options.width > 0 ? _options.width : engine.settings().referenceWidth;
    int h = _options.height > 0 ? _options.height : engine.settings().referenceHeight;
    CreateOffscreenTarget(w, h);
  }
  UpdateMapping();
}

bool Renderer::CreateWindowTarget() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      _windowError = std::string("video could not start: ") + SDL_GetError();
      return false;
    }
    _videoInit = true;
  }
  int w = _options.width > 0 ? _options.width : 1280;
  int h = _options.height > 0 ? _options.height : 720;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (_options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!_window) {
    _windowError = std::string("window could not be made: ") + SDL_GetError();
    return false;
  }
  _fullscreen = _options.fullscreen;
  Uint32 rflags = _options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  if (!_options.software) _sdl = SDL_CreateRenderer(_window, -1, rflags | SDL_RENDERER_ACCELERATED);
  if (!_sdl) _sdl = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  if (!_sdl) {
    _windowError = std::string("no SDL renderer: ") + SDL_GetError();
    SDL_DestroyWindow(_window);
    _window = nullptr;
    return false;
  }
  AttachCaches();
  Log::Info("Renderer: window ", w, "x", h, " with the ", driverName(), " renderer");
  return true;
}

int Renderer::refreshRate() const {
  SDL_DisplayMode mode{};
  int display = _window ? SDL_GetWindowDisplayIndex(_window) : 0;
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
  return std::clamp(mode.refresh_rate, 24, 480);
}

void Renderer::AttachCaches() {
  SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
  _art->SetRenderer(_sdl);
  _text->SetRenderer(_sdl);
}

bool Renderer::CreateOffscreenTarget(int width, int height) {
  _surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_ARGB8888);
  if (!_surface) {
    Log::Error("Renderer: offscreen surface failed: ", SDL_GetError());
    return false;
  }
  _sdl = SDL_CreateSoftwareRenderer(_surface);
  if (!_sdl) {
    Log::Error("Renderer: software renderer failed: ", SDL_GetError());
    SDL_FreeSurface(_surface);
    _surface = nullptr;
    return false;
  }
  AttachCaches();
  _art->keepPixels = _text->keepPixels = true;
  return true;
}

void Renderer::DestroyTarget() {
  if (_art) _art->SetRenderer(nullptr);
  if (_text) _text->SetRenderer(nullptr);
  if (_sdl) SDL_DestroyRenderer(_sdl);
  _sdl = nullptr;
  if (_surface) SDL_FreeSurface(_surface);
  _surface = nullptr;
  if (_window) SDL_DestroyWindow(_window);
  _window = nullptr;
  if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  _videoInit = false;
}

bool Renderer::EnsureTarget() {
  if (_sdl) return true;
  if (!_engine) return false;
  int w = _options.width > 0 ? _options.width : _engine->settings().referenceWidth;
  int h = _options.height > 0 ? _options.height : _engine->settings().referenceHeight;
  bool ok = CreateOffscreenTarget(w, h);
  UpdateMapping();
  return ok;
}

std::string Renderer::driverName() const {
  SDL_RendererInfo info;
  if (!_sdl || SDL_GetRendererInfo(_sdl, &info) != 0) return "";
  return info.name ? info.name : "";
}

void Renderer::SetFullscreen(bool on) {
  if (!_window) return;
  if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) _fullscreen = on;
  UpdateMapping();
}

void Renderer::SetSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (_window) {
    SDL_SetWindowSize(_window, width, height);
  } else if (_surface || _backend != RenderBackend::Window) {
    _options.width = width;
    _options.height = height;
    if (_surface) {
      if (_art) _art->SetRenderer(nullptr);
      if (_text) _text->SetRenderer(nullptr);
      SDL_DestroyRenderer(_sdl);
      SDL_FreeSurface(_surface);
      _sdl = nullptr;
      _surface = nullptr;
      CreateOffscreenTarget(width, height);
    }
  }
  UpdateMapping();
}

void Renderer::UpdateMapping() {
  if (!_engine) return;
  Vec2 ref{static_cast<float>(_engine->settings().referenceWidth), static_cast<float>(_engine->settings().referenceHeight)};
  Vec2 window = ref, output = ref;
  if (_window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    window = {static_cast<float>(w), static_cast<float>(h)};
    output = window;
    if (_sdl && SDL_GetRendererOutputSize(_sdl, &w, &h) == 0) output = {static_cast<float>(w), static_cast<float>(h)};
  } else if (_surface) {
    window = output = {static_cast<float>(_surface->w), static_cast<float>(_surface->h)};
  } else if (_options.width > 0 && _options.height > 0) {
    window = output = {static_cast<float>(_options.width), static_cast<float>(_options.height)};
  }
  _mapping = ScreenMapping::Make(window, output, ref);
}

void Renderer::HandleEvent(const SDL_Event& e) {
  if (e.type == SDL_WINDOWEVENT) {
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) UpdateMapping();
  } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    SDL_Keycode k = e.key.keysym.sym;
    if (k == SDLK_F11 || ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT))) ToggleFullscreen();
    if (k == SDLK_F3) debugOverlay = !debugOverlay;
  }
}

void Renderer::BeginFrame(double) {
  if (!_window || !_engine) return;
  if (_options.pollEvents) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) _engine->Quit();
      HandleEvent(e);
    }
  }
  UpdateMapping();
}

int Renderer::AddOverlay(int order, std::function<void(Renderer&)> draw) {
  int id = _nextOverlayId++;
  _overlays.push_back({id, order, std::move(draw)});
  std::stable_sort(_overlays.begin(), _overlays.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
  return id;
}

void Renderer::RemoveOverlay(int id) {
  std::erase_if(_overlays, [id](const Overlay& o) { return o.id == id; });
}

// Frame -------------------------------------------------------------------------------------------

void Renderer::Render() {
  if (!_sdl) return;
  DrawFrame();
  if (_window) SDL_RenderPresent(_sdl);
}

void Renderer::RenderFrame() {
  if (!EnsureTarget()) return;
  DrawFrame();
  if (_window) SDL_RenderPresent(_sdl);
}

void Renderer::DrawFrame() {
  UpdateMapping();
  _stats.drawCalls = 0;
  _stats.renderersDrawn = 0;
  _stats.renderersCulled = 0;
  SDL_RenderSetClipRect(_sdl, nullptr);
  // The letterbox bars; offscreen, when the opaque background below covers the whole target
  // there are none and the clear (a full pass over the target) is left out.
  const Rect& vp = _mapping.viewport;
  bool covered = Direct() && std::round(vp.x) <= 0 && std::round(vp.y) <= 0 &&
                 std::round(vp.x + vp.width) >= static_cast<float>(_surface->w) &&
                 std::round(vp.y + vp.height) >= static_cast<float>(_surface->h);
  if (!covered) {
    SDL_Color bar = ToSdl(_options.barColor);
    SDL_SetRenderDrawColor(_sdl, bar.r, bar.g, bar.b, 255);
    SDL_RenderClear(_sdl);
  }
  _camera = Camera::main(*_engine);
  Color bg = _camera ? _camera->backgroundColor : Color{0, 0, 0, 1};
  bg.a = 1;
  DrawRect(_mapping.viewport, bg);
  Rect clip = _mapping.viewport;
  SetClip(&clip);
  DrawWorld();
  DrawDebugOverlay();
  for (size_t i = 0; i < _overlays.size(); ++i) {
    auto draw = _overlays[i].draw;  // an overlay may add or remove overlays
    int order = _overlays[i].order;
    SetClip(&clip);
    if (draw) Guarded([&] { return "render overlay (order " + std::to_string(order) + ")"; }, [&] { draw(*this); });
  }
  SetClip(nullptr);
  _camera = nullptr;
  ++_stats.framesRendered;
  _art->Evict(_stats.framesRendered);
  _text->Evict(_stats.framesRendered);
}

static Affine WorldToOutputOf(const Camera& cam, const ScreenMapping& m) {
  float ppu = cam.pixelsPerUnit() * m.scale;
  Vec2 c = cam.viewCenter();
  Affine a;
  a.a = ppu;
  a.b = 0;
  a.c = 0;
  a.d = -ppu;
  a.tx = m.viewport.x + m.referenceSize.x * 0.5f * m.scale - c.x * ppu;
  a.ty = m.viewport.y + m.referenceSize.y * 0.5f * m.scale + c.y * ppu;
  return a;
}

void Renderer::DrawWorld() {
  if (!_camera) return;
  std::vector<DrawItem>& items = _drawItems;
  items.clear();
  auto& live = _engine->Extension<RenderList>().renderers.Compacted([](Renderer2D& r) -> int& { return r._listSlot; });
  for (Renderer2D* r : live) {
    if (!r->enabled() || !r->gameObject().activeInHierarchy()) continue;
    items.push_back({r, r->sortingLayerIndex(), r->sortingOrder, r->transform().localZ(), r->enableSequence()});
  }
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    return a.seq < b.seq;
  });
  Rect view = _camera->viewRect();
  Affine m = WorldToOutputOf(*_camera, _mapping);
  for (const DrawItem& it : items) {
    Rect b = it.r->WorldBounds();
    if (b.width > 0 || b.height > 0) {
      if (!b.Overlaps(view)) {
        ++_stats.renderersCulled;
        continue;
      }
    }
    it.r->Draw(*this, *_camera, m);
    ++_stats.renderersDrawn;
  }
}

void Renderer::DrawDebugOverlay() {
  if (!debugOverlay || !_debugHook || !_camera) return;
  WorldDebugDraw dd(*this, WorldToOutputOf(*_camera, _mapping));
  _debugHook(dd);
}

SDL_Surface* Renderer::CaptureFrame() {
  if (!EnsureTarget()) return nullptr;
  DrawFrame();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_sdl, &w, &h);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  if (SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
    Log::Error("Renderer: reading the frame failed: ", SDL_GetError());
    SDL_FreeSurface(out);
    return nullptr;
  }
  if (_window) SDL_RenderPresent(_sdl);
  return out;
}

bool Renderer::SaveScreenshot(const std::string& path) {
  SDL_Surface* s = CaptureFrame();
  if (!s) {
    Log::Error("Screenshot \"", path, "\" not written: nothing to draw into");
    return false;
  }
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("Screenshot \"", path, "\" not written: ", IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

// Art and text -----------------------------------------------------------------------------------

int SnapArtPixels(float drawn) {
  if (!(drawn > 0)) return 0;
  constexpr float kSnap = 1.0f / 64;
  float whole = std::ceil(std::min(drawn, 16384.0f) - kSnap);
  return std::clamp(static_cast<int>(whole), 1, 16384);
}


TextureRef Renderer::GetArt(const std::string& path, int pixelWidth, int pixelHeight, bool changing) {
  if (!_art) return {};
  return _art->Get(path, pixelWidth, pixelHeight, changing, _stats, _stats.framesRendered);
}

Vec2 Renderer::ArtNaturalSize(const std::string& path) { return _art ? _art->NaturalSize(path) : Vec2{}; }

TextureRef Renderer::GetText(const std::string& text, const TextStyle& style) {
  if (!_text) return {};
  return _text->Get(text, style, _stats, _stats.framesRendered);
}

Vec2 Renderer::MeasureText(const std::string& text, const TextStyle& style) {
  return _text ? _text->Measure(text, style) : Vec2{};
}

// Primitives --------------------------------------------------------------------------------------

namespace {

// Output coordinates are clamped where they enter the primitives: far past any target (so what
// is visible does not change) yet small enough that every later float-to-int step and sum of
// coordinates stays inside an int. Returns false for a point that is not a number at all.
constexpr float kCoordinateLimit = 16777216.0f;  // 2^24

bool ClampPoint(Vec2& p) {
  if (std::isnan(p.x) || std::isnan(p.y)) return false;
  p.x = std::clamp(p.x, -kCoordinateLimit, kCoordinateLimit);
  p.y = std::clamp(p.y, -kCoordinateLimit, kCoordinateLimit);
  return true;
}

bool ClampPoints(std::vector<Vec2>& pts) {
  for (Vec2& p : pts)
    if (!ClampPoint(p)) return false;
  return true;
}

}  // namespace

void Renderer::DrawQuad(const Vec2 corners[4], Color color, SDL_Texture* texture, Rect uv) {
  if (!_sdl || color.a <= 0) return;
  Vec2 c[4] = {corners[0], corners[1], corners[2], corners[3]};
  for (Vec2& p : c)
    if (!ClampPoint(p)) return;
  SDL_Color col = ToSdl(color);
  bool axisAligned = std::fabs(c[0].y - c[1].y) < 0.01f && std::fabs(c[3].y - c[2].y) < 0.01f &&
                     std::fabs(c[0].x - c[3].x) < 0.01f && std::fabs(c[1].x - c[2].x) < 0.01f;
  if (axisAligned) {
    // Fast path: a (possibly mirrored) axis-aligned copy.
    // Whole-pixel edges: art rasterised at the drawn size is copied 1:1 and stays sharp.
    float x0 = std::round(std::min(c[0].x, c[1].x)), x1 = std::round(std::max(c[0].x, c[1].x));
    float y0 = std::round(std::min(c[0].y, c[3].y)), y1 = std::round(std::max(c[0].y, c[3].y));
    int flip = SDL_FLIP_NONE;
    if (c[1].x < c[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (c[3].y < c[0].y) flip |= SDL_FLIP_VERTICAL;
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (dst.w <= 0 || dst.h <= 0) return;
    if (!texture && Direct()) {
      Vec2 q[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
      const uint8_t c8[4] = {col.r, col.g, col.b, col.a};
      FillConvexDirect(q, 4, c8);
      return;
    }
    if (!texture) {
      SDL_SetRenderDrawColor(_sdl, col.r, col.g, col.b, col.a);
      // Opaque fills need no blending (a full-screen blend costs milliseconds in software).
      if (col.a == 255) SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
      SDL_RenderFillRectF(_sdl, &dst);
      if (col.a == 255) SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
    } else {
      int tw = 0, th = 0;
      SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
      SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround(uv.y * th)),
                   static_cast<int>(std::lround(uv.width * tw)), static_cast<int>(std::lround(uv.height * th))};
      if (src.w <= 0 || src.h <= 0) return;
      // Art rasterised at the drawn size may differ from the rounded rectangle by a pixel:
      // copy it unscaled (sharp, and the software renderer's scaling is slow).
      if (std::fabs(dst.w - static_cast<float>(src.w)) <= 1.5f && std::fabs(dst.h - static_cast<float>(src.h)) <= 1.5f) {
        dst.w = static_cast<float>(src.w);
        dst.h = static_cast<float>(src.h);
      }
      auto* pixels = Direct() ? static_cast<SoftPixels*>(SDL_GetTextureUserData(texture)) : nullptr;
      // (Rows wider than a run can describe are left to SDL.)
      if (pixels && pixels->width() <= 65535 && src.x >= 0 && src.y >= 0 && src.x + src.w <= pixels->width() &&
          src.y + src.h <= pixels->height() && dst.w <= 4096 && dst.h <= 4096) {
        const SoftPixels* from = pixels;
        SDL_Rect part = src;
        int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        if (w != src.w || h != src.h) {
          // Stretched to the drawn size once (SDL's linear stretch, as its own copy would do
          // every frame), then copied 1:1 while the size holds.
          from = pixels->Stretched(src.x, src.y, src.w, src.h, w, h, _stats.framesRendered);
          part = {0, 0, w, h};
        }
        if (from) {
          const uint8_t mod[4] = {col.r, col.g, col.b, col.a};
          BlitDirect(*from, part.x, part.y, part.w, part.h, static_cast<int>(dst.x), static_cast<int>(dst.y), mod,
                     flip & SDL_FLIP_HORIZONTAL, flip & SDL_FLIP_VERTICAL);
          ++_stats.drawCalls;
          return;
        }
      }
      SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(texture, col.a);
      // The plain copy is the fast path of the software renderer; flips go through the slower one.
      if (flip == SDL_FLIP_NONE) SDL_RenderCopyF(_sdl, texture, &src, &dst);
      else SDL_RenderCopyExF(_sdl, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    ++_stats.drawCalls;
    return;
  }
  if (!texture && Direct()) {
    const uint8_t c8[4] = {col.r, col.g, col.b, col.a};
    FillConvexDirect(c, 4, c8);
    return;
  }
  // The software renderer scans each triangle's bounding box, so a long thin quad at an angle
  // (a line) is cut into short pieces along its length; one call draws them all.
  float lenTop = (c[1] - c[0]).Length(), lenSide = (c[3] - c[0]).Length();
  bool alongTop = lenTop >= lenSide;
  float longSide = alongTop ? lenTop : lenSide, shortSide = alongTop ? lenSide : lenTop;
  int pieces = 1;
  if (longSide > 32 && longSide > 4 * shortSide)
    pieces = std::min(256, static_cast<int>(std::ceil(longSide / std::max(16.0f, 2 * shortSide))));
  std::vector<SDL_Vertex> v;
  std::vector<int> idx;
  v.reserve(static_cast<size_t>(pieces + 1) * 2);
  idx.reserve(static_cast<size_t>(pieces) * 6);
  for (int i = 0; i <= pieces; ++i) {
    float t = static_cast<float>(i) / pieces;
    if (alongTop) {
      Vec2 a = Vec2::Lerp(c[0], c[1], t), b = Vec2::Lerp(c[3], c[2], t);
      float u = uv.x + uv.width * t;
      v.push_back({{a.x, a.y}, col, {u, uv.y}});
      v.push_back({{b.x, b.y}, col, {u, uv.y + uv.height}});
    } else {
      Vec2 a = Vec2::Lerp(c[0], c[3], t), b = Vec2::Lerp(c[1], c[2], t);
      float w = uv.y + uv.height * t;
      v.push_back({{a.x, a.y}, col, {uv.x, w}});
      v.push_back({{b.x, b.y}, col, {uv.x + uv.width, w}});
    }
    if (i > 0) {
      int k = 2 * i;
      idx.insert(idx.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
    }
  }
  bool opaque = !texture && col.a == 255;
  if (opaque) SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(_sdl, texture, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  if (opaque) SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_BLEND);
  ++_stats.drawCalls;
}

void Renderer::DrawRect(Rect r, Color color, SDL_Texture* texture, Rect uv) {
  Vec2 c[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
  DrawQuad(c, color, texture, uv);
}

void Renderer::DrawTriangles(const std::vector<Vec2>& points, Color color) {
  if (!_sdl || points.size() < 3 || color.a <= 0) return;
  std::vector<Vec2> pts = points;
  if (!ClampPoints(pts)) return;
  SDL_Color col = ToSdl(color);
  if (Direct()) {
    const uint8_t c8[4] = {col.r, col.g, col.b, col.a};
    for (size_t i = 0; i + 2 < pts.size(); i += 3) FillConvexDirect(&pts[i], 3, c8);
    return;
  }
  std::vector<SDL_Vertex> v(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) v[i] = {{pts[i].x, pts[i].y}, col, {0, 0}};
  SDL_RenderGeometry(_sdl, nullptr, v.data(), static_cast<int>(v.size() / 3 * 3), nullptr, 0);
  ++_stats.drawCalls;
}

void Renderer::DrawPolygon(const std::vector<Vec2>& points, Color color) {
  if (points.size() < 3) return;
  std::vector<Vec2> pts = points;
  if (!ClampPoints(pts)) return;
  if (_sdl && Direct()) {
    // Convex: filled in one pass (translucent polygons blend once, with no seams).
    SDL_Color col = ToSdl(color);
    const uint8_t c8[4] = {col.r, col.g, col.b, col.a};
    FillConvexDirect(pts.data(), static_cast<int>(pts.size()), c8);
    return;
  }
  std::vector<Vec2> tris;
  tris.reserve((pts.size() - 2) * 3);
  for (size_t i = 1; i + 1 < pts.size(); ++i) {
    tris.push_back(pts[0]);
    tris.push_back(pts[i]);
    tris.push_back(pts[i + 1]);
  }
  DrawTriangles(tris, color);
}

void Renderer::DrawCircle(Vec2 center, float radius, Color color, int segments) {
  if (!(radius > 0)) return;
  if (segments <= 0) segments = static_cast<int>(std::clamp(radius * 0.8f, 12.0f, 96.0f));
  std::vector<Vec2> pts(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * i / segments;
    pts[static_cast<size_t>(i)] = center + Vec2{std::cos(a) * radius, std::sin(a) * radius};
  }
  DrawPolygon(pts, color);
}

void Renderer::DrawLine(Vec2 a, Vec2 b, float width, Color color) {
  Vec2 d = (b - a).Normalized();
  if (d == Vec2{}) return;
  Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
  Vec2 c[4] = {a + n, b + n, b - n, a - n};
  DrawQuad(c, color);
}

void Renderer::SetClip(const Rect* rect) {
  if (!_sdl) return;
  if (!rect) {
    SDL_RenderSetClipRect(_sdl, nullptr);
    _clip[2] = 0;
    return;
  }
  Vec2 lo{rect->x, rect->y}, hi{rect->x + rect->width, rect->y + rect->height};
  if (!ClampPoint(lo) || !ClampPoint(hi)) lo = hi = {};  // not a number: nothing shows
  SDL_Rect r{static_cast<int>(std::floor(lo.x)), static_cast<int>(std::floor(lo.y)),
             static_cast<int>(std::ceil(hi.x) - std::floor(lo.x)), static_cast<int>(std::ceil(hi.y) - std::floor(lo.y))};
  SDL_RenderSetClipRect(_sdl, &r);
  _clip[0] = r.x;
  _clip[1] = r.y;
  _clip[2] = std::max(r.w, 0);
  _clip[3] = std::max(r.h, 0);
  if (_clip[2] == 0) _clip[3] = 0, _clip[2] = -1;  // an empty clip hides everything
}

void Renderer::BlitDirect(const SoftPixels& src, int sx, int sy, int w, int h, int dx, int dy, const uint8_t mod[4],
                          bool flipX, bool flipY) {
  SDL_RenderFlush(_sdl);
  int cx0 = 0, cy0 = 0, cx1 = _surface->w, cy1 = _surface->h;
  if (_clip[2] != 0) {
    if (_clip[2] < 0) return;
    cx0 = std::max(cx0, _clip[0]);
    cy0 = std::max(cy0, _clip[1]);
    cx1 = std::min(cx1, _clip[0] + _clip[2]);
    cy1 = std::min(cy1, _clip[1] + _clip[3]);
  }
  BlitSoftPixels(src, sx, sy, w, h, _surface, dx, dy, cx0, cy0, cx1, cy1, mod, flipX, flipY);
}

void Renderer::FillConvexDirect(const Vec2* pts, int n, const uint8_t col[4]) {
  if (n < 3 || col[3] == 0) return;
  SDL_RenderFlush(_sdl);
  int cx0 = 0, cy0 = 0, cx1 = _surface->w, cy1 = _surface->h;
  if (_clip[2] != 0) {
    if (_clip[2] < 0) return;
    cx0 = std::max(cx0, _clip[0]);
    cy0 = std::max(cy0, _clip[1]);
    cx1 = std::min(cx1, _clip[0] + _clip[2]);
    cy1 = std::min(cy1, _clip[1] + _clip[3]);
  }
  float minY = pts[0].y, maxY = pts[0].y;
  for (int i = 1; i < n; ++i) {
    minY = std::min(minY, pts[i].y);
    maxY = std::max(maxY, pts[i].y);
  }
  // Pixels whose centres lie inside, scanline by scanline.
  int y0 = std::max(cy0, static_cast<int>(std::ceil(minY - 0.5f)));
  int y1 = std::min(cy1, static_cast<int>(std::ceil(maxY - 0.5f)));
  uint32_t solid = 0xff000000u | (uint32_t(col[0]) << 16) | (uint32_t(col[1]) << 8) | col[2];
  for (int y = y0; y < y1; ++y) {
    float yc = y + 0.5f;
    float xl = 1e30f, xr = -1e30f;
    for (int i = 0; i < n; ++i) {
      Vec2 a = pts[i], b = pts[(i + 1) % n];
      if ((a.y <= yc && b.y > yc) || (b.y <= yc && a.y > yc)) {
        float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
        xl = std::min(xl, x);
        xr = std::max(xr, x);
      }
    }
    if (xl > xr) continue;
    int x0 = std::max(cx0, static_cast<int>(std::ceil(xl - 0.5f)));
    int x1 = std::min(cx1, static_cast<int>(std::ceil(xr - 0.5f)));
    uint32_t* dp = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(_surface->pixels) + y * _surface->pitch);
    if (col[3] == 255) {
      for (int x = x0; x < x1; ++x) dp[x] = solid;
    } else {
      for (int x = x0; x < x1; ++x) dp[x] = BlendPixel(dp[x], col[0], col[1], col[2], col[3]);
    }
  }
  ++_stats.drawCalls;
}

}  // namespace engine
