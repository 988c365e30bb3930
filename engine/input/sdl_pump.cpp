// The SDL side of the input: the event pump (keys, mouse, touch, focus, quit), the listeners
// that see every pumped event, and the game controllers.
#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_internal.h"

namespace engine {

// SDL ---------------------------------------------------------------------------------------------

int Input::AddSdlEventListener(std::function<void(const SDL_Event&)> listener) {
  // Ids count up and are not reused, so an id kept after its listener was removed cannot hit a
  // later one.
  int id = _nextListenerId++;
  _sdlListeners.emplace_back(id, std::move(listener));
  return id;
}

// An unknown id removes nothing. The remaining listeners keep their order, which is the order they
// are called in.
void Input::RemoveSdlEventListener(int id) {
  _sdlListeners.erase(std::remove_if(_sdlListeners.begin(), _sdlListeners.end(),
                                     [id](const auto& l) { return l.first == id; }),
                      _sdlListeners.end());
}

// Closes each controller before the subsystem that owns it. The subsystem is shut down only if
// PumpSdl opened it, so one started by other code keeps running; with the flag cleared, the next
// PumpSdl can open it again.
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

// Scancodes name physical positions, not printed letters: the key right of Tab is Q here even on a
// French layout. Keys without a counterpart give None, which the pump ignores.
KeyCode FromScancode(SDL_Scancode sc) {
  // The range steps work because SDL and KeyCode both number these keys consecutively:
  // SDL_SCANCODE_C is two after A, and A + 2 is KeyCode C.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
  // SDL puts 0 after 9, while KeyCode starts with Alpha0, so 0 is handled on its own in the
  // switch.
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

// SDL numbers left, middle, right as 1, 2, 3, while the input uses 0 for left, 1 for right and 2
// for middle. The result stays within the 0..4 that scripts accept, or is -1 for a button to
// ignore.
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

// HandleSdlEvent lists the same six buttons as cases, so a new one must be added there as well as
// here.
constexpr std::pair<const char*, SDL_GameControllerButton> kPadButtons[] = {
    {"A", SDL_CONTROLLER_BUTTON_A},
    {"B", SDL_CONTROLLER_BUTTON_B},
    {"X", SDL_CONTROLLER_BUTTON_X},
    {"Y", SDL_CONTROLLER_BUTTON_Y},
    {"LeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"RightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
};

// Gives an empty string for a button outside the table.
std::string PadButtonName(uint8_t button) {
  for (const auto& [name, b] : kPadButtons)
    if (b == button) return name;
  return {};
}

// The raw range is lopsided: -32768 / 32767 is just below -1, so it needs the clamp.
float StickValue(int16_t raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

}  // namespace

// The match is exact, unlike key names: "a" is not accepted for "A".
bool IsGamepadButtonName(const std::string& name) {
  for (const auto& [n, b] : kPadButtons)
    if (name == n) return true;
  return false;
}

void Input::PumpSdl() {
  // Without SDL's video or event part there is no queue to read, as in a run without a window.
  if (!SDL_WasInit(SDL_INIT_VIDEO) && !SDL_WasInit(SDL_INIT_EVENTS)) return;
  // Skipped when other code has already started the subsystem; the flag then stays false and
  // CloseGamepads leaves it alone. If opening fails, the next pump tries again.
  if (!_sdl->controllerSubsystem && !SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
    // Opening the subsystem reports already plugged-in controllers as "added" events.
    _sdl->controllerSubsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // Goes by index and asks the size anew each round, because a listener may add or remove
    // listeners, which would invalidate iterators.
    for (size_t i = 0; i < _sdlListeners.size(); ++i) {
      auto listener = _sdlListeners[i].second;  // a listener may remove itself
      Guarded([&] { return "SDL event listener " + std::to_string(_sdlListeners[i].first); }, [&] { listener(event); });
    }
    // Comes after the listeners, so they see each event before the input acts on it, and also
    // those a replay makes the input ignore.
    HandleSdlEvent(event);
  }
}

// Translates one SDL event into InputEvents and hands them to Apply, the same entry the script
// events use. What SDL does not keep in this form, the finger numbers and the state of each pad,
// lives in _sdl between calls.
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
      // The system repeats key-down while a key is held; only the first is a press.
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
      // SDL also makes mouse events out of touches and marks them with SDL_TOUCH_MOUSEID. With
      // simulateMouseWithTouches on they are dropped, so one touch is not handled both as a finger
      // and as SDL's mouse.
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
      // The move goes first so the press happens where the click was, even if no motion event came
      // before it. ParseEvent orders its pair the same way.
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
      // Finger positions come as fractions of the window, so they are scaled to its size: 0.25 in
      // a window 800 wide is 200. If the window is not found, the size of 1 leaves the fraction as
      // it is.
      int w = 1, h = 1;
      if (SDL_Window* win = SDL_GetWindowFromID(ev.tfinger.windowID)) SDL_GetWindowSize(win, &w, &h);
      auto it = _sdl->fingers.find(ev.tfinger.fingerId);
      int id;
      if (it != _sdl->fingers.end()) {
        id = it->second;
      } else {
        // A motion or release of a finger whose press was not seen has no number and is ignored.
        if (ev.type != SDL_FINGERDOWN) break;
        // The lowest finger number not in use.
        id = 0;
        // With 0 and 2 in use, 0 is taken, 1 is free and the loop ends with 1. The break is needed
        // because the loop's ++id would otherwise run once more and give 2.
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
      // Frees the number for the next touch; this event already carries it in `e`.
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
    // Entering the background is a pause (true), and coming back to the foreground ends it
    // (false).
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      e.kind = InputEvent::Kind::Pause;
      e.down = ev.type == SDL_APP_WILLENTERBACKGROUND;
      Apply(e);
      break;
    case SDL_CONTROLLERDEVICEADDED: {
      // For an added device `which` is an index into the connected devices, but in later
      // controller events it is the instance id. The id is therefore read from the opened
      // controller and kept for matching.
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
      // From here the list owns the open controller; it is closed on removal or in CloseGamepads.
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
        // The erase has shifted the list, so the loop must not go on with this index.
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
        // Sends a release for every bound button, whether or not it was held.
        for (const auto& [padButton, button] : _padButtons) {
          InputEvent b;
          b.kind = InputEvent::Kind::GamepadButton;
          b.name = button;
          Apply(b);
        }
        for (KeyCode key : {KeyCode::Back, KeyCode::Menu}) {
          // Back and Menu can also come from the keyboard, so a release is sent only if the key is
          // down.
          if (!GetKey(key)) continue;
          InputEvent k;
          k.kind = InputEvent::Kind::Key;
          k.key = key;
          Apply(k);
        }
        // Without this, a new pad pushed to the same value the old one last had would look
        // unchanged and send nothing.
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
      // Events of a pad that was not opened here are ignored.
      if (!pad) break;
      if (ev.type == SDL_CONTROLLERAXISMOTION) {
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad->stickX = StickValue(ev.caxis.value);
        // SDL counts the stick's y downwards; the input wants up to be positive.
        if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad->stickY = -StickValue(ev.caxis.value);
      } else {
        bool down = ev.type == SDL_CONTROLLERBUTTONDOWN;
        // The d-pad directions only change the stored state. They become axis values after the
        // switch, together with the stick.
        switch (ev.cbutton.button) {
          case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pad->left = down; break;
          case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pad->right = down; break;
          case SDL_CONTROLLER_BUTTON_DPAD_UP: pad->up = down; break;
          case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pad->down = down; break;
          case SDL_CONTROLLER_BUTTON_A:
          case SDL_CONTROLLER_BUTTON_B:
          case SDL_CONTROLLER_BUTTON_X:
          case SDL_CONTROLLER_BUTTON_Y:
          case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
          case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: {
            // The event carries the name the button is bound to, not the pad's own name. An
            // unbound button does nothing.
            auto bound = _padButtons.find(PadButtonName(ev.cbutton.button));
            if (bound == _padButtons.end()) break;
            e.kind = InputEvent::Kind::GamepadButton;
            e.name = bound->second;
            e.down = down;
            Apply(e);
            break;
          }
          // These two act as keys, so Back on a pad and the Back key of a device look the same to
          // the game.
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
      // Opposite directions held together cancel and the stick counts again: with stickY at -0.3,
      // up alone gives 1, up and down together give -0.3.
      float y = pad->up != pad->down ? (pad->up ? 1.0f : -1.0f) : pad->stickY;
      // Sends only changes, since this also runs after button events that leave the axes alone.
      // The last value is shared by all pads, so the axis follows the pad whose event came last.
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
