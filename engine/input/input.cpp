#include "engine/input/input.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace engine {

using Json = nlohmann::json;

// Key names ---------------------------------------------------------------------------------------

namespace {

constexpr const char* kKeyNames[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Space", "Return", "Escape", "Backspace", "Tab", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Minus", "Equals", "Comma", "Period", "Slash", "Semicolon", "Quote", "LeftBracket", "RightBracket", "Backslash",
    "BackQuote",
    "Menu", "Back"};
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(KeyCode::Count));

constexpr const char* kPhaseNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};

}  // namespace

KeyCode KeyCodeFromName(const std::string& name) {
  std::string l = AsciiLower(name);
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
    if (EqualsIgnoreCase(name, kKeyNames[i])) return static_cast<KeyCode>(i);
  if (l.size() == 1 && l[0] >= '0' && l[0] <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (l[0] - '0'));
  static const std::pair<const char*, KeyCode> aliases[] = {
      {"enter", KeyCode::Return}, {"esc", KeyCode::Escape}, {"left", KeyCode::LeftArrow},
      {"right", KeyCode::RightArrow}, {"up", KeyCode::UpArrow}, {"down", KeyCode::DownArrow},
      {"backquote", KeyCode::BackQuote}, {"ctrl", KeyCode::LeftControl}, {"shift", KeyCode::LeftShift},
      {"alt", KeyCode::LeftAlt}};
  for (const auto& [alias, key] : aliases)
    if (l == alias) return key;
  return KeyCode::None;
}

const char* KeyCodeName(KeyCode key) {
  int i = static_cast<int>(key);
  if (i <= 0 || i >= static_cast<int>(KeyCode::Count)) return "None";
  return kKeyNames[i];
}

const char* TouchPhaseName(TouchPhase phase) {
  int i = static_cast<int>(phase);
  return i >= 0 && i < 5 ? kPhaseNames[i] : "Began";
}

bool TouchPhaseFromName(const std::string& name, TouchPhase* phase) {
  for (int i = 0; i < 5; ++i) {
    if (EqualsIgnoreCase(name, kPhaseNames[i])) {
      *phase = static_cast<TouchPhase>(i);
      return true;
    }
  }
  return false;
}

// Scripts -----------------------------------------------------------------------------------------

namespace {

bool ReadVec2(const Json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {static_cast<float>(j[0].get<double>()), static_cast<float>(j[1].get<double>())};
  return true;
}

/// Parses one event object into one or two events (a mouse pointer with "down" is a move and a
/// button change). Returns an error message, empty when fine.
std::string ParseEvent(const Json& j, std::vector<InputEvent>& out) {
  if (!j.is_object()) return "expected an event object";
  InputEvent e;
  bool hasFrame = j.contains("frame"), hasTime = j.contains("time");
  if (hasFrame == hasTime) return "needs exactly one of \"frame\" and \"time\"";
  if (hasFrame) {
    const Json& f = j["frame"];
    if (!f.is_number_integer() || f.get<int64_t>() < 0) return "\"frame\" must be a frame number (integer >= 0)";
    e.frame = f.get<int64_t>();
  } else {
    const Json& t = j["time"];
    if (!t.is_number() || !(t.get<double>() >= 0)) return "\"time\" must be seconds (number >= 0)";
    e.time = t.get<double>();
  }
  auto boolField = [&](const char* key, bool& v) -> std::string {
    if (!j.contains(key)) return std::string("needs \"") + key + "\"";
    if (!j[key].is_boolean()) return std::string("\"") + key + "\" must be true or false";
    v = j[key].get<bool>();
    return {};
  };
  auto numberField = [&](const char* key, float& v) -> std::string {
    if (!j.contains(key) || !j[key].is_number()) return std::string("needs a number \"") + key + "\"";
    v = static_cast<float>(j[key].get<double>());
    return {};
  };
  auto nameField = [&](const char* key, std::string& v) -> std::string {
    if (!j[key].is_string() || j[key].get<std::string>().empty()) return std::string("\"") + key + "\" must be a name";
    v = j[key].get<std::string>();
    return {};
  };
  std::vector<std::string> allowed = {"frame", "time"};
  std::string err;
  if (j.contains("key")) {
    e.kind = InputEvent::Kind::Key;
    if (!j["key"].is_string()) return "\"key\" must be a key name";
    e.key = KeyCodeFromName(j["key"].get<std::string>());
    if (e.key == KeyCode::None) return "unknown key \"" + j["key"].get<std::string>() + "\"";
    err = boolField("down", e.down);
    allowed.insert(allowed.end(), {"key", "down"});
  } else if (j.contains("axis") || j.contains("padAxis")) {
    bool pad = j.contains("padAxis");
    e.kind = pad ? InputEvent::Kind::GamepadAxis : InputEvent::Kind::Axis;
    err = nameField(pad ? "padAxis" : "axis", e.name);
    if (err.empty()) err = numberField("value", e.value);
    allowed.insert(allowed.end(), {pad ? "padAxis" : "axis", "value"});
  } else if (j.contains("button") || j.contains("padButton")) {
    bool pad = j.contains("padButton");
    e.kind = pad ? InputEvent::Kind::GamepadButton : InputEvent::Kind::Button;
    err = nameField(pad ? "padButton" : "button", e.name);
    if (err.empty()) err = boolField("down", e.down);
    allowed.insert(allowed.end(), {pad ? "padButton" : "button", "down"});
  } else if (j.contains("pointer")) {
    e.kind = InputEvent::Kind::Pointer;
    if (!ReadVec2(j["pointer"], e.position)) return "\"pointer\" must be [x, y]";
    allowed.insert(allowed.end(), {"pointer", "down", "finger", "phase", "mouseButton"});
    if (j.contains("finger")) {
      if (!j["finger"].is_number_integer() || j["finger"].get<int64_t>() < 0 || j["finger"].get<int64_t>() > 1000)
        return "\"finger\" must be a finger number (0..1000)";
      e.finger = static_cast<int>(j["finger"].get<int64_t>());
      if (j.contains("phase")) {
        if (!j["phase"].is_string() || !TouchPhaseFromName(j["phase"].get<std::string>(), &e.phase))
          return "\"phase\" must be Began, Moved, Stationary, Ended or Canceled";
      } else if (j.contains("down")) {
        bool down = false;
        err = boolField("down", down);
        e.phase = down ? TouchPhase::Began : TouchPhase::Ended;
      } else {
        e.phase = TouchPhase::Moved;
      }
    } else if (j.contains("down")) {
      InputEvent b = e;
      b.kind = InputEvent::Kind::MouseButton;
      err = boolField("down", b.down);
      if (j.contains("mouseButton")) {
        if (!j["mouseButton"].is_number_integer() || j["mouseButton"].get<int64_t>() < 0 ||
            j["mouseButton"].get<int64_t>() > 4)
          return "\"mouseButton\" must be 0..4";
        b.mouseButton = static_cast<int>(j["mouseButton"].get<int64_t>());
      }
      if (!err.empty()) return err;
      out.push_back(e);
      e = b;
    }
  } else if (j.contains("mouseButton")) {
    e.kind = InputEvent::Kind::MouseButton;
    if (!j["mouseButton"].is_number_integer() || j["mouseButton"].get<int64_t>() < 0 || j["mouseButton"].get<int64_t>() > 4)
      return "\"mouseButton\" must be 0..4";
    e.mouseButton = static_cast<int>(j["mouseButton"].get<int64_t>());
    err = boolField("down", e.down);
    allowed.insert(allowed.end(), {"mouseButton", "down"});
  } else if (j.contains("scroll")) {
    e.kind = InputEvent::Kind::Scroll;
    if (!ReadVec2(j["scroll"], e.position)) return "\"scroll\" must be [x, y]";
    allowed.push_back("scroll");
  } else if (j.contains("focus")) {
    e.kind = InputEvent::Kind::Focus;
    err = boolField("focus", e.down);
    allowed.push_back("focus");
  } else if (j.contains("pause")) {
    e.kind = InputEvent::Kind::Pause;
    err = boolField("pause", e.down);
    allowed.push_back("pause");
  } else if (j.contains("quit")) {
    e.kind = InputEvent::Kind::Quit;
    allowed.push_back("quit");
  } else {
    return "no event kind (key, axis, button, pointer, mouseButton, scroll, focus, pause, padAxis, padButton, quit)";
  }
  if (!err.empty()) return err;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end()) return "unknown field \"" + it.key() + "\"";
  out.push_back(e);
  return {};
}

Json EventToJson(const InputEvent& e) {
  Json j = Json::object();
  if (e.frame >= 0) {
    j["frame"] = e.frame;
  } else {
    j["time"] = e.time;
  }
  auto vec = [](Vec2 v) { return Json::array({static_cast<double>(v.x), static_cast<double>(v.y)}); };
  switch (e.kind) {
    case InputEvent::Kind::Key: j["key"] = KeyCodeName(e.key); j["down"] = e.down; break;
    case InputEvent::Kind::Axis: j["axis"] = e.name; j["value"] = static_cast<double>(e.value); break;
    case InputEvent::Kind::Button: j["button"] = e.name; j["down"] = e.down; break;
    case InputEvent::Kind::GamepadAxis: j["padAxis"] = e.name; j["value"] = static_cast<double>(e.value); break;
    case InputEvent::Kind::GamepadButton: j["padButton"] = e.name; j["down"] = e.down; break;
    case InputEvent::Kind::Pointer:
      j["pointer"] = vec(e.position);
      if (e.finger >= 0) {
        j["finger"] = e.finger;
        j["phase"] = TouchPhaseName(e.phase);
      }
      break;
    case InputEvent::Kind::MouseButton: j["mouseButton"] = e.mouseButton; j["down"] = e.down; break;
    case InputEvent::Kind::Scroll: j["scroll"] = vec(e.position); break;
    case InputEvent::Kind::Focus: j["focus"] = e.down; break;
    case InputEvent::Kind::Pause: j["pause"] = e.down; break;
    case InputEvent::Kind::Quit: j["quit"] = true; break;
  }
  return j;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& json, const std::string& source, std::string* error) {
  auto fail = [&](const std::string& message) -> std::optional<InputScript> {
    if (error) *error = source + ": " + message;
    return std::nullopt;
  };
  Json doc = Json::parse(json, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON");
  if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array())
    return fail("$: expected an object with an \"events\" array");
  InputScript script;
  const Json& list = doc["events"];
  for (size_t i = 0; i < list.size(); ++i) {
    std::string message = ParseEvent(list[i], script.events);
    if (!message.empty()) return fail("$.events[" + std::to_string(i) + "]: " + message);
  }
  return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::string& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = file + ": cannot be read";
    return std::nullopt;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  return Parse(buffer.str(), file, error);
}

std::string InputScript::ToJson() const {
  Json list = Json::array();
  for (const InputEvent& e : events) list.push_back(EventToJson(e));
  // One event per line keeps recordings readable and diffable.
  std::string out = "{\"events\":[\n";
  for (size_t i = 0; i < list.size(); ++i) {
    out += list[i].dump();
    if (i + 1 < list.size()) out += ",";
    out += "\n";
  }
  out += "]}\n";
  return out;
}

bool InputScript::SaveFile(const std::string& file) const {
  std::string tmp = file + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << ToJson();
    out.flush();
    if (!out) return false;
  }
  if (std::rename(tmp.c_str(), file.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

// Input -------------------------------------------------------------------------------------------

struct Input::Pending {
  InputScript script;
  std::vector<size_t> byFrame;  ///< frame events, stably sorted by frame
  std::vector<size_t> byTime;   ///< time events, stably sorted by time
  size_t nextFrame = 0;
  size_t nextTime = 0;
  bool done() const { return nextFrame >= byFrame.size() && nextTime >= byTime.size(); }
};

struct Input::SdlState {
  struct Pad {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    float stickX = 0, stickY = 0;  ///< y up
    bool left = false, right = false, up = false, down = false;
  };
  std::vector<Pad> pads;
  std::map<SDL_FingerID, int> fingers;
  bool controllerSubsystem = false;
  float lastPadX = 0, lastPadY = 0;
};

Input::Input() : _sdl(std::make_unique<SdlState>()) {
  DefineAxis({"Horizontal", {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}});
  DefineAxis({"Vertical", {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}});
  BindButtonKey("Jump", KeyCode::Space);
  BindButtonKey("Fire", KeyCode::LeftControl);
}

Input::~Input() {
  if (_recording) StopRecording();
  CloseGamepads();
}

void Input::OnAttach(Engine& engine) { _engine = &engine; }

void Input::OnQuit() {
  if (_recording) StopRecording();
}

// Reading -----------------------------------------------------------------------------------------

namespace {
bool ValidKey(KeyCode key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < static_cast<int>(KeyCode::Count); }
}  // namespace

bool Input::RawKey(KeyCode key) const {
  if (!ValidKey(key)) return false;
  if (key == KeyCode::Escape) return _keys[static_cast<int>(KeyCode::Escape)] || _keys[static_cast<int>(KeyCode::Back)];
  return _keys[static_cast<int>(key)];
}

bool Input::GetKey(KeyCode key) const { return RawKey(key); }
bool Input::GetKeyDown(KeyCode key) const { return ValidKey(key) && _keysDownEdge[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) const { return ValidKey(key) && _keysUpEdge[static_cast<int>(key)]; }

bool Input::anyKey() const {
  for (int i = 1; i < kKeyCount; ++i)
    if (_keys[i]) return true;
  for (bool b : _mouse)
    if (b) return true;
  return false;
}

bool Input::anyKeyDown() const {
  for (int i = 1; i < kKeyCount; ++i)
    if (_keysDownEdge[i]) return true;
  for (bool b : _mouseDownEdge)
    if (b) return true;
  return false;
}

bool Input::backKeyDown() const { return GetKeyDown(KeyCode::Escape); }
bool Input::backKey() const { return GetKey(KeyCode::Escape); }
bool Input::menuKeyDown() const { return GetKeyDown(KeyCode::Menu); }

Input::AxisState* Input::FindAxis(const std::string& name) {
  for (auto& a : _axes)
    if (a.settings.name == name) return &a;
  return nullptr;
}

const Input::AxisState* Input::FindAxis(const std::string& name) const {
  for (const auto& a : _axes)
    if (a.settings.name == name) return &a;
  return nullptr;
}

namespace {
float Strongest(float a, float b, float c) {
  float best = a;
  if (std::fabs(b) > std::fabs(best)) best = b;
  if (std::fabs(c) > std::fabs(best)) best = c;
  return best;
}
}  // namespace

float Input::GetAxis(const std::string& name) const {
  const AxisState* a = FindAxis(name);
  if (!a) return 0;
  float pad = std::fabs(a->gamepadValue) < a->settings.deadZone ? 0 : a->gamepadValue;
  return std::clamp(Strongest(a->keyValue, a->virtualValue, pad), -1.0f, 1.0f);
}

float Input::GetAxisRaw(const std::string& name) const {
  const AxisState* a = FindAxis(name);
  if (!a) return 0;
  float keys = 0;
  for (KeyCode k : a->settings.positiveKeys)
    if (RawKey(k)) {
      keys += 1;
      break;
    }
  for (KeyCode k : a->settings.negativeKeys)
    if (RawKey(k)) {
      keys -= 1;
      break;
    }
  float pad = std::fabs(a->gamepadValue) < a->settings.deadZone ? 0 : a->gamepadValue;
  return std::clamp(Strongest(keys, a->virtualValue, pad), -1.0f, 1.0f);
}

void Input::DefineAxis(AxisSettings settings) {
  if (AxisState* a = FindAxis(settings.name)) {
    a->settings = std::move(settings);
    return;
  }
  AxisState a;
  a.settings = std::move(settings);
  _axes.push_back(std::move(a));
}

void Input::SetVirtualAxis(const std::string& name, float value) {
  InputEvent e;
  e.kind = InputEvent::Kind::Axis;
  e.name = name;
  e.value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  Queue(std::move(e));
}

Input::ButtonState& Input::Button(const std::string& name) { return _buttons[name]; }

const Input::ButtonState* Input::FindButton(const std::string& name) const {
  auto it = _buttons.find(name);
  return it == _buttons.end() ? nullptr : &it->second;
}

bool Input::GetButton(const std::string& name) const {
  const ButtonState* b = FindButton(name);
  return b && b->held;
}
bool Input::GetButtonDown(const std::string& name) const {
  const ButtonState* b = FindButton(name);
  return b && b->downEdge;
}
bool Input::GetButtonUp(const std::string& name) const {
  const ButtonState* b = FindButton(name);
  return b && b->upEdge;
}

void Input::SetVirtualButton(const std::string& name, bool pressed) {
  InputEvent e;
  e.kind = InputEvent::Kind::Button;
  e.name = name;
  e.down = pressed;
  Queue(std::move(e));
}

void Input::BindButtonKey(const std::string& name, KeyCode key) {
  ButtonState& b = Button(name);
  if (std::find(b.keys.begin(), b.keys.end(), key) == b.keys.end()) b.keys.push_back(key);
}

bool Input::GetMouseButton(int button) const { return button >= 0 && button < kMouseButtons && _mouse[button]; }
bool Input::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && _mouseDownEdge[button];
}
bool Input::GetMouseButtonUp(int button) const { return button >= 0 && button < kMouseButtons && _mouseUpEdge[button]; }

const Touch* Input::FindTouch(int fingerId) const {
  for (const Touch& t : _touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

int Input::gamepadCount() const { return static_cast<int>(_sdl->pads.size()); }

// Injection ---------------------------------------------------------------------------------------

void Input::Queue(InputEvent event) { _queue.push_back(std::move(event)); }

void Input::InjectKey(KeyCode key, bool down) {
  if (!ValidKey(key)) return;
  InputEvent e;
  e.kind = InputEvent::Kind::Key;
  e.key = key;
  e.down = down;
  Queue(std::move(e));
}

void Input::InjectMouseButton(int button, bool down) {
  if (button < 0 || button >= kMouseButtons) return;
  InputEvent e;
  e.kind = InputEvent::Kind::MouseButton;
  e.mouseButton = button;
  e.down = down;
  Queue(std::move(e));
}

void Input::InjectMousePosition(Vec2 position) {
  InputEvent e;
  e.kind = InputEvent::Kind::Pointer;
  e.position = position;
  Queue(std::move(e));
}

void Input::InjectScroll(Vec2 delta) {
  InputEvent e;
  e.kind = InputEvent::Kind::Scroll;
  e.position = delta;
  Queue(std::move(e));
}

void Input::InjectTouch(int fingerId, Vec2 position, TouchPhase phase) {
  if (fingerId < 0) return;
  InputEvent e;
  e.kind = InputEvent::Kind::Pointer;
  e.finger = fingerId;
  e.position = position;
  e.phase = phase;
  Queue(std::move(e));
}

void Input::InjectFocus(bool focused) {
  InputEvent e;
  e.kind = InputEvent::Kind::Focus;
  e.down = focused;
  Queue(std::move(e));
}

void Input::InjectPause(bool paused) {
  InputEvent e;
  e.kind = InputEvent::Kind::Pause;
  e.down = paused;
  Queue(std::move(e));
}

void Input::InjectGamepadAxis(const std::string& name, float value) {
  InputEvent e;
  e.kind = InputEvent::Kind::GamepadAxis;
  e.name = name;
  e.value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  Queue(std::move(e));
}

void Input::InjectGamepadButton(const std::string& name, bool down) {
  InputEvent e;
  e.kind = InputEvent::Kind::GamepadButton;
  e.name = name;
  e.down = down;
  Queue(std::move(e));
}

void Input::InjectEvent(const InputEvent& event) {
  InputEvent e = event;
  e.frame = -1;
  e.time = -1;
  Queue(std::move(e));
}

// Applying ----------------------------------------------------------------------------------------

void Input::SetKeyState(KeyCode key, bool down) {
  if (!ValidKey(key)) return;
  bool escapeBefore = RawKey(KeyCode::Escape);
  int i = static_cast<int>(key);
  if (_keys[i] != down) {
    _keys[i] = down;
    if (key != KeyCode::Escape) (down ? _keysDownEdge : _keysUpEdge)[i] = true;
  }
  // Escape's edges follow Escape-or-Back.
  bool escapeAfter = RawKey(KeyCode::Escape);
  if (escapeBefore != escapeAfter) (escapeAfter ? _keysDownEdge : _keysUpEdge)[static_cast<int>(KeyCode::Escape)] = true;
  for (auto& [name, b] : _buttons)
    if (std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end()) RecomputeButton(b);
}

void Input::SetMouseState(int button, bool down) {
  if (button < 0 || button >= kMouseButtons || _mouse[button] == down) return;
  _mouse[button] = down;
  (down ? _mouseDownEdge : _mouseUpEdge)[button] = true;
}

void Input::RecomputeButton(ButtonState& b) {
  bool held = b.virtualDown || b.gamepadDown;
  for (KeyCode k : b.keys) held = held || RawKey(k);
  if (held == b.held) return;
  b.held = held;
  (held ? b.downEdge : b.upEdge) = true;
}

void Input::ApplyTouch(int fingerId, Vec2 position, TouchPhase phase) {
  Touch* t = nullptr;
  for (Touch& each : _touches)
    if (each.fingerId == fingerId) t = &each;
  bool ending = phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
  if (t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)) {
    // The finger lifted this frame already; a new touch of it waits for the next frame.
    InputEvent e;
    e.kind = InputEvent::Kind::Pointer;
    e.finger = fingerId;
    e.position = position;
    e.phase = phase;
    _deferred.push_back(e);
    return;
  }
  if (!t) {
    if (ending) return;  // an end for a finger that is not down
    _touches.push_back({fingerId, position, {}, TouchPhase::Began});
  } else {
    if (ending && t->phase == TouchPhase::Began) {
      // Let the Began phase be seen for one frame first.
      InputEvent e;
      e.kind = InputEvent::Kind::Pointer;
      e.finger = fingerId;
      e.position = position;
      e.phase = phase;
      _deferred.push_back(e);
      t->deltaPosition += position - t->position;
      t->position = position;
      return;
    }
    t->deltaPosition += position - t->position;
    t->position = position;
    if (ending) {
      t->phase = phase;
    } else if (t->phase != TouchPhase::Began) {
      t->phase = (phase == TouchPhase::Stationary && t->deltaPosition == Vec2{}) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
  }
  if (simulateMouseWithTouches && fingerId == 0) {
    _mousePosition = position;
    SetMouseState(0, !ending);
  }
}

void Input::Apply(const InputEvent& event, bool record) {
  if (record && _recording && _engine) {
    InputEvent r = event;
    r.frame = _engine->time().frameCount;
    r.time = -1;
    _record.events.push_back(std::move(r));
  }
  switch (event.kind) {
    case InputEvent::Kind::Key: SetKeyState(event.key, event.down); break;
    case InputEvent::Kind::Axis: {
      AxisState* a = FindAxis(event.name);
      if (!a) {
        DefineAxis({event.name, {}, {}});
        a = FindAxis(event.name);
      }
      a->virtualValue = std::clamp(event.value, -1.0f, 1.0f);
      break;
    }
    case InputEvent::Kind::GamepadAxis: {
      AxisState* a = FindAxis(event.name);
      if (!a) {
        DefineAxis({event.name, {}, {}});
        a = FindAxis(event.name);
      }
      a->gamepadValue = std::clamp(event.value, -1.0f, 1.0f);
      break;
    }
    case InputEvent::Kind::Button: {
      ButtonState& b = Button(event.name);
      b.virtualDown = event.down;
      RecomputeButton(b);
      break;
    }
    case InputEvent::Kind::GamepadButton: {
      ButtonState& b = Button(event.name);
      b.gamepadDown = event.down;
      RecomputeButton(b);
      break;
    }
    case InputEvent::Kind::Pointer:
      if (event.finger >= 0) {
        ApplyTouch(event.finger, event.position, event.phase);
      } else {
        _mousePosition = event.position;
      }
      break;
    case InputEvent::Kind::MouseButton: SetMouseState(event.mouseButton, event.down); break;
    case InputEvent::Kind::Scroll: _scrollDelta += event.position; break;
    case InputEvent::Kind::Focus:
      if (_focused != event.down) {
        _focused = event.down;
        if (_engine) _engine->SetApplicationFocus(_focused);
      }
      break;
    case InputEvent::Kind::Pause:
      if (_paused != event.down) {
        _paused = event.down;
        if (_engine) _engine->SetApplicationPaused(_paused);
      }
      break;
    case InputEvent::Kind::Quit:
      if (_engine) _engine->Quit();
      break;
  }
}

void Input::UpdateAxes(float dt) {
  for (AxisState& a : _axes) {
    float target = 0;
    for (KeyCode k : a.settings.positiveKeys)
      if (RawKey(k)) {
        target += 1;
        break;
      }
    for (KeyCode k : a.settings.negativeKeys)
      if (RawKey(k)) {
        target -= 1;
        break;
      }
    if (a.settings.snap && target != 0 && a.keyValue != 0 && (target > 0) != (a.keyValue > 0)) a.keyValue = 0;
    float rate = target != 0 ? a.settings.sensitivity : a.settings.gravity;
    a.keyValue = MoveTowards(a.keyValue, target, rate * dt);
  }
}

void Input::ApplyScriptEvents() {
  if (!_script || !_engine) return;
  Pending& p = *_script;
  int64_t frame = _engine->time().frameCount;
  double now = _engine->time().realtimeSinceStartup;
  std::vector<size_t> due;
  while (p.nextFrame < p.byFrame.size() && p.script.events[p.byFrame[p.nextFrame]].frame <= frame)
    due.push_back(p.byFrame[p.nextFrame++]);
  while (p.nextTime < p.byTime.size() && p.script.events[p.byTime[p.nextTime]].time <= now + 1e-9)
    due.push_back(p.byTime[p.nextTime++]);
  // Events due in the same frame apply in file order.
  std::sort(due.begin(), due.end());
  for (size_t i : due) Apply(p.script.events[i]);
}

void Input::BeginFrame(double unscaledDeltaSeconds) {
  // 1. Edges of the previous frame end; finished touches leave.
  std::fill(std::begin(_keysDownEdge), std::end(_keysDownEdge), false);
  std::fill(std::begin(_keysUpEdge), std::end(_keysUpEdge), false);
  std::fill(std::begin(_mouseDownEdge), std::end(_mouseDownEdge), false);
  std::fill(std::begin(_mouseUpEdge), std::end(_mouseUpEdge), false);
  for (auto& [name, b] : _buttons) b.downEdge = b.upEdge = false;
  _scrollDelta = {};
  _touches.erase(std::remove_if(_touches.begin(), _touches.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 _touches.end());
  for (Touch& t : _touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // 2. Touch ends held back from the last frame, then script or replay events due now.
  std::vector<InputEvent> deferred;
  deferred.swap(_deferred);
  for (const InputEvent& e : deferred) Apply(e, false);
  ApplyScriptEvents();
  // 3. Injected events in call order (they may inject more; those wait for the next frame).
  std::vector<InputEvent> queued;
  queued.swap(_queue);
  for (const InputEvent& e : queued) Apply(e);
  // 4. The platform.
  if (pumpSdlEvents) PumpSdl();
  UpdateAxes(static_cast<float>(unscaledDeltaSeconds));
}

// Scripts, record and replay ----------------------------------------------------------------------

void Input::SetScript(InputScript script) {
  auto p = std::make_unique<Pending>();
  p->script = std::move(script);
  for (size_t i = 0; i < p->script.events.size(); ++i) (p->script.events[i].frame >= 0 ? p->byFrame : p->byTime).push_back(i);
  const auto& ev = p->script.events;
  std::stable_sort(p->byFrame.begin(), p->byFrame.end(), [&](size_t a, size_t b) { return ev[a].frame < ev[b].frame; });
  std::stable_sort(p->byTime.begin(), p->byTime.end(), [&](size_t a, size_t b) { return ev[a].time < ev[b].time; });
  _script = std::move(p);
  _replaying = false;
}

bool Input::scriptRunning() const { return _script && !_script->done(); }

bool Input::LoadScript(const std::string& file) {
  std::string error;
  auto script = InputScript::LoadFile(file, &error);
  if (!script) {
    Log::Error("Input script not loaded: ", error);
    return false;
  }
  SetScript(std::move(*script));
  return true;
}

bool Input::StartRecording(const std::string& file) {
  if (file.empty()) return false;
  {
    // Find out now, not at the end of the run, when the place cannot be written.
    std::string probe = file + ".tmp";
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    if (!out) {
      Log::Error("Input recording cannot be written to ", file);
      return false;
    }
    out.close();
    std::remove(probe.c_str());
  }
  _recordFile = file;
  _record.events.clear();
  _recording = true;
  return true;
}

bool Input::StopRecording() {
  if (!_recording) return true;
  _recording = false;
  if (!_record.SaveFile(_recordFile)) {
    Log::Error("Input recording could not be written to ", _recordFile);
    return false;
  }
  return true;
}

bool Input::LoadReplay(const std::string& file) {
  if (!LoadScript(file)) return false;
  _replaying = true;
  return true;
}

// SDL ---------------------------------------------------------------------------------------------

int Input::AddSdlEventListener(std::function<void(const SDL_Event&)> listener) {
  int id = _nextListenerId++;
  _sdlListeners.emplace_back(id, std::move(listener));
  return id;
}

void Input::RemoveSdlEventListener(int id) {
  _sdlListeners.erase(std::remove_if(_sdlListeners.begin(), _sdlListeners.end(),
                                     [id](const auto& l) { return l.first == id; }),
                      _sdlListeners.end());
}

void Input::CloseGamepads() {
  if (!_sdl) return;
  for (auto& pad : _sdl->pads)
    if (pad.controller) SDL_GameControllerClose(pad.controller);
  _sdl->pads.clear();
  if (_sdl->controllerSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _sdl->controllerSubsystem = false;
  }
}

namespace {

KeyCode FromScancode(SDL_Scancode sc) {
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
  switch (sc) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE: return KeyCode::Escape;
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_DELETE: return KeyCode::Delete;
    case SDL_SCANCODE_INSERT: return KeyCode::Insert;
    case SDL_SCANCODE_HOME: return KeyCode::Home;
    case SDL_SCANCODE_END: return KeyCode::End;
    case SDL_SCANCODE_PAGEUP: return KeyCode::PageUp;
    case SDL_SCANCODE_PAGEDOWN: return KeyCode::PageDown;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    case SDL_SCANCODE_MINUS: return KeyCode::Minus;
    case SDL_SCANCODE_EQUALS: return KeyCode::Equals;
    case SDL_SCANCODE_COMMA: return KeyCode::Comma;
    case SDL_SCANCODE_PERIOD: return KeyCode::Period;
    case SDL_SCANCODE_SLASH: return KeyCode::Slash;
    case SDL_SCANCODE_SEMICOLON: return KeyCode::Semicolon;
    case SDL_SCANCODE_APOSTROPHE: return KeyCode::Quote;
    case SDL_SCANCODE_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDL_SCANCODE_BACKSLASH: return KeyCode::Backslash;
    case SDL_SCANCODE_GRAVE: return KeyCode::BackQuote;
    case SDL_SCANCODE_MENU: case SDL_SCANCODE_APPLICATION: return KeyCode::Menu;
    case SDL_SCANCODE_AC_BACK: return KeyCode::Back;
    default: return KeyCode::None;
  }
}

int FromSdlMouseButton(uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

float StickValue(int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

void Input::PumpSdl() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && !SDL_WasInit(SDL_INIT_EVENTS)) return;
  if (!_sdl->controllerSubsystem && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    // Opening the subsystem reports already plugged-in controllers as "added" events.
    _sdl->controllerSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    for (size_t i = 0; i < _sdlListeners.size(); ++i) {
      auto listener = _sdlListeners[i].second;  // a listener may remove itself
      Guarded([&] { return "SDL event listener " + std::to_string(_sdlListeners[i].first); }, [&] { listener(event); });
    }
    HandleSdlEvent(event);
  }
}

void Input::HandleSdlEvent(const SDL_Event& ev) {
  // While a replay plays, the recorded input is the only input; the window can still be closed.
  if (replaying()) {
    if (ev.type == SDL_QUIT && _engine) _engine->Quit();
    return;
  }
  InputEvent e;
  switch (ev.type) {
    case SDL_QUIT:
      e.kind = InputEvent::Kind::Quit;
      Apply(e);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (ev.key.repeat) break;
      KeyCode k = FromScancode(ev.key.keysym.scancode);
      if (k == KeyCode::None) break;
      e.kind = InputEvent::Kind::Key;
      e.key = k;
      e.down = ev.type == SDL_KEYDOWN;
      Apply(e);
      break;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID && simulateMouseWithTouches) break;
      e.kind = InputEvent::Kind::Pointer;
      e.position = {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)};
      Apply(e);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID && simulateMouseWithTouches) break;
      int b = FromSdlMouseButton(ev.button.button);
      if (b < 0) break;
      InputEvent move;
      move.kind = InputEvent::Kind::Pointer;
      move.position = {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)};
      Apply(move);
      e.kind = InputEvent::Kind::MouseButton;
      e.mouseButton = b;
      e.down = ev.type == SDL_MOUSEBUTTONDOWN;
      Apply(e);
      break;
    }
    case SDL_MOUSEWHEEL:
      e.kind = InputEvent::Kind::Scroll;
      e.position = {static_cast<float>(ev.wheel.x), static_cast<float>(ev.wheel.y)};
      Apply(e);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 1, h = 1;
      if (SDL_Window* win = SDL_GetWindowFromID(ev.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
      auto it = _sdl->fingers.find(ev.tfinger.fingerId);
      int id;
      if (it != _sdl->fingers.end()) {
        id = it->second;
      } else {
        if (ev.type != SDL_FINGERDOWN) break;
        // The lowest finger number not in use.
        id = 0;
        for (bool taken = true; taken; ++id) {
          taken = false;
          for (const auto& [sdlId, ours] : _sdl->fingers)
            if (ours == id) taken = true;
          if (!taken) break;
        }
        _sdl->fingers[ev.tfinger.fingerId] = id;
      }
      e.kind = InputEvent::Kind::Pointer;
      e.finger = id;
      e.position = {ev.tfinger.x * static_cast<float>(w), ev.tfinger.y * static_cast<float>(h)};
      e.phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began : ev.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
      if (ev.type == SDL_FINGERUP) _sdl->fingers.erase(ev.tfinger.fingerId);
      Apply(e);
      break;
    }
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        e.kind = InputEvent::Kind::Focus;
        e.down = ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        Apply(e);
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      e.kind = InputEvent::Kind::Pause;
      e.down = ev.type == SDL_APP_WILLENTERBACKGROUND;
      Apply(e);
      break;
    case SDL_CONTROLLERDEVICEADDED: {
      SDL_GameController* gc = SDL_GameControllerOpen(ev.cdevice.which);
      if (!gc) break;
      SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
      bool known = false;
      for (const auto& pad : _sdl->pads)
        if (pad.id == id) known = true;
      if (known) {
        SDL_GameControllerClose(gc);  // already open: drop the extra reference
        break;
      }
      SdlState::Pad pad;
      pad.controller = gc;
      pad.id = id;
      _sdl->pads.push_back(pad);
      Log::Info("Gamepad connected: ", SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "?");
      break;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto& pads = _sdl->pads;
      for (size_t i = 0; i < pads.size(); ++i) {
        if (pads[i].id != ev.cdevice.which) continue;
        SDL_GameControllerClose(pads[i].controller);
        pads.erase(pads.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
      if (pads.empty()) {
        // Nothing held on a pad that is gone.
        for (const char* axis : {"Horizontal", "Vertical"}) {
          InputEvent a;
          a.kind = InputEvent::Kind::GamepadAxis;
          a.name = axis;
          Apply(a);
        }
        for (const char* button : {"Jump", "Fire", "Grenade"}) {
          InputEvent b;
          b.kind = InputEvent::Kind::GamepadButton;
          b.name = button;
          Apply(b);
        }
        for (KeyCode key : {KeyCode::Back, KeyCode::Menu}) {
          if (!GetKey(key)) continue;
          InputEvent k;
          k.kind = InputEvent::Kind::Key;
          k.key = key;
          Apply(k);
        }
        _sdl->lastPadX = _sdl->lastPadY = 0;
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      SdlState::Pad* pad = nullptr;
      SDL_JoystickID which = ev.type == SDL_CONTROLLERAXISMOTION ? ev.caxis.which : ev.cbutton.which;
      for (auto& p : _sdl->pads)
        if (p.id == which) pad = &p;
      if (!pad) break;
      if (ev.type == SDL_CONTROLLERAXISMOTION) {
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stickX = StickValue(ev.caxis.value);
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->stickY = -StickValue(ev.caxis.value);
      } else {
        bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
        switch (ev.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pad->left = down; break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pad->right = down; break;
          case SDL_CONTROLLER_BUTTON_DPAD_UP: pad->up = down; break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pad->down = down; break;
          case SDL_CONTROLLER_BUTTON_A:
          case SDL_CONTROLLER_BUTTON_X:
          case SDL_CONTROLLER_BUTTON_B: {
            e.kind = InputEvent::Kind::GamepadButton;
            e.name = ev.cbutton.button == SDL_CONTROLLER_BUTTON_A ? "Jump"
                     : ev.cbutton.button == SDL_CONTROLLER_BUTTON_X ? "Fire"
                                                                      : "Grenade";
            e.down = down;
            Apply(e);
            break;
          }
          case SDL_CONTROLLER_BUTTON_BACK:
          case SDL_CONTROLLER_BUTTON_START:
            e.kind = InputEvent::Kind::Key;
            e.key = ev.cbutton.button == SDL_CONTROLLER_BUTTON_BACK ? KeyCode::Back : KeyCode::Menu;
            e.down = down;
            Apply(e);
            break;
          default: break;
        }
      }
      // The d-pad overrides the stick.
      float x = pad->left != pad->right ? (pad->right ? 1.0f : -1.0f) : pad->stickX;
      float y = pad->up != pad->down ? (pad->up ? 1.0f : -1.0f) : pad->stickY;
      if (x != _sdl->lastPadX) {
        InputEvent a;
        a.kind = InputEvent::Kind::GamepadAxis;
        a.name = "Horizontal";
        a.value = x;
        Apply(a);
        _sdl->lastPadX = x;
      }
      if (y != _sdl->lastPadY) {
        InputEvent a;
        a.kind = InputEvent::Kind::GamepadAxis;
        a.name = "Vertical";
        a.value = y;
        Apply(a);
        _sdl->lastPadY = y;
      }
      break;
    }
    default: break;
  }
}

}  // namespace engine
