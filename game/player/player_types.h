#pragma once
// The soldier's enumerations and the two rule tables that turn input into a pose: the aim table
// (joystick angle to body form and hand direction) and the animation table (pose and attack to
// an animation name). Plain functions, so the tables can be tested without a scene.
#include <array>
#include <optional>
#include <string>

namespace brassfang {

enum class BodyForm { Idle = 0, Sit = 1, Jump = 2, Run = 3 };
enum class HandDirection { Right = 0, Up = 1, Down = 2, Left = 3 };
enum class MoveDevice { Legs = 0, Car = 1, SpaceShip = 2 };

/// The soldier's weapons; the names are the weapon ids of the weapon data.
enum class PlayerBulletType { BulletM = 0, BulletS = 1, BulletD = 2, Geranade = 3, BulletN = 4, BulletL = 5, BulletC = 6 };
inline constexpr int kPlayerBulletTypeCount = 7;
/// "BulletM" ... "BulletC"; "BulletN" for values out of range.
const char* PlayerBulletTypeName(PlayerBulletType type);
/// The type named `name`; nullopt for other names.
std::optional<PlayerBulletType> PlayerBulletTypeFromName(const std::string& name);

/// The skeleton's animations; each value's name is the animation's name.
enum class AnimationName {
  die = 0, die2, jump, jump_bot, jump_melee, jump_shoot, jump_shootR, jump_shoot_bot, jump_shoot_bot_R,
  jump_shoot_top, jump_shoot_topR, jump_throw, jump_top, melee, run, run_melee, run_shoot, run_shootR,
  run_shoot_top, run_shoot_topR, run_throw, run_top, sit_idle, sit_melee, sit_move, sit_move_melee,
  sit_move_shoot, sit_move_shootR, sit_move_throw, sit_shoot, sit_shootR, sit_throw, stand_idle,
  stand_idle_top, stand_shoot, stand_shootR, stand_shoot_top, stand_shoot_topR, stand_throw_grenade,
};
inline constexpr int kAnimationCount = 39;
const char* AnimationNameText(AnimationName name);
/// Every animation name, in value order.
const std::array<const char*, kAnimationCount>& AllAnimationNames();

/// Body form and hand direction from the aim angle (degrees, straight down 0, right 90, up
/// -180, left -90); nullopt for angles outside the table (the pose stays as it is).
struct AimResult {
  BodyForm form;
  HandDirection dir;
  bool operator==(const AimResult&) const = default;
};
std::optional<AimResult> AimFromAngle(float angleDegrees, bool grounded);
/// atan2(-v, -h) in degrees minus 90: the angle the aim table reads.
float AimAngle(float horizontal, float vertical);
/// The angle lies in the right half (0 to 91, or -271 to -180, bounds included).
bool AngleFacesRight(float angleDegrees);

/// What the soldier is doing this step, for the animation table.
enum class AttackColumn { None, Shooting, Melee, Throwing };
struct AnimChoice {
  AnimationName anim;
  bool loop;
  /// Crouching rows move at the slow speed.
  bool slow;
};
/// The animation for a pose and an attack; nullopt where the table changes nothing.
/// `joystickHeld` picks the crouch-walk row; `shotgun` the R variant of shooting animations.
std::optional<AnimChoice> ChooseAnimation(BodyForm form, HandDirection dir, AttackColumn column, bool joystickHeld,
                                          bool shotgun);

}  // namespace brassfang
