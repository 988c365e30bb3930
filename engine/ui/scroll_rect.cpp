/*
 * Moves a content object inside a viewport by drag, flick or page jump. Drags, glides and snaps
 * all go through SetScrollPosition, which clamps the scroll, moves the content from its captured
 * start position and reports changes. Drag events record velocity and LateUpdate then plays the
 * glide or the snap, in unscaled time. In paged mode, ending a drag picks a page and hands over to
 * JumpToPage.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The result is above 0 in every case, because callers divide by it.
float ScrollRect::PageStep() const {
  if (pageSize > 0) return pageSize;
  const RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return 1;
  float s = horizontal ? rt->rect().width : rt->rect().height;
  return s > 0 ? s : 1;
}

int ScrollRect::pageCount() const {
  RectTransform* c = content.Get();
  if (!c) return 1;
  int n = 0;
  for (const auto& child : c->gameObject().children())
    if (child->activeSelf()) ++n;
  // Several active children count as one page each. A single child or none says nothing about
  // pages, so the length decides: 2400 at a step of 800 is 3 pages.
  if (n <= 1) {
    float len = horizontal ? c->rect().width : c->rect().height;
    n = std::max(1, static_cast<int>(std::lround(len / PageStep())));
  }
  return n;
}

Vec2 ScrollRect::MaxScroll() const {
  if (paged) {
    float m = PageStep() * static_cast<float>(pageCount() - 1);
    // Pages run along one axis, and horizontal wins when both are enabled.
    return {horizontal ? m : 0, vertical && !horizontal ? m : 0};
  }
  const RectTransform* rt = GetComponent<RectTransform>();
  const RectTransform* c = content.Get();
  if (!rt || !c) return {};
  return {horizontal ? std::max(0.0f, c->rect().width - rt->rect().width) : 0,
          vertical ? std::max(0.0f, c->rect().height - rt->rect().height) : 0};
}

Vec2 ScrollRect::ClampScroll(Vec2 p) const {
  Vec2 m = MaxScroll();
  return {std::clamp(p.x, 0.0f, m.x), std::clamp(p.y, 0.0f, m.y)};
}

void ScrollRect::CaptureBase() {
  // Captured once: reading the position again after a scroll would add the offset twice. Without
  // content it stays open for a later try.
  if (_baseKnown) return;
  if (RectTransform* c = content.Get()) {
    _base = c->anchoredPosition();
    _baseKnown = true;
  }
}

void ScrollRect::Apply() {
  CaptureBase();
  if (RectTransform* c = content.Get()) c->SetAnchoredPosition(_base + Vec2{-_scroll.x, _scroll.y});
}

void ScrollRect::SetScrollPosition(Vec2 p) {
  Vec2 old = _scroll;
  _scroll = ClampScroll(p);
  Apply();
  // Compared after clamping, so pushing against an end raises no event.
  if (_scroll != old) onValueChanged.InvokeFor(*this, "onValueChanged", _scroll);
}

void ScrollRect::SetPage(int page) {
  if (page == _page) return;
  _page = page;
  onPageChanged.InvokeFor(*this, "onPageChanged", page);
}

void ScrollRect::JumpToPage(int page, bool animate) {
  page = std::clamp(page, 0, pageCount() - 1);
  float step = PageStep();
  Vec2 target = horizontal ? Vec2{page * step, 0} : Vec2{0, page * step};
  // The page changes, and its event fires, before the content starts to move.
  SetPage(page);
  _velocity = {};
  if (animate && snapTime > 0 && target != _scroll) {
    _snapping = true;
    _snapFrom = _scroll;
    _snapTo = target;
    _snapElapsed = 0;
  } else {
    _snapping = false;
    SetScrollPosition(target);
  }
}

void ScrollRect::OnPointerDown(PointerEventData&) {
  _snapping = false;
  _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
  CaptureBase();
  _dragging = true;
  _snapping = false;
  _dragStartScroll = _scroll;
  _velocity = {};
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!_dragging) return;
  // Dragging left gives a negative delta.x but shows what lies to the right, so x is negated.
  Vec2 d{horizontal ? -e.delta.x : 0, vertical ? e.delta.y : 0};
  SetScrollPosition(_scroll + d);
  float dt = time().unscaledDeltaTime;
  // Blending half of each new speed into the old one smooths uneven pointer events.
  if (dt > 0) _velocity = Vec2::Lerp(_velocity, d / dt, 0.5f);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  if (!_dragging) return;
  _dragging = false;
  // A free scroll keeps its velocity here for LateUpdate to glide on.
  if (!paged) return;
  float step = PageStep();
  float moved = horizontal ? _scroll.x - _dragStartScroll.x : _scroll.y - _dragStartScroll.y;
  float speed = horizontal ? _velocity.x : _velocity.y;
  int start = static_cast<int>(std::lround((horizontal ? _dragStartScroll.x : _dragStartScroll.y) / step));
  int target = static_cast<int>(std::lround((horizontal ? _scroll.x : _scroll.y) / step));
  // A short swipe can still turn the page. With step 800, a drag from 800 to 1000 rounds back to
  // page 1, but 200 exceeds 0.2 * 800 = 160, so page 2 is chosen. JumpToPage clamps a target
  // beyond either end.
  if (target == start && (std::fabs(moved) > pageSwipeFraction * step || std::fabs(speed) > 1500))
    target = start + (moved > 0 ? 1 : -1);
  _velocity = {};
  JumpToPage(target, true);
}

void ScrollRect::Start() {
  CaptureBase();
  if (paged) JumpToPage(_page, false);
}

void ScrollRect::LateUpdate() {
  float dt = time().unscaledDeltaTime;
  if (_snapping) {
    _snapElapsed += dt;
    float t = snapTime > 0 ? Clamp01(_snapElapsed / snapTime) : 1;
    // Cubic ease-out: halfway through the time, 1 - 0.125 = 0.875 of the way is done.
    float ease = 1 - (1 - t) * (1 - t) * (1 - t);
    SetScrollPosition(Vec2::Lerp(_snapFrom, _snapTo, ease));
    if (t >= 1) _snapping = false;
    return;
  }
  if (!paged && !_dragging && _velocity != Vec2{} && dt > 0) {
    // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000 falls to
    // 135 after one second. Below 1 it is cut to zero so that the glide ends.
    _velocity *= std::pow(decelerationRate, dt);
    if (_velocity.Length() < 1) _velocity = {};
    SetScrollPosition(_scroll + _velocity * dt);
  }
}

void ScrollRect::DeclareFields(Fields<ScrollRect>& f) {
  f.Add("content", &ScrollRect::content)
      .Add("horizontal", &ScrollRect::horizontal)
      .Add("vertical", &ScrollRect::vertical)
      .Add("clipContent", &ScrollRect::clipContent)
      .Add("paged", &ScrollRect::paged)
      .Add("pageSize", &ScrollRect::pageSize)
      .Add("pageSwipeFraction", &ScrollRect::pageSwipeFraction)
      .Add("snapTime", &ScrollRect::snapTime)
      .Add("decelerationRate", &ScrollRect::decelerationRate);
}

}  // namespace engine
