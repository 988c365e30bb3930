// Input scripts and recordings: the key and phase names, the JSON form of timed events, and the
// input's script, record and replay.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/input/input_internal.h"

namespace engine {

using Json = nlohmann::json;

// Key names ---------------------------------------------------------------------------------------

namespace {

// Indexed by the numeric value of KeyCode, so the order must match the enum; two swapped entries
// would make scripts press the wrong key. Index 0 is "None", which KeyCodeFromName skips.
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
// Checks the number of names only. A name in the wrong place still compiles.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(KeyCode::Count));

// Indexed by TouchPhase in the same way. The two functions that read it use a literal 5, so a new
// phase must be added in all three places.
constexpr const char* kPhaseNames[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};

}  // namespace

// Tries the full names, then a single digit, then the aliases, ignoring case throughout. Unknown
// names give KeyCode::None, and so does the word "None" because the loop starts at 1; ParseEvent
// reports both as an unknown key.
KeyCode KeyCodeFromName(const std::string& name) {
  std::string l = AsciiLower(name);
  for (int i = 1; i < static_cast<int>(KeyCode::Count); ++i)
    if (EqualsIgnoreCase(name, kKeyNames[i])) return static_cast<KeyCode>(i);
  // Relies on the ten Alpha keys being consecutive: "7" gives Alpha0 + 7, which is Alpha7.
  if (l.size() == 1 && l[0] >= '0' && l[0] <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (l[0] - '0'));
  // Aliases must be written in lower case, since they are compared exactly with the lowered name.
  // The modifiers without a side mean the left key.
  static const std::pair<const char*, KeyCode> aliases[] = {
      {"enter", KeyCode::Return}, {"esc", KeyCode::Escape}, {"left", KeyCode::LeftArrow},
      {"right", KeyCode::RightArrow}, {"up", KeyCode::UpArrow}, {"down", KeyCode::DownArrow},
      {"backquote", KeyCode::BackQuote}, {"ctrl", KeyCode::LeftControl}, {"shift", KeyCode::LeftShift},
      {"alt", KeyCode::LeftAlt}};
  for (const auto& [alias, key] : aliases)
    if (l == alias) return key;
  return KeyCode::None;
}

// The text is static, so the caller does not free it. KeyCodeFromName reads every result back to
// the same key except "None".
const char* KeyCodeName(KeyCode key) {
  int i = static_cast<int>(key);
  if (i <= 0 || i >= static_cast<int>(KeyCode::Count)) return "None";
  return kKeyNames[i];
}

const char* TouchPhaseName(TouchPhase phase) {
  int i = static_cast<int>(phase);
  // A value outside the enum is written as "Began", so the result is always a name
  // TouchPhaseFromName accepts.
  return i >= 0 && i < 5 ? kPhaseNames[i] : "Began";
}

// Writes *phase only on a match; after false the caller's value is unchanged.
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

// Both elements are checked before anything is written, so `out` keeps its old value on failure.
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
  // Equal flags mean both fields or neither, and either way it would be unclear when the event is
  // due.
  if (hasFrame == hasTime) return "needs exactly one of \"frame\" and \"time\"";
  if (hasFrame) {
    const Json& f = j["frame"];
    // A number with a decimal point, such as 10.0, is not an integer to the JSON library and is
    // refused.
    if (!f.is_number_integer() || f.get<int64_t>() < 0) return "\"frame\" must be a frame number (integer >= 0)";
    e.frame = f.get<int64_t>();
  } else {
    const Json& t = j["time"];
    if (!t.is_number() || !(t.get<double>() >= 0)) return "\"time\" must be seconds (number >= 0)";
    e.time = t.get<double>();
  }
  // The three field helpers return an error message, empty on success, and write `v` only on
  // success. The branches below collect it in `err`, which is tested once after the chain.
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
  // The key must be present: operator[] on a const Json has no defined result for a missing key.
  // The callers have tested it with contains().
  auto nameField = [&](const char* key, std::string& v) -> std::string {
    if (!j[key].is_string() || j[key].get<std::string>().empty()) return std::string("\"") + key + "\" must be a name";
    v = j[key].get<std::string>();
    return {};
  };
  // Each branch adds the fields it understands; what remains is refused at the end, so a misspelt
  // field is an error and not silently ignored.
  std::vector<std::string> allowed = {"frame", "time"};
  std::string err;
  // The first matching field decides the kind. "pointer" has to be tested before "mouseButton",
  // because a pointer event may carry "mouseButton" as an extra field. An event with both "key"
  // and "axis" becomes a key event and then fails on "axis" as unknown.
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
    // A finger number makes this a touch; without one the pointer is the mouse. For a touch,
    // "phase" decides if present, then "down" (true is Began, false is Ended), and with neither
    // the finger has moved.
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
      // The copy keeps the frame or time and the position, so both events fall due together.
      // {"frame": 10, "pointer": [5, 8], "down": true} gives a move to (5, 8) and then a button
      // press, both at frame 10.
      InputEvent b = e;
      b.kind = InputEvent::Kind::MouseButton;
      err = boolField("down", b.down);
      if (j.contains("mouseButton")) {
        if (!j["mouseButton"].is_number_integer() || j["mouseButton"].get<int64_t>() < 0 ||
            j["mouseButton"].get<int64_t>() > 4)
          return "\"mouseButton\" must be 0..4";
        b.mouseButton = static_cast<int>(j["mouseButton"].get<int64_t>());
      }
      // Tested before the move is stored, so a bad button does not leave half of the pair behind.
      if (!err.empty()) return err;
      // The move goes in first and the button follows through the push at the end of the function;
      // their order in the list is the order they apply in. An unknown field found after this
      // leaves the move in `out`, which is why Parse drops the whole script on an error.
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
    // Focus and pause carry their state in `down`: true is focus gained, or paused.
    err = boolField("focus", e.down);
    allowed.push_back("focus");
  } else if (j.contains("pause")) {
    e.kind = InputEvent::Kind::Pause;
    err = boolField("pause", e.down);
    allowed.push_back("pause");
  } else if (j.contains("quit")) {
    // Only the presence of "quit" counts; its value is not read.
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

// Writes one object per event in the form ParseEvent reads. A move and press that came from one
// combined object are therefore written as two.
Json EventToJson(const InputEvent& e) {
  Json j = Json::object();
  // A frame of 0 or more marks a frame event, the same test SetScript uses to sort events into its
  // two lists.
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
      // The finger number is what makes ParseEvent read a touch again, so a mouse move is written
      // without finger or phase.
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

// All or nothing: the first bad event fails the whole script. `error` may be null; otherwise it
// names the source and the place, such as: run.json: $.events[3]: unknown key "Foo".
std::optional<InputScript> InputScript::Parse(const std::string& json, const std::string& source, std::string* error) {
  auto fail = [&](const std::string& message) -> std::optional<InputScript> {
    if (error) *error = source + ": " + message;
    return std::nullopt;
  };
  // The false turns exceptions off; broken text comes back as a discarded value instead.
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

// An empty script gives an empty array, which Parse accepts.
std::string InputScript::ToJson() const {
  Json list = Json::array();
  for (const InputEvent& e : events) list.push_back(EventToJson(e));
  // One event per line keeps recordings readable and diffable.
  std::string out = "{\"events\":[\n";
  for (size_t i = 0; i < list.size(); ++i) {
    out += list[i].dump();
    // JSON allows no comma after the last element.
    if (i + 1 < list.size()) out += ",";
    out += "\n";
  }
  out += "]}\n";
  return out;
}

// Writes a temporary file beside the target and renames it, so a write that fails halfway does not
// damage a recording already stored under that name.
bool InputScript::SaveFile(const std::string& file) const {
  std::string tmp = file + ".tmp";
  {
    // The inner block closes the stream before the rename; some platforms refuse to rename an open
    // file.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << ToJson();
    // Pushes buffered text out now, so that a full disk shows in the stream state tested next.
    out.flush();
    if (!out) return false;
  }
  if (std::rename(tmp.c_str(), file.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

// Scripts, record and replay ----------------------------------------------------------------------

void Input::SetScript(InputScript script) {
  // Sorts indices and leaves the events in place. An index is thus also the event's position in
  // the file, which ApplyScriptEvents needs to restore file order.
  auto p = std::make_unique<Pending>();
  p->script = std::move(script);
  for (size_t i = 0; i < p->script.events.size(); ++i) (p->script.events[i].frame >= 0 ? p->byFrame : p->byTime).push_back(i);
  const auto& ev = p->script.events;
  // With a stable sort, events of the same frame stay in file order.
  std::stable_sort(p->byFrame.begin(), p->byFrame.end(), [&](size_t a, size_t b) { return ev[a].frame < ev[b].frame; });
  std::stable_sort(p->byTime.begin(), p->byTime.end(), [&](size_t a, size_t b) { return ev[a].time < ev[b].time; });
  _script = std::move(p);
  // A plain script is not a replay. LoadReplay sets the flag again after this has run.
  _replaying = false;
}

bool Input::scriptRunning() const { return _script && !_script->done(); }

// On failure the error is logged and the script already playing, if there is one, stays.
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
    // Uses the same temporary name as SaveFile, so the test covers the path that will really be
    // written. The recording state changes only after it succeeds.
    std::ofstream out(probe, std::ios::binary | std::ios::trunc);
    if (!out) {
      Log::Error("Input recording cannot be written to ", file);
      return false;
    }
    out.close();
    std::remove(probe.c_str());
  }
  _recordFile = file;
  // Drops events left from an earlier recording, which otherwise would be saved into the new file.
  _record.events.clear();
  _recording = true;
  return true;
}

// Returns true when nothing was being recorded, so it can be called without asking first.
bool Input::StopRecording() {
  if (!_recording) return true;
  // Cleared before saving: after a failed save, a second call does not try again.
  _recording = false;
  if (!_record.SaveFile(_recordFile)) {
    Log::Error("Input recording could not be written to ", _recordFile);
    return false;
  }
  return true;
}

bool Input::LoadReplay(const std::string& file) {
  if (!LoadScript(file)) return false;
  // Must follow LoadScript, because SetScript clears the flag.
  _replaying = true;
  return true;
}

void Input::ApplyScriptEvents() {
  if (!_script || !_engine) return;
  Pending& p = *_script;
  int64_t frame = _engine->time().frameCount;
  double now = _engine->time().realtimeSinceStartup;
  std::vector<size_t> due;
  // The comparison is <=, not ==, so events of skipped frames are caught up: one for frame 3 still
  // applies if the first call comes at frame 5. The cursor only moves forward, so each event is
  // taken once.
  while (p.nextFrame < p.byFrame.size() && p.script.events[p.byFrame[p.nextFrame]].frame <= frame)
    due.push_back(p.byFrame[p.nextFrame++]);
  // The small tolerance absorbs rounding in the clock: at 0.4999999999 an event for 0.5 is already
  // due.
  while (p.nextTime < p.byTime.size() && p.script.events[p.byTime[p.nextTime]].time <= now + 1e-9)
    due.push_back(p.byTime[p.nextTime++]);
  // Events due in the same frame apply in file order.
  std::sort(due.begin(), due.end());
  for (size_t i : due) Apply(p.script.events[i]);
}

}  // namespace engine
