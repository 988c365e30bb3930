#pragma once
// Layout groups place the active children of their object inside its rectangle, in sibling
// order, during the layout pass. They drive the children's anchors (both set to the parent's
// top-left corner) and anchored positions (and sizes when forced); switched off (component
// disabled), they leave the children where they were last placed.
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/label.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Component {
 public:
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  /// Where the block of children sits when it is smaller than the rectangle.
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  /// Places the children for a parent rectangle of `size` (canvas pixels).
  virtual void Arrange(RectTransform& self, Vec2 size) = 0;
  static void DeclareFields(Fields<LayoutGroup>& f);
};

/// A row (Horizontal) or column (Vertical) of children at their own sizes, `spacing` apart;
/// with childForceExpand the children share the free space along the row/column; with
/// childControlCross they are stretched across it.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpand = false;
  bool childControlCross = false;
  static void DeclareFields(Fields<HorizontalOrVerticalLayoutGroup>& f);

 protected:
  void ArrangeAlong(RectTransform& self, Vec2 size, bool horizontal);
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void Arrange(RectTransform& self, Vec2 size) override { ArrangeAlong(self, size, true); }
  static void DeclareFields(Fields<HorizontalLayoutGroup>& f) { f.Inherit<HorizontalOrVerticalLayoutGroup>(); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void Arrange(RectTransform& self, Vec2 size) override { ArrangeAlong(self, size, false); }
  static void DeclareFields(Fields<VerticalLayoutGroup>& f) { f.Inherit<HorizontalOrVerticalLayoutGroup>(); }
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
template <>
struct FieldCodec<GridConstraint> : NamedEnumCodec<GridConstraint> {
  static constexpr const char* kNames[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
};

/// Cells of `cellSize` filled row by row from the top-left; the number of columns follows the
/// constraint (Flexible: as many as fit the width).
class GridLayoutGroup : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void Arrange(RectTransform& self, Vec2 size) override;
  static void DeclareFields(Fields<GridLayoutGroup>& f);
};

}  // namespace engine
