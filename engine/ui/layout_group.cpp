/*
 * Computes where the active children of an object go and writes the result into their anchors,
 * sizes and positions. Each Arrange collects the children, takes the padding off the parent's
 * rectangle and works out top-left corners, which Place turns into anchored positions. The
 * rectangle comes from self.rect(), not from the size argument, so it must be up to date before
 * Arrange runs.
 */
#include "engine/ui/layout_group.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {

// Keeps sibling order, which becomes the placing order. Inactive children and those without a
// RectTransform take up no slot.
std::vector<RectTransform*> LayoutChildren(RectTransform& self) {
  std::vector<RectTransform*> out;
  for (const auto& c : self.gameObject().children())
    if (c->activeSelf())
      if (auto* rt = c->GetComponent<RectTransform>()) out.push_back(rt);
  return out;
}

float AlignX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }  // 0 left .. 1 right
float AlignY(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }  // 0 top .. 1 bottom

/// Puts `child` so its rectangle has top-left corner `topLeft` (in the parent's own space) and
/// `size`, anchored to the parent's top-left corner.
void Place(RectTransform& child, const Rect& parentRect, Vec2 topLeft, Vec2 size) {
  // With both anchors on one point their span is zero, so sizeDelta is the child's full size.
  child.SetAnchors({0, 1}, {0, 1});
  if (child.sizeDelta != size) child.sizeDelta = size;
  // The anchored position locates the pivot, not the corner. For a parent corner at (-100, 50), a
  // child corner at (-90, 40), size 40 x 20 and a centred pivot, the pivot is at (-70, 30) and the
  // anchored position is (30, -20).
  Vec2 pivotPos{topLeft.x + size.x * child.pivot.x, topLeft.y - size.y * (1 - child.pivot.y)};
  Vec2 anchorRef{parentRect.x, parentRect.y + parentRect.height};
  child.SetAnchoredPosition(pivotPos - anchorRef);
}

}  // namespace

void LayoutGroup::DeclareFields(Fields<LayoutGroup>& f) {
  f.Add("paddingLeft", &LayoutGroup::paddingLeft)
      .Add("paddingRight", &LayoutGroup::paddingRight)
      .Add("paddingTop", &LayoutGroup::paddingTop)
      .Add("paddingBottom", &LayoutGroup::paddingBottom)
      .Add("childAlignment", &LayoutGroup::childAlignment);
}

void HorizontalOrVerticalLayoutGroup::DeclareFields(Fields<HorizontalOrVerticalLayoutGroup>& f) {
  f.Inherit<LayoutGroup>()
      .Add("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Add("childForceExpand", &HorizontalOrVerticalLayoutGroup::childForceExpand)
      .Add("childControlCross", &HorizontalOrVerticalLayoutGroup::childControlCross);
}

// Works in two passes: the total length must be known before the first child can be aligned. The
// row and the column share the code, with "along" as the stacking axis and "cross" as the other.
void HorizontalOrVerticalLayoutGroup::ArrangeAlong(RectTransform& self, Vec2, bool horizontal) {
  std::vector<RectTransform*> kids = LayoutChildren(self);
  if (kids.empty()) return;
  Rect r = self.rect();
  float left = r.x + paddingLeft, top = r.y + r.height - paddingTop;
  float width = r.width - paddingLeft - paddingRight, height = r.height - paddingTop - paddingBottom;
  float along = horizontal ? width : height;
  float cross = horizontal ? height : width;
  size_t n = kids.size();
  std::vector<Vec2> sizes(n);
  float total = spacing * static_cast<float>(n - 1);
  for (size_t i = 0; i < n; ++i) {
    Vec2 s = kids[i]->sizeDelta;
    if (childForceExpand) {
      // The share replaces the child's own length: 320 units, spacing 10 and 3 children give (320
      // - 20) / 3 = 100 each. It is held at 0 when the spacing alone exceeds the room.
      float share = (along - spacing * static_cast<float>(n - 1)) / static_cast<float>(n);
      (horizontal ? s.x : s.y) = std::max(0.0f, share);
    }
    if (childControlCross) (horizontal ? s.y : s.x) = cross;
    sizes[i] = s;
    total += horizontal ? s.x : s.y;
  }
  float ax = AlignX(childAlignment), ay = AlignY(childAlignment);
  // When the children are longer than the room the difference is negative, so they overflow away
  // from the aligned side, or on both sides when centred. A column starts at the top and counts
  // down, since y points up.
  float cursor = horizontal ? left + (width - total) * ax : top - (height - total) * ay;
  for (size_t i = 0; i < n; ++i) {
    Vec2 s = sizes[i];
    Vec2 tl;
    if (horizontal) {
      tl = {cursor, top - (height - s.y) * ay};
      cursor += s.x + spacing;
    } else {
      tl = {left + (width - s.x) * ax, cursor};
      cursor -= s.y + spacing;
    }
    Place(*kids[i], r, tl, s);
  }
}

void GridLayoutGroup::Arrange(RectTransform& self, Vec2) {
  std::vector<RectTransform*> kids = LayoutChildren(self);
  if (kids.empty()) return;
  Rect r = self.rect();
  float left = r.x + paddingLeft, top = r.y + r.height - paddingTop;
  float width = r.width - paddingLeft - paddingRight, height = r.height - paddingTop - paddingBottom;
  int n = static_cast<int>(kids.size());
  int cols = 1;
  switch (constraint) {
    case GridConstraint::FixedColumnCount:
      cols = std::max(1, constraintCount);
      break;
    case GridConstraint::FixedRowCount: {
      int rows = std::max(1, constraintCount);
      // Rounds up so that every child gets a cell: 7 children in 3 rows need (7 + 2) / 3 = 3
      // columns.
      cols = (n + rows - 1) / rows;
      break;
    }
    case GridConstraint::Flexible:
      // The last column needs no spacing after it, so one spacing is added to the width: width
      // 320, cells of 100 and spacing 10 give 330 / 110 = 3 columns. The 0.001 keeps float error
      // from losing a column that fits exactly.
      cols = std::max(1, static_cast<int>(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
      break;
  }
  // Columns that would stay empty are dropped, so the alignment below centres only the occupied
  // block.
  cols = std::min(cols, n);
  int rows = (n + cols - 1) / cols;
  float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
  float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  float ox = (width - blockW) * AlignX(childAlignment), oy = (height - blockH) * AlignY(childAlignment);
  for (int i = 0; i < n; ++i) {
    int col = i % cols, row = i / cols;
    Vec2 tl{left + ox + col * (cellSize.x + spacing.x), top - oy - row * (cellSize.y + spacing.y)};
    Place(*kids[static_cast<size_t>(i)], r, tl, cellSize);
  }
}

void GridLayoutGroup::DeclareFields(Fields<GridLayoutGroup>& f) {
  f.Inherit<LayoutGroup>()
      .Add("cellSize", &GridLayoutGroup::cellSize)
      .Add("spacing", &GridLayoutGroup::spacing)
      .Add("constraint", &GridLayoutGroup::constraint)
      .Add("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace engine
