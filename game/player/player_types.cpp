/*
 * Turns a stick position into a pose and a pose into an animation, with name tables that give enum
 * values their text. AimAngle makes the angle, AimFromAngle reads it as a body form and hand
 * direction, and ChooseAnimation takes such a pair with the current attack and returns the
 * animation and its loop and slow flags. Both table steps return nullopt where they have no entry.
 * Nothing here keeps state, so equal input gives an equal result.
 */
#include "game/player/player_types.h"

#include <cmath>

namespace brassfang {

namespace {

constexpr std::array<const char*, kPlayerBulletTypeCount> kBulletNames = {
    "BulletM", "BulletS", "BulletD", "Geranade", "BulletN", "BulletL", "BulletC"};

// The position in this list is the enum value, so a new animation has to go into AnimationName at
// the same place and kAnimationCount has to grow with it.
constexpr std::array<const char*, kAnimationCount> kAnimNames = {
    "die", "die2", "jump", "jump_bot", "jump_melee", "jump_shoot", "jump_shootR", "jump_shoot_bot",
    "jump_shoot_bot_R", "jump_shoot_top", "jump_shoot_topR", "jump_throw", "jump_top", "melee", "run",
    "run_melee", "run_shoot", "run_shootR", "run_shoot_top", "run_shoot_topR", "run_throw", "run_top",
    "sit_idle", "sit_melee", "sit_move", "sit_move_melee", "sit_move_shoot", "sit_move_shootR",
    "sit_move_throw", "sit_shoot", "sit_shootR", "sit_throw", "stand_idle", "stand_idle_top", "stand_shoot",
    "stand_shootR", "stand_shoot_top", "stand_shoot_topR", "stand_throw_grenade"};

using A = AnimationName;

/// One row of the animation table. `shoot` is the plain shooting animation; its R variant is the
/// next value. `onceIdle`, `onceMelee` mark rows whose idle or melee plays once.
struct AnimRow {
  A idle;
  A shoot;
  A melee;
  A thrw;
  bool onceIdle = false;
  bool onceMelee = false;
  bool slow = false;
};

}  // namespace

const char* PlayerBulletTypeName(PlayerBulletType type) {
  int i = static_cast<int>(type);
  return i >= 0 && i < kPlayerBulletTypeCount ? kBulletNames[static_cast<size_t>(i)] : "BulletN";
}

// The match is exact, case included: "BulletS" gives 1, "bullets" gives nullopt.
std::optional<PlayerBulletType> PlayerBulletTypeFromName(const std::string& name) {
  for (int i = 0; i < kPlayerBulletTypeCount; ++i)
    if (name == kBulletNames[static_cast<size_t>(i)]) return static_cast<PlayerBulletType>(i);
  return std::nullopt;
}

const char* AnimationNameText(AnimationName name) {
  int i = static_cast<int>(name);
  return i >= 0 && i < kAnimationCount ? kAnimNames[static_cast<size_t>(i)] : "stand_idle";
}

const std::array<const char*, kAnimationCount>& AllAnimationNames() { return kAnimNames; }

// The result runs from -270 to 90. Full right lies on the seam of atan2: (1, 0) gives -270, while
// a stick a hair below it gives almost 90. Straight up (0, 1) gives -180.
float AimAngle(float horizontal, float vertical) {
  return static_cast<float>(std::atan2(-vertical, -horizontal) * 180.0 / 3.14159265358979323846) - 90.0f;
}

// Two ranges are needed because right lies on both sides of the seam. Straight up (-180) and
// straight down (0) both count as right.
bool AngleFacesRight(float a) { return (a >= 0 && a <= 91) || (a >= -271 && a <= -180); }

std::optional<AimResult> AimFromAngle(float a, bool grounded) {
  using F = BodyForm;
  using D = HandDirection;
  // Half-open ranges let neighbouring rows share a bound without overlap: exactly 20 belongs to
  // the 20 to 70 row.
  auto in = [a](float lo, float hi) { return a >= lo && a < hi; };
  if (in(-20, 20)) return grounded ? AimResult{F::Sit, D::Down} : AimResult{F::Jump, D::Down};
  if (in(20, 70)) return grounded ? AimResult{F::Sit, D::Right} : AimResult{F::Jump, D::Down};
  // Both ends of the angle range mean right, so this row joins them. The 91 and -271 leave a
  // degree of room for rounding.
  if (in(70, 91) || in(-271, -250)) return grounded ? AimResult{F::Run, D::Right} : AimResult{F::Jump, D::Right};
  if (in(-250, -201)) return grounded ? AimResult{F::Run, D::Up} : AimResult{F::Jump, D::Up};
  if (in(-201, -160)) return grounded ? AimResult{F::Idle, D::Up} : AimResult{F::Jump, D::Up};
  // Diagonals aim up: up and left (-1, 1) gives -135, which is Run with Up on the ground and Jump
  // with Up in the air.
  if (in(-160, -110)) return grounded ? AimResult{F::Run, D::Up} : AimResult{F::Jump, D::Up};
  if (in(-110, -70)) return grounded ? AimResult{F::Run, D::Left} : AimResult{F::Jump, D::Left};
  if (in(-70, -20)) return grounded ? AimResult{F::Sit, D::Left} : AimResult{F::Jump, D::Down};
  return std::nullopt;
}

std::optional<AnimChoice> ChooseAnimation(BodyForm form, HandDirection dir, AttackColumn column, bool joystickHeld,
                                          bool shotgun) {
  using F = BodyForm;
  using D = HandDirection;
  const bool side = dir == D::Right || dir == D::Left;
  // Stays empty for pairs without a row, such as Idle with Down or Sit with Up.
  std::optional<AnimRow> row;
  switch (form) {
    case F::Idle:
      if (side) row = AnimRow{A::stand_idle, A::stand_shoot, A::melee, A::stand_throw_grenade};
      else if (dir == D::Up) row = AnimRow{A::stand_idle_top, A::stand_shoot_top, A::melee, A::stand_throw_grenade};
      break;
    case F::Sit:
      if (dir == D::Down) row = AnimRow{A::sit_idle, A::sit_shoot, A::sit_melee, A::sit_throw, false, false, true};
      else if (side && joystickHeld)
        row = AnimRow{A::sit_move, A::sit_move_shoot, A::sit_move_melee, A::sit_move_throw, false, false, true};
      else if (side) row = AnimRow{A::sit_move, A::sit_shoot, A::sit_melee, A::sit_throw, false, false, true};
      break;
    case F::Run:
      if (side) row = AnimRow{A::run, A::run_shoot, A::run_melee, A::run_throw};
      else if (dir == D::Up) row = AnimRow{A::run_top, A::run_shoot_top, A::melee, A::run_throw};
      break;
    case F::Jump:
      // Only the sideways jump plays its idle and melee once; the other two jump rows loop both.
      if (side) row = AnimRow{A::jump, A::jump_shoot, A::jump_melee, A::jump_throw, true, true};
      else if (dir == D::Up) row = AnimRow{A::jump_top, A::jump_shoot_top, A::jump_melee, A::jump_throw};
      else row = AnimRow{A::jump_bot, A::jump_shoot_bot, A::jump_melee, A::jump_throw};
      break;
  }
  if (!row) return std::nullopt;
  switch (column) {
    case AttackColumn::None: return AnimChoice{row->idle, !row->onceIdle, row->slow};
    case AttackColumn::Shooting: {
      // Relies on the enum order: jump_shoot is 5 and jump_shootR is 6. Each shoot value used in a
      // row must keep its R variant directly after it.
      A shoot = shotgun ? static_cast<A>(static_cast<int>(row->shoot) + 1) : row->shoot;
      return AnimChoice{shoot, true, row->slow};
    }
    case AttackColumn::Melee: return AnimChoice{row->melee, !row->onceMelee, row->slow};
    // A throw plays once in every row.
    case AttackColumn::Throwing: return AnimChoice{row->thrw, false, row->slow};
  }
  return std::nullopt;
}

}  // namespace brassfang
