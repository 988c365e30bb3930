// Pictures of the interface: text in both languages, each widget, and the demo scene.
#include "demo/demo_scene.h"
#include "engine/core/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/joystick.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_components.h"
#include "tests/golden/golden.h"
#include "tests/ui/ui_fixture.h"

namespace engine {
namespace {

using UiGolden = UiFixture;

// Adds a label that fills its parent, so the alignment and wrapping seen in the pictures depend on
// the parent's rectangle. The parent goes straight to NewObject; unlike in Ui, null is not
// replaced by the fixture's canvas.
Label* Text(UiFixture& f, GameObject* parent, const std::string& text, int size, TextAnchor a, Color c = Color::White()) {
  GameObject* o = f.e.NewObject("Text", parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  // With anchors on opposite corners, sizeDelta is the difference from the parent's size, so zero
  // gives exactly the parent's rectangle: 860 by 220 inside a text frame.
  rt->sizeDelta = {0, 0};
  auto* l = o->AddComponent<Label>();
  l->text = text;
  l->fontSize = size;
  l->alignment = a;
  l->color = c;
  return l;
}

TEST_F(UiGolden, TextInChineseAndEnglishWithAlignmentAndWrapping) {
  GameObject* bg = Ui("Bg", nullptr, {0, 0}, {0, 0});
  // Ui anchors at a point, where a zero size would be empty. Once the anchors span the parent, the
  // same zero makes the background cover the whole canvas.
  bg->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  Img(bg, Color::FromHex(0x1d2b3aff));
  struct Box {
    Vec2 pos;
    const char* text;
    int size;
    TextAnchor align;
  } boxes[] = {
      {{-480, 300}, "你好，士兵！", 72, TextAnchor::UpperLeft},
      {{480, 300}, "Hello, soldier!", 72, TextAnchor::MiddleRight},
      {{-480, -20}, "第一关：丛林 Mission 1: Jungle", 44, TextAnchor::MiddleCenter},
      {{480, -20}, "Long English text wraps inside the box at word breaks.", 40, TextAnchor::UpperCenter},
      {{-480, -320}, "金币 12,500   ♥ 3   继续游戏？Continue?", 52, TextAnchor::LowerCenter},
      {{480, -320}, "金币不足，观看视频即可获得免费金币并继续本关的战斗。", 40, TextAnchor::MiddleLeft},
  };
  // Positions are frame centres measured from the canvas centre. A frame at x -480 spans -910 to
  // -50 and its neighbour 50 to 910, so the two columns stay apart and within the 1920 reference
  // width.
  for (const Box& b : boxes) {
    GameObject* frame = Ui("Frame", nullptr, b.pos, {860, 220});
    Img(frame, Color{1, 1, 1, 0.08f});
    Text(*this, frame, b.text, b.size, b.align, Color::FromHex(0xf2e6c9ff));
  }
  e.RunFrames(1, 1.0 / 60);
  // The test owns the captured surface and must free it after the comparison.
  SDL_Surface* f = renderer->CaptureFrame();
  EXPECT_TRUE(golden::MatchesGolden(f, "ui_text"));
  SDL_FreeSurface(f);
  // Unchanged labels: a second frame rasterises nothing; one changed label rasterises once.
  int64_t n = renderer->stats().textRasterizations;
  renderer->RenderFrame();
  EXPECT_EQ(renderer->stats().textRasterizations, n);
  // The first frame after the change has to rasterise the new text and the second has to reuse it.
  // A total of n + 1 therefore shows both that the change was noticed and that the result was
  // kept.
  canvas->GetComponentsInChildren<Label>()[0]->text = "再见";
  renderer->RenderFrame();
  renderer->RenderFrame();
  EXPECT_EQ(renderer->stats().textRasterizations, n + 1);
}

TEST_F(UiGolden, EachWidget) {
  GameObject* bg = Ui("Bg", nullptr, {0, 0}, {0, 0});
  bg->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  Img(bg, Color::FromHex(0x3e5c76ff));
  // Buttons: normal, pressed (held by a pointer), disabled.
  GameObject* row = Ui("Buttons", nullptr, {0, 380}, {1500, 120});
  // Three buttons of 360 and two gaps of 40 take 1160 of the row's 1500, so all fit on one line.
  auto* h = row->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 40;
  h->childAlignment = TextAnchor::MiddleCenter;
  std::vector<Button*> buttons;
  for (const char* t : {"开始 Start", "按下 Pressed", "禁用 Disabled"}) {
    GameObject* b = Ui(t, row, {}, {360, 110});
    Img(b, Color::White(), "art/demo/button.svg");
    buttons.push_back(b->AddComponent<Button>());
    Text(*this, b, t, 38, TextAnchor::MiddleCenter, Color::FromHex(0x1d2b3aff));
  }
  buttons[2]->interactable = false;
  // Toggles on and off.
  for (int i = 0; i < 2; ++i) {
    GameObject* t = Ui("Toggle", nullptr, {-600 + i * 300.0f, 170}, {80, 80});
    Img(t, Color::FromHex(0xf2e6c9ff));
    GameObject* check = Ui("Check", t, {}, {70, 70});
    Img(check, Color::White(), "art/demo/check.svg");
    auto* tg = t->AddComponent<Toggle>();
    tg->graphic = check;
    tg->isOn = i == 0;
  }
  // Slider at 30 %, filled bar at 75 %, and a faded group.
  GameObject* s = Ui("Slider", nullptr, {300, 170}, {600, 40});
  Img(s, Color::FromHex(0x1d2b3aff));
  GameObject* fill = Ui("Fill", s, {}, {0, 0});
  Img(fill, Color::FromHex(0x6b7f3aff));
  GameObject* knob = Ui("Knob", s, {}, {50, 10});
  Img(knob, Color::White(), "art/demo/joystick_knob.svg");
  auto* sl = s->AddComponent<Slider>();
  sl->fillRect = fill->GetComponent<RectTransform>();
  sl->handleRect = knob->GetComponent<RectTransform>();
  sl->value = 0.3f;
  GameObject* bar = Ui("Bar", nullptr, {-450, 0}, {600, 50});
  Img(bar, Color{0, 0, 0, 0.5f});
  GameObject* barFill = Ui("Fill", bar, {}, {0, 0});
  barFill->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  Image* fi = Img(barFill, Color::White(), "art/demo/button.svg");
  fi->type = ImageType::Filled;
  // The fill's rectangle spans the whole 600 wide bar; the Filled type shows three quarters of it,
  // 450.
  fi->fillAmount = 0.75f;
  GameObject* faded = Ui("Faded", nullptr, {450, 0}, {500, 120});
  // The alpha sits on the group, so it fades the panel image and the label below it together.
  faded->AddComponent<CanvasGroup>()->alpha = 0.4f;
  Img(faded, Color::White(), "art/demo/panel.svg");
  Text(*this, faded, "半透明 Faded 40%", 40, TextAnchor::MiddleCenter);
  // Grid of crates and a paged scroll view on its second page.
  GameObject* grid = Ui("Grid", nullptr, {-550, -280}, {480, 300});
  auto* g = grid->AddComponent<GridLayoutGroup>();
  // Four cells with three gaps need 460 of the grid's 480, and a fifth would need 580, so seven
  // crates wrap into rows of four and three. The layout replaces the 1 by 1 size the cells are
  // created with.
  g->cellSize = {100, 100};
  g->spacing = {20, 20};
  for (int i = 0; i < 7; ++i) Img(Ui("Cell", grid, {}, {1, 1}), Color::White(), "art/demo/crate.svg");
  GameObject* view = Ui("Pages", nullptr, {100, -280}, {400, 200});
  Img(view, Color{0, 0, 0, 0.4f});
  GameObject* content = Ui("Content", view, {-200, 0}, {1200, 200});
  // With the pivot on the left edge, x -200 from the centre of the 400 wide view lines up the
  // first page with the view's left side.
  content->GetComponent<RectTransform>()->pivot = {0, 0.5f};
  content->AddComponent<HorizontalLayoutGroup>();
  for (int i = 0; i < 3; ++i) {
    GameObject* page = Ui("Page", content, {}, {400, 200});
    Img(page, i == 1 ? Color::FromHex(0x6b7f3aff) : Color::FromHex(0xb5562fff));
    Text(*this, page, "第" + std::to_string(i + 1) + "页 Page " + std::to_string(i + 1), 44, TextAnchor::MiddleCenter);
  }
  auto* sr = view->AddComponent<ScrollRect>();
  sr->content = content->GetComponent<RectTransform>();
  sr->paged = true;
  // The joystick pushed up-right by a finger, and a hold button.
  GameObject* stick = Ui("Stick", nullptr, {-250, 200}, {220, 220}, {1, 0});
  Img(stick, Color::White(), "art/demo/joystick_base.svg");
  GameObject* knob2 = Ui("Knob", stick, {}, {100, 100});
  // The knob is left out of pointer hits, so a press over it lands on the base, which carries the
  // Joystick.
  Img(knob2, Color::White(), "art/demo/joystick_knob.svg")->raycastTarget = false;
  auto* js = stick->AddComponent<Joystick>();
  js->handle = knob2->GetComponent<RectTransform>();
  // The later push of {60, 60} is about 85 long, beyond this range, so the knob stops at about
  // {49.5, 49.5}.
  js->movementRange = 70;
  // Layout has to run once before the page jump and the canvasPosition reads below, which depend
  // on where the groups put their children.
  e.RunFrames(1, 1.0 / 60);
  sr->JumpToPage(1, false);
  // Pointer samples stay in the fixture's list until changed or lifted, so this button is still
  // held while pointer 1 moves the stick, and both show in the capture.
  Pointer(0, buttons[1]->GetComponent<RectTransform>()->canvasPosition(), true);
  Vec2 stickCentre = stick->GetComponent<RectTransform>()->canvasPosition();
  Pointer(1, stickCentre, true);
  Pointer(1, stickCentre + Vec2{60, 60}, true);
  SDL_Surface* f = renderer->CaptureFrame();
  EXPECT_TRUE(golden::MatchesGolden(f, "ui_widgets"));
  SDL_FreeSurface(f);
}

TEST_F(UiGolden, DemoScene) {
  RegisterRenderComponents(e.registry());
  RegisterUiComponents(e.registry());
  // Hides the fixture's own canvas so that only the demo scene's interface is in the picture.
  canvas->SetActive(false);
  e.RegisterScene({"EngineDemo", "", demo::BuildDemoScene});
  e.LoadScene("EngineDemo");
  // Thirty fixed steps advance the scene by half a second of simulated time, whatever the speed of
  // the machine.
  e.RunFrames(30, 1.0 / 60);
  // ASSERT leaves the test here if the scene has no main camera, before a surface is captured that
  // would need freeing.
  ASSERT_NE(Camera::main(e), nullptr);
  SDL_Surface* f = renderer->CaptureFrame();
  // Particles move every frame; compare loosely.
  EXPECT_TRUE(golden::MatchesGolden(f, "ui_demo_scene"));
  SDL_FreeSurface(f);
}

}  // namespace
}  // namespace engine
