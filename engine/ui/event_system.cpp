/*
 * Lays out canvases with one recursive walk, Visit, and uses its results for both input and
 * drawing. At the start of a frame the walk collects raycast targets, and each pointer sample is
 * then tested against them and turned into events by ProcessPointer. Draw later repeats the walk
 * to collect graphics, so changes made in between reach the screen, while raycasts keep using the
 * earlier hit list. Both lists are in drawing order, so hit tests read theirs backwards to find
 * the topmost target first.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_pass.h"

namespace engine {

// The layout pass ------------------------------------------------------------------------------

namespace {

// What an object hands down to its children. Visit works on copies, so nothing leaks between
// siblings. The rect is in the object's local space, the clip in canvas pixels, and the clip means
// something only while clipped is true.
struct NodeState {
  Affine localToCanvas;
  Rect rect;
  float alpha = 1;
  bool blocks = true;
  bool clipped = false;
  Rect clip;
};

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Handles an object before its children, which puts parents under their children in both lists.
// The root keeps the state it is given, so the canvas object's own transform does not move the
// interface.
void Visit(GameObject& o, const NodeState& parent, std::vector<UiDrawEntry>* draws, std::vector<UiHitEntry>* hits,
           bool isRoot) {
  NodeState s = parent;
  Transform& t = o.transform();
  RectTransform* rt = o.GetComponent<RectTransform>();
  if (!isRoot) {
    const Rect& pr = parent.rect;
    if (rt) {
      // Anchors are fractions of the parent rectangle, and sizeDelta is added to the span between
      // them. With a parent from x -100 to 100, anchors 0 and 1 and sizeDelta.x -20, the width is
      // 180.
      Vec2 amin{pr.x + pr.width * rt->anchorMin.x, pr.y + pr.height * rt->anchorMin.y};
      Vec2 amax{pr.x + pr.width * rt->anchorMax.x, pr.y + pr.height * rt->anchorMax.y};
      Vec2 size = amax - amin + rt->sizeDelta;
      Vec2 pivotPos = amin + Vec2{(amax.x - amin.x) * rt->pivot.x, (amax.y - amin.y) * rt->pivot.y} + t.localPosition();
      // The pivot is the local origin, so rotation and scale turn around it. A width of 180 with
      // pivot 0.5 gives a rect starting at x -90.
      s.rect = {-size.x * rt->pivot.x, -size.y * rt->pivot.y, size.x, size.y};
      s.localToCanvas = parent.localToCanvas * Affine::Trs(pivotPos, t.localRotation(), t.localScale());
    } else {
      s.localToCanvas = parent.localToCanvas * t.LocalMatrix();
      // Without a RectTransform the object passes on its parent's area, shifted back by its own
      // position so that children still anchor to the same place. This is exact as long as the
      // object has no rotation or scale.
      Vec2 lp = t.localPosition();
      s.rect = {pr.x - lp.x, pr.y - lp.y, pr.width, pr.height};
    }
  }
  if (rt) {
    // Stored before the layout group and the children run, so code that reads the RectTransform
    // there gets this pass's values.
    UiPass::Store(*rt, s.rect, s.localToCanvas);
  }
  o.ForEachComponent<CanvasGroup>([&](CanvasGroup& g) {
    if (!g.enabled()) return;
    if (g.ignoreParentGroups) {
      // Replaces the inherited values instead of combining them: under a parent alpha of 0.5, a
      // group alpha of 0.8 gives 0.8 here and 0.4 in the other branch.
      s.alpha = g.alpha;
      s.blocks = g.blocksRaycasts;
    } else {
      s.alpha *= g.alpha;
      s.blocks = s.blocks && g.blocksRaycasts;
    }
  });
  if (rt) {
    // Must come before the children are visited, so that whatever it changes on them counts in
    // this same pass.
    if (LayoutGroup* lg = o.GetComponent<LayoutGroup>(); lg && lg->enabled()) lg->Arrange(*rt, {s.rect.width, s.rect.height});
  }
  o.ForEachComponent<Graphic>([&](Graphic& g) {
    if (!g.enabled()) return;
    if (draws) draws->push_back({&g, s.localToCanvas, s.rect, s.alpha, s.clipped, s.clip});
    // The inverse matrix lets a raycast test the point against an upright local rectangle even
    // when the object is rotated. The entry holds a handle because the hit list outlives this
    // pass.
    if (hits && g.raycastTarget && s.blocks)
      hits->push_back({Handle<GameObject>(&o), s.localToCanvas.Inverse(), s.rect, s.clipped, s.clip});
  });
  NodeState childState = s;
  // The clip goes into the child state only, so the scroll rect's own graphics are not cut by it.
  // Nested scroll rects narrow the clip to the area they share.
  if (ScrollRect* sr = o.GetComponent<ScrollRect>(); sr && sr->enabled() && sr->clipContent) {
    Rect b = TransformRect(s.localToCanvas, s.rect);
    childState.clip = s.clipped ? Intersect(s.clip, b) : b;
    childState.clipped = true;
  }
  for (size_t i = 0; i < o.children().size(); ++i) {
    GameObject* child = o.children()[i].get();
    if (child && child->activeSelf() && child->activeInHierarchy()) Visit(*child, childState, draws, hits, false);
  }
}

}  // namespace

// Appends to whichever lists are given and never clears them. An inactive canvas adds nothing and
// keeps its previously stored layout.
void UiPass::Run(Canvas& canvas, std::vector<UiDrawEntry>* draws, std::vector<UiHitEntry>* hits) {
  if (!canvas.isActiveAndEnabled()) return;
  NodeState root;
  root.rect = canvas.rect();
  Visit(canvas.gameObject(), root, draws, hits, true);
}

void UiPass::Store(RectTransform& rt, const Rect& rect, const Affine& localToCanvas) {
  rt._rect = rect;
  rt._localToCanvas = localToCanvas;
}

namespace {

// Where an object stands in the walk over the loaded scenes (the active scene, then the
// persistent one; a parent before its children, siblings in order), as indices from the top.
template <class List>
size_t IndexIn(const List& list, const GameObject* o) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == o) return i;
  // An object that is not in the list sorts after those that are.
  return list.size();
}

// Collects indices from the object upwards and then reverses them, so the most significant comes
// first. The second child of the third root in the active scene gives {0, 2, 1}. A parent's place
// is a prefix of its child's, so it compares as smaller.
void PlaceInHierarchy(const Engine& engine, const GameObject& o, std::vector<size_t>& place) {
  place.clear();
  const GameObject* node = &o;
  for (const GameObject* p = o.parent(); p; node = p, p = p->parent()) place.push_back(IndexIn(p->children(), node));
  const Scene* scene = node->scene();
  place.push_back(scene ? IndexIn(scene->roots(), node) : 0);
  place.push_back(scene == &engine.activeScene() ? 0 : 1);
  std::reverse(place.begin(), place.end());
}

}  // namespace

// Returns the outermost active canvases of the active and persistent scenes, bottom one first.
std::vector<Canvas*> UiPass::CanvasesInOrder(Engine& engine) {
  struct Placed {
    Canvas* canvas;
    std::vector<size_t> place;
  };
  std::vector<Placed> found;
  const auto& live = engine.Extension<CanvasList>().canvases.Compacted([](Canvas& c) -> int& { return c._listSlot; });
  for (Canvas* c : live) {
    GameObject& o = c->gameObject();
    const Scene* scene = o.scene();
    if (!c->enabled() || !o.activeInHierarchy()) continue;
    if (scene != &engine.activeScene() && scene != &engine.persistentScene()) continue;
    // Nested canvases draw as part of their parent canvas.
    bool nested = false;
    for (GameObject* p = o.parent(); p && !nested; p = p->parent()) nested = p->GetComponent<Canvas>() != nullptr;
    if (nested) continue;
    found.push_back({c, {}});
    PlaceInHierarchy(engine, o, found.back().place);
  }
  // The place breaks ties between equal sorting orders, so the result does not depend on the order
  // in which canvases were enabled.
  std::sort(found.begin(), found.end(), [](const Placed& a, const Placed& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.place < b.place;
  });
  std::vector<Canvas*> out;
  out.reserve(found.size());
  for (const Placed& p : found) out.push_back(p.canvas);
  return out;
}

// Event dispatch -------------------------------------------------------------------------------

struct EventSystem::HitEntry : UiHitEntry {};

// State of one pointer kept between frames. Until seen is set there is no earlier position to
// measure a delta from; pressStartedOverUI keeps a held pointer counted as over the interface
// after it slides off.
struct EventSystem::Pointer {
  PointerEventData data;
  bool seen = false;
  bool pressStartedOverUI = false;
};

namespace {

// Finds handlers by casting each enabled component to the interface. A null or inactive object has
// none.
template <class H>
std::vector<H*> HandlersOn(GameObject* o) {
  std::vector<H*> out;
  if (!o || !o->activeInHierarchy()) return out;
  for (const auto& c : o->components())
    if (c->enabled())
      if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
  return out;
}

/// The first object from `o` up through its parents with an enabled handler of type H.
template <class H>
GameObject* FindHandlerObject(GameObject* o) {
  for (; o; o = o->parent())
    if (!HandlersOn<H>(o).empty()) return o;
  return nullptr;
}

// Collects the handlers before calling the first one. If a handler destroys the object, the handle
// turns null and the remaining handlers are skipped.
template <class H, class F>
void Send(GameObject* o, F&& call) {
  if (!o) return;
  Handle<GameObject> keep(o);
  for (H* h : HandlersOn<H>(o)) {
    if (!keep) return;
    call(*h);
  }
}

// Runs from the object itself up to its root, and is empty for null. The enter and exit code
// relies on this innermost-first order.
std::vector<GameObject*> Chain(GameObject* o) {
  std::vector<GameObject*> out;
  for (; o; o = o->parent()) out.push_back(o);
  return out;
}

}  // namespace

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::Current(const Engine& engine) { return engine.Get<EventSystem>(); }

void EventSystem::OnAttach(Engine& engine) {
  _engine = &engine;
  EnsureOverlay();
}

// Called on attach and again every frame, so a renderer added later is still found. The remembered
// renderer prevents a second registration.
void EventSystem::EnsureOverlay() {
  if (_overlayRenderer || !_engine) return;
  if (Renderer* r = _engine->Get<Renderer>()) {
    _overlayRenderer = r;
    r->AddOverlay(100, [this](Renderer& rr) { Draw(rr); });
  }
}

void EventSystem::OnSceneUnloading(Scene&) {
  // Presses and hovers on objects of the old scene end without events.
  _pointers.clear();
  // Raycasts find nothing until the next layout.
  _hits.clear();
}

void EventSystem::SetPointerSource(std::function<std::vector<PointerSample>()> source) { _source = std::move(source); }

// A custom source wins over touches, and touches win over the mouse. While touches are present the
// mouse has no sample, so ProcessPointers releases a held mouse as a pointer that went away.
std::vector<PointerSample> EventSystem::ReadPointers() const {
  if (_source) return _source();
  std::vector<PointerSample> out;
  const Input* in = _engine ? _engine->Get<Input>() : nullptr;
  if (!in) return out;
  if (!in->touches().empty()) {
    for (const Touch& t : in->touches()) {
      PointerSample s;
      s.id = t.fingerId;
      s.windowPosition = t.position;
      bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      s.pressed = !ended;
      s.tapped = ended;  // only acts when the press itself was never seen
      out.push_back(s);
    }
    return out;
  }
  PointerSample s;
  s.id = kMousePointerId;
  s.windowPosition = in->mousePosition();
  s.pressed = in->GetMouseButton(0);
  // Both edges within one frame with the button now up: pressed alone would miss this click.
  s.tapped = !s.pressed && in->GetMouseButtonDown(0) && in->GetMouseButtonUp(0);
  out.push_back(s);
  return out;
}

void EventSystem::LayoutNow() {
  if (!_engine) return;
  std::vector<UiHitEntry> hits;
  // Canvases come bottom first and each run appends, so the topmost canvas ends up last in the
  // list.
  for (Canvas* c : UiPass::CanvasesInOrder(*_engine)) UiPass::Run(*c, nullptr, &hits);
  _hits.clear();
  _hits.reserve(hits.size());
  for (auto& h : hits) _hits.push_back(HitEntry{h});
}

// Layout comes before the pointers so that they are tested against this frame's rectangles.
void EventSystem::BeginFrame(double) {
  EnsureOverlay();
  LayoutNow();
  if (sendPointerEvents) ProcessPointers();
}

std::vector<GameObject*> EventSystem::RaycastAllCanvas(Vec2 p) const {
  std::vector<GameObject*> out;
  for (auto it = _hits.rbegin(); it != _hits.rend(); ++it) {
    GameObject* o = it->object.Get();
    // Checked again here because an event handler may have destroyed or deactivated the object
    // since the layout.
    if (!o || !o->activeInHierarchy()) continue;
    if (it->clipped && !it->clip.Contains(p)) continue;
    if (it->rect.Contains(it->canvasToLocal.Apply(p))) out.push_back(o);
  }
  return out;
}

GameObject* EventSystem::RaycastCanvas(Vec2 p) const {
  for (auto it = _hits.rbegin(); it != _hits.rend(); ++it) {
    GameObject* o = it->object.Get();
    if (!o || !o->activeInHierarchy()) continue;
    // The clip is tested in canvas pixels, the rectangle below in the object's own space.
    if (it->clipped && !it->clip.Contains(p)) continue;
    if (it->rect.Contains(it->canvasToLocal.Apply(p))) return o;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 windowPosition) const {
  if (!_engine) return false;
  return RaycastCanvas(ScreenMapping::For(*_engine).WindowToCanvas(windowPosition)) != nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
  for (const auto& p : _pointers)
    if (p->data.pointerId == pointerId)
      return p->data.hovered != nullptr || (p->data.pressed && p->pressStartedOverUI);
  return false;
}

bool EventSystem::IsPointerOverUI() const {
  for (const auto& p : _pointers)
    if (p->data.hovered != nullptr || (p->data.pressed && p->pressStartedOverUI)) return true;
  return false;
}

// The result stays valid only while the pointer is present; its entry is erased in the first pass
// that has no sample for it.
const PointerEventData* EventSystem::FindPointer(int pointerId) const {
  for (const auto& p : _pointers)
    if (p->data.pointerId == pointerId) return &p->data;
  return nullptr;
}

void EventSystem::ProcessPointers() {
  std::vector<PointerSample> samples = ReadPointers();
  // Pointers that went away: released (and exited) where they were last seen.
  for (auto& p : _pointers) {
    bool present = std::any_of(samples.begin(), samples.end(), [&](const PointerSample& s) { return s.id == p->data.pointerId; });
    if (!present) {
      // Not being present means no hit, so the pointer gets its exits and, if it was held, an up
      // and an end of drag, but no click.
      PointerSample gone{p->data.pointerId, p->data.windowPosition, false, false};
      ProcessPointer(*p, gone, false);
    }
  }
  std::erase_if(_pointers, [&](const std::unique_ptr<Pointer>& p) {
    return std::none_of(samples.begin(), samples.end(), [&](const PointerSample& s) { return s.id == p->data.pointerId; });
  });
  for (const PointerSample& s : samples) {
    Pointer* p = nullptr;
    for (auto& q : _pointers)
      if (q->data.pointerId == s.id) p = q.get();
    if (!p) {
      // Each pointer is allocated separately, so references to it survive growth of the vector.
      _pointers.push_back(std::make_unique<Pointer>());
      p = _pointers.back().get();
      p->data.pointerId = s.id;
    }
    // The extra call sends the down, and the normal call below sends the up and the click. If the
    // press was seen in an earlier frame this is skipped, and the sample only releases.
    if (s.tapped && !p->data.pressed) {
      // A press and release between two frames: both happen now.
      PointerSample down = s;
      down.pressed = true;
      ProcessPointer(*p, down, true);
    }
    ProcessPointer(*p, s, true);
    // A lifted finger leaves nothing hovered.
    if (s.id != kMousePointerId && !s.pressed) ProcessPointer(*p, s, false);
  }
}

// Advances one pointer by one sample: position first, then exits and enters, then one of press,
// hold or release. When present is false, both the hit and the press count as gone.
void EventSystem::ProcessPointer(Pointer& p, const PointerSample& s, bool present) {
  PointerEventData& d = p.data;
  Vec2 pos = ScreenMapping::For(*_engine).WindowToCanvas(s.windowPosition);
  d.delta = p.seen ? pos - d.position : Vec2{};
  p.seen = true;
  d.position = pos;
  d.windowPosition = s.windowPosition;
  GameObject* hit = present ? RaycastCanvas(pos) : nullptr;
  d.hovered = hit;

  // Enter and exit along the hierarchy, up to the common parent.
  GameObject* oldEnter = d.pointerEnter.Get();
  if (oldEnter != hit) {
    // Moving from button A to button B in the same panel gives the chains A, panel, canvas and B,
    // panel, canvas. The panel is the common parent, so only A gets an exit and only B an enter.
    std::vector<GameObject*> oldChain = Chain(oldEnter), newChain = Chain(hit);
    GameObject* common = nullptr;
    for (GameObject* o : newChain)
      if (std::find(oldChain.begin(), oldChain.end(), o) != oldChain.end()) {
        common = o;
        break;
      }
    // An exit handler may destroy the new target; the handle then turns null and no enters are
    // sent.
    Handle<GameObject> hitHandle(hit);
    for (GameObject* o : oldChain) {
      // The chains run outwards, so stopping at the common parent also leaves out everything above
      // it.
      if (o == common) break;
      Send<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
    d.pointerEnter = hitHandle;
    for (GameObject* o : newChain) {
      if (o == common || !hitHandle) break;
      Send<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
  }

  bool pressedNow = present && s.pressed;
  if (pressedNow && !d.pressed) {
    d.pressed = true;
    d.pressPosition = pos;
    d.eligibleForClick = true;
    d.dragging = false;
    // Reset before the down event goes out, so a handler that clears it keeps its choice for this
    // press.
    d.useDragThreshold = true;
    p.pressStartedOverUI = hit != nullptr;
    // The three targets are looked up separately and can differ: for a button inside a scroll
    // view, the button may take the click and the view the drag.
    GameObject* downTarget = FindHandlerObject<IPointerDownHandler>(hit);
    d.pointerClick = FindHandlerObject<IPointerClickHandler>(hit);
    d.pointerDrag = FindHandlerObject<IDragHandler>(hit);
    // Without a down handler the click target counts as pressed, so it still receives the up.
    d.pointerPress = downTarget ? downTarget : d.pointerClick.Get();
    Send<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  } else if (pressedNow && d.pressed) {
    if (GameObject* drag = d.pointerDrag.Get()) {
      // Distance is measured from the press point, not per frame: with a threshold of 10, moving
      // from (100, 100) to (106, 108) is exactly 10 and starts the drag. With the threshold
      // switched off, the drag starts on the next held pass even without movement.
      if (!d.dragging && (!d.useDragThreshold || Vec2::Distance(pos, d.pressPosition) >= dragThreshold) &&
          (d.delta != Vec2{} || !d.useDragThreshold)) {
        d.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Clearing pointerPress keeps the release from sending a second up. When the pressed
        // object is itself the drag target, this is skipped and a click can still follow.
        if (d.pointerPress.Get() && d.pointerPress.Get() != drag) {
          Send<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
          d.eligibleForClick = false;
          d.pointerPress = nullptr;
        }
      }
      // The target is read again because OnBeginDrag may have destroyed it. The frame that starts
      // a drag can send its first OnDrag too.
      if (d.dragging && d.delta != Vec2{} && d.pointerDrag.Get())
        Send<IDragHandler>(d.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(d); });
    }
  } else if (!pressedNow && d.pressed) {
    d.pressed = false;
    Send<IPointerUpHandler>(d.pointerPress.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Compares handler objects, not the graphics hit: pressing a button's label and releasing over
    // its icon both lead up to the button, so it clicks.
    GameObject* clickUnder = FindHandlerObject<IPointerClickHandler>(hit);
    if (d.eligibleForClick && d.pointerClick.Get() && clickUnder == d.pointerClick.Get())
      Send<IPointerClickHandler>(clickUnder, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging && d.pointerDrag.Get())
      Send<IEndDragHandler>(d.pointerDrag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared only after the events, so the up, click and end-drag handlers can still read the
    // press and drag state.
    d.dragging = false;
    d.eligibleForClick = false;
    d.pointerPress = nullptr;
    d.pointerClick = nullptr;
    d.pointerDrag = nullptr;
    p.pressStartedOverUI = false;
  }
}

// Drawing ----------------------------------------------------------------------------------------

void EventSystem::Draw(Renderer& renderer) {
  if (!_engine) return;
  const ScreenMapping& m = renderer.mapping();
  // Flips y, since canvas y points up and output y down. With scale 0.5, a reference height of
  // 1080 and viewport y 0, canvas y 0 maps to 540 and 1080 maps to 0.
  Affine canvasToOutput{m.scale, 0, 0, -m.scale, m.viewport.x, m.viewport.y + m.referenceSize.y * m.scale};
  std::vector<UiDrawEntry> draws;
  for (Canvas* c : UiPass::CanvasesInOrder(*_engine)) {
    // Run appends, so entries of the previous canvas must go first.
    draws.clear();
    UiPass::Run(*c, &draws, nullptr);
    bool clipping = false;
    for (const UiDrawEntry& e : draws) {
      if (e.clipped) {
        // The upper edge in canvas space is the smallest y in the output, so this point is the
        // clip's top-left corner. Intersecting with the viewport keeps clipped content out of the
        // letterbox bars.
        Vec2 a = m.CanvasToOutput({e.clip.x, e.clip.y + e.clip.height});
        Rect out = Intersect({a.x, a.y, e.clip.width * m.scale, e.clip.height * m.scale}, m.viewport);
        renderer.SetClip(&out);
        clipping = true;
      } else if (clipping) {
        renderer.SetClip(&m.viewport);
        clipping = false;
      }
      UiDrawContext ctx{renderer, canvasToOutput * e.localToCanvas, e.rect, e.alpha, m.scale};
      e.graphic->DrawUi(ctx);
    }
    // The flag starts at false for each canvas, so a clip left set here would also cut the next
    // one.
    if (clipping) renderer.SetClip(&m.viewport);
  }
}

}  // namespace engine
