// The engine demo scene: every drawing feature and widget on one screen.
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/joystick.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "demo/demo_scene.h"

namespace demo {

using namespace engine;

namespace {

/// Walks the soldier with the "Horizontal" axis (keys or the on-screen joystick).
class DemoWalker : public Component {
 public:
  // World units per second at full deflection, as Update multiplies it by the frame time: a 1/60 s
  // frame moves the soldier 0.05 units.
  float speed = 3;
  void Update() override {
    // Without an input subsystem the axis reads as 0 and the soldier simply stands still.
    const Input* in = engine().Get<Input>();
    float h = in ? in->GetAxis("Horizontal") : 0;
    // Leaving before the flip is set keeps the soldier facing the way it last walked; at 0 the
    // test below would turn it to the right.
    if (h == 0) return;
    transform().Translate({h * speed * time().deltaTime, 0});
    if (auto* s = GetComponent<SpriteRenderer>()) s->flipX = h < 0;
  }
};

// A short-lived helper that holds only references. What it creates belongs to the scene, so the
// pointers it returns must not be deleted and outlive the helper itself.
struct Builder {
  Engine& e;
  Scene& scene;

  // Names the scene explicitly, so each object lands in the scene being built; without a parent it
  // becomes one of its root objects.
  GameObject* Obj(const std::string& name, GameObject* parent = nullptr) { return e.NewObjectIn(name, &scene, parent); }

  GameObject* Sprite(const std::string& name, const std::string& art, Vec2 pos, Vec2 size, int order,
                     Color color = Color::White()) {
    GameObject* o = Obj(name);
    o->transform().SetLocalPosition(pos);
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = art;
    s->size = size;
    s->sortingOrder = order;
    s->color = color;
    return o;
  }

  // Both anchors are the same point, so `size` is the real size and `pos` an offset from that
  // point of the parent. The title, anchored at {0.5, 1} with {0, -90}, sits 90 below the middle
  // of the canvas's top edge.
  GameObject* Ui(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* o = Obj(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->sizeDelta = size;
    o->transform().SetLocalPosition(pos);
    return o;
  }

  Image* Img(GameObject* o, const std::string& art, Color color = Color::White()) {
    auto* i = o->AddComponent<Image>();
    i->sprite = art;
    i->color = color;
    return i;
  }

  // The text gets its own child object, stretched over the whole parent by anchors 0 to 1 and a
  // zero sizeDelta. `align` therefore places the words within the parent's rectangle, and two
  // texts can share one parent, as in the title.
  Label* Text(GameObject* parent, const std::string& name, const std::string& text, int size, Color color,
              TextAnchor align = TextAnchor::MiddleCenter) {
    GameObject* o = Obj(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    auto* l = o->AddComponent<Label>();
    l->text = text;
    l->fontSize = size;
    l->color = color;
    l->alignment = align;
    return l;
  }
};

// The hex digits are red, green, blue and alpha, so the trailing ff makes these colours opaque.
const Color kCream = Color::FromHex(0xf2e6c9ff);
const Color kNavy = Color::FromHex(0x1d2b3aff);
const Color kBrass = Color::FromHex(0xd9a441ff);
const Color kOlive = Color::FromHex(0x6b7f3aff);
const Color kRust = Color::FromHex(0xb5562fff);
const Color kSteel = Color::FromHex(0x3e5c76ff);

}  // namespace

// Builds everything in one pass; the movement comes later from the components. The listeners added
// below keep raw pointers to labels and to the particle system, so those objects must live as long
// as the widgets that call them.
void BuildDemoScene(Scene& scene) {
  Builder b{scene.engine(), scene};

  // The world ----------------------------------------------------------------------------------
  GameObject* cam = b.Obj("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = kNavy;
  // Lower sorting orders are drawn first: background -100, sun -50, far tree -20, near tree -10,
  // ground -5, then the crates and soldiers from 0 up.
  b.Sprite("Background", "art/demo/background.svg", {0, 0}, {28.8f, 10.8f}, -100);
  b.Sprite("Tree", "art/demo/tree.svg", {-6.5f, -1.6f}, {2.4f, 3.6f}, -10);
  b.Sprite("Tree Far", "art/demo/tree.svg", {5.8f, -1.9f}, {1.6f, 2.4f}, -20, Color{0.7f, 0.75f, 0.85f, 1});
  GameObject* ground = b.Obj("Ground Strip");
  // The strip is 0.3 high, so its top is at -4.4. No physics holds things up here: the crates and
  // soldiers stand on it because their centre minus half their height is also -4.4, as in -3.2 -
  // 1.2 for the soldier. Moving the strip means moving them too.
  ground->transform().SetLocalPosition({0, -4.55f});
  auto* gs = ground->AddComponent<ShapeRenderer>();
  gs->size = {28.8f, 0.3f};
  gs->color = Color::FromHex(0x4f3a24ff);
  gs->sortingOrder = -5;
  GameObject* sun = b.Obj("Sun Disc");
  sun->transform().SetLocalPosition({-7.5f, 3.6f});
  auto* ss = sun->AddComponent<ShapeRenderer>();
  ss->shape = ShapeKind::Circle;
  ss->radius = 0.5f;
  ss->color = Color{0.95f, 0.9f, 0.78f, 0.9f};
  ss->sortingOrder = -50;

  b.Sprite("Crate", "art/demo/crate.svg", {-2.6f, -3.75f}, {1.3f, 1.3f}, 0);
  // Its bottom, -2.5 - 0.6 = -3.1, meets the top of the crate below, -3.75 + 0.65.
  b.Sprite("Crate Stacked", "art/demo/crate.svg", {-2.4f, -2.5f}, {1.2f, 1.2f}, 1);
  // Tint with alpha, drawn over the soldier by sorting order.
  b.Sprite("Crate Ghost", "art/demo/crate.svg", {1.4f, -3.75f}, {1.3f, 1.3f}, 5, Color{1, 0.4f, 0.4f, 0.6f});
  GameObject* soldier = b.Sprite("Soldier", "art/demo/soldier.svg", {0.2f, -3.2f}, {1.8f, 2.4f}, 2);
  // The walker flips the SpriteRenderer of its own object, so the mirrored soldier below stays as
  // it is.
  soldier->AddComponent<DemoWalker>();
  GameObject* mirror = b.Sprite("Soldier Mirrored", "art/demo/soldier.svg", {4.2f, -3.4f}, {1.5f, 2.0f}, 2,
                                Color{0.8f, 0.85f, 1, 1});
  mirror->GetComponent<SpriteRenderer>()->flipX = true;

  GameObject* beam = b.Obj("Beam");
  auto* line = beam->AddComponent<LineRenderer>();
  line->points = {{1.1f, -2.95f}, {3.3f, -2.6f}, {5.5f, -1.2f}};
  line->width = 0.18f;
  line->texture = "art/demo/beam.svg";
  line->scrollSpeed = 1.5f;
  line->sortingOrder = 3;

  GameObject* sparks = b.Obj("Sparks");
  // The top of the stacked crate: -2.5 + 0.6 = -1.9.
  sparks->transform().SetLocalPosition({-2.4f, -1.9f});
  auto* ps = sparks->AddComponent<ParticleSystem>();
  // With lifetimes of 0.6 to 1.2 s, 30 a second keeps about 27 sparks alive, apart from the
  // bursts.
  ps->emissionRate = 30;
  ps->lifetimeMin = 0.6f;
  ps->lifetimeMax = 1.2f;
  ps->speedMin = 1.5f;
  ps->speedMax = 3;
  ps->spread = 70;
  ps->gravity = {0, -4};
  ps->startColor = kBrass;
  // The kRust colour with zero alpha, so the sparks redden and fade out instead of vanishing at
  // full strength.
  ps->endColor = Color{0.71f, 0.34f, 0.18f, 0};
  ps->startSize = 0.16f;
  ps->endSize = 0.04f;
  ps->sortingOrder = 4;
  ps->bursts = {{0, 25}};

  auto* follow = cam->AddComponent<FollowCamera>();
  follow->target = soldier;
  // The camera follows sideways only and keeps its height, so the ground stays at the same place
  // on the screen.
  follow->followY = false;
  follow->smoothTime = 0.3f;
  follow->useBounds = true;
  // Left, bottom, width and height of the background sprite, which is 28.8 x 10.8 around the
  // origin. The two must change together, or the camera could show what lies beyond the picture.
  follow->bounds = {-14.4f, -5.4f, 28.8f, 10.8f};

  // The interface ------------------------------------------------------------------------------
  GameObject* canvas = b.Obj("Canvas");
  canvas->AddComponent<Canvas>();

  GameObject* title = b.Ui("Title", canvas, {0.5f, 1}, {0, -90}, {900, 150});
  b.Text(title, "Chinese", "你好，士兵！", 64, kCream, TextAnchor::UpperCenter);
  b.Text(title, "English", "Hello, soldier!", 44, kBrass, TextAnchor::LowerCenter);

  // Widgets panel: a vertical layout of button, toggle, slider, progress bar.
  GameObject* panel = b.Ui("Widgets", canvas, {0, 1}, {260, -300}, {440, 360});
  b.Img(panel, "art/demo/panel.svg");
  auto* vlg = panel->AddComponent<VerticalLayoutGroup>();
  // 440 less 30 on each side leaves 380, the width given to each row. The four rows and their gaps
  // end at 304 of the panel's 360 height.
  vlg->paddingLeft = vlg->paddingRight = 30;
  vlg->paddingTop = 30;
  vlg->spacing = 18;
  vlg->childAlignment = TextAnchor::UpperCenter;

  // The position is left at zero because the layout group places its children.
  GameObject* button = b.Ui("Button", panel, {0, 1}, {}, {380, 80});
  b.Img(button, "art/demo/button.svg");
  button->AddComponent<Button>();
  Label* buttonText = b.Text(button, "Text", "开火 Fire", 36, kNavy);
  // The click count lives inside the listener itself, which is why the lambda is mutable.
  button->GetComponent<Button>()->onClick.AddListener([buttonText, n = 0]() mutable {
    buttonText->text = "Clicked x" + std::to_string(++n);
  });

  GameObject* toggle = b.Ui("Toggle", panel, {0, 1}, {}, {380, 64});
  GameObject* box = b.Ui("Box", toggle, {0, 0.5f}, {32, 0}, {60, 60});
  b.Img(box, "", kCream);
  GameObject* check = b.Ui("Check", box, {0.5f, 0.5f}, {}, {52, 52});
  b.Img(check, "art/demo/check.svg");
  auto* tg = toggle->AddComponent<Toggle>();
  // The check mark is what the toggle shows or hides, while the box is the graphic that reacts to
  // the pointer.
  tg->graphic = check;
  tg->targetGraphic = box->GetComponent<Image>();
  GameObject* tlabel = b.Ui("Label", toggle, {0, 0.5f}, {230, 0}, {280, 60});
  b.Text(tlabel, "Text", "声音 Sound", 34, kCream, TextAnchor::MiddleLeft);
  // An invisible image over the whole row lets a click beside the box or on the words count as
  // well.
  toggle->AddComponent<Image>()->color = Color::Clear();

  GameObject* slider = b.Ui("Slider", panel, {0, 1}, {}, {380, 40});
  b.Img(slider, "", kSteel);
  GameObject* fill = b.Ui("Fill", slider, {0, 0}, {}, {0, 0});
  // With the pivot on its left edge, the fill grows to the right from the slider's start.
  fill->GetComponent<RectTransform>()->pivot = {0, 0.5f};
  // The fill ignores the pointer, so a press on it reaches the slider behind.
  b.Img(fill, "", kOlive)->raycastTarget = false;
  GameObject* handle = b.Ui("Handle", slider, {0, 0}, {}, {36, 0});
  b.Img(handle, "art/demo/joystick_knob.svg");
  auto* sl = slider->AddComponent<Slider>();
  sl->fillRect = fill->GetComponent<RectTransform>();
  sl->handleRect = handle->GetComponent<RectTransform>();
  sl->value = 0.6f;

  GameObject* bar = b.Ui("Progress", panel, {0, 1}, {}, {380, 36});
  b.Img(bar, "", Color{0, 0, 0, 0.5f});
  GameObject* barFill = b.Ui("Fill", bar, {0, 0}, {}, {0, 0});
  // This fill always covers the whole bar; fillAmount cuts the picture instead of resizing the
  // rectangle, showing about 247 of the 380 units.
  barFill->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  Image* fillImg = b.Img(barFill, "art/demo/button.svg");
  fillImg->type = ImageType::Filled;
  fillImg->fillAmount = 0.65f;
  fillImg->raycastTarget = false;

  // A faded group holding a grid of crates.
  GameObject* grid = b.Ui("Grid", canvas, {1, 1}, {-240, -300}, {380, 260});
  b.Img(grid, "art/demo/panel.svg");
  // The group's alpha applies to the panel and its crates together, so no colour needs changing
  // one by one.
  grid->AddComponent<CanvasGroup>()->alpha = 0.7f;
  auto* glg = grid->AddComponent<GridLayoutGroup>();
  // Three cells and two gaps take 310 of the 350 left beside the padding, and a fourth would need
  // 420, so the six crates form two rows of three.
  glg->cellSize = {90, 90};
  glg->spacing = {20, 20};
  glg->paddingLeft = glg->paddingTop = 30;
  for (int i = 0; i < 6; ++i) {
    GameObject* cell = b.Ui("Cell" + std::to_string(i), grid, {0, 1}, {}, {90, 90});
    b.Img(cell, "art/demo/crate.svg", i % 2 ? Color::White() : Color{0.8f, 0.9f, 1, 1});
  }

  // A paged scroll view with three pages and a page label.
  GameObject* view = b.Ui("Pages", canvas, {0.5f, 1}, {0, -360}, {420, 180});
  b.Img(view, "", Color{0, 0, 0, 0.35f});
  // The content is three view widths long, and its left pivot puts the first page in the view at
  // the start. Each page must be as wide as the view, 420, for a page step to land on it squarely.
  GameObject* content = b.Ui("Content", view, {0, 0.5f}, {}, {420 * 3, 180});
  content->GetComponent<RectTransform>()->pivot = {0, 0.5f};
  auto* hlg = content->AddComponent<HorizontalLayoutGroup>();
  hlg->childAlignment = TextAnchor::MiddleLeft;
  const char* pageTexts[] = {"第一页 Page 1", "第二页 Page 2", "第三页 Page 3"};
  const Color pageColors[] = {kSteel, kOlive, kRust};
  for (int i = 0; i < 3; ++i) {
    GameObject* page = b.Ui("Page" + std::to_string(i + 1), content, {0, 1}, {}, {420, 180});
    // The card is 40 narrower than its page, which leaves a gap between neighbouring cards while
    // scrolling.
    GameObject* card = b.Ui("Card", page, {0.5f, 0.5f}, {}, {380, 150});
    b.Img(card, "", pageColors[i]);
    b.Text(card, "Text", pageTexts[i], 40, kCream);
  }
  auto* sr = view->AddComponent<ScrollRect>();
  sr->content = content->GetComponent<RectTransform>();
  sr->paged = true;
  GameObject* pageLabelObj = b.Ui("Page Label", canvas, {0.5f, 1}, {0, -480}, {420, 50});
  Label* pageLabel = b.Text(pageLabelObj, "Text", "页 Page 1 / 3", 30, kCream);
  // Pages count from 0, so page 1 is shown as "2 / 3". The total is written into this text and the
  // starting label, and both must change if pages are added.
  sr->onPageChanged.AddListener([pageLabel](int p) { pageLabel->text = "页 Page " + std::to_string(p + 1) + " / 3"; });

  // Phone controls: joystick bottom-left, hold button bottom-right.
  GameObject* stick = b.Ui("Joystick", canvas, {0, 0}, {200, 200}, {260, 260});
  b.Img(stick, "art/demo/joystick_base.svg");
  GameObject* knob = b.Ui("Knob", stick, {0.5f, 0.5f}, {}, {120, 120});
  // The knob lets touches through to the base, which carries the Joystick component.
  b.Img(knob, "art/demo/joystick_knob.svg")->raycastTarget = false;
  auto* js = stick->AddComponent<Joystick>();
  js->handle = knob->GetComponent<RectTransform>();
  js->movementRange = 90;

  GameObject* fire = b.Ui("Fire Button", canvas, {1, 0}, {-180, 180}, {200, 200});
  b.Img(fire, "art/demo/joystick_base.svg", Color{1, 0.75f, 0.6f, 1});
  b.Text(fire, "Text", "射击\nFIRE", 40, kCream);
  auto* hb = fire->AddComponent<HoldButton>();
  hb->virtualButton = "Fire";
  // Each press adds 20 sparks at once to the steady stream on the crate.
  hb->onDown.AddListener([ps]() { ps->Emit(20); });

  GameObject* footer = b.Ui("Footer", canvas, {0.5f, 0}, {0, 60}, {1000, 60});
  b.Text(footer, "Text", "拖动摇杆移动 · Drag the stick to walk · F3 debug · F11 fullscreen", 28,
         Color{0.95f, 0.9f, 0.8f, 0.85f});
}

}  // namespace demo
