#pragma once
// What the input's files share inside the engine: the playing script and the SDL side (open
// gamepads, touch fingers). Not for use outside engine/input/.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace engine {

/// True for the gamepad button names a binding may use ("A", "B", "X", "Y", "LeftShoulder",
/// "RightShoulder").
bool IsGamepadButtonName(const std::string& name);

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

}  // namespace engine
