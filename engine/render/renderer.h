#pragma once
// The renderer subsystem: the window, the SDL renderer, the art and text caches, and the frame's
// drawing (frame step 8). The world is drawn through the main camera, sorted by sorting layer,
// sorting order and depth; overlays (the user interface, the debug overlay) are drawn on top.
//
// Backends:
//  - Window: an SDL window (resizable; F11 or Alt+Enter toggles fullscreen), presented through
//    SDL's accelerated renderer where the machine has hardware GL, and otherwise drawn by the
//    engine's software blits into the window's own surface (presentation.h says how it is
//    chosen). A window frame whose drawing is the same as the last one's is neither drawn nor
//    presented: a still screen costs almost nothing.
//  - Offscreen: the engine's software blits into a surface of a fixed size; no window. Tests and
//    headless screenshots use it (works with SDL_VIDEODRIVER=dummy); its pixels are the ones the
//    software window presentation shows.
//  - Null: nothing is drawn. SaveScreenshot and RenderFrame still work: they make an offscreen
//    surface at the reference resolution on first use.
//
// The engine does not call Render() when it is headless; tests call RenderFrame() themselves.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"
#include "engine/render/presentation.h"
#include "engine/render/screen_mapping.h"
#include "engine/render/soft_target.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class Engine;
class Camera;
class ArtCache;
class TextCache;
class DebugDraw;
class Renderer2D;
class SoftPixels;

enum class RenderBackend {
  Auto,       ///< Window, or Null when the engine is headless
  Window,
  Offscreen,
  Null,
};

struct RendererOptions {
  RenderBackend backend = RenderBackend::Auto;
  std::string title = "Brassfang";
  /// Window size (Window) or surface size (Offscreen) in pixels; 0 means 1280x720 for a window
  /// and the reference resolution offscreen.
  int width = 0;
  int height = 0;
  bool fullscreen = false;
  bool resizable = true;
  /// How a window presents; Auto decides by the machine's GL (presentation.h). The offscreen
  /// target always draws in software.
  Presentation presentation = Presentation::Auto;
  /// A window frame whose drawing is the same as the last one's is skipped.
  bool skipUnchangedFrames = true;
  bool vsync = true;
  /// Read the SDL event queue in BeginFrame (quit, window size, F3, F11). Off when another
  /// subsystem owns the queue and passes the events on to HandleEvent (the runtime wires the
  /// input's pump that way).
  bool pollEvents = true;
  /// When no window can be made, draw offscreen instead (tests, tools). Off for the game: it
  /// then has no target, logs nothing itself, and windowError() says why.
  bool offscreenFallback = true;
  /// Colour of the letterbox bars.
  Color barColor{0, 0, 0, 1};
  /// Threads (this one included) that rasterise the new pictures of a frame together; 0 is
  /// one per processor, at most 8.
  unsigned artWorkers = 0;
  /// When a scene has loaded, a window notes the pictures its first frame will show and starts
  /// rasterising them at once, while the scene's first Start and Update run.
  bool prefetchSceneArt = true;
};

/// Counters of the renderer; the rasterisation counts only ever grow.
struct RenderStats {
  int64_t framesRendered = 0;
  int64_t framesPresented = 0;  ///< window frames drawn and shown (unchanged ones are not)
  int drawCalls = 0;         ///< this frame
  int renderersDrawn = 0;    ///< world renderers drawn this frame
  int renderersCulled = 0;   ///< world renderers outside the view this frame
  int64_t artRasterizations = 0;   ///< art files rasterised into textures, ever
  int64_t textRasterizations = 0;  ///< text strings rasterised into textures, ever
};

/// A texture owned by one of the renderer's caches, valid until the cache evicts it (it is kept
/// while used every frame). `width`/`height` are its pixel size.
struct TextureRef {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  explicit operator bool() const { return texture != nullptr; }
};

/// Text rasterisation request: one font (resource or file), pixel size, wrap width (0: no
/// wrapping) and line alignment. Text is rasterised white; colour comes from the draw call.
struct TextStyle {
  std::string font;  ///< "Fonts/SIMHEI", a data path, or empty for the default font
  int pixelSize = 24;
  int wrapWidth = 0;
  int align = 0;     ///< 0 left, 1 centre, 2 right (for wrapped lines)
  bool operator==(const TextStyle&) const = default;
};

/// Whole output pixels for art drawn `drawn` pixels wide or tall: rounded up, except that a
/// value within 1/64 of a whole number above it counts as that number, so float noise in a
/// computed size (1920.0001) never asks for a new rasterisation. 0 for nothing, not a number or
/// less; at most 16384.
int SnapArtPixels(float drawn);

class Renderer : public Subsystem {
 public:
  FrameStep frameStep() const override { return FrameStep::Rendering; }
  explicit Renderer(RendererOptions options = {});
  ~Renderer() override;

  const RendererOptions& options() const { return _options; }
  /// The backend in use (never Auto once attached).
  RenderBackend backend() const { return _backend; }
  /// False for Null until an offscreen surface was made.
  bool hasTarget() const { return _sdl != nullptr; }

  // Window -----------------------------------------------------------------------------------
  SDL_Window* window() const { return _window; }
  SDL_Renderer* sdl() const { return _sdl; }
  /// Name of the SDL render driver ("software", "opengl", ...), "" without one.
  std::string driverName() const;
  /// How frames reach the target: Gl or Software (Software offscreen; Auto without a target).
  Presentation presentation() const { return _presentation; }
  /// Why the window could not be made ("" when it was, or none was asked for).
  const std::string& windowError() const { return _windowError; }
  /// Refresh rate of the window's display in frames per second; 60 when it is not known.
  int refreshRate() const;
  bool fullscreen() const { return _fullscreen; }
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!_fullscreen); }
  /// Resizes the window or the offscreen surface.
  void SetSize(int width, int height);

  // Coordinates --------------------------------------------------------------------------------
  /// The current window/canvas mapping (recomputed at every frame and resize).
  const ScreenMapping& mapping() const { return _mapping; }
  Vec2 WindowToCanvas(Vec2 windowPx) const { return _mapping.WindowToCanvas(windowPx); }
  Vec2 CanvasToWindow(Vec2 canvasPx) const { return _mapping.CanvasToWindow(canvasPx); }

  // Frame ----------------------------------------------------------------------------------------
  /// Draws one frame into the target (and presents it when there is a window).
  void Render() override;
  /// Same as Render(); for tests and headless runs (makes the offscreen target when needed).
  void RenderFrame();
  /// Draws a frame and writes what is on the target to a PNG file. False (logged) on failure.
  bool SaveScreenshot(const std::string& path);
  /// Draws a frame and returns a copy of the target as a 32-bit RGBA surface (caller frees it
  /// with SDL_FreeSurface); nullptr on failure.
  SDL_Surface* CaptureFrame();
  const RenderStats& stats() const { return _stats; }

  /// Overlays drawn after the world in ascending `order` (the user interface uses 100, the
  /// physics debug overlay 1000). Returns an id for RemoveOverlay.
  int AddOverlay(int order, std::function<void(Renderer&)> draw);
  void RemoveOverlay(int id);

  /// The debug overlay (F3 toggles it when there is a window): draws what the hook draws, in
  /// world units through the camera (the runtime hooks the physics colliders and contacts).
  bool debugOverlay = false;
  void SetDebugDrawHook(std::function<void(DebugDraw&)> hook) { _debugHook = std::move(hook); }

  // Art and text ---------------------------------------------------------------------------------
  /// Art file under the data root ("art/demo/crate.svg", PNG accepted) rasterised for drawing at
  /// `pixelWidth` x `pixelHeight` output pixels (the art's aspect is kept) and cached; PNG is
  /// loaded once. With `changing` (the drawn size is animating) SVG is rasterised at a coarse
  /// size bucket at or above the request instead, so a tween does not rasterise every frame.
  /// Empty ref when the file does not load (logged once per path) or there is no target.
  TextureRef GetArt(const std::string& path, int pixelWidth, int pixelHeight, bool changing = false);
  /// The art's own size in pixels (SVG: its width/height or viewBox); (0,0) when it does not
  /// load. Works without a target.
  Vec2 ArtNaturalSize(const std::string& path);
  /// `text` rasterised in `style`, cached by text and style: unchanged text costs no new
  /// rasterisation. Empty ref for empty text, a missing font or no target.
  TextureRef GetText(const std::string& text, const TextStyle& style);
  /// Size in pixels of `text` in `style` as GetText would make it (works without a target when
  /// the font loads). (0,0) for empty text or a missing font.
  Vec2 MeasureText(const std::string& text, const TextStyle& style);

  // Drawing primitives (valid while a frame is drawn; coordinates in output pixels) --------------
  /// A quad with corners in order top-left, top-right, bottom-right, bottom-left (of the image),
  /// `uv` the source rectangle in 0..1 texture coordinates (x, y: top-left). No texture: solid.
  void DrawQuad(const Vec2 corners[4], Color color, SDL_Texture* texture = nullptr,
                Rect uv = {0, 0, 1, 1});
  /// Axis-aligned rectangle (x, y: top-left), filled with `color`, or the texture tinted by it.
  void DrawRect(Rect rect, Color color, SDL_Texture* texture = nullptr, Rect uv = {0, 0, 1, 1});
  /// Triangles (three points each) filled with `color`.
  void DrawTriangles(const std::vector<Vec2>& points, Color color);
  /// A convex polygon or circle in output pixels.
  void DrawPolygon(const std::vector<Vec2>& points, Color color);
  void DrawCircle(Vec2 center, float radius, Color color, int segments = 0);
  /// A line of `width` output pixels.
  void DrawLine(Vec2 a, Vec2 b, float width, Color color);
  /// Clip subsequent drawing to `rect` (output pixels, x, y: top-left); nullptr clears.
  void SetClip(const Rect* rect);
  /// The camera the world is drawn through in this frame (nullptr outside a frame or when the
  /// scene has no camera).
  const Camera* currentCamera() const { return _camera; }

  // Subsystem ------------------------------------------------------------------------------------
  void OnAttach(Engine& engine) override;
  void BeginFrame(double unscaledDeltaSeconds) override;
  void OnSceneLoaded(Scene& scene) override;
  Engine& engine() const { return *_engine; }
  /// One SDL event for the window: size changes, F11 / Alt+Enter (fullscreen), F3 (overlay).
  void HandleEvent(const SDL_Event& event);

 private:
  bool EnsureTarget();
  bool CreateWindowTarget();
  bool CreateOffscreenTarget(int width, int height);
  /// Blending on, and the art and text caches drawing through the new SDL renderer.
  void AttachCaches();
  void DestroyTarget();
  void UpdateMapping();
  void DrawWorld();
  void DrawDebugOverlay();
  /// Draws the frame; false when a window frame was the same as the last one and was left out.
  bool DrawFrame(bool force = false);
  void DrawPass();
  void DrawBars();
  /// The engine's software blits draw (the offscreen surface, or the window's surface of the
  /// software presentation when its layout suits them).
  bool Direct() const { return static_cast<bool>(_soft); }
  void BindWindowSurface();
  // The primitives as they draw; while a window frame is recorded the public ones only note
  // what they were asked.
  void ExecQuad(const Vec2 corners[4], Color color, SDL_Texture* texture, Rect uv);
  void ExecTriangles(const Vec2* points, size_t count, Color color);
  void ExecPolygon(const Vec2* points, size_t count, Color color);
  void ExecClip(const Rect* rect);
  void FillDirect(const Vec2* points, int count, Color color);
  struct DrawCommand {
    enum Kind : uint8_t { Quad, Triangles, Polygon, Clip, NoClip } kind = Quad;
    Color color;
    SDL_Texture* texture = nullptr;
    Rect uv;
    Vec2 corners[4];
    uint32_t first = 0, count = 0;  ///< points of Triangles and Polygon in _points
    bool operator==(const DrawCommand&) const = default;
  };
  struct Recording {
    std::vector<DrawCommand> commands;
    std::vector<Vec2> points;
    uint64_t textures = 0;  ///< rasterisations up to the frame: a new texture may reuse an address
    bool operator==(const Recording&) const = default;
  };
  void Replay(const Recording& r);

  RendererOptions _options;
  RenderBackend _backend = RenderBackend::Auto;
  Engine* _engine = nullptr;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _sdl = nullptr;
  SDL_Surface* _surface = nullptr;  ///< offscreen target (owned)
  SoftTarget _soft;
  Presentation _presentation = Presentation::Auto;
  bool _recording = false;
  bool _redraw = true;  ///< the window needs a full frame (shown, resized, exposed)
  Recording _frame, _shown;
  bool _fullscreen = false;
  bool _videoInit = false;
  ScreenMapping _mapping;
  RenderStats _stats;
  const Camera* _camera = nullptr;
  std::unique_ptr<ArtCache> _art;
  std::unique_ptr<TextCache> _text;
  struct Overlay {
    int id;
    int order;
    std::function<void(Renderer&)> draw;
  };
  std::vector<Overlay> _overlays;
  std::string _windowError;
  int _nextOverlayId = 1;
  std::function<void(DebugDraw&)> _debugHook;
  struct DrawItem {
    Renderer2D* r;
    int layer;
    int order;
    float z;
    uint64_t seq;
  };
  std::vector<DrawItem> _drawItems;  ///< reused by DrawWorld
};

/// World-space drawing for debug overlays (outlines and points, in world units).
class DebugDraw {
 public:
  virtual ~DebugDraw() = default;
  virtual void Polygon(const std::vector<Vec2>& worldPoints, Color color) = 0;
  virtual void Circle(Vec2 center, float radius, Color color) = 0;
  virtual void Segment(Vec2 a, Vec2 b, Color color) = 0;
  virtual void Point(Vec2 p, float sizePixels, Color color) = 0;
};

}  // namespace engine
