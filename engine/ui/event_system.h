#pragma once
// The user-interface subsystem: each frame it lays out the canvases, turns the pointers (the
// mouse and every finger) into pointer events on the widgets under them, and draws the canvases
// over the world (an overlay of the renderer).
//
// Events: enter and exit (the pointer moves onto or off an object or one of its children), down,
// up, click (down and up on the same object), begin drag / drag / end drag (after the pointer
// moved `dragThreshold` canvas pixels while down). Each event goes to the first object from the
// hit object up through its parents that has an active, enabled component implementing the
// handler, and to every such component on that object. When a drag starts on an object other
// than the pressed one, the pressed one gets its up and no click follows.
//
// The interface takes input before the world: pointers are read in BeginFrame (frame step 1,
// after the input subsystem when it was added first), so the game's Update can ask
// IsPointerOverUI() and ignore pointers the interface took.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/subsystem.h"

namespace engine {

class Engine;
class GameObject;
class Canvas;
class Renderer;

/// The id of the mouse pointer; touches use their finger id (0, 1, ...).
constexpr int kMousePointerId = -1;

struct PointerEventData {
  int pointerId = kMousePointerId;
  /// Canvas pixels (y up).
  Vec2 position;
  /// Movement since the previous frame, canvas pixels.
  Vec2 delta;
  Vec2 pressPosition;
  /// Window pixels (origin top-left, y down).
  Vec2 windowPosition;
  /// The object under the pointer (topmost raycast target), null over nothing.
  Handle<GameObject> hovered;
  /// The object that took the down, the one that will get the click, and the one dragged.
  Handle<GameObject> pointerPress;
  Handle<GameObject> pointerClick;
  Handle<GameObject> pointerDrag;
  /// The object the pointer counts as inside of (enter/exit).
  Handle<GameObject> pointerEnter;
  bool pressed = false;
  bool dragging = false;
  bool eligibleForClick = false;
  /// A down handler may clear this to get drag events from the first movement (sliders,
  /// joysticks); reset to true at every press.
  bool useDragThreshold = true;
};

class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData& e) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData& e) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData& e) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData& e) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData& e) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData& e) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData& e) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData& e) = 0; };

/// One pointer as read for a frame: window pixels and whether it is pressed.
struct PointerSample {
  int id = kMousePointerId;
  Vec2 windowPosition;
  bool pressed = false;
  /// Went down and up again since the last frame (a tap shorter than a frame).
  bool tapped = false;
};

class EventSystem : public Subsystem {
 public:
  FrameStep frameStep() const override { return FrameStep::Ui; }
  EventSystem();
  ~EventSystem() override;

  /// The engine's event system, or nullptr.
  static EventSystem* Current(const Engine& engine);

  /// Canvas pixels a pressed pointer must move before a drag starts.
  float dragThreshold = 10;
  /// False: pointers are ignored (layout and drawing go on).
  bool sendPointerEvents = true;

  /// True when the mouse or any finger is over a raycast target of the interface (or is
  /// holding something it pressed there), as of this frame's pointer pass.
  bool IsPointerOverUI() const;
  /// The same for one pointer (kMousePointerId or a finger id).
  bool IsPointerOverUI(int pointerId) const;
  /// Raycast at a window point now (uses the last layout).
  bool IsPointerOverUI(Vec2 windowPosition) const;
  /// The topmost raycast target at a canvas point, nullptr over nothing.
  GameObject* RaycastCanvas(Vec2 canvasPosition) const;
  /// Every raycast target at a canvas point, topmost first.
  std::vector<GameObject*> RaycastAllCanvas(Vec2 canvasPosition) const;

  /// Replaces where pointers come from (default: the input subsystem's mouse and touches; with
  /// touches present the mouse is ignored). Tests feed samples through this.
  void SetPointerSource(std::function<std::vector<PointerSample>()> source);
  /// The state of a pointer seen this frame, nullptr when it is not present.
  const PointerEventData* FindPointer(int pointerId) const;

  /// Lays out every canvas now.
  void LayoutNow();
  /// Draws the canvases into the renderer's frame (the overlay calls this).
  void Draw(Renderer& renderer);

  void OnAttach(Engine& engine) override;
  void BeginFrame(double unscaledDeltaSeconds) override;
  void OnSceneUnloading(Scene& scene) override;
  Engine& engine() const { return *_engine; }

 private:
  struct Pointer;
  struct HitEntry;
  void EnsureOverlay();
  void ProcessPointers();
  void ProcessPointer(Pointer& p, const PointerSample& s, bool present);
  std::vector<PointerSample> ReadPointers() const;

  Engine* _engine = nullptr;
  Renderer* _overlayRenderer = nullptr;
  std::function<std::vector<PointerSample>()> _source;
  std::vector<std::unique_ptr<Pointer>> _pointers;
  std::vector<HitEntry> _hits;  ///< raycast targets in drawing order
  friend class UiPass;
};

}  // namespace engine
