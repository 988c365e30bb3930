// Input state: keys, axes, named buttons, mouse, touches, back and menu, focus and pause, and the
// frame's order of applying what arrived (see input.h).
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input_internal.h"

namespace engine {

// Input -------------------------------------------------------------------------------------------

Input::Input() : _sdl(std::make_unique<SdlState>()) {
  // Aggregate order is name, negative keys, positive keys; swapping the two lists would reverse
  // the axis. The ramp, snap and dead zone keep the AxisSettings defaults.
  DefineAxis({"Horizontal", {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}});
  DefineAxis({"Vertical", {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}});
}

// Defined here rather than in the header because the unique_ptr members hold types the header only
// declares, and destroying them needs the full types.
Input::~Input() {
  if (_recording) StopRecording();
  CloseGamepads();
}

// Until this runs _engine is null, and Apply then records nothing and forwards no focus, pause or
// quit. The engine is borrowed, not owned.
void Input::OnAttach(Engine& engine) {
  _engine = &engine;
  Bind(engine.settings().inputButtons);
}

void Input::OnQuit() {
  if (_recording) StopRecording();
}

// Reading -----------------------------------------------------------------------------------------

namespace {
// Guards every use of a key as an array index: None (0), Count and values cast from outside the
// enum are refused.
bool ValidKey(KeyCode key) { return static_cast<int>(key) > 0 && static_cast<int>(key) < static_cast<int>(KeyCode::Count); }
}  // namespace

bool Input::RawKey(KeyCode key) const {
  if (!ValidKey(key)) return false;
  // Escape and Back keep separate slots, merged only on reading, so releasing one while the other
  // is held still reads as Escape held.
  if (key == KeyCode::Escape) return _keys[static_cast<int>(KeyCode::Escape)] || _keys[static_cast<int>(KeyCode::Back)];
  return _keys[static_cast<int>(key)];
}

bool Input::GetKey(KeyCode key) const { return RawKey(key); }
// No merging with Back is needed here, since SetKeyState already stores Escape's edges for the
// combined state.
bool Input::GetKeyDown(KeyCode key) const { return ValidKey(key) && _keysDownEdge[static_cast<int>(key)]; }
bool Input::GetKeyUp(KeyCode key) const { return ValidKey(key) && _keysUpEdge[static_cast<int>(key)]; }

bool Input::anyKey() const {
  // Slot 0 is KeyCode::None, which is never set, so the scan starts at 1.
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

// The pointer refers into the _axes vector; a DefineAxis call that adds an axis can move the
// elements and leave it dangling.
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
  // The dead zone cuts off without rescaling: with 0.19, a stick at 0.18 reads 0 and one at 0.2
  // reads 0.2. The virtual source has no dead zone.
  float pad = std::fabs(a->gamepadValue) < a->settings.deadZone ? 0 : a->gamepadValue;
  // For example, keys at 0.4, virtual at -0.7 and a pad at 0.1 give -0.7, because the pad falls
  // inside the default dead zone.
  return std::clamp(Strongest(a->keyValue, a->virtualValue, pad), -1.0f, 1.0f);
}

float Input::GetAxisRaw(const std::string& name) const {
  const AxisState* a = FindAxis(name);
  if (!a) return 0;
  // Each side counts once however many of its keys are held: A with LeftArrow gives -1, while A
  // with D cancels to 0 and leaves the axis to the analog sources.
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
  // Redefining an axis swaps only its settings; the current key, virtual and gamepad values carry
  // on, so a held joystick does not drop to 0.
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
  // Clamping would let NaN through, since every comparison with it is false, so non-finite values
  // become 0 first.
  e.value = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
  Queue(std::move(e));
}

// Creates the button on first use. The readers go through FindButton instead, so asking for an
// unknown name adds no entry.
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
  // A key is listed once per button, so binding it again changes nothing.
  if (std::find(b.keys.begin(), b.keys.end(), key) == b.keys.end()) b.keys.push_back(key);
}

void Input::BindGamepadButton(const std::string& name, const std::string& padButton) {
  // Called for its side effect: the named button exists even before the pad button is pressed. The
  // assignment below replaces any earlier target of the same pad button.
  Button(name);
  _padButtons[padButton] = name;
}

// Adds to existing bindings rather than replacing them. An unknown name skips just that entry, and
// the rest are still bound.
void Input::Bind(const std::vector<InputButtonBinding>& bindings) {
  for (const InputButtonBinding& b : bindings) {
    Button(b.name);
    for (const std::string& k : b.keys) {
      KeyCode key = KeyCodeFromName(k);
      if (key == KeyCode::None)
        Log::Error("Input button \"", b.name, "\": unknown key \"", k, "\"");
      else
        BindButtonKey(b.name, key);
    }
    for (const std::string& pad : b.gamepad) {
      if (!IsGamepadButtonName(pad))
        Log::Error("Input button \"", b.name, "\": unknown gamepad button \"", pad, "\"");
      else
        BindGamepadButton(b.name, pad);
    }
  }
}

bool Input::GetMouseButton(int button) const { return button >= 0 && button < kMouseButtons && _mouse[button]; }
bool Input::GetMouseButtonDown(int button) const {
  return button >= 0 && button < kMouseButtons && _mouseDownEdge[button];
}
bool Input::GetMouseButtonUp(int button) const { return button >= 0 && button < kMouseButtons && _mouseUpEdge[button]; }

// The pointer refers into _touches, so use it within the frame and do not keep it past the next
// BeginFrame.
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

// The finger stays at its default of -1, which is how Apply tells a mouse move from a touch.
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
  // A negative finger would be taken for a mouse move by Apply, so it is dropped here.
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
  // Clears any schedule copied from a script, since a queued event is applied at the next
  // BeginFrame regardless of frame or time.
  e.frame = -1;
  e.time = -1;
  Queue(std::move(e));
}

// Applying ----------------------------------------------------------------------------------------

void Input::SetKeyState(KeyCode key, bool down) {
  if (!ValidKey(key)) return;
  // Sampled before the write, because the change in the combined Escape state can only be found by
  // comparing both sides of it.
  bool escapeBefore = RawKey(KeyCode::Escape);
  int i = static_cast<int>(key);
  // Repeated reports of the same state raise no edge, so key repeat does not look like new
  // presses.
  if (_keys[i] != down) {
    _keys[i] = down;
    if (key != KeyCode::Escape) (down ? _keysDownEdge : _keysUpEdge)[i] = true;
  }
  // Escape's edges follow Escape-or-Back.
  bool escapeAfter = RawKey(KeyCode::Escape);
  // With Back held, pressing and releasing Escape changes nothing here; the up edge comes when
  // Back is released too.
  if (escapeBefore != escapeAfter) (escapeAfter ? _keysDownEdge : _keysUpEdge)[static_cast<int>(KeyCode::Escape)] = true;
  for (auto& [name, b] : _buttons)
    if (std::find(b.keys.begin(), b.keys.end(), key) != b.keys.end()) RecomputeButton(b);
}

void Input::SetMouseState(int button, bool down) {
  if (button < 0 || button >= kMouseButtons || _mouse[button] == down) return;
  _mouse[button] = down;
  (down ? _mouseDownEdge : _mouseUpEdge)[button] = true;
}

// Edges belong to the combined state: with two bound keys held, releasing one gives no up edge,
// and pressing a second gives no new down edge.
void Input::RecomputeButton(ButtonState& b) {
  bool held = b.virtualDown || b.gamepadDown;
  for (KeyCode k : b.keys) held = held || RawKey(k);
  if (held == b.held) return;
  b.held = held;
  (held ? b.downEdge : b.upEdge) = true;
}

// Merges one touch event into the finger's single entry for this frame. Events that would hide a
// phase from readers go to _deferred, which BeginFrame applies first next frame.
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
    // A finger not yet listed starts as Began even if the event says Moved or Stationary, so
    // readers see a beginning for each touch.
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
      // The movement counts now and only the end waits. Returning here also delays the simulated
      // mouse release, so mouse button 0 stays held for this frame.
      t->deltaPosition += position - t->position;
      t->position = position;
      return;
    }
    // Sums over the frame's events: from x 10 to 14 and then 20 gives a delta of 10. BeginFrame
    // resets it.
    t->deltaPosition += position - t->position;
    t->position = position;
    if (ending) {
      // Began is kept for the whole frame even if the finger moves. Stationary is accepted only
      // when nothing has moved this frame; otherwise the touch reads Moved.
      t->phase = phase;
    } else if (t->phase != TouchPhase::Began) {
      t->phase = (phase == TouchPhase::Stationary && t->deltaPosition == Vec2{}) ? TouchPhase::Stationary : TouchPhase::Moved;
    }
  }
  if (simulateMouseWithTouches && fingerId == 0) {
    _mousePosition = position;
    // Runs for every accepted event of finger 0; SetMouseState ignores an unchanged state, so
    // moves raise no extra mouse edges.
    SetMouseState(0, !ending);
  }
}

void Input::Apply(const InputEvent& event, bool record) {
  // Stores the event under the frame it is applied in, with time cleared so that a replay goes by
  // frame number. The engine is needed for that number.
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
        // DefineAxis returns nothing and has just grown the vector, so the new entry is looked up
        // again.
        a = FindAxis(event.name);
      }
      // Clamped again because InjectEvent queues values as given, without the range check of
      // SetVirtualAxis.
      a->virtualValue = std::clamp(event.value, -1.0f, 1.0f);
      break;
    }
    case InputEvent::Kind::GamepadAxis: {
      AxisState* a = FindAxis(event.name);
      if (!a) {
        DefineAxis({event.name, {}, {}});
        a = FindAxis(event.name);
      }
      // Stored without the dead zone, which is applied on reading, so a changed deadZone takes
      // effect at once.
      a->gamepadValue = std::clamp(event.value, -1.0f, 1.0f);
      break;
    }
    case InputEvent::Kind::Button: {
      ButtonState& b = Button(event.name);
      // Virtual and gamepad states are kept apart so that letting go of one does not release a
      // button the other still holds.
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
        // The flag changes before the engine is told, so code run by that call already reads the
        // new state. The pause case keeps the same order.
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

// Moves each axis's key value towards -1, 0 or 1. Opposite keys held together give a target of 0,
// so the value falls back at the gravity rate.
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
    // Example with sensitivity 3 and dt 0.1: reversing from 0.8 to the negative key goes to 0 and
    // then -0.3; without snap it would only reach 0.5.
    if (a.settings.snap && target != 0 && a.keyValue != 0 && (target > 0) != (a.keyValue > 0)) a.keyValue = 0;
    float rate = target != 0 ? a.settings.sensitivity : a.settings.gravity;
    a.keyValue = MoveTowards(a.keyValue, target, rate * dt);
  }
}

void Input::BeginFrame(double unscaledDeltaSeconds) {
  // 1. Edges of the previous frame end; finished touches leave.
  std::fill(std::begin(_keysDownEdge), std::end(_keysDownEdge), false);
  std::fill(std::begin(_keysUpEdge), std::end(_keysUpEdge), false);
  std::fill(std::begin(_mouseDownEdge), std::end(_mouseDownEdge), false);
  std::fill(std::begin(_mouseUpEdge), std::end(_mouseUpEdge), false);
  // Only the edges end here; held stays until a source changes.
  for (auto& [name, b] : _buttons) b.downEdge = b.upEdge = false;
  _scrollDelta = {};
  _touches.erase(std::remove_if(_touches.begin(), _touches.end(),
                                [](const Touch& t) {
                                  return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                }),
                 _touches.end());
  for (Touch& t : _touches) {
    // A finger that sends nothing this frame therefore reads Stationary with no movement. Ended
    // touches must be removed before this loop, or they would come back to life.
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // 2. Touch ends held back from the last frame, then script or replay events due now.
  std::vector<InputEvent> deferred;
  // Swapped out first because Apply may defer events again; those land in the emptied list and
  // wait another frame. They were recorded on arrival, hence record is false.
  deferred.swap(_deferred);
  for (const InputEvent& e : deferred) Apply(e, false);
  ApplyScriptEvents();
  // 3. Injected events in call order (they may inject more; those wait for the next frame).
  std::vector<InputEvent> queued;
  // Apply can call into the engine, and code there may inject input; the swap keeps such calls
  // from growing the list while it is being walked.
  queued.swap(_queue);
  for (const InputEvent& e : queued) Apply(e);
  // 4. The platform.
  if (pumpSdlEvents) PumpSdl();
  // Runs last so that keys applied in this frame already count: at 1/60 s and sensitivity 3, a
  // fresh press reads 0.05 at once.
  UpdateAxes(static_cast<float>(unscaledDeltaSeconds));
}


}  // namespace engine
