// Rect layout, layout groups and hit-testing.
#include "engine/core/component_registry.h"
#include "engine/core/loader.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_components.h"
#include "engine/ui/ui_pass.h"
#include "tests/ui/ui_fixture.h"

namespace engine {
namespace {

using UiLayout = UiFixture;

// `a` is the measured rect and `b` the expected one. The checks don't stop the test, so one
// failure reports each side that is off, and `what` tells which case of a loop it came from.
void ExpectRect(const Rect& a, const Rect& b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 0.01f) << what;
  EXPECT_NEAR(a.y, b.y, 0.01f) << what;
  EXPECT_NEAR(a.width, b.width, 0.01f) << what;
  EXPECT_NEAR(a.height, b.height, 0.01f) << what;
}

TEST_F(UiLayout, AnchorsPivotPositionAndSizePlaceTheRect) {
  // The expected rects assume a canvas of 1920 by 1080. For the top-left case the anchor is at (0,
  // 1080), the offset moves the pivot to (20, 1050), and a pivot at the top edge puts the bottom
  // at 1050 - 100 = 950. Between spread anchors sizeDelta is added to the span: 1920 - 40 = 1880
  // wide.
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
    Rect expected;  // canvas pixels, y up
  } cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 950, 200, 100}},
      {"bottom-right, pivot corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1810, 10, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1880, 1060}},
      {"stretched horizontally", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 80}, {0, 995, 1920, 80}},
  };
  for (const Case& c : cases) {
    GameObject* o = Ui(c.what, nullptr, c.pos, c.sizeDelta);
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->pivot = c.pivot;
    // Anchors and pivot changed after the object was made, so the rect is worked out anew before
    // it is read.
    rt->ForceLayout();
    ExpectRect(rt->canvasRect(), c.expected, c.what);
  }
  // Children are placed in the parent's rect; scale applies around the pivot.
  GameObject* parent = Ui("Parent", nullptr, {100, 100}, {400, 200}, {0, 0});
  parent->GetComponent<RectTransform>()->pivot = {0, 0};
  // Anchored to the parent's top-right corner: the child's centre is at (400, 200) in the parent,
  // so its lower left corner is at (380, 180) before scaling.
  GameObject* child = Ui("Child", parent, {0, 0}, {40, 40}, {1, 1});
  parent->transform().SetLocalScale({2, 2});
  // Only the child is asked to lay out, yet the expected rect includes the pivot and scale just
  // set on the parent.
  child->GetComponent<RectTransform>()->ForceLayout();
  // The parent's pivot is its lower left corner at (100, 100), which scaling leaves in place.
  // Offsets and sizes from there double: x = 100 + 760 = 860, y = 100 + 360 = 460, and 40 becomes
  // 80.
  ExpectRect(child->GetComponent<RectTransform>()->canvasRect(), {100 + 2 * 380, 100 + 2 * 180, 80, 80}, "scaled child");
}

TEST_F(UiLayout, LayoutGroupsPlaceChildrenAndLetGoWhenSwitchedOff) {
  GameObject* row = Ui("Row", nullptr, {0, 0}, {600, 100});
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  h->paddingLeft = 20;
  h->childAlignment = TextAnchor::MiddleLeft;
  std::vector<RectTransform*> kids;
  for (float w : {100.0f, 50.0f, 80.0f}) kids.push_back(Ui("K", row, {}, {w, 40})->GetComponent<RectTransform>());
  GameObject* hidden = Ui("Hidden", row, {}, {500, 40});
  hidden->SetActive(false);
  events->LayoutNow();
  // Row's rect: x 660..1260, y 490..590.
  ExpectRect(kids[0]->canvasRect(), {680, 520, 100, 40}, "first");
  // Each child starts at the previous one's right edge plus the spacing: 660 + 20 = 680, then 680
  // + 100 + 10 = 790, then 790 + 50 + 10 = 850. Centred on y = 540, a height of 40 starts at 520.
  ExpectRect(kids[1]->canvasRect(), {790, 520, 50, 40}, "second");
  ExpectRect(kids[2]->canvasRect(), {850, 520, 80, 40}, "third (inactive sibling skipped)");

  GameObject* column = Ui("Column", nullptr, {0, 0}, {200, 400});
  auto* v = column->AddComponent<VerticalLayoutGroup>();
  v->spacing = 5;
  v->childForceExpand = true;
  // Makes the group set the width too: the children ask for 10 but are expected to fill the
  // column's 200.
  v->childControlCross = true;
  RectTransform* a = Ui("A", column, {}, {10, 10})->GetComponent<RectTransform>();
  RectTransform* b = Ui("B", column, {}, {10, 10})->GetComponent<RectTransform>();
  events->LayoutNow();
  // Column: x 860..1060, y 340..740; two rows share 395 pixels.
  ExpectRect(a->canvasRect(), {860, 740 - 197.5f, 200, 197.5f}, "expanded top");
  // The first child takes the top because y points up. This one ends at 340 + 197.5 = 537.5, which
  // leaves the 5 pixels of spacing below the first at 542.5.
  ExpectRect(b->canvasRect(), {860, 340, 200, 197.5f}, "expanded bottom");

  GameObject* gridObj = Ui("Grid", nullptr, {0, 0}, {330, 400});
  auto* g = gridObj->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 50};
  g->spacing = {10, 10};
  std::vector<RectTransform*> cells;
  // The children's own size of 1 by 1 must not matter, as the grid gives each the cell size.
  for (int i = 0; i < 5; ++i) cells.push_back(Ui("C", gridObj, {}, {1, 1})->GetComponent<RectTransform>());
  events->LayoutNow();
  // Grid: x 795..1125, top 740; three columns fit.
  ExpectRect(cells[0]->canvasRect(), {795, 690, 100, 50}, "cell 0");
  ExpectRect(cells[2]->canvasRect(), {1015, 690, 100, 50}, "cell 2");
  // Three columns need 3 * 100 + 2 * 10 = 320 of the 330 pixels; a fourth would need 430. Index 4
  // is therefore row 1, column 1: x = 795 + 110 = 905, y = 740 - 50 - 10 - 50 = 630.
  ExpectRect(cells[4]->canvasRect(), {905, 630, 100, 50}, "cell 4 (second row)");
  g->constraint = GridConstraint::FixedColumnCount;
  g->constraintCount = 2;
  events->LayoutNow();
  // With two columns index 2 wraps to the start of the second row, although a third column would
  // still fit.
  ExpectRect(cells[2]->canvasRect(), {795, 630, 100, 50}, "two columns");

  // Switched off: the children stay where they were; moving one by hand sticks.
  h->SetEnabled(false);
  // The move is relative to the position the group left behind, so y goes from 520 to 620. A group
  // still at work would put it back in the next layout.
  kids[0]->SetAnchoredPosition(kids[0]->anchoredPosition() + Vec2{0, 100});
  events->LayoutNow();
  ExpectRect(kids[0]->canvasRect(), {680, 620, 100, 40}, "moved by hand");
  ExpectRect(kids[1]->canvasRect(), {790, 520, 50, 40}, "left in place");
}

TEST_F(UiLayout, HitTestingFollowsDrawOrderTargetsGroupsAndClipping) {
  GameObject* back = Ui("Back", nullptr, {0, 0}, {400, 400});
  Img(back);
  GameObject* front = Ui("Front", nullptr, {100, 0}, {200, 200});
  Img(front);
  GameObject* child = Ui("Child", back, {-150, 0}, {50, 50});
  Img(child);
  events->LayoutNow();
  // Back covers x 760..1160 and y 340..740, Front x 960..1160 and y 440..640, so this point lies
  // in both.
  EXPECT_EQ(events->RaycastCanvas({1060, 540}), front) << "later sibling is on top";
  EXPECT_EQ(events->RaycastCanvas({960 - 150, 540}), child);
  // Left of Front, which starts at 960, and right of Child, which ends at 835, so only Back is
  // hit.
  EXPECT_EQ(events->RaycastCanvas({960 - 100, 540}), back);
  EXPECT_EQ(events->RaycastCanvas({100, 100}), nullptr);
  // The full list runs from the topmost object down.
  EXPECT_EQ(events->RaycastAllCanvas({1060, 540}), (std::vector<GameObject*>{front, back}));
  // Order changes with the sibling index.
  front->SetAsFirstSibling();
  events->LayoutNow();
  EXPECT_EQ(events->RaycastCanvas({1060, 540}), back);
  // Front has to be on top again, or the next checks would find `back` merely because of the draw
  // order.
  front->SetAsLastSibling();
  // Not a raycast target, or under a group that does not block: pointers pass through.
  front->GetComponent<Image>()->raycastTarget = false;
  events->LayoutNow();
  EXPECT_EQ(events->RaycastCanvas({1060, 540}), back);
  // Restored so that the group's flag alone decides the next check.
  front->GetComponent<Image>()->raycastTarget = true;
  front->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  events->LayoutNow();
  EXPECT_EQ(events->RaycastCanvas({1060, 540}), back);
  // Rotated by 45 degrees: the corner of the bounding box is outside.
  front->GetComponent<CanvasGroup>()->blocksRaycasts = true;
  front->transform().SetLocalRotation(45);
  events->LayoutNow();
  // Turned, the square is a diamond reaching 100 * sqrt(2), about 141, from its centre. A point
  // 130 above the centre is now inside, though the unrotated square ended at 100.
  EXPECT_EQ(events->RaycastCanvas({1060, 540 + 130}), front);
  // Here the offsets add up to 190, beyond the diamond's 141, though the point is within both its
  // bounding box and the unrotated square.
  EXPECT_EQ(events->RaycastCanvas({1060 + 95, 540 + 95}), back);
  // Content of a scroll view outside its viewport is clipped away.
  GameObject* view = Ui("View", nullptr, {0, -400}, {200, 100});
  view->AddComponent<ScrollRect>();
  GameObject* inner = Ui("Inner", view, {150, 0}, {200, 100});
  Img(inner);
  events->LayoutNow();
  // View spans x 860..1060 and Inner x 1010..1210, so x = 1040 is in their overlap, while x = 1160
  // below is in Inner alone.
  EXPECT_EQ(events->RaycastCanvas({960 + 80, 140}), inner);
  EXPECT_EQ(events->RaycastCanvas({960 + 200, 140}), nullptr);
  // Inactive objects do not catch pointers.
  inner->SetActive(false);
  events->LayoutNow();
  // The same point hit Inner before. View got no image of its own, so nothing is left to catch it.
  EXPECT_EQ(events->RaycastCanvas({960 + 80, 140}), nullptr);
}

TEST_F(UiLayout, WidgetsLoadFromData) {
  // The types are registered before the tree is built, since the document refers to them by name.
  RegisterUiComponents(e.registry());
  Json doc = Json::parse(R"({
    "name": "Panel", "position": [10, 20],
    "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [300, 80]},
      {"type": "Label", "text": "你好", "fontSize": 40, "alignment": "MiddleCenter", "color": "#D9A441FF"},
      {"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": 3},
      {"type": "Image", "imageType": "filled", "fillAmount": 0.25}
    ]})");
  LoadContext ctx(&e, "inline.json");
  GameObject* o = BuildObjectTree(e, doc, ctx, &e.activeScene(), canvas);
  FinishDocument(ctx, nullptr);
  e.FinishBuilding(*o);
  ASSERT_TRUE(ctx.ok()) << (ctx.errors.empty() ? "" : ctx.errors[0]);
  auto* l = o->GetComponent<Label>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->text, "你好");
  EXPECT_EQ(l->alignment, TextAnchor::MiddleCenter);
  EXPECT_NEAR(l->color.r, 0xd9 / 255.0f, 1e-4f);
  // The data gives this alignment as the number 3 and the label's as a word; both forms must load.
  EXPECT_EQ(o->GetComponent<HorizontalLayoutGroup>()->childAlignment, TextAnchor::MiddleLeft);
  EXPECT_EQ(o->GetComponent<Image>()->type, ImageType::Filled);
  // The dump names every component's type, the image's own type beside it.
  Json dumped = DumpObject(*o);
  std::vector<std::string> typeNames;
  for (const Json& c : dumped["components"]) typeNames.push_back(c["type"].get<std::string>());
  EXPECT_EQ(typeNames, (std::vector<std::string>{"RectTransform", "Label", "HorizontalLayoutGroup", "Image"}));
  EXPECT_EQ(dumped["components"][3]["imageType"], "filled");
  auto* rt = o->GetComponent<RectTransform>();
  rt->ForceLayout();
  // The pivot lands 20 above the top-left anchor, at y = 1100, so the rect spans y 1020..1100 and
  // sticks out over the canvas's top edge.
  ExpectRect(rt->canvasRect(), {10, 1080 + 20 - 80, 300, 80}, "loaded rect");
  // Every registered widget declares its fields (a type that only inherits them would load none).
  for (const char* name : {"Canvas", "CanvasGroup", "RectTransform", "Image", "Label", "Button", "Toggle", "Slider",
                           "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup", "ScrollRect", "Joystick",
                           "HoldButton"}) {
    const ComponentType* t = e.registry().Find(name);
    // Stops the test here, as the next line dereferences `t`.
    ASSERT_NE(t, nullptr) << name;
    EXPECT_FALSE(t->fields.empty()) << name;
  }
  // A bad enumeration word names the place.
  Json bad = Json::parse(R"({"name": "Bad", "components": [{"type": "Label", "alignment": "Sideways"}]})");
  // A context of its own keeps the errors apart from those of the first load.
  LoadContext ctx2(&e, "bad.json");
  GameObject* b = BuildObjectTree(e, bad, ctx2, &e.activeScene(), canvas);
  FinishDocument(ctx2, nullptr);
  // The build may return no object for bad data, and then there is nothing to finish.
  if (b) e.FinishBuilding(*b);
  // Ends the test if no error was noted, before the first one is read.
  ASSERT_FALSE(ctx2.ok());
  EXPECT_NE(ctx2.errors[0].find("alignment"), std::string::npos) << ctx2.errors[0];
}

// The canvases come from the list they keep of themselves; their order must still be
// sortingOrder, then the hierarchy (active scene, then persistent), whatever order they were
// enabled in, and only enabled top canvases on active objects count.
TEST_F(UiLayout, CanvasesComeInSortingOrderThenHierarchyOrder) {
  // Joins the names with spaces, so that one string comparison checks both which canvases are
  // listed and their order.
  auto names = [&] {
    std::string out;
    for (Canvas* c : UiPass::CanvasesInOrder(e)) out += (out.empty() ? "" : " ") + c->gameObject().name;
    return out;
  };
  auto withCanvas = [&](const std::string& name, int order, GameObject* parent = nullptr) {
    GameObject* o = e.NewObject(name, parent);
    o->AddComponent<Canvas>()->sortingOrder = order;
    return o;
  };
  GameObject* a = withCanvas("A", 0);
  GameObject* b = withCanvas("B", 0);
  withCanvas("Low", -1);
  // Its order of 5 would put it last if nested canvases counted.
  withCanvas("Nested", 5, a);
  GameObject* off = withCanvas("Off", 0);
  off->GetComponent<Canvas>()->SetEnabled(false);
  GameObject* hidden = withCanvas("Hidden", 0);
  hidden->SetActive(false);
  GameObject* kept = withCanvas("Kept", 0);
  e.DontDestroyOnLoad(kept);
  GameObject* keptFirst = withCanvas("KeptHigh", 3);
  // Made persistent after Kept and given order 3, so it comes last; Kept shares order 0 with the
  // scene's canvases and follows them.
  e.DontDestroyOnLoad(keptFirst);
  EXPECT_EQ(names(), "Low Canvas A B Kept KeptHigh");

  // Enabled again, the first canvas is listed last but still draws in its hierarchy place.
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(names(), "Low A B Kept KeptHigh");
  canvas->GetComponent<Canvas>()->SetEnabled(true);
  off->GetComponent<Canvas>()->SetEnabled(true);
  hidden->SetActive(true);
  // Canvas was enabled after A and B but must come before them, and Off and Hidden return between
  // B and the persistent Kept.
  EXPECT_EQ(names(), "Low Canvas A B Off Hidden Kept KeptHigh");

  b->SetSiblingIndex(0);
  // A now ties with KeptHigh at 3, and the tie goes to the active scene. The order is set on a
  // canvas that is already enabled, so it must take effect without enabling it again.
  a->GetComponent<Canvas>()->sortingOrder = 3;
  EXPECT_EQ(names(), "Low B Canvas Off Hidden Kept A KeptHigh");

  e.Destroy(b);
  // Only the component goes here, whereas B is destroyed as a whole object; both must leave the
  // list.
  e.Destroy(off->GetComponent<Canvas>());
  // The list is checked after one frame, so the test does not require canvases to vanish within
  // the Destroy call.
  e.Frame(1.0 / 60);
  EXPECT_EQ(names(), "Low Canvas Hidden Kept A KeptHigh");
}

}  // namespace
}  // namespace engine
