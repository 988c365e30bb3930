/*
 * Places and sizes four on-screen controls and keeps the result in the preference store. Two sets
 * of objects share one index order: the draggable handles on the panel and the real controls in
 * the level. Start loads sizes and positions into both and hides the panel. While it is open,
 * button callbacks choose a control, Update drags its handle and the sliders change the size
 * fields. Done copies the handles to the real controls and saves. Positions are stored in screen
 * space, through ScreenPosition and SetScreenPosition, so that handles and controls may hang from
 * different parents.
 */
#include "game/level/config_controller.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen_mapping.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "game/shell/analytics.h"
#include "game/shell/key_string_utils.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/screen_ads.h"
#include "game/shell/shell_services.h"

namespace brassfang {

namespace {

// The order must match the control index. The words are lower case because ShowOnlySlider lowers
// the slider's name, not the word, before it searches.
constexpr const char* kControlWords[] = {"joystick", "grenade", "fire", "jump"};

/// Index 0..3 for a control number; anything else is the jump button.
int ControlIndex(int n) { return n >= 0 && n <= 2 ? n : 3; }

/// Plain decimal form with at most two decimals: a hundredth of a pixel is below anything the
/// eye or a finger can tell, and the stored strings stay free of float noise ("188.40002").
std::string Number(float v) {
  // The longest finite float takes 43 characters here (sign, 39 digits, point, two decimals), so
  // the buffer holds it.
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
  if (ec != std::errc()) return "0";
  // Two fixed decimals mean a finite number has a point, where the trimming of zeros stops at the
  // latest: 188.40002 becomes "188.40", then "188.4"; 100 becomes "100.00", "100.", then "100".
  std::string out(buffer, end);
  while (out.back() == '0') out.pop_back();
  if (out.back() == '.') out.pop_back();
  // A tiny negative such as -0.001 rounds to "-0.00" and is trimmed to "-0".
  if (out == "-0") out = "0";
  return out;
}

std::optional<float> ParseNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  float v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars stops at the first character it cannot use, so the end must be reached as well:
  // "12px" is refused. It also reads "inf" and "nan", which the finite test turns away.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The parts are views into `text`, so they must not outlive it. Empty parts are kept: an empty
// text gives one empty part, and "a//b" gives three.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

}  // namespace

namespace {

/// The parent's local space to canvas pixels, and the point of the parent's rectangle that the
/// anchors of `rect` name (point anchors: the controls and handles hang from one point). Read
/// from the parent's layout, which holds while the object itself is hidden (the real controls
/// are, while the panel is open).
bool ParentFrame(engine::RectTransform& rect, engine::Affine& toCanvas, engine::Vec2& anchorPoint) {
  engine::GameObject* parent = rect.gameObject().parent();
  auto* p = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  if (!p) return false;
  // The parent's rectangle and transform are read below, so pending layout has to be settled
  // first.
  p->ForceLayout();
  engine::Rect r = p->rect();
  engine::Vec2 anchor = (rect.anchorMin + rect.anchorMax) / 2;
  toCanvas = p->localToCanvas();
  // In a rectangle with x = -50 and width 100, an anchor x of 1 names x = 50 and an anchor x of
  // 0.5 names the middle, 0.
  anchorPoint = {r.x + anchor.x * r.width, r.y + anchor.y * r.height};
  return true;
}

}  // namespace

// The pivot is worked out as anchor point plus anchored offset, carried through the parent's
// transform. A widget without a parent rectangle is laid out and asked for its canvas position
// instead.
engine::Vec2 ScreenPosition(engine::RectTransform& rect) {
  engine::Affine toCanvas;
  engine::Vec2 anchorPoint;
  if (!ParentFrame(rect, toCanvas, anchorPoint)) {
    rect.ForceLayout();
    return rect.canvasPosition();
  }
  return toCanvas.Apply(anchorPoint + rect.anchoredPosition());
}

void SetScreenPosition(engine::RectTransform& rect, engine::Vec2 screenPosition) {
  engine::Affine toCanvas;
  engine::Vec2 anchorPoint;
  if (!ParentFrame(rect, toCanvas, anchorPoint)) {
    // ParentFrame fails here too, so this reads the widget's own canvas position. The widget then
    // shifts by the difference, which takes one anchored unit to be one canvas pixel.
    engine::Vec2 now = ScreenPosition(rect);
    rect.SetAnchoredPosition(rect.anchoredPosition() + (screenPosition - now));
    return;
  }
  // This undoes ScreenPosition step by step, so a position written here reads back the same apart
  // from rounding. Change the two together.
  rect.SetAnchoredPosition(toCanvas.Inverse().Apply(screenPosition) - anchorPoint);
}

void ConfigController::DeclareFields(engine::Fields<ConfigController>& f) {
  f.Add("joystickObj", &ConfigController::joystickObj)
      .Add("grenadeObj", &ConfigController::grenadeObj)
      .Add("fireObj", &ConfigController::fireObj)
      .Add("jumpObj", &ConfigController::jumpObj)
      .Add("sliders", &ConfigController::sliders)
      .Add("realControl", &ConfigController::realControl)
      .Add("pausePanel", &ConfigController::pausePanel)
      .Add("joyStickSize", &ConfigController::joyStickSize)
      .Add("grenadeSize", &ConfigController::grenadeSize)
      .Add("fireSize", &ConfigController::fireSize)
      .Add("jumpSize", &ConfigController::jumpSize)
      .Add("_selectedControl", &ConfigController::_selectedControl)
      .Add("_isSelected", &ConfigController::_isSelected)
      .Add("ReConfig", &ConfigController::ReConfig)
      .Add("selectSound", &ConfigController::selectSound);
}

// Stored strings ------------------------------------------------------------------------------

std::string ConfigController::LayoutString(const std::array<engine::Vec2, 4>& positions) {
  std::string out;
  for (size_t i = 0; i < positions.size(); ++i) {
    // The third field is constant; ParseLayout needs two fields in a group and ignores the rest.
    // Two points give "10|20.5|-10/30|40|-10".
    out += Number(positions[i].x) + "|" + Number(positions[i].y) + "|-10";
    if (i + 1 < positions.size()) out += "/";
  }
  return out;
}

// One bad group rejects the whole string, so a caller never gets a layout that is half filled.
// Groups past the fourth are ignored.
std::optional<std::array<engine::Vec2, 4>> ConfigController::ParseLayout(const std::string& text) {
  std::vector<std::string_view> groups = Split(text, '/');
  if (groups.size() < 4) return std::nullopt;
  std::array<engine::Vec2, 4> out;
  for (size_t i = 0; i < 4; ++i) {
    std::vector<std::string_view> numbers = Split(groups[i], '|');
    if (numbers.size() < 2) return std::nullopt;
    std::optional<float> x = ParseNumber(numbers[0]), y = ParseNumber(numbers[1]);
    if (!x || !y) return std::nullopt;
    out[i] = {*x, *y};
  }
  return out;
}

std::array<float, 4> ConfigController::ParseSizes(const std::string& text) {
  // Parts that are missing or unreadable leave these values in place: "1/x/0.2" gives 0.6
  // (clamped), 0.3, 0.2 and 0.3.
  std::array<float, 4> sizes{kDefaultSize, kDefaultSize, kDefaultSize, kDefaultSize};
  std::vector<std::string_view> parts = Split(text, '/');
  for (size_t i = 0; i < 4 && i < parts.size(); ++i)
    if (std::optional<float> v = ParseNumber(parts[i])) sizes[i] = std::clamp(*v, 0.0f, kMaxSize);
  return sizes;
}

// "1.4.27" gives 27 and "7" gives 7, while "1.4.2b" and "1.4." give 0 because the whole last part
// must be a number.
int ConfigController::VersionLastNumber(const std::string& version) {
  std::string_view last = version;
  if (size_t dot = last.rfind('.'); dot != std::string_view::npos) last = last.substr(dot + 1);
  int v = 0;
  auto [end, ec] = std::from_chars(last.data(), last.data() + last.size(), v);
  return ec == std::errc() && end == last.data() + last.size() ? v : 0;
}

// Sizes, handles, screen --------------------------------------------------------------------------

float ConfigController::size(int control) const {
  switch (ControlIndex(control)) {
    case 0: return joyStickSize;
    case 1: return grenadeSize;
    case 2: return fireSize;
    default: return jumpSize;
  }
}

void ConfigController::SetSize(int control, float value) {
  switch (ControlIndex(control)) {
    case 0: joyStickSize = value; break;
    case 1: grenadeSize = value; break;
    case 2: fireSize = value; break;
    default: jumpSize = value; break;
  }
}

engine::GameObject* ConfigController::handle(int control) const {
  switch (ControlIndex(control)) {
    case 0: return joystickObj.Get();
    case 1: return grenadeObj.Get();
    case 2: return fireObj.Get();
    default: return jumpObj.Get();
  }
}

engine::Vec2 ConfigController::screenSize() const {
  const engine::ProjectSettings& s = const_cast<ConfigController*>(this)->engine().settings();
  return {static_cast<float>(s.referenceWidth), static_cast<float>(s.referenceHeight)};
}

std::array<engine::Vec2, 4> ConfigController::HandlePositions() const {
  // A missing handle keeps its starting entry, so the other entries stay at their own control's
  // index.
  std::array<engine::Vec2, 4> out{};
  for (int i = 0; i < 4; ++i)
    if (engine::GameObject* h = handle(i))
      if (auto* rect = h->GetComponent<engine::RectTransform>()) out[static_cast<size_t>(i)] = ScreenPosition(*rect);
  return out;
}

void ConfigController::ApplyHandleScales() {
  for (int i = 0; i < 4; ++i)
    if (engine::GameObject* h = handle(i)) {
      // Sizes from 0 to 0.6 give scales from 0.7 to 1.3.
      float s = size(i) + kScaleBase;
      h->transform().SetLocalScale({s, s});
    }
}

// Sliders are matched by object name, not by list index. A slider whose name lacks the chosen
// control's word is hidden.
void ConfigController::ShowOnlySlider(int control) {
  const std::string word = kControlWords[ControlIndex(control)];
  for (auto& s : sliders)
    if (engine::Slider* slider = s.Get())
      slider->gameObject().SetActive(engine::AsciiLower(slider->gameObject().name).find(word) != std::string::npos);
}

// Level start ---------------------------------------------------------------------------------------

void ConfigController::Awake() {
  // The listeners hold a handle and test it on each call, because the button or slider may fire
  // after this component is gone.
  engine::Handle<ConfigController> self(this);
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* h = handle(i);
    auto* hold = h ? h->GetComponent<engine::HoldButton>() : nullptr;
    if (!hold) continue;
    hold->onDown.AddListener([self, i] {
      if (ConfigController* c = self.Get()) c->OnSelectedControl(i);
    });
    hold->onUp.AddListener([self] {
      if (ConfigController* c = self.Get()) c->DeselectedControl();
    });
  }
  // The place in the list decides which control a slider sizes. The value passed to the listener
  // is ignored, since OnChangeControlSize reads the slider itself.
  for (size_t i = 0; i < sliders.size() && i < 4; ++i)
    if (engine::Slider* slider = sliders[i].Get()) {
      int control = static_cast<int>(i);
      slider->onValueChanged.AddListener([self, control](float) {
        if (ConfigController* c = self.Get()) c->OnChangeControlSize(control);
      });
    }
}

void ConfigController::OnEnable() {
  // The Game location: the banner in Chinese, the banner and then the interstitial in English.
  showAd([] {
    if (MyGamemanager::language == 0) {
      ShowBannerAd(4);
    } else if (MyGamemanager::language == 1) {
      ShowBannerAd(4);
      ShowIntersititialAd(4);
    }
  });
  ShowOnlySlider(_selectedControl);
  // A drag cut short when the panel closed must not go on when it opens again; the handle has to
  // be pressed anew.
  _isSelected = false;
}

void ConfigController::Start() {
  engine::Preferences& store = Prefs(engine());
  // This must come before the sizes are read: a reset inside it stores new sizes, which the next
  // line then loads.
  CheckReConfig();
  std::array<float, 4> sizes = ParseSizes(prefs::Get(store, prefs::CONFIG_CONTROLLER_SIZE));
  // Everything goes to the default places first. If the stored layout is empty or unreadable,
  // SetPosition moves nothing and the default stands.
  CalculateAndSaveDefaultConfig();
  SetPosition(prefs::Get(store, prefs::CONFIG_CONTROLLER_POS));
  for (int i = 0; i < 4; ++i) {
    SetSize(i, sizes[static_cast<size_t>(i)]);
    // The slider runs from 0 to 1, so a size of 0.3 puts it at 0.5. Setting it without notice
    // keeps OnChangeControlSize from running during the load.
    if (static_cast<size_t>(i) < sliders.size())
      if (engine::Slider* s = sliders[static_cast<size_t>(i)].Get()) s->SetValueWithoutNotify(sizes[static_cast<size_t>(i)] / kMaxSize);
  }
  const engine::Vec2 screen = screenSize();
  bool offScreen = false;
  for (size_t i = 0; i < realControl.size() && i < 4; ++i) {
    engine::RectTransform* rect = realControl[i].Get();
    if (!rect) continue;
    float s = size(static_cast<int>(i)) + kScaleBase;
    rect->transform().SetLocalScale({s, s});
    rect->gameObject().SetActive(true);
    engine::Vec2 p = ScreenPosition(*rect);
    // The test looks at the pivot alone: a control that overlaps the edge passes as long as its
    // pivot is on the screen, edges included.
    if (p.x > screen.x || p.x < 0 || p.y > screen.y || p.y < 0) offScreen = true;
  }
  if (offScreen) {
    engine::Log::Info("ConfigController: a stored control lies off screen; the default layout is used");
    // ResetDefault places the controls from the default string in the store, which this call
    // writes.
    CalculateAndSaveDefaultConfig();
    ResetDefault();
  }
  ApplyHandleScales();
  // The panel stays hidden until GameController::OnClickConfigController opens it.
  gameObject().SetActive(false);
}

void ConfigController::CheckReConfig() {
  engine::Engine& e = engine();
  engine::Preferences& store = Prefs(e);
  if (store.HasKey(ReConfig)) return;
  auto* device = e.Get<engine::Device>();
  int v = VersionLastNumber(device ? device->appVersion() : std::string());
  int f = Analytics::FirstPlay_Version(e);
  // The mark is saved before the comparison, so the check is spent whatever its outcome. With
  // version "1.4.27", a first-play version of 20 resets the layout and 27 does not.
  store.SetInt(ReConfig, 1);
  store.Save();
  if (f < v) ResetDefault();
}

void ConfigController::CalculateAndSaveDefaultConfig() {
  const engine::Vec2 screen = screenSize();
  const float W = screen.x, H = screen.y;
  auto rectOf = [this](int i) -> engine::RectTransform* {
    return static_cast<size_t>(i) < realControl.size() ? realControl[static_cast<size_t>(i)].Get() : nullptr;
  };
  // A missing control counts as having no width or height, so the others close up and can still be
  // placed.
  auto w = [&](int i) { return rectOf(i) ? rectOf(i)->sizeDelta.x : 0.0f; };
  auto h = [&](int i) { return rectOf(i) ? rectOf(i)->sizeDelta.y : 0.0f; };
  // The three buttons side by side leftward from the right-hand anchor, fire raised; the
  // joystick near the left-hand corner.
  std::array<engine::Vec2, 4> anchored;
  // Jump, fire and grenade are worked out in this order because each x builds on the one before.
  // On a 1000 by 500 screen with controls of 100 by 100, jump lands at (-60, 52.5), fire at (-160,
  // 75), grenade at (-270, 52.5) and the joystick at (70, 60).
  anchored[3] = {-w(3) / 2 - 0.01f * W, h(3) / 2 + 0.005f * H};
  anchored[2] = {anchored[3].x - w(3) / 2 - w(2) / 2, h(2) / 2 + 0.05f * H};
  anchored[1] = {anchored[2].x - w(2) / 2 - w(1) / 2 - 0.01f * W, h(1) / 2 + 0.005f * H};
  anchored[0] = {w(0) / 2 + 0.02f * W, h(0) / 2 + 0.02f * H};
  std::array<engine::Vec2, 4> screenPositions{};
  for (int i = 0; i < 4; ++i) {
    engine::RectTransform* rect = rectOf(i);
    if (!rect) continue;
    rect->SetAnchoredPosition(anchored[static_cast<size_t>(i)]);
    // The anchored offset holds only under the real control's parent, so the handle is given the
    // screen position instead.
    screenPositions[static_cast<size_t>(i)] = ScreenPosition(*rect);
    if (engine::GameObject* hObj = handle(i))
      if (auto* hRect = hObj->GetComponent<engine::RectTransform>())
        SetScreenPosition(*hRect, screenPositions[static_cast<size_t>(i)]);
  }
  std::string layout = LayoutString(screenPositions);
  engine::Preferences& store = Prefs(engine());
  prefs::Set(store, prefs::CONFIG_CONTROLLER_DEFAULT_POS_NEW, layout);
  store.Save();
  // Placing everything from the rounded string makes the objects on screen agree with what was
  // stored.
  SetPosition(layout);
}

void ConfigController::SetPosition(const std::string& _strData) {
  if (_strData.empty()) return;
  // The string is parsed in full before anything moves, so a bad one cannot leave some controls
  // shifted.
  std::optional<std::array<engine::Vec2, 4>> positions = ParseLayout(_strData);
  if (!positions) {
    engine::Log::Warn("ConfigController: \"", _strData, "\" is not a control layout; ignored");
    return;
  }
  for (int i = 0; i < 4; ++i) {
    engine::Vec2 p = (*positions)[static_cast<size_t>(i)];
    if (static_cast<size_t>(i) < realControl.size())
      if (engine::RectTransform* rect = realControl[static_cast<size_t>(i)].Get()) SetScreenPosition(*rect, p);
    if (engine::GameObject* h = handle(i))
      if (auto* hRect = h->GetComponent<engine::RectTransform>()) SetScreenPosition(*hRect, p);
  }
}

// Editing -------------------------------------------------------------------------------------------

void ConfigController::OnSelectedControl(int _controlNum) {
  // Update drags the handle chosen here for as long as _isSelected stays set and the pointer is
  // held down.
  _selectedControl = _controlNum;
  _isSelected = true;
  ShowOnlySlider(_controlNum);
  if (!selectSound.empty())
    if (AudioManager* audio = AudioManager::Instance(engine())) audio->PlayOneShot(selectSound);
}

// The handle stays where it was dropped, and its slider stays shown for sizing.
void ConfigController::DeselectedControl() { _isSelected = false; }

void ConfigController::Update() {
  auto* input = engine().Get<engine::Input>();
  const engine::Vec2 screen = screenSize();
  if (input && _isSelected && input->GetMouseButton(0)) {
    // The pointer comes in window coordinates, while handles are placed in canvas pixels. At half
    // height or above, the whole move is dropped, x included.
    engine::Vec2 p = engine::ScreenMapping::For(engine()).WindowToCanvas(input->mousePosition());
    // Handles stay in the lower half of the screen, where the thumbs are.
    if (p.y < screen.y / 2)
      if (engine::GameObject* h = handle(_selectedControl))
        if (auto* rect = h->GetComponent<engine::RectTransform>()) SetScreenPosition(*rect, p);
  }
  // Scales are applied every frame, which is how a slider change shows on the handle:
  // OnChangeControlSize sets the field and nothing else.
  ApplyHandleScales();
}

void ConfigController::OnChangeControlSize(int _controlNum) {
  size_t i = static_cast<size_t>(ControlIndex(_controlNum));
  engine::Slider* slider = i < sliders.size() ? sliders[i].Get() : nullptr;
  if (slider) SetSize(_controlNum, slider->value * kMaxSize);
}

// Positions are read from the handles, not from the real controls, so the handles must already be
// in place.
void ConfigController::SaveLayout() {
  engine::Preferences& store = Prefs(engine());
  prefs::Set(store, prefs::CONFIG_CONTROLLER_SIZE,
             Number(joyStickSize) + "/" + Number(grenadeSize) + "/" + Number(fireSize) + "/" + Number(jumpSize));
  prefs::Set(store, prefs::CONFIG_CONTROLLER_POS, LayoutString(HandlePositions()));
  store.Save();
}

void ConfigController::Done() {
  // The real controls may be hidden at this point; SetScreenPosition still works because it reads
  // the parent's layout.
  std::array<engine::Vec2, 4> positions = HandlePositions();
  for (size_t i = 0; i < realControl.size() && i < 4; ++i) {
    engine::RectTransform* rect = realControl[i].Get();
    if (!rect) continue;
    SetScreenPosition(*rect, positions[i]);
    float s = size(static_cast<int>(i)) + kScaleBase;
    rect->transform().SetLocalScale({s, s});
  }
  SaveLayout();
}

void ConfigController::ResetDefault() {
  for (int i = 0; i < 4; ++i) SetSize(i, kDefaultSize);
  for (auto& s : sliders)
    if (engine::Slider* slider = s.Get()) slider->SetValueWithoutNotify(0.5f);
  // Sizes and handle positions must be back at their defaults before Done, which copies them to
  // the real controls and stores them.
  ApplyHandleScales();
  SetPosition(prefs::Get(Prefs(engine()), prefs::CONFIG_CONTROLLER_DEFAULT_POS_NEW));
  Done();
}

void ConfigController::EnabledSetting(bool _isActive) {
  for (auto& r : realControl)
    if (engine::RectTransform* rect = r.Get()) rect->gameObject().SetActive(_isActive);
  if (auto* p = pausePanel.Get()) p->SetActive(_isActive);
}

void ConfigController::OnClickDone() {
  Done();
  EnabledSetting(true);
  gameObject().SetActive(false);
}

// A known method returns true even if its number is refused, so the event does not reach the base
// class. The number must fill the whole argument: "1a" or an empty one is logged and ignored.
bool ConfigController::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "Done") {
    Done();
  } else if (method == "OnClickDone") {
    OnClickDone();
  } else if (method == "ResetDefault") {
    ResetDefault();
  } else if (method == "DeselectedControl") {
    DeselectedControl();
  } else if (method == "EnabledSetting") {
    // Anything but "false" or "0" turns the controls on, an empty argument included.
    EnabledSetting(argument != "false" && argument != "0");
  } else if (method == "OnSelectedControl" || method == "OnChangeControlSize") {
    int n = 0;
    auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), n);
    if (ec != std::errc() || end != argument.data() + argument.size()) {
      engine::Log::Warn("ConfigController: ", method, " wants a control number, not \"", argument, "\"");
      return true;
    }
    if (method == "OnSelectedControl") {
      OnSelectedControl(n);
    } else {
      OnChangeControlSize(n);
    }
  } else {
    return Component::OnAnimationEvent(method, argument);
  }
  return true;
}

}  // namespace brassfang
