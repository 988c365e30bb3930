// The on-screen side of TqUtils: toasts, the more-games and privacy widgets, their placement and
// the native advert mock-ups of the editor.
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/publisher_sdk/tq_timer.h"
#include "game/publisher_sdk/tq_utils.h"

namespace brassfang {

namespace {

// Counted by TqTimer in game time, so a toast stays up while the time scale is 0.
constexpr float kToastSeconds = 3;

/// The layout size of a user-interface object: its canvas, or its rectangle; zero without one.
engine::Vec2 SizeOf(engine::GameObject& node) {
  // The canvas is tried first, so an object that has both components reports the canvas size.
  if (auto* canvas = node.GetComponent<engine::Canvas>()) {
    engine::Rect r = canvas->rect();
    return {r.width, r.height};
  }
  if (auto* rt = node.GetComponent<engine::RectTransform>()) {
    // Nodes measured here may have been instantiated a moment ago, so the layout is brought up to
    // date before the rectangle is read.
    rt->ForceLayout();
    engine::Rect r = rt->rect();
    return {r.width, r.height};
  }
  return {0, 0};
}

// Null before the SDK starts, after it stops, or when the engine finds no object of that name;
// callers have to allow for it.
engine::GameObject* FindCanvas() {
  engine::Engine* e = TqUtils::sdkEngine();
  return e ? e->Find("Canvas") : nullptr;
}

// Falls back to the reference size of the engine settings when there is no device service.
void ScreenSize(engine::Engine& e, int& width, int& height) {
  if (auto* device = e.Get<engine::Device>()) {
    width = device->screenWidth();
    height = device->screenHeight();
    return;
  }
  width = e.settings().referenceWidth;
  height = e.settings().referenceHeight;
}

// The object may already be gone, for example with its scene; the handle is emptied either way, so
// repeated calls do nothing.
void DestroyIfPresent(engine::Handle<engine::GameObject>& handle) {
  if (engine::GameObject* o = handle.Get()) o->engine().Destroy(o);
  handle.Reset();
}

}  // namespace

engine::Vec2 TqUtils::nodeSize(engine::GameObject& node) { return SizeOf(node); }

void TqUtils::setNodeScreenY(engine::GameObject& node, float canvasY) {
  auto* rt = node.GetComponent<engine::RectTransform>();
  if (!rt) return;
  rt->ForceLayout();
  float dy = canvasY - rt->canvasPosition().y;
  float parentScale = 1;
  if (engine::GameObject* parent = node.parent()) parentScale = parent->transform().lossyScale().y;
  // A parent scaled to zero would make the division below fail, so the node stays where it is.
  if (parentScale == 0) return;
  engine::Vec2 p = node.transform().localPosition();
  // The offset is in canvas pixels but the local position is in the parent's units: moving up 100
  // pixels under a parent of scale 2 adds 50.
  node.transform().SetLocalPosition({p.x, p.y + dy / parentScale});
}

void TqUtils::showMsg(const std::string& msg) {
  // Recorded before the canvas check, so the text can be read even where no toast can be drawn.
  lastToast = msg;
  showLog("showMsg #msg=" + msg);
  engine::GameObject* canvas = FindCanvas();
  if (!canvas) return;  // no screen to show it on (headless worlds without a canvas)
  engine::Engine& e = canvas->engine();
  engine::Vec2 screen = SizeOf(*canvas);
  bool landscape = screen.y < screen.x;

  engine::GameObject* bar = e.NewObject("TqToast", canvas);
  auto* barRect = bar->AddComponent<engine::RectTransform>();
  // In landscape the bar takes 70 percent of the width, 1344 on a 1920 wide canvas; in portrait or
  // on a square canvas it takes the full width.
  barRect->SetSize({landscape ? screen.x * 0.7f : screen.x, 80});
  bar->transform().SetLocalPosition({0, 0});
  auto* background = bar->AddComponent<engine::Image>();
  background->color = engine::Color::Black();

  engine::GameObject* textNode = e.NewObject("Text", bar);
  auto* textRect = textNode->AddComponent<engine::RectTransform>();
  // The text area spans the full canvas width even when the bar is narrower, and with wrapping off
  // the message stays on one line.
  textRect->SetSize({screen.x, 60});
  auto* label = textNode->AddComponent<engine::Label>();
  label->text = msg;
  label->font = "Fonts/SIMHEI";
  label->fontSize = 45;
  label->color = engine::Color::White();
  label->alignment = engine::TextAnchor::MiddleCenter;
  label->wrap = false;

  // The timer holds a handle and not a pointer, because the bar may be destroyed with its canvas
  // before the time is up. Each toast has its own bar and timer, so a new one does not remove the
  // one before.
  engine::Handle<engine::GameObject> handle(bar);
  TqTimer::SetTimeout(kToastSeconds, [handle] {
    if (engine::GameObject* o = handle.Get()) o->engine().Destroy(o);
  });
}

// Measures from the parent's centre with y upwards. A margin counts as set from 0 up; top wins
// over bottom and left over right, and an axis with neither set is centred.
engine::Vec2 TqUtils::NodePosition(engine::Vec2 parentSize, engine::Vec2 nodeSize, const TqAdParame& p) {
  float s = p.scale;
  float W = parentSize.x, H = parentSize.y, w = nodeSize.x, h = nodeSize.y;
  float y = 0;
  // With a parent height of 600, a node height of 100, a scale of 0.5 and a top margin of 20, y is
  // 300 - 25 - 20 = 255; a bottom margin of 20 gives -255.
  if (p.top >= 0) y = H / 2 - h * s / 2 - p.top;
  else if (p.bottom >= 0) y = -(H / 2 - h * s / 2 - p.bottom);
  float x = 0;
  // With a parent width of 1000, a node width of 200, a scale of 0.5 and a left margin of 10, x is
  // 10 + 50 - 500 = -440.
  if (p.left >= 0) x = p.left + w * s / 2 - W / 2;
  else if (p.right >= 0) x = W / 2 - w * s / 2 - p.right;
  return {x, y};
}

void TqUtils::setNodeTransform(engine::GameObject& node, const TqAdParame& adParame) {
  engine::GameObject* parent = adParame.parent.Get();
  if (!parent) parent = FindCanvas();
  if (parent) node.SetParent(parent, false);
  engine::Vec2 parentSize = parent ? SizeOf(*parent) : engine::Vec2{0, 0};
  // The node is measured after it has joined its parent, and its size is passed unscaled because
  // NodePosition applies the scale itself.
  engine::Vec2 position = NodePosition(parentSize, SizeOf(node), adParame);
  node.transform().SetLocalScale({adParame.scale, adParame.scale});
  node.transform().SetLocalPosition(position);
}

float TqUtils::NativeScale(int screenWidth, int screenHeight) {
  // The divisions are between whole numbers, so the scale moves in steps. In landscape a width of
  // 1920 gives 0.7 and 3840 gives 1.4; in portrait 1080 gives 1 and 2160 gives 2.
  float r = screenHeight < screenWidth ? static_cast<float>(screenWidth / 1920) * 0.7f
                                       : static_cast<float>(screenWidth / 1080);
  // Widths below the divisor give 0, which would make the advert vanish, so they use 1: a 1280 x
  // 720 screen gets scale 1.
  return r > 0 ? r : 1;
}

// Widgets -------------------------------------------------------------------------------------

void TqUtils::showMoreGamesWidget(const TqAdParame* adParame) {
  showLog("showMoreGamesWidget #adParame=" + (adParame ? adParame->ToString() : std::string("null")));
  if (!adParame) {
    showLog("erro , 传入节点的参数异常");
    return;
  }
  if (!commonIsInit) return;
  // The widget is opt-in: an absent or unreadable switch counts as off.
  if (!getConfigBooleanValue("is_more_game", false)) {
    showLog("warn:更多游戏挂件组件不显示！");
    return;
  }
  if (!instance) return;
  // Calling this again replaces the widget already shown, so at most one is tracked by the handle.
  engine::GameObject* widget = instance->ReplaceFromTemplate(moreGamesWidget, instance->moreGamesWidgetPrefab);
  if (!widget) {
    showLog("erro , 更多游戏挂件预制体不存在！");
    return;
  }
  setNodeTransform(*widget, *adParame);
}

void TqUtils::hideMoreGamesWidget() {
  showLog("warn:隐藏更多游戏挂件！");
  DestroyIfPresent(moreGamesWidget);
}

void TqUtils::showPrivacyWidget(const TqAdParame* adParame) {
  showLog("ShowPrivacyWidget #adParame=" + (adParame ? adParame->ToString() : std::string("null")));
  if (!adParame) {
    showLog("erro , 传入节点的参数异常");
    return;
  }
  if (!commonIsInit) return;
  if (!getConfigBooleanValue("is_privacy", false)) {
    showLog("warn:用户协议挂件组件不显示！");
    return;
  }
  // The template path and the engine both come from the component, so the static call needs a live
  // instance.
  if (!instance) return;
  engine::GameObject* widget = instance->ReplaceFromTemplate(privacyWidget, instance->privacyWidgetPrefab);
  if (!widget) {
    showLog("erro , 隐私协议挂件预制体不存在！");
    return;
  }
  setNodeTransform(*widget, *adParame);
}

void TqUtils::hidePrivacyWidget() { DestroyIfPresent(privacyWidget); }

engine::GameObject* TqUtils::ReplaceFromTemplate(engine::Handle<engine::GameObject>& current,
                                                 const std::string& prefab) {
  // The template is checked before the old object is destroyed, so a missing one leaves the
  // current object on screen and the handle unchanged.
  if (prefab.empty() || !engine().resources().LoadTemplate(prefab)) return nullptr;
  DestroyIfPresent(current);
  engine::GameObject* made = engine().Instantiate(prefab, FindCanvas());
  // The handle is the caller's own, so the matching hide or destroy call later finds this object.
  current = made;
  return made;
}

// Native mock-ups -----------------------------------------------------------------------------

engine::GameObject* TqUtils::createNativeBanner() {
  showLog("[createNativeBanner]");
  engine::GameObject* banner = ReplaceFromTemplate(nativeBannerAd, nativeBannerPrefab);
  if (!banner) {
    showLog("原生Banner预制体不存在！");
    return nullptr;
  }
  int width = 0, height = 0;
  // The scale comes from the screen size, while the position below is worked out in canvas units.
  ScreenSize(engine(), width, height);
  float scale = NativeScale(width, height);
  showLog("原生Banner #scale=" + std::to_string(scale) + " #width=" + std::to_string(width) +
          " #height=" + std::to_string(height));
  engine::GameObject* canvas = FindCanvas();
  float canvasHeight = canvas ? SizeOf(*canvas).y : 0;
  banner->transform().SetLocalScale({scale, scale});
  // Puts the banner's lower edge on the bottom of the canvas: with a canvas height of 1920, a
  // scale of 1 and a banner height of 200, y is -(960 - 100) = -860.
  banner->transform().SetLocalPosition({0, -(canvasHeight / 2 - scale * SizeOf(*banner).y / 2)});
  return banner;
}

engine::GameObject* TqUtils::createNativeIntersitial() {
  showLog("[createNativeIntersitial]");
  engine::GameObject* ad = ReplaceFromTemplate(nativeIntersitialAd, nativeIntersitialPrefab);
  if (!ad) {
    showLog("原生插屏预制体不存在！");
    return nullptr;
  }
  int width = 0, height = 0;
  ScreenSize(engine(), width, height);
  float scale = NativeScale(width, height);
  ad->transform().SetLocalScale({scale, scale});
  ad->transform().SetLocalPosition({0, 0});
  return ad;
}

engine::GameObject* TqUtils::createNativeIcon(const TqAdParame& adParame) {
  engine::GameObject* icon = ReplaceFromTemplate(nativeIconAd, nativeIconPrefab);
  if (!icon) return nullptr;
  // The icon takes its scale and margins from the request, not from NativeScale as the banner
  // does.
  setNodeTransform(*icon, adParame);
  return icon;
}

void TqUtils::destroyBanner() { DestroyIfPresent(nativeBannerAd); }
void TqUtils::destroyNativeIcon() { DestroyIfPresent(nativeIconAd); }

}  // namespace brassfang
