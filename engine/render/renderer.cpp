/*
 * Draws the camera's view of the world and the overlays through SDL, into a window or an offscreen
 * surface. OnAttach makes the two caches and picks the target; from then on DrawFrame runs
 * DrawPass, which paints bars and background, draws the sorted renderers and then calls the
 * overlays. With skipUnchangedFrames a window's pass is recorded first, and replayed only if it
 * differs from the frame on screen. The caches' textures belong to the SDL renderer, so the caches
 * are detached before that renderer is destroyed.
 */
#include "engine/render/renderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/render_caches.h"
#include "engine/render/render_list.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

namespace {

/// Draws debug shapes through the camera as thin outlines.
class WorldDebugDraw : public DebugDraw {
 public:
  // Holds the renderer by reference, so it must not outlive it; DrawDebugOverlay makes one on the
  // stack for a single hook call.
  WorldDebugDraw(Renderer& r, const Affine& m) : _r(r), _m(m) {}
  void Polygon(const std::vector<Vec2>& pts, Color color) override {
    // The modulo closes the outline: three points give segments 0-1, 1-2 and 2-0. An empty list
    // draws nothing.
    for (size_t i = 0; i < pts.size(); ++i) Segment(pts[i], pts[(i + 1) % pts.size()], color);
  }
  void Circle(Vec2 center, float radius, Color color) override {
    const int n = 24;
    Vec2 prev = center + Vec2{radius, 0};
    for (int i = 1; i <= n; ++i) {
      // Each step turns 15 degrees (360 / 24), and i = n comes back to the starting angle, which
      // closes the ring.
      float a = 2 * kPi * i / n;
      Vec2 p = center + Vec2{std::cos(a) * radius, std::sin(a) * radius};
      Segment(prev, p, color);
      prev = p;
    }
  }
  // Only the end points go through the camera transform; the width of 2 is passed unscaled, so
  // zooming in does not thicken the outlines.
  void Segment(Vec2 a, Vec2 b, Color color) override { _r.DrawLine(_m.Apply(a), _m.Apply(b), 2, color); }
  void Point(Vec2 p, float size, Color color) override {
    // The size is in output pixels, not world units: size 6 at output (100, 50) covers 97 to 103
    // across and 47 to 53 down.
    Vec2 o = _m.Apply(p);
    _r.DrawRect({o.x - size / 2, o.y - size / 2, size, size}, color);
  }

 private:
  Renderer& _r;
  Affine _m;
};

}  // namespace

Renderer::Renderer(RendererOptions options) : _options(std::move(options)) {
  // hardware_concurrency may answer 0 when the count is unknown, which the clamp turns into 1; 16
  // threads become 8. A count set in the options is kept as given.
  if (_options.artWorkers == 0) _options.artWorkers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

// Members are destroyed after this body, so both caches still exist here and can let go of their
// textures before the SDL renderer goes.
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
        // Changing _backend is what makes the offscreen branch below run. In the Null case there
        // is no target yet, but EnsureTarget can still make one on demand.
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

// On failure _windowError says why and both _window and _sdl are null, so the caller can go on to
// another backend. Video started here stays up until DestroyTarget.
bool Renderer::CreateWindowTarget() {
  // The facts are gathered before this process starts its video: the GL probe runs in a child
  // that must not share a display connection with it.
  GlFacts facts;
  if (_options.presentation == Presentation::Auto) facts = GatherGlFacts(SDL_WasInit(SDL_INIT_VIDEO) == 0);
  PresentationChoice choice = ChoosePresentation(_options.presentation, facts);
  if (choice.presentation == Presentation::Software) {
    // The window's surface must stay a plain shared-memory image: by default SDL would back it
    // with a GL texture, loading the very driver this presentation exists to avoid.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      _windowError = std::string("video could not start: ") + SDL_GetError();
      return false;
    }
    // Remembers that the start was ours, so that DestroyTarget quits video only then and leaves
    // alone a subsystem that was already running.
    _videoInit = true;
  }
  int w = _options.width > 0 ? _options.width : 1280;
  int h = _options.height > 0 ? _options.height : 720;
  // With high-density output the window size and the pixel size can differ, which is why
  // UpdateMapping asks for both.
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (_options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!_window) {
    _windowError = std::string("window could not be made: ") + SDL_GetError();
    return false;
  }
  _fullscreen = _options.fullscreen;
  if (choice.presentation == Presentation::Gl) {
    Uint32 rflags = _options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    _sdl = SDL_CreateRenderer(_window, -1, rflags | SDL_RENDERER_ACCELERATED);
    if (!_sdl) {
      // The choice is rewritten, not just the renderer, because the code below takes the
      // presentation, the pixel copies and the logged reason from it.
      choice = {Presentation::Software, std::string("no accelerated renderer (") + SDL_GetError() + ")"};
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
  }
  // Reached with no renderer either because software was chosen or because the accelerated one
  // failed.
  if (!_sdl) _sdl = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  if (!_sdl) {
    _windowError = std::string("no SDL renderer: ") + SDL_GetError();
    SDL_DestroyWindow(_window);
    _window = nullptr;
    return false;
  }
  _presentation = choice.presentation;
  AttachCaches();
  if (_presentation == Presentation::Software) {
    // Set before any picture or string is asked for, so that the textures made from here on have
    // the pixel copies the software blits read.
    _art->keepPixels = _text->keepPixels = true;
    BindWindowSurface();
  }
  Log::Info("Renderer: window ", w, "x", h, ", ", PresentationName(_presentation), " presentation through the ",
            driverName(), " renderer (", choice.reason, ")");
  return true;
}

void Renderer::BindWindowSurface() {
  // The surface SDL's software renderer draws into; it is made again when the window's size
  // changes, so it is looked up every frame. Another layout is left to SDL's own drawing.
  SDL_Surface* s = SDL_GetWindowSurface(_window);
  _soft.Bind(SoftTarget::Accepts(s) ? s : nullptr);
}

// Falls back to 60 when the display cannot be queried or reports a rate of 0, which SDL uses for
// unknown. Other rates are held to 24..480, so 1000 gives 480. Without a window the first display
// is asked.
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

// SDL's software renderer and _soft both draw into the same _surface. If the renderer fails, the
// surface is freed and nulled too, so no half-made target is left and EnsureTarget can try again.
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
  _soft.Bind(_surface);
  _presentation = Presentation::Software;
  return true;
}

// The order matters: the caches drop their textures, then the renderer goes, then the surface or
// window it drew into, and video last. Every pointer is nulled, so a second call does nothing
// more.
void Renderer::DestroyTarget() {
  if (_art) _art->SetRenderer(nullptr);
  if (_text) _text->SetRenderer(nullptr);
  if (_sdl) SDL_DestroyRenderer(_sdl);
  _sdl = nullptr;
  if (_surface) SDL_FreeSurface(_surface);
  _surface = nullptr;
  _soft.Bind(nullptr);
  if (_window) SDL_DestroyWindow(_window);
  _window = nullptr;
  if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  _videoInit = false;
}

// Lets RenderFrame and CaptureFrame work without a target by making an offscreen one at the option
// size, or else the reference size. Fails before OnAttach, as the settings come from the engine.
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
  // The flag follows only a change that SDL accepted; the redraw and the new mapping are done
  // either way.
  if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) _fullscreen = on;
  _redraw = true;
  UpdateMapping();
}

// A window is resized in place, but an offscreen surface has a fixed size and is rebuilt with a
// new renderer. With neither, the size is only stored for UpdateMapping and a later EnsureTarget.
void Renderer::SetSize(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (_window) {
    SDL_SetWindowSize(_window, width, height);
  } else if (_surface || _backend != RenderBackend::Window) {
    _options.width = width;
    _options.height = height;
    if (_surface) {
      // The caches must let go of the old renderer's textures first; CreateOffscreenTarget then
      // attaches them to the new one.
      if (_art) _art->SetRenderer(nullptr);
      if (_text) _text->SetRenderer(nullptr);
      SDL_DestroyRenderer(_sdl);
      SDL_FreeSurface(_surface);
      _sdl = nullptr;
      _surface = nullptr;
      _soft.Bind(nullptr);
      CreateOffscreenTarget(width, height);
    }
  }
  UpdateMapping();
}

// Window size is in window units and output size in pixels: a 1280x720 window may have a 2560x1440
// output. If the output cannot be queried, the window size serves for both; with no target, the
// option size or the reference size does.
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
    // What the window shows may be gone (uncovered, resized, back from hiding): draw it whole.
    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
        e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
        e.window.event == SDL_WINDOWEVENT_RESTORED)
      _redraw = true;
  } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
    // Key repeats are filtered out above, so holding F11 or F3 toggles once rather than
    // flickering.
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
  // Runs even when pollEvents is off and the queue is not drained here, so the mapping still
  // follows the window.
  UpdateMapping();
}

int Renderer::AddOverlay(int order, std::function<void(Renderer&)> draw) {
  int id = _nextOverlayId++;
  _overlays.push_back({id, order, std::move(draw)});
  // Lower orders draw first and so lie underneath. The stable sort keeps equal orders as they were
  // added: 5, 0, 5 becomes 0, first 5, second 5.
  std::stable_sort(_overlays.begin(), _overlays.end(), [](const Overlay& a, const Overlay& b) { return a.order < b.order; });
  return id;
}

void Renderer::RemoveOverlay(int id) {
  std::erase_if(_overlays, [id](const Overlay& o) { return o.id == id; });
}

// Frame -------------------------------------------------------------------------------------------

void Renderer::Render() {
  if (!_sdl) return;
  // A skipped frame is not presented, so the window keeps showing the last one. An offscreen frame
  // needs no present: it is already in the surface.
  if (DrawFrame() && _window) {
    SDL_RenderPresent(_sdl);
    ++_stats.framesPresented;
  }
}

void Renderer::RenderFrame() {
  if (!EnsureTarget()) return;
  Render();
}

// Returns false only when a recorded frame matched the shown one and was left undrawn; `force`
// rules that out for callers that need the pixels.
bool Renderer::DrawFrame(bool force) {
  UpdateMapping();
  if (_window && _presentation == Presentation::Software) BindWindowSurface();
  // A window frame is first noted down: when it asks for exactly what the one on screen was
  // drawn from, with no texture made since, it is neither drawn nor presented.
  _recording = _window && _options.skipUnchangedFrames;
  // New pictures are only noted in the first pass; when there were any, they are rasterised
  // together on worker threads and the frame is drawn again with them.
  _art->noteMisses = true;
  DrawPass();
  _art->noteMisses = false;
  // A batch started by OnSceneLoaded must also be finished here, even if this pass noted nothing
  // new. The second pass starts from cleared commands and counters, so nothing is counted twice.
  if (_art->anyNoted() || _art->anyStarted()) {
    _art->MakeNoted(_stats, _stats.framesRendered, _options.artWorkers);
    DrawPass();
  }
  bool drawn = true;
  if (_recording) {
    _recording = false;
    // The running total of rasterisations takes part in the comparison: with 40 at the shown frame
    // and 41 now, the frames differ even if their commands are alike.
    _frame.textures = static_cast<uint64_t>(_stats.artRasterizations + _stats.textRasterizations);
    if (!force && !_redraw && _frame == _shown) {
      drawn = false;
    } else {
      Replay(_frame);
      // What was just drawn becomes the reference for the next comparison, and the old one's
      // buffers are reused, since DrawPass clears them. A skipped frame leaves _shown untouched.
      std::swap(_frame, _shown);
      _redraw = false;
    }
  }
  // Skipped frames count too, because this number is the clock the caches age their textures by.
  ++_stats.framesRendered;
  _art->Evict(_stats.framesRendered);
  _text->Evict(_stats.framesRendered);
  return drawn;
}

void Renderer::OnSceneLoaded(Scene&) {
  if (!_window || !_sdl || !_options.prefetchSceneArt || _art->anyStarted()) return;
  // A pass that only notes what the scene shows now: nothing is drawn, the pictures it lacks
  // start rasterising on worker threads, and the first frame finds them made or on their way
  // (what Start adds is noted by that frame itself).
  UpdateMapping();
  _recording = true;
  _art->noteMisses = true;
  DrawPass();
  _art->noteMisses = false;
  _recording = false;
  // The noted commands were never drawn, so they are dropped; _shown still describes what is on
  // screen.
  _frame.commands.clear();
  _frame.points.clear();
  _art->StartNoted(_options.artWorkers);
}

void Renderer::DrawPass() {
  _stats.drawCalls = 0;
  _stats.renderersDrawn = 0;
  _stats.renderersCulled = 0;
  _frame.commands.clear();
  _frame.points.clear();
  ExecClip(nullptr);
  DrawBars();
  _camera = Camera::main(*_engine);
  Color bg = _camera ? _camera->backgroundColor : Color{0, 0, 0, 1};
  // Forced opaque, so that the previous frame cannot show through. Without a camera the view is
  // black and DrawWorld does nothing, but the overlays still run.
  bg.a = 1;
  DrawRect(_mapping.viewport, bg);
  Rect clip = _mapping.viewport;
  // Keeps sprites that stick out of the view from painting over the letterbox bars.
  SetClip(&clip);
  DrawWorld();
  DrawDebugOverlay();
  for (size_t i = 0; i < _overlays.size(); ++i) {
    auto draw = _overlays[i].draw;  // an overlay may add or remove overlays
    int order = _overlays[i].order;
    // Set again for each overlay, as the one before may have changed the clip.
    SetClip(&clip);
    if (draw) Guarded([&] { return "render overlay (order " + std::to_string(order) + ")"; }, [&] { draw(*this); });
  }
  SetClip(nullptr);
  _camera = nullptr;
}

void Renderer::DrawBars() {
  // Only the letterbox bars are cleared: the view itself is filled with the camera's colour.
  const Rect& vp = _mapping.viewport;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(_sdl, &w, &h) != 0) return;
  float x0 = std::round(vp.x), y0 = std::round(vp.y);
  float x1 = std::round(vp.x + vp.width), y1 = std::round(vp.y + vp.height);
  float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Color bar = _options.barColor;
  bar.a = 1;
  // The view is empty or wholly outside the output, so everything is bar.
  if (x0 >= fw || y0 >= fh || x1 <= 0 || y1 <= 0 || x1 <= x0 || y1 <= y0) {
    DrawRect({0, 0, fw, fh}, bar);
    return;
  }
  if (y0 > 0) DrawRect({0, 0, fw, y0}, bar);
  if (y1 < fh) DrawRect({0, y1, fw, fh - y1}, bar);
  // The top and bottom bars span the full width, so the side bars fill only the height between
  // them. A 1600x900 view centred in 1600x1200 has y0 = 150 and y1 = 1050: two bars of 150 and
  // none at the sides.
  float top = std::max(y0, 0.0f), bottom = std::min(y1, fh);
  if (x0 > 0) DrawRect({0, top, x0, bottom - top}, bar);
  if (x1 < fw) DrawRect({x1, top, fw - x1, bottom - top}, bar);
}

// Maps world units, y up, to output pixels, y down, with the view centre in the middle of the
// viewport. With 100 pixels per unit, scale 2, reference 1920x1080, viewport at (0, 0) and centre
// (3, 1), ppu is 200, tx is 1320 and ty is 1280, so world (3, 1) lands on (1920, 1080).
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
  // Compacting renumbers the slots through _listSlot, so that a later Remove still finds its
  // entry.
  auto& live = _engine->Extension<RenderList>().renderers.Compacted([](Renderer2D& r) -> int& { return r._listSlot; });
  for (Renderer2D* r : live) {
    if (!r->enabled() || !r->gameObject().activeInHierarchy()) continue;
    items.push_back({r, r->sortingLayerIndex(), r->sortingOrder, r->transform().localZ(), r->enableSequence()});
  }
  // Within a layer and order the larger z is drawn first: z 5 goes down before z 1, which covers
  // it. The enable sequence settles the remaining ties, so overlapping sprites do not swap between
  // frames.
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
    // Bounds with no width and no height cannot be tested against the view, so such a renderer is
    // drawn rather than culled.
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
  // Called after the world and before the overlays, so the outlines lie over the sprites and under
  // the overlays.
  if (!debugOverlay || !_debugHook || !_camera) return;
  WorldDebugDraw dd(*this, WorldToOutputOf(*_camera, _mapping));
  _debugHook(dd);
}

// The caller owns the returned surface and frees it, as SaveScreenshot does; nullptr means there
// was no target or the read failed.
SDL_Surface* Renderer::CaptureFrame() {
  if (!EnsureTarget()) return nullptr;
  DrawFrame(true);  // a presented frame is not kept by every driver: draw it again
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(_sdl, &w, &h);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!out) return nullptr;
  if (SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) != 0) {
    Log::Error("Renderer: reading the frame failed: ", SDL_GetError());
    SDL_FreeSurface(out);
    return nullptr;
  }
  // Presented only after the read, because SDL does not keep the back buffer's contents valid past
  // a present.
  if (_window) {
    SDL_RenderPresent(_sdl);
    ++_stats.framesPresented;
  }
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
  // Written as a negation so that NaN ends here too, along with zero and negative sizes.
  if (!(drawn > 0)) return 0;
  constexpr float kSnap = 1.0f / 64;
  // An excess of up to 1/64 pixel is treated as rounding noise: 64.01 gives 64, while 64.1 gives
  // 65. Limiting to 16384 first keeps a huge value from overflowing the int; the clamp lifts a
  // tiny size such as 0.01 to 1.
  float whole = std::ceil(std::min(drawn, 16384.0f) - kSnap);
  return std::clamp(static_cast<int>(whole), 1, 16384);
}

TextureRef Renderer::GetArt(const std::string& path, int pixelWidth, int pixelHeight, bool changing) {
  if (!_art) return {};
  // framesRendered rises only at the end of DrawFrame, so both passes of a frame ask with the same
  // frame number.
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

}  // namespace engine
