#pragma once
// The autoplay pilot's judgement: from what is on screen (the soldier, the enemies, their shots,
// the hazards and obstacles, the pickups, the ground just ahead) to the controls a player would
// hold this frame. It knows nothing of the engine, so every rule can be tried on a made-up screen.
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace brassfang {

/// Something on screen: where it is and how it moved since the last look.
struct PilotThing {
  engine::Vec2 position;
  engine::Vec2 velocity;
  /// A big enemy with a health bar of its own (bosses and vehicles).
  bool boss = false;
  /// It flies (no ground under it): shots aim up at it.
  bool airborne = false;
  /// Its body's outline in the world (width 0 when not known).
  engine::Rect box;
  /// Its name in the scene, for the pilot's trace (valid while the frame lasts).
  const std::string* name = nullptr;
  float top() const { return box.width > 0 ? box.y + box.height : position.y + 1.8f; }
};

/// One look at the screen, in world units (y up).
struct PilotView {
  engine::Vec2 soldier;
  engine::Vec2 soldierVelocity;
  bool grounded = true;
  bool facingRight = true;
  /// The soldier's gun points at the ground (his pose after aiming down).
  bool gunDown = false;
  /// Hearts left (the HUD's heart icons).
  int health = 3;
  /// The soldier blinks: shots pass through him for a moment after a hit.
  bool blinking = false;
  /// The screen's edges.
  float left = 0, right = 0, bottom = 0, top = 0;
  std::vector<PilotThing> enemies;
  std::vector<PilotThing> shots;     ///< enemy shots, missiles, grenades and falling bombs
  std::vector<PilotThing> hazards;   ///< electric traps and laser beams in the way
  std::vector<PilotThing> obstacles; ///< crates and barrels that shots break, hostages they free
  std::vector<PilotThing> pickups;   ///< hearts, grenade boxes and weapons lying about
  std::vector<PilotThing> warnings;  ///< marks on the ground where a boss's strike will fall
  /// Ground under the soldier's next steps (false: a gap ahead).
  bool groundAhead = true;
  /// Something solid at body height just ahead (a wall, a step, a crate).
  bool wallAhead = false;
};

/// The controls for one frame: the joystick's two axes and the three buttons.
struct PilotControls {
  float horizontal = 0;
  float vertical = 0;
  bool fire = false;
  bool jump = false;
  bool grenade = false;
};

class PilotBrain {
 public:
  /// How near (units, ahead of the soldier) an enemy makes the soldier stand and fight.
  float holdDistance = 6.5f;
  /// An enemy nearer than this (units) at the soldier's back: he gets room before turning on it.
  float keepAway = 2.4f;
  /// Seconds ahead the soldier reads a shot's flight to see whether it will reach him.
  float dodgeSeconds = 0.45f;
  /// Seconds without progress to the right before the soldier jumps to get unstuck.
  float stuckSeconds = 0.6f;
  /// Seconds of fighting from the same stand before the soldier goes in closer.
  float standoffSeconds = 8;
  /// Seconds between grenades at a boss.
  float grenadeInterval = 2.5f;

  /// The controls for this frame; `dt` is the time since the last call.
  PilotControls Decide(const PilotView& view, float dt);

 private:
  float _stuck = 0;
  float _lastX = 0;
  bool _seen = false;
  float _sinceGrenade = 100;
  float _sinceJump = 100;
  float _holdX = -1e9f;
  float _held = 0;
  float _pushFor = 0;
  float _strafe = 1;
  /// Backing away from a boss's body: for how long yet, and which way.
  float _backOffFor = 0;
  float _backOffWay = -1;
};

}  // namespace brassfang
