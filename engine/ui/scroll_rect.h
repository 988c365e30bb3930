#pragma once
// A scroll view: its rectangle is the viewport (drawing and pointers inside it are clipped to
// it) and `content` is moved by dragging. The scroll position is how far the content has moved
// from where it was laid out at the start (positive x: content moved left, showing what lies to
// the right; positive y: content moved up).
//
// Paged: the content's pages are `pageSize` canvas pixels apart along the scroll axis (0: the
// viewport's size). Releasing a drag snaps to the nearest page, or to the next one in the drag
// direction when the drag went farther than `pageSwipeFraction` of a page or was fast;
// onPageChanged fires when the current page changes. JumpToPage moves there, animated or at once.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_event.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IPointerDownHandler {
 public:
  Handle<RectTransform> content;
  bool horizontal = true;
  bool vertical = false;
  bool clipContent = true;
  bool paged = false;
  float pageSize = 0;
  float pageSwipeFraction = 0.2f;
  /// Seconds a snap or an animated jump takes (real time).
  float snapTime = 0.25f;
  /// Non-paged: speed loss per second after a flick (0..1 kept per second).
  float decelerationRate = 0.135f;
  UiEvent<int> onPageChanged;
  /// Scroll position changes (non-paged and paged).
  UiEvent<Vec2> onValueChanged;

  int currentPage() const { return _page; }
  int pageCount() const;
  void JumpToPage(int page, bool animate = true);
  void NextPage() { JumpToPage(_page + 1); }
  void PreviousPage() { JumpToPage(_page - 1); }
  /// True while a snap or jump animation runs.
  bool isSnapping() const { return _snapping; }
  Vec2 scrollPosition() const { return _scroll; }
  void SetScrollPosition(Vec2 p);

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void Start() override;
  void LateUpdate() override;
  static void DeclareFields(Fields<ScrollRect>& f);

 private:
  float PageStep() const;
  Vec2 MaxScroll() const;
  Vec2 ClampScroll(Vec2 p) const;
  void Apply();
  void CaptureBase();
  void SetPage(int page);

  Vec2 _scroll;
  Vec2 _base;
  bool _baseKnown = false;
  bool _dragging = false;
  Vec2 _dragStartScroll;
  Vec2 _velocity;
  bool _snapping = false;
  Vec2 _snapFrom, _snapTo;
  float _snapElapsed = 0;
  int _page = 0;
};

}  // namespace engine
