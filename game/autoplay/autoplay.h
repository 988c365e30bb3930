#pragma once
// The autoplay pilot (`brassfang --autoplay`): plays the running level through the controls a
// player has. Each frame it looks at the screen (the soldier, the enemies on screen and their
// shots, the hazards, the obstacles, the ground just ahead), lets PilotBrain choose, and holds
// the on-screen joystick's axes and the Fire, Jump and Grenade buttons through the input's
// virtual sources, exactly as the HUD's controls do. When the soldier falls it takes the
// continue the defeat board offers (a pointer click on the button) up to `maxContinues` times.
//
// The run ends with one line on standard output and the engine asked to quit:
//   autoplay: zone zone1, outcome won, play time 212.4 s, deaths 1, continues 1, coins 430
// The outcome is "won" (the win panel came up), "lost" (the failed board came up) or
// "timeout" (no end within `maxPlaySeconds` of play).
//
// With BRASSFANG_PILOT_TRACE set in the environment it also prints, at each heart lost and at
// the end, its last dozen looks: the soldier, the controls chosen and what it saw round him; and
// at each fall what the continue board offers (each offer hidden, greyed or usable).
#include <deque>
#include <string>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/autoplay/pilot_brain.h"

namespace engine {
class Engine;
class Input;
}

namespace brassfang {

class GameController;
class LosePanel;

class AutoplayPilot : public engine::Component {
 public:
  /// --autoplay was given: the game adds the pilot when it registers.
  static inline bool enabled = false;
  /// --autoplay-shots DIR: a window screenshot every `shotEverySeconds` of play, from the end of
  /// the level's fade-in, goes to DIR.
  static inline std::string shotFolder;

  float maxPlaySeconds = 600;
  int maxContinues = 2;
  float shotEverySeconds = 10;
  float lookEverySeconds = 0.05f;

  // What the end line reports (the dump shows it).
  std::string zone;
  std::string outcome;
  float playSeconds = 0;
  int deaths = 0;
  int continues = 0;
  int coins = 0;
  bool finished = false;

  static void DeclareFields(engine::Fields<AutoplayPilot>& f);
  void Update() override;

  /// The end line, as printed.
  std::string Line() const;

 private:
  void Play(GameController& level);
  void HoldControls(engine::Input& input, const PilotControls& c);
  void TakeContinue(LosePanel& panel);
  void Click(engine::GameObject& button);
  void Finish(GameController& level, const std::string& how);
  void Release();
  PilotView Look(GameController& level) const;
  void Trace(GameController& level, const PilotView& view);
  void PrintTrace(const std::string& why);

  /// What a component is to the pilot's eye, by its class.
  enum class Seen : uint8_t { Nothing, Enemy, Shot, Hazard, Obstacle, Hostage };
  static Seen Classify(engine::Component& c);
  /// Each component class is sorted once: a look passes over every object of the scene, and a
  /// chain of casts per component made the pilot the dearest part of the frame.
  mutable std::unordered_map<const std::type_info*, Seen> _seenByClass;

  PilotBrain _brain;
  PilotControls _controls;
  float _sinceLook = 0;
  bool _looked = false;
  engine::Handle<GameController> _level;
  bool _dead = false;
  /// Buttons held by the pilot last frame (a press is held one frame, then let go).
  bool _jumpHeld = false, _grenadeHeld = false, _fireHeld = false;
  float _fireHeldFor = 0;
  /// A pointer click under way: 1 pressed this frame, 0 none.
  int _clickPhase = 0;
  float _sinceClick = 100;
  /// The defeat board's offers clicked since the last fall (bits: video, hearts, coins).
  int _triedOffers = 0;
  /// The board's offers were printed for this fall (BRASSFANG_PILOT_TRACE).
  bool _boardTraced = false;
  float _nextShot = 0;
  int _shotNumber = 0;
  float _wonFor = 0;
  /// The last looks, kept for BRASSFANG_PILOT_TRACE.
  std::deque<std::string> _trace;
  int _tracedHealth = -1;
};

/// Puts the pilot into the persistent scene when --autoplay was given.
void AddAutoplayPilot(engine::Engine& engine);
void RegisterAutoplayComponents(engine::Engine& engine);

}  // namespace brassfang
