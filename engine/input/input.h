#pragma once
// Input: keys, named axes and buttons, mouse, multi-touch, gamepads, the back and menu keys,
// application focus and pause; a scripted source of timed events, and record/replay of a run.
//
// Frame contract: everything that arrives between two frames (injected calls, script and replay
// events, SDL events) is applied in BeginFrame, in that order: edges of the previous frame are
// cleared, then script/replay events due this frame, then injected events in call order, then
// (when pumpSdlEvents) the SDL queue. The state is then fixed for the whole frame; "down" and
// "up" edges hold for exactly that frame. A press and release that both arrive before one frame
// report both edges in that frame (a tap is never lost).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/project_settings.h"
#include "engine/core/subsystem.h"

union SDL_Event;

namespace engine {

class Engine;

enum class KeyCode : int {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, Delete, Insert, Home, End, PageUp, PageDown,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Minus, Equals, Comma, Period, Slash, Semicolon, Quote, LeftBracket, RightBracket, Backslash,
  BackQuote,
  /// The menu key (keyboard application key, Android menu, gamepad Start).
  Menu,
  /// The Android back key and the gamepad Back button. Escape reads as held while Back is held,
  /// so code that watches Escape also sees the back key.
  Back,
  Count
};

/// Parses "Space", "A", "Alpha1", "LeftArrow", "F5" (case-insensitive; "Enter", "Esc", "Left",
/// "Right", "Up", "Down" and single digits "0".."9" are accepted too). KeyCode::None when unknown.
KeyCode KeyCodeFromName(const std::string& name);
/// The canonical name ("Space"); "None" for None and out-of-range values.
const char* KeyCodeName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
const char* TouchPhaseName(TouchPhase phase);
/// False when `name` is not one of the phase names.
bool TouchPhaseFromName(const std::string& name, TouchPhase* phase);

/// One finger on the screen. Positions in window pixels, origin top-left, y down.
struct Touch {
  int fingerId = 0;
  Vec2 position;
  /// Movement since the previous frame.
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

/// One timed input event of a script or a recording. Exactly one of `frame` and `time` is used:
/// `frame` >= 1 is the engine frame (Time::frameCount) the event is applied in; otherwise the
/// event is applied in the first frame whose realtimeSinceStartup >= `time`.
struct InputEvent {
  enum class Kind {
    Key,            ///< key, down
    Axis,           ///< name, value: the virtual (on-screen) axis source
    Button,         ///< name, down: the virtual (on-screen) button source
    Pointer,        ///< position; with finger >= 0 a touch (phase), else the mouse position
    MouseButton,    ///< mouseButton, down
    Scroll,         ///< position = wheel delta
    Focus,          ///< down = focused
    Pause,          ///< down = paused
    GamepadAxis,    ///< name, value: the gamepad axis source
    GamepadButton,  ///< name, down: the gamepad button source
    Quit,           ///< the window was closed
  };
  Kind kind = Kind::Key;
  int64_t frame = -1;
  double time = -1;
  KeyCode key = KeyCode::None;
  std::string name;
  float value = 0;
  bool down = false;
  Vec2 position;
  int finger = -1;
  TouchPhase phase = TouchPhase::Began;
  int mouseButton = 0;
};

/// A list of timed events, read from or written to JSON:
/// {"events":[{"frame":10,"key":"Space","down":true},
///            {"time":1.5,"axis":"Horizontal","value":1},
///            {"frame":20,"button":"Jump","down":true},
///            {"frame":30,"pointer":[100,200],"down":true,"finger":0},
///            {"frame":31,"pointer":[120,200],"finger":0,"phase":"Moved"},
///            {"frame":32,"pointer":[5,6]},                      (mouse position only)
///            {"frame":33,"mouseButton":0,"down":true},
///            {"frame":34,"scroll":[0,1]},
///            {"frame":35,"focus":false}, {"frame":36,"pause":true},
///            {"frame":37,"padAxis":"Horizontal","value":0.5},
///            {"frame":38,"padButton":"Jump","down":true}, {"frame":39,"quit":true}]}
/// A pointer event with "finger" is a touch: "phase" names the phase; without it, "down":true
/// begins the touch (or moves it when already down), "down":false ends it, no "down" moves it.
/// A pointer event without "finger" moves the mouse and, with "down", presses or releases
/// mouse button 0 (or "mouseButton").
struct InputScript {
  std::vector<InputEvent> events;

  /// Parses a script; `source` names it in error messages. On any bad event returns nullopt and
  /// puts a message naming the source and the JSON path into `error`.
  static std::optional<InputScript> Parse(const std::string& json, const std::string& source,
                                          std::string* error = nullptr);
  /// Reads and parses a file (nullopt with a message when it cannot be read or parsed).
  static std::optional<InputScript> LoadFile(const std::string& file, std::string* error = nullptr);
  /// The JSON text (numbers written so that parsing them back gives the same floats).
  std::string ToJson() const;
  /// Writes ToJson() atomically (temporary file, then rename). False on failure.
  bool SaveFile(const std::string& file) const;
};

/// A named axis fed by keys (ramped), the virtual source and the gamepad source.
struct AxisSettings {
  std::string name;
  std::vector<KeyCode> negativeKeys;
  std::vector<KeyCode> positiveKeys;
  /// Units per second the key value moves towards its target (-1, 0 or 1).
  float sensitivity = 3.0f;
  /// Units per second the key value falls back to 0 when no key is held.
  float gravity = 3.0f;
  /// Pressing the opposite direction jumps through 0 at once.
  bool snap = true;
  /// Gamepad values with a smaller magnitude read as 0.
  float deadZone = 0.19f;
};

class Input : public Subsystem {
 public:
  Input();
  ~Input() override;

  // Keys -------------------------------------------------------------------------------------
  /// Held during this frame.
  bool GetKey(KeyCode key) const;
  /// Went down in this frame.
  bool GetKeyDown(KeyCode key) const;
  /// Went up in this frame.
  bool GetKeyUp(KeyCode key) const;
  /// True when any key or mouse button is held / went down this frame.
  bool anyKey() const;
  bool anyKeyDown() const;

  // Axes ---------------------------------------------------------------------------------------
  /// "Horizontal" (Left/A negative, Right/D positive), "Vertical" (Down/S negative, Up/W
  /// positive), or any axis defined by DefineAxis; -1..1. Keys ramp (AxisSettings), the virtual
  /// and gamepad sources are direct; the source with the largest magnitude wins. 0 when unknown.
  float GetAxis(const std::string& name) const;
  /// Like GetAxis without the key ramp: keys give -1, 0 or 1, the analog sources their value.
  float GetAxisRaw(const std::string& name) const;
  /// The on-screen joystick writes here; the value holds until set again. Clamped to -1..1.
  /// Applied at the next BeginFrame. Unknown names define a virtual-only axis.
  void SetVirtualAxis(const std::string& name, float value);
  /// Adds or replaces an axis definition.
  void DefineAxis(AxisSettings settings);

  // Named buttons ------------------------------------------------------------------------------
  /// A named button ("Jump", "Fire", "Grenade") is held when its virtual source, its gamepad
  /// source or one of its bound keys is held. Edges are those of the combined state.
  bool GetButton(const std::string& name) const;
  bool GetButtonDown(const std::string& name) const;
  bool GetButtonUp(const std::string& name) const;
  /// On-screen hold buttons write here. Applied at the next BeginFrame.
  void SetVirtualButton(const std::string& name, bool pressed);
  /// Binds a key to a named button. The project settings' "inputButtons" are bound when the
  /// input joins the engine; the engine itself names no buttons.
  void BindButtonKey(const std::string& name, KeyCode key);
  /// Binds a gamepad button ("A", "B", "X", "Y", "LeftShoulder", "RightShoulder") to a named
  /// button; one gamepad button drives one named button.
  void BindGamepadButton(const std::string& name, const std::string& padButton);
  /// Binds every key and gamepad button of `bindings` (unknown key or pad names are logged).
  void Bind(const std::vector<InputButtonBinding>& bindings);

  // Mouse and touch ------------------------------------------------------------------------------
  /// 0 left, 1 right, 2 middle.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  /// Window pixels, origin top-left, y down.
  Vec2 mousePosition() const { return _mousePosition; }
  /// Wheel movement of this frame.
  Vec2 mouseScrollDelta() const { return _scrollDelta; }
  /// The fingers of this frame, in the order they touched down. A touch that ended or was
  /// cancelled is listed with that phase for one frame, then dropped.
  const std::vector<Touch>& touches() const { return _touches; }
  int touchCount() const { return static_cast<int>(_touches.size()); }
  /// nullptr when the finger is not listed this frame.
  const Touch* FindTouch(int fingerId) const;
  /// When true (default), finger 0 also drives the mouse position and mouse button 0, so
  /// pointer code written for the mouse works on touch screens.
  bool simulateMouseWithTouches = true;

  // Back, menu, focus ----------------------------------------------------------------------------
  /// Escape or the back key (Android back, gamepad Back) went down this frame.
  bool backKeyDown() const;
  /// Escape or the back key is held.
  bool backKey() const;
  /// The menu key (or gamepad Start) went down this frame.
  bool menuKeyDown() const;
  bool hasFocus() const { return _focused; }
  bool paused() const { return _paused; }

  // Gamepads -------------------------------------------------------------------------------------
  /// Number of game controllers currently open.
  int gamepadCount() const;

  // Injection (tests, scripted input, the platform event pump). Applied at the next BeginFrame.
  void InjectKey(KeyCode key, bool down);
  void InjectMouseButton(int button, bool down);
  void InjectMousePosition(Vec2 position);
  void InjectScroll(Vec2 delta);
  void InjectTouch(int fingerId, Vec2 position, TouchPhase phase);
  /// Focus and pause reach the components through Engine::SetApplicationFocus/Paused when
  /// applied (only on a change).
  void InjectFocus(bool focused);
  void InjectPause(bool paused);
  void InjectGamepadAxis(const std::string& name, float value);
  void InjectGamepadButton(const std::string& name, bool down);
  /// Applies any event kind (what scripts and replays use).
  void InjectEvent(const InputEvent& event);

  // Scripted input, record and replay ------------------------------------------------------------
  /// Plays the script's events at their frames/times (absolute engine frames and real time).
  /// Replaces a running script. Events already due play at the next BeginFrame.
  void SetScript(InputScript script);
  bool scriptRunning() const;
  /// Loads and plays a script file. False (logged) when it does not load.
  bool LoadScript(const std::string& file);
  /// Starts recording every applied event (script, injected, SDL) with its frame number; the
  /// file is written by StopRecording, OnQuit or destruction. False (logged) when `file` is
  /// empty or cannot be written.
  bool StartRecording(const std::string& file);
  /// Writes the recording; false when the write fails. No effect when not recording.
  bool StopRecording();
  bool recording() const { return _recording; }
  /// The events recorded so far.
  const InputScript& recorded() const { return _record; }
  /// Loads a recording and plays it like a script. While it plays, pumped SDL events still reach
  /// the listeners and closing the window still quits, but they change no input state, so the
  /// replayed run sees exactly the recorded input. Injected events (on-screen widgets reacting to
  /// the replayed touches) still apply. False (logged) when the file does not load.
  bool LoadReplay(const std::string& file);
  bool replaying() const { return _replaying && scriptRunning(); }

  /// When true (a window exists) BeginFrame pumps SDL events (SDL_PollEvent) into input state:
  /// SDL_QUIT asks the engine to quit; window focus events map to focus; SDL game controllers
  /// are opened when plugged in and closed when removed; the left stick and the d-pad feed
  /// "Horizontal" and "Vertical"; the face and shoulder buttons press the named buttons bound to
  /// them (BindGamepadButton); Back = the back key, Start = the menu key.
  bool pumpSdlEvents = false;

  /// Listeners receive every SDL event pumped (window events for the renderer). Returns an id.
  int AddSdlEventListener(std::function<void(const SDL_Event&)> listener);
  void RemoveSdlEventListener(int id);

  // Subsystem ------------------------------------------------------------------------------------
  void OnAttach(Engine& engine) override;
  void BeginFrame(double unscaledDeltaSeconds) override;
  void OnQuit() override;

 private:
  struct AxisState {
    AxisSettings settings;
    float keyValue = 0;      ///< ramped key value
    float virtualValue = 0;
    float gamepadValue = 0;
  };
  struct ButtonState {
    std::vector<KeyCode> keys;
    bool virtualDown = false;
    bool gamepadDown = false;
    bool held = false;
    bool downEdge = false;
    bool upEdge = false;
  };
  struct Pending;
  struct SdlState;

  /// Applies one event; `record` false for held-back touch ends (recorded when they arrived).
  void Apply(const InputEvent& event, bool record = true);
  void Queue(InputEvent event);
  void ApplyScriptEvents();
  void PumpSdl();
  void HandleSdlEvent(const SDL_Event& event);
  void UpdateAxes(float dt);
  void SetKeyState(KeyCode key, bool down);
  void SetMouseState(int button, bool down);
  void ApplyTouch(int fingerId, Vec2 position, TouchPhase phase);
  void RecomputeButton(ButtonState& b);
  AxisState* FindAxis(const std::string& name);
  const AxisState* FindAxis(const std::string& name) const;
  ButtonState& Button(const std::string& name);
  const ButtonState* FindButton(const std::string& name) const;
  bool RawKey(KeyCode key) const;
  void CloseGamepads();

  Engine* _engine = nullptr;
  static constexpr int kKeyCount = static_cast<int>(KeyCode::Count);
  static constexpr int kMouseButtons = 5;
  bool _keys[kKeyCount] = {};        ///< raw state of each key as applied
  bool _keysDownEdge[kKeyCount] = {};
  bool _keysUpEdge[kKeyCount] = {};
  bool _mouse[kMouseButtons] = {};
  bool _mouseDownEdge[kMouseButtons] = {};
  bool _mouseUpEdge[kMouseButtons] = {};
  Vec2 _mousePosition;
  Vec2 _scrollDelta;
  std::vector<Touch> _touches;
  std::vector<AxisState> _axes;
  std::unordered_map<std::string, ButtonState> _buttons;
  std::unordered_map<std::string, std::string> _padButtons;  ///< gamepad button -> named button
  bool _focused = true;
  bool _paused = false;

  std::vector<InputEvent> _queue;
  /// Touch ends that arrived in the frame their touch began: applied next frame, so every
  /// touch is seen in its Began phase.
  std::vector<InputEvent> _deferred;
  std::unique_ptr<Pending> _script;
  bool _replaying = false;
  bool _recording = false;
  std::string _recordFile;
  InputScript _record;

  std::vector<std::pair<int, std::function<void(const SDL_Event&)>>> _sdlListeners;
  int _nextListenerId = 1;
  std::unique_ptr<SdlState> _sdl;
};

}  // namespace engine
