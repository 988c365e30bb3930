// The two rule tables that turn input into a pose: joystick sector to body form and hand
// direction, and pose plus attack to an animation name.
#include <gtest/gtest.h>

#include <cmath>

#include "game/player/player_types.h"

namespace brassfang {
namespace {

using F = BodyForm;
using D = HandDirection;

// One stick position with the result expected on the ground and in the air. The side faced does
// not depend on being grounded.
struct Sector {
  const char* name;
  float h, v;
  AimResult ground, air;
  bool facesRight;
};

// The air column shows where the two tables differ: both lower diagonals keep their sideways
// direction when crouching but aim straight down in a jump, and the form in the air is always
// Jump.
TEST(PlayerPose, EightJoystickSectors) {
  const Sector kSectors[] = {
      {"down", 0, -1, {F::Sit, D::Down}, {F::Jump, D::Down}, true},
      {"down-right", 1, -1, {F::Sit, D::Right}, {F::Jump, D::Down}, true},
      {"right", 1, 0, {F::Run, D::Right}, {F::Jump, D::Right}, true},
      {"up-right", 1, 1, {F::Run, D::Up}, {F::Jump, D::Up}, true},
      {"up", 0, 1, {F::Idle, D::Up}, {F::Jump, D::Up}, true},
      {"up-left", -1, 1, {F::Run, D::Up}, {F::Jump, D::Up}, false},
      {"left", -1, 0, {F::Run, D::Left}, {F::Jump, D::Left}, false},
      {"down-left", -1, -1, {F::Sit, D::Left}, {F::Jump, D::Down}, false},
  };
  for (const Sector& s : kSectors) {
    SCOPED_TRACE(s.name);
    float a = AimAngle(s.h, s.v);
    // The angle is not folded into one positive turn: going from down through left and up to right
    // it runs from 0 to -270, while the lower right quarter uses 0 to 90.
    EXPECT_GE(a, -270.0f);
    EXPECT_LE(a, 90.0f);
    // Has to be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(AimFromAngle(a, true));
    EXPECT_EQ(*AimFromAngle(a, true), s.ground);
    EXPECT_EQ(*AimFromAngle(a, false), s.air);
    EXPECT_EQ(AngleFacesRight(a), s.facesRight);
  }
  // Straight down reads 0, right 90, up -180, left -90.
  EXPECT_NEAR(AimAngle(0, -1), 0, 1e-4);
  // Adding 360 before the remainder brings both spellings of right to the same value: 450 and 90
  // each leave 90.
  EXPECT_NEAR(std::fmod(AimAngle(1, 0) + 360, 360), 90, 1e-4);  // 90, or -270 for a signed zero
  EXPECT_NEAR(AimAngle(0, 1), -180, 1e-4);
  EXPECT_NEAR(AimAngle(-1, 0), -90, 1e-4);
}

TEST(PlayerPose, SectorBoundsIncludeTheLowerEdge) {
  struct Edge {
    float angle;
    // Empty means that the angle lies outside all sectors, so no pose is chosen.
    std::optional<AimResult> ground;
  };
  // A bound belongs to the sector above it: 19.9 still aims down, 20 already crouches to the right
  // and 70 runs. The outer limits behave differently from each other, as -271 is accepted while 91
  // is not.
  const Edge kEdges[] = {
      {-20, AimResult{F::Sit, D::Down}},  {19.9f, AimResult{F::Sit, D::Down}}, {20, AimResult{F::Sit, D::Right}},
      {70, AimResult{F::Run, D::Right}},  {90.9f, AimResult{F::Run, D::Right}}, {91, std::nullopt},
      {-271, AimResult{F::Run, D::Right}}, {-271.5f, std::nullopt},            {-250, AimResult{F::Run, D::Up}},
      {-201, AimResult{F::Idle, D::Up}},  {-160, AimResult{F::Run, D::Up}},    {-110, AimResult{F::Run, D::Left}},
      {-70, AimResult{F::Sit, D::Left}},  {-20.1f, AimResult{F::Sit, D::Left}},
  };
  for (const Edge& e : kEdges) {
    SCOPED_TRACE(e.angle);
    // Compares the optionals themselves, so an expected nullopt matches only an empty result.
    EXPECT_EQ(AimFromAngle(e.angle, true), e.ground);
  }
  // The right half includes both its bounds.
  EXPECT_TRUE(AngleFacesRight(91));
  // The bounds hold to the half degree: 91 faces right and 91.5 does not, and likewise -180 does
  // while -179.5 does not. At 91 a side is therefore known although AimFromAngle gives no pose
  // there.
  EXPECT_FALSE(AngleFacesRight(91.5f));
  EXPECT_TRUE(AngleFacesRight(-180));
  EXPECT_FALSE(AngleFacesRight(-179.5f));
  EXPECT_TRUE(AngleFacesRight(-271));
}

// One row of the table: the first four fields are the input and the rest is the expected result.
struct AnimCase {
  F form;
  D dir;
  AttackColumn column;
  // Whether the stick is held. It matters when crouching sideways: Sit, Right and Shooting give
  // sit_move_shoot when held and sit_shoot when not.
  bool held;
  const char* plain;   // nullptr: the table changes nothing
  // Differs from `plain` only in the shooting rows; a melee, a throw or an idle pose looks the
  // same with any weapon.
  const char* shotgun; // with BulletS in hand
  bool loop;
  bool slow;
};

TEST(PlayerPose, AnimationTable) {
  using C = AttackColumn;
  // The throwing rows do not loop, so the throw plays once, and the rows with form Sit that yield
  // an animation are the slow ones. The last three rows are combinations without an animation.
  const AnimCase kCases[] = {
      {F::Idle, D::Right, C::None, false, "stand_idle", "stand_idle", true, false},
      {F::Idle, D::Left, C::Shooting, false, "stand_shoot", "stand_shootR", true, false},
      {F::Idle, D::Right, C::Melee, false, "melee", "melee", true, false},
      {F::Idle, D::Left, C::Throwing, false, "stand_throw_grenade", "stand_throw_grenade", false, false},
      {F::Idle, D::Up, C::None, false, "stand_idle_top", "stand_idle_top", true, false},
      {F::Idle, D::Up, C::Shooting, false, "stand_shoot_top", "stand_shoot_topR", true, false},
      {F::Sit, D::Down, C::None, true, "sit_idle", "sit_idle", true, true},
      {F::Sit, D::Down, C::Shooting, true, "sit_shoot", "sit_shootR", true, true},
      {F::Sit, D::Down, C::Throwing, true, "sit_throw", "sit_throw", false, true},
      {F::Sit, D::Right, C::None, true, "sit_move", "sit_move", true, true},
      {F::Sit, D::Right, C::Shooting, true, "sit_move_shoot", "sit_move_shootR", true, true},
      {F::Sit, D::Left, C::Melee, true, "sit_move_melee", "sit_move_melee", true, true},
      {F::Sit, D::Left, C::Throwing, true, "sit_move_throw", "sit_move_throw", false, true},
      {F::Sit, D::Right, C::Shooting, false, "sit_shoot", "sit_shootR", true, true},
      {F::Sit, D::Right, C::Melee, false, "sit_melee", "sit_melee", true, true},
      {F::Run, D::Right, C::None, true, "run", "run", true, false},
      {F::Run, D::Left, C::Shooting, true, "run_shoot", "run_shootR", true, false},
      {F::Run, D::Right, C::Melee, true, "run_melee", "run_melee", true, false},
      {F::Run, D::Up, C::None, true, "run_top", "run_top", true, false},
      {F::Run, D::Up, C::Shooting, true, "run_shoot_top", "run_shoot_topR", true, false},
      {F::Run, D::Up, C::Throwing, true, "run_throw", "run_throw", false, false},
      {F::Jump, D::Right, C::None, false, "jump", "jump", false, false},
      {F::Jump, D::Right, C::Shooting, false, "jump_shoot", "jump_shootR", true, false},
      {F::Jump, D::Left, C::Melee, false, "jump_melee", "jump_melee", false, false},
      {F::Jump, D::Up, C::None, false, "jump_top", "jump_top", true, false},
      {F::Jump, D::Up, C::Shooting, false, "jump_shoot_top", "jump_shoot_topR", true, false},
      {F::Jump, D::Up, C::Melee, false, "jump_melee", "jump_melee", true, false},
      {F::Jump, D::Down, C::None, false, "jump_bot", "jump_bot", true, false},
      {F::Jump, D::Down, C::Shooting, false, "jump_shoot_bot", "jump_shoot_bot_R", true, false},
      {F::Jump, D::Down, C::Throwing, false, "jump_throw", "jump_throw", false, false},
      {F::Idle, D::Down, C::None, false, nullptr, nullptr, false, false},
      {F::Run, D::Down, C::Shooting, true, nullptr, nullptr, false, false},
      {F::Sit, D::Up, C::Melee, true, nullptr, nullptr, false, false},
  };
  for (const AnimCase& c : kCases) {
    SCOPED_TRACE(std::string(c.plain ? c.plain : "no change") + " form " + std::to_string(int(c.form)) + " dir " +
                 std::to_string(int(c.dir)));
    // Each row runs with and without the shotgun, and loop and slow must be the same for both.
    for (bool shotgun : {false, true}) {
      auto got = ChooseAnimation(c.form, c.dir, c.column, c.held, shotgun);
      // No animation is expected with either weapon, and the optional must not be dereferenced.
      if (!c.plain) {
        EXPECT_FALSE(got);
        continue;
      }
      ASSERT_TRUE(got);
      // Compares the text and not the pointers.
      EXPECT_STREQ(AnimationNameText(got->anim), shotgun ? c.shotgun : c.plain);
      EXPECT_EQ(got->loop, c.loop);
      EXPECT_EQ(got->slow, c.slow);
    }
  }
}

// Fixes the order of the name list: a shotgun variant comes directly after its plain animation, so
// an insertion between the two fails here.
TEST(PlayerPose, EveryShootingAnimationHasItsShotgunVariantNext) {
  const auto& names = AllAnimationNames();
  ASSERT_EQ(names.size(), 39u);
  for (size_t i = 0; i + 1 < names.size(); ++i) {
    std::string n = names[i];
    // Names that end in R are the variants themselves and have no further variant to look for.
    if (n.find("shoot") == std::string::npos || n.back() == 'R') continue;
    std::string next = names[i + 1];
    // Two spellings occur: stand_shoot is followed by stand_shootR, but jump_shoot_bot by
    // jump_shoot_bot_R.
    EXPECT_TRUE(next == n + "R" || next == n + "_R") << n << " then " << next;
  }
}

}  // namespace
}  // namespace brassfang
