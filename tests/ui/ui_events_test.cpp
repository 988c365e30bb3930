// Pointer events through the event system: clicks, drags, enter/exit, multi-touch, and the
// widgets that use them.
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/ui/joystick.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/layout_group.h"
#include "tests/ui/ui_fixture.h"

namespace engine {
namespace {

using UiEvents = UiFixture;

const Vec2 kCentre{960, 540};

struct Recorder : Component, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler, IPointerUpHandler,
                  IPointerClickHandler, IBeginDragHandler, IDragHandler, IEndDragHandler {
  std::vector<std::string> log;
  void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
  void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
  void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  void OnDrag(PointerEventData&) override {
    if (log.empty() || log.back() != "drag") log.push_back("drag");
  }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

TEST_F(UiEvents, PointerEventsReachTheHandlerOnTheHitObjectOrItsParents) {
  GameObject* panel = Ui("Panel", nullptr, {0, 0}, {400, 400});
  auto* rec = panel->AddComponent<Recorder>();
  GameObject* icon = Ui("Icon", panel, {0, 0}, {100, 100});
  Img(icon);  // the child catches the pointer, the parent handles it
  Pointer(kMousePointerId, {100, 100}, false);
  Pointer(kMousePointerId, kCentre, false);
  Click(kCentre);
  Pointer(kMousePointerId, {100, 100}, false);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
  // Down inside, up outside: no click.
  rec->log.clear();
  Pointer(kMousePointerId, kCentre, true);
  Pointer(kMousePointerId, {100, 100}, true);
  Pointer(kMousePointerId, {100, 100}, false);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "exit", "begin", "drag", "up", "end"}));
  // A drag inside: begin after the threshold, drags, end; the click is still eligible when
  // the same object takes the drag and the click.
  rec->log.clear();
  Drag(kMousePointerId, kCentre, kCentre + Vec2{40, 0});
  EXPECT_EQ(rec->log, (std::vector<std::string>{"enter", "down", "begin", "drag", "up", "click", "end"}));
  EXPECT_TRUE(events->IsPointerOverUI());
  Pointer(kMousePointerId, {100, 100}, false);
  EXPECT_FALSE(events->IsPointerOverUI());
}

TEST_F(UiEvents, ButtonsClickOnlyWhenInteractable) {
  GameObject* b = Ui("Button", nullptr, {0, 0}, {200, 80});
  Image* img = Img(b);
  auto* button = b->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Click(kCentre);
  EXPECT_EQ(clicks, 1);
  // Pressed tint while held over it; the colour itself is unchanged.
  Pointer(kMousePointerId, kCentre, true);
  EXPECT_EQ(img->tint(), button->pressedColor);
  EXPECT_EQ(img->color, Color::White());
  Pointer(kMousePointerId, kCentre, false);
  EXPECT_EQ(clicks, 2);
  button->interactable = false;
  Click(kCentre);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(img->tint(), button->disabledColor);
  // A fading group that is not interactable gates the buttons under it.
  button->interactable = true;
  GameObject* groupObj = Ui("Group", nullptr, {0, 0}, {10, 10});
  b->SetParent(groupObj, false);
  auto* group = groupObj->AddComponent<CanvasGroup>();
  group->interactable = false;
  Click(kCentre);
  EXPECT_EQ(clicks, 2);
  group->interactable = true;
  Click(kCentre);
  EXPECT_EQ(clicks, 3);
  // A listener removed is not called; one that deactivates the button is safe.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([&] { ++clicks; b->SetActive(false); });
  Click(kCentre);
  Click(kCentre);
  EXPECT_EQ(clicks, 4);
}

TEST_F(UiEvents, TogglesAndSlidersChangeTheirValue) {
  GameObject* t = Ui("Toggle", nullptr, {0, 200}, {200, 60});
  Img(t);
  GameObject* check = Ui("Check", t, {}, {40, 40});
  auto* toggle = t->AddComponent<Toggle>();
  toggle->graphic = check;
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  Click(kCentre + Vec2{0, 200});
  EXPECT_FALSE(toggle->isOn);
  EXPECT_FALSE(check->activeSelf());
  Click(kCentre + Vec2{0, 200});
  EXPECT_TRUE(check->activeSelf());
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));

  // Tabs: a group keeps one on; clicking the one that is on leaves it on.
  GameObject* groupObj = e.NewObject("Tabs");
  auto* group = groupObj->AddComponent<ToggleGroup>();
  std::vector<Toggle*> tabs;
  for (int i = 0; i < 3; ++i) {
    GameObject* tab = Ui("Tab", nullptr, {-300 + i * 300.0f, 400}, {200, 60});
    Img(tab);
    tabs.push_back(tab->AddComponent<Toggle>());
    tabs.back()->group = group;
    tabs.back()->isOn = i == 0;
  }
  Click(kCentre + Vec2{300, 400});
  EXPECT_EQ(group->ActiveToggle(), tabs[2]);
  EXPECT_FALSE(tabs[0]->isOn);
  Click(kCentre + Vec2{300, 400});
  EXPECT_TRUE(tabs[2]->isOn);
  group->allowSwitchOff = true;
  Click(kCentre + Vec2{300, 400});
  EXPECT_EQ(group->ActiveToggle(), nullptr);

  GameObject* s = Ui("Slider", nullptr, {0, -200}, {400, 40});
  Img(s);
  GameObject* fill = Ui("Fill", s, {}, {0, 0});
  auto* slider = s->AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  slider->fillRect = fill->GetComponent<RectTransform>();
  float last = -1;
  slider->onValueChanged.AddListener([&](float v) { last = v; });
  // Press at a quarter of the track: 2.5 rounds half away from zero to 3.
  Pointer(kMousePointerId, {960 - 100, 340}, true);
  EXPECT_EQ(slider->value, 3);
  // Drag beyond the end clamps.
  Pointer(kMousePointerId, {960 + 400, 340}, true);
  Pointer(kMousePointerId, {960 + 400, 340}, false);
  EXPECT_EQ(slider->value, 10);
  EXPECT_EQ(last, 10);
  e.RunFrames(1, 1.0 / 60);
  EXPECT_EQ(fill->GetComponent<RectTransform>()->anchorMax.x, 1);
  slider->SetValueWithoutNotify(5);
  EXPECT_EQ(last, 10);
  EXPECT_NEAR(slider->normalizedValue(), 0.5f, 1e-6f);
}

TEST_F(UiEvents, PagedScrollViewSnapsToPagesAndReportsChanges) {
  GameObject* view = Ui("View", nullptr, {0, 0}, {400, 200});
  Img(view, Color{0, 0, 0, 0.5f});
  GameObject* content = Ui("Content", view, {-200, 0}, {1200, 200});
  content->GetComponent<RectTransform>()->pivot = {0, 0.5f};
  content->AddComponent<HorizontalLayoutGroup>();
  for (int i = 0; i < 3; ++i) {
    GameObject* page = Ui("Page", content, {}, {400, 200});
    page->AddComponent<Button>();
    Img(page);
  }
  auto* sr = view->AddComponent<ScrollRect>();
  sr->content = content->GetComponent<RectTransform>();
  sr->paged = true;
  std::vector<int> pages;
  sr->onPageChanged.AddListener([&](int p) { pages.push_back(p); });
  e.RunFrames(1, 1.0 / 60);
  EXPECT_EQ(sr->pageCount(), 3);
  // A short drag (less than a fifth of a page, slowly) snaps back.
  Drag(kMousePointerId, kCentre, kCentre - Vec2{50, 0}, 30);
  e.RunFrames(30, 1.0 / 60);
  EXPECT_EQ(sr->currentPage(), 0);
  EXPECT_NEAR(sr->scrollPosition().x, 0, 0.01f);
  // A longer drag to the left moves to the next page.
  Drag(kMousePointerId, kCentre, kCentre - Vec2{150, 0}, 10);
  EXPECT_TRUE(sr->isSnapping());
  e.RunFrames(30, 1.0 / 60);
  EXPECT_EQ(sr->currentPage(), 1);
  EXPECT_NEAR(sr->scrollPosition().x, 400, 0.01f);
  EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().x, -600, 0.01f);
  // Jump, animated and at once; out-of-range pages clamp.
  sr->JumpToPage(2, false);
  EXPECT_NEAR(sr->scrollPosition().x, 800, 0.01f);
  sr->JumpToPage(9);
  sr->JumpToPage(0);
  e.RunFrames(30, 1.0 / 60);
  EXPECT_NEAR(sr->scrollPosition().x, 0, 0.01f);
  EXPECT_EQ(pages, (std::vector<int>{1, 2, 0}));
}

TEST_F(UiEvents, FreeScrollViewStaysWithinItsContent) {
  GameObject* view = Ui("List", nullptr, {0, 0}, {300, 400});
  Img(view);
  GameObject* content = Ui("Content", view, {0, 0}, {300, 1000}, {0.5f, 1});
  content->GetComponent<RectTransform>()->pivot = {0.5f, 1};
  auto* sr = view->AddComponent<ScrollRect>();
  sr->content = content->GetComponent<RectTransform>();
  sr->horizontal = false;
  sr->vertical = true;
  // Dragging up shows what lies below, following the pointer; a flick goes on after release
  // and stops at content height - viewport height.
  Pointer(kMousePointerId, kCentre, true);
  for (int i = 1; i <= 10; ++i) Pointer(kMousePointerId, kCentre + Vec2{0, 25.0f * i}, true);
  EXPECT_NEAR(sr->scrollPosition().y, 250, 1);
  Pointer(kMousePointerId, kCentre + Vec2{0, 250}, false);
  e.RunFrames(5, 1.0 / 60);
  EXPECT_GT(sr->scrollPosition().y, 260);
  Drag(kMousePointerId, kCentre, kCentre + Vec2{0, 500}, 10);
  e.RunFrames(60, 1.0 / 60);
  EXPECT_NEAR(sr->scrollPosition().y, 600, 0.01f);
  EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, 600, 0.01f);
  Drag(kMousePointerId, kCentre, kCentre - Vec2{0, 900}, 10);
  e.RunFrames(60, 1.0 / 60);
  EXPECT_NEAR(sr->scrollPosition().y, 0, 0.01f);
}

TEST_F(UiEvents, TheCanvasWithTheHigherSortingOrderTakesThePointer) {
  GameObject* top = e.NewObject("Popup Canvas");
  top->AddComponent<Canvas>()->sortingOrder = 10;
  GameObject* popup = Ui("Popup", top, {0, 0}, {300, 300});
  Img(popup);
  GameObject* under = Ui("Under", nullptr, {0, 0}, {300, 300});  // later in the hierarchy, lower canvas
  Img(under);
  events->LayoutNow();
  EXPECT_EQ(events->RaycastCanvas(kCentre), popup);
  top->GetComponent<Canvas>()->sortingOrder = -1;
  events->LayoutNow();
  EXPECT_EQ(events->RaycastCanvas(kCentre), under);
}

TEST_F(UiEvents, ButtonInsideAScrollViewLosesItsClickWhenTheViewIsDragged) {
  GameObject* view = Ui("View", nullptr, {0, 0}, {400, 200});
  Img(view);
  GameObject* content = Ui("Content", view, {0, 0}, {1200, 200});
  GameObject* b = Ui("Button", content, {0, 0}, {200, 100});
  Img(b);
  auto* button = b->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto* sr = view->AddComponent<ScrollRect>();
  sr->content = content->GetComponent<RectTransform>();
  Drag(kMousePointerId, kCentre, kCentre + Vec2{-60, 0});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->isPressed());
  EXPECT_GT(sr->scrollPosition().x, 0);
  Click(kCentre + Vec2{-60, 0});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiEvents, JoystickAndHoldButtonWorkWithTwoFingersAndFeedInput) {
  Input& input = e.AddSubsystem(std::make_unique<Input>());
  GameObject* stick = Ui("Stick", nullptr, {200, 200}, {200, 200}, {0, 0});
  Img(stick);
  GameObject* knob = Ui("Knob", stick, {}, {80, 80});
  auto* js = stick->AddComponent<Joystick>();
  js->handle = knob->GetComponent<RectTransform>();
  GameObject* fire = Ui("Fire", nullptr, {-200, 200}, {160, 160}, {1, 0});
  Img(fire);
  auto* hb = fire->AddComponent<HoldButton>();
  hb->virtualButton = "Fire";
  int downs = 0, ups = 0;
  hb->onDown.AddListener([&] { ++downs; });
  hb->onUp.AddListener([&] { ++ups; });

  // Finger 0 pushes the stick fully right (beyond its range), finger 1 holds fire.
  Pointer(0, {200, 200}, true);
  Pointer(0, {200 + 150, 200}, true);
  Pointer(1, {1920 - 200, 200}, true);
  EXPECT_NEAR(js->value().x, 1, 1e-4f);
  EXPECT_NEAR(js->value().y, 0, 1e-4f);
  EXPECT_NEAR(knob->GetComponent<RectTransform>()->anchoredPosition().x, 100, 1e-3f);
  EXPECT_TRUE(hb->isHeld());
  e.RunFrames(1, 1.0 / 60);
  EXPECT_NEAR(input.GetAxis("Horizontal"), 1, 1e-4f);
  EXPECT_TRUE(input.GetButton("Fire"));
  EXPECT_TRUE(events->IsPointerOverUI(0));
  EXPECT_TRUE(events->IsPointerOverUI(1));
  // Diagonal: the value's length is at most 1.
  Pointer(0, {200 + 100, 200 + 100}, true);
  EXPECT_NEAR(js->value().Length(), 1, 1e-4f);
  // Lift both: back to centre, axes and button released.
  Lift(1);
  Lift(0);
  e.RunFrames(1, 1.0 / 60);
  EXPECT_EQ(js->value(), (Vec2{0, 0}));
  EXPECT_EQ(knob->GetComponent<RectTransform>()->anchoredPosition(), (Vec2{0, 0}));
  EXPECT_EQ(input.GetAxis("Horizontal"), 0);
  EXPECT_FALSE(input.GetButton("Fire"));
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 1);
  // Turning the joystick object off and on while held resets it.
  Pointer(0, {200, 200}, true);
  Pointer(0, {200, 280}, true);
  EXPECT_GT(js->value().y, 0.5f);
  stick->SetActive(false);
  stick->SetActive(true);
  EXPECT_EQ(js->value(), (Vec2{0, 0}));
  Lift(0);
}

struct Menu : Component {
  std::vector<std::string> calls;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override {
    if (method != "OnClickPause") return false;
    calls.push_back(argument);
    return true;
  }
};

TEST_F(UiEvents, AClickWiredInDataCallsTheMethodByName) {
  GameObject* menuObj = e.NewObject("Menu");
  auto* menu = menuObj->AddComponent<Menu>();
  GameObject* b = Ui("Pause", nullptr, {0, 0}, {200, 80});
  Img(b);
  auto* button = b->AddComponent<Button>();
  button->onClickTarget = menuObj;
  button->onClickMethod = "OnClickPause";
  button->onClickArgument = "1";
  Click(kCentre);
  EXPECT_EQ(menu->calls, (std::vector<std::string>{"1"}));
  LogCapture log;
  button->onClickMethod = "OnClickNothing";
  Click(kCentre);
  EXPECT_EQ(log.Count("OnClickNothing"), 1);
}

TEST_F(UiEvents, PointersComeFromTheInputSubsystemByDefault) {
  // A fresh engine with the input subsystem first, as the game runs it.
  Engine en({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
  Input& input = en.AddSubsystem(std::make_unique<Input>());
  EventSystem& es = en.AddSubsystem(std::make_unique<EventSystem>());
  GameObject* c = en.NewObject("Canvas");
  c->AddComponent<Canvas>();
  GameObject* b = en.NewObject("Button", c);
  b->AddComponent<RectTransform>()->sizeDelta = {200, 100};
  b->AddComponent<Image>();
  int clicks = 0;
  b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  // No renderer: the window is taken to be the reference size, so window = canvas with y flipped.
  input.InjectMousePosition({960, 540});
  en.RunFrames(1, 1.0 / 60);
  EXPECT_TRUE(es.IsPointerOverUI());
  input.InjectMouseButton(0, true);
  en.RunFrames(1, 1.0 / 60);
  input.InjectMouseButton(0, false);
  en.RunFrames(1, 1.0 / 60);
  EXPECT_EQ(clicks, 1);
  // A touch that begins and ends between two frames is a tap.
  input.InjectTouch(0, {960, 540}, TouchPhase::Began);
  input.InjectTouch(0, {960, 540}, TouchPhase::Ended);
  en.RunFrames(2, 1.0 / 60);
  EXPECT_EQ(clicks, 2);
  // A finger elsewhere is not over the interface.
  input.InjectTouch(1, {100, 100}, TouchPhase::Began);
  en.RunFrames(1, 1.0 / 60);
  EXPECT_FALSE(es.IsPointerOverUI(1));
  input.InjectTouch(1, {100, 100}, TouchPhase::Ended);
  en.RunFrames(2, 1.0 / 60);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiEvents, ATapShorterThanAFrameStillClicks) {
  GameObject* b = Ui("Button", nullptr, {0, 0}, {200, 80});
  Img(b);
  int clicks = 0;
  b->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
  pointers.push_back({3, Window(kCentre), false, true});
  e.RunFrames(1, 1.0 / 60);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A listener that throws is logged with the event and the widget; the others still run.
TEST_F(UiFixture, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  GameObject* b = Ui("Button", nullptr, {0, 0}, {200, 80});
  Img(b);
  auto* button = b->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([] { throw std::runtime_error("click broke"); });
  button->onClick.AddListener([&] { ++clicks; });
  LogCapture log;
  EXPECT_NO_THROW(Click({960, 540}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log.Count("onClick listener of"), 1);
  EXPECT_EQ(log.Count("on 'Canvas/Button': click broke"), 1);
  // A bare event with no owner, and a throw that is not an exception.
  UiEvent<int> changed;
  int seen = 0;
  changed.AddListener([](int) { throw 3; });
  changed.AddListener([&](int v) { seen = v; });
  EXPECT_NO_THROW(changed.Invoke(9));
  EXPECT_EQ(seen, 9);
  EXPECT_EQ(log.Count("Exception in a UI event listener"), 1);
}

}  // namespace
}  // namespace engine
