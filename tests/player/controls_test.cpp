// The soldier's controller in a world: crouching and its hitbox, turning, the jump's force, the
// melee check, and the keys that reach the same handlers as the on-screen buttons.
#include <cmath>

#include "player_fixture.h"

namespace brassfang::testing {
namespace {

using B = PlayerBulletType;

// Each test builds its own ground and soldier through Stand, then steers only through virtual
// axes, virtual buttons or direct calls on the controller. The helpers below stand in for a finger
// on the stick.
class ControlsTest : public PlayerTest {
 protected:
  // Sets both axes and the flag that goes with a held stick. The values stay across the following
  // steps until another call or Release changes them.
  void Joystick(float h, float v) {
    world->control->isRotating = true;
    world->input->SetVirtualAxis("Horizontal", h);
    world->input->SetVirtualAxis("Vertical", v);
  }
  void Release() {
    world->input->SetVirtualAxis("Horizontal", 0);
    world->input->SetVirtualAxis("Vertical", 0);
    world->control->isRotating = false;
  }
  engine::BoxCollider2D* Box() { return world->control->GetComponent<engine::BoxCollider2D>(); }
  // Index 0 is the head because MakePlayer adds the head circle before the feet circle. Swapping
  // those two there would make this read the feet, at 0.3.
  float HeadY() { return world->control->gameObject().GetComponents<engine::CircleCollider2D>()[0]->offset().y; }
};

// The crouched numbers are measured against MakePlayer's standing body: the box goes from offset
// 0.8 and height 0.94 to 0.7 and 0.7, and the head circle drops from 1.25 to 0.8.
TEST_F(ControlsTest, JoystickDownCrouchesAtHalfSpeedWithTheLowHitbox) {
  PlayerControl* c = Stand();
  Joystick(0, -1);
  world->Step(3);
  EXPECT_EQ(c->_currentBodyForm, BodyForm::Sit);
  EXPECT_EQ(c->_currentDir, HandDirection::Down);
  EXPECT_EQ(c->_currentAnim, "sit_idle");
  EXPECT_FLOAT_EQ(c->_currentMovementSpeed, c->speed * 0.5f);
  EXPECT_NEAR(Box()->offset().y, 0.7f, 1e-5);
  EXPECT_NEAR(Box()->size().y, 0.7f, 1e-5);
  EXPECT_NEAR(HeadY(), 0.8f, 1e-5);
  // Down-right: crouch-walk to the right at half speed.
  float x0 = c->transform().position().x;
  // Equal parts right and down give an angle of 45, between the bounds 20 and 70, so the form
  // stays Sit while the direction becomes Right.
  Joystick(0.7f, -0.7f);
  world->Seconds(0.5f);
  EXPECT_EQ(c->_currentAnim, "sit_move");
  // Distance over the half second gives the average speed; the 0.3 tolerance leaves room for the
  // first steps.
  EXPECT_NEAR((c->transform().position().x - x0) / 0.5f, c->speed * 0.5f, 0.3f);
  // Letting go leaves the crouch pose; the body stands up again.
  Joystick(0, -1);
  world->Step(3);
  Release();
  world->Step(3);
  EXPECT_EQ(c->_currentAnim, "sit_idle");
  // Only the hitbox shows that the body has risen: these are the standing offsets from MakePlayer
  // again, while the animation name is still the crouched one.
  EXPECT_NEAR(Box()->offset().y, 0.8f, 1e-5);
  EXPECT_NEAR(HeadY(), 1.25f, 1e-5);
}

TEST_F(ControlsTest, RunsBothWaysAndTurnsAndStraightDownFacesRight) {
  PlayerControl* c = Stand();
  // MakePlayer leaves `character` unset, so the test supplies a child whose horizontal scale sign
  // shows which way the soldier faces.
  engine::GameObject* visual = world->engine->NewObject("Character", &c->gameObject());
  c->character = visual;
  Joystick(1, 0);
  world->Seconds(0.5f);
  EXPECT_EQ(c->_currentAnim, "run");
  EXPECT_GT(c->transform().position().x, 1.5f);
  Joystick(-1, 0);
  world->Seconds(0.2f);
  EXPECT_FALSE(c->facingRight);
  EXPECT_LT(visual->transform().localScale().x, 0);
  EXPECT_LT(c->body()->velocity().x, 0);
  // Straight down has angle 0, which counts as facing right, so the soldier turns back although it
  // was last running left.
  Joystick(0, -1);
  world->Step(2);
  EXPECT_TRUE(c->facingRight);
  EXPECT_GT(visual->transform().localScale().x, 0);
  // Aiming up while standing holds the body in place, though the stick leans a little right.
  Release();
  world->Seconds(1);
  // This lean is about 3 degrees off vertical, near -183, inside the up sector that runs from -201
  // to -160. The form is therefore Idle and not Run, and the body must not drift.
  Joystick(0.05f, 1);
  world->Step(3);
  float x = c->transform().position().x;
  world->Seconds(0.3f);
  EXPECT_EQ(c->_currentAnim, "stand_idle_top");
  EXPECT_NEAR(c->transform().position().x, x, 0.05f);
}

TEST_F(ControlsTest, JumpForceShrinksWhileAlreadyRising) {
  struct Case {
    float vy;
    float share;
  };
  // The share is the part of jumpForce that is applied: all of it from rest, half at an upward
  // speed of 0.7 and a fifth at 1.2.
  const Case kCases[] = {{0, 1}, {0.7f, 0.5f}, {1.2f, 0.2f}};
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.vy);
    // Rebuilds the whole world for each case, since a soldier that has jumped is no longer
    // grounded. The framework's own TearDown then disposes of the last world.
    PlayerTest::TearDown();
    PlayerTest::SetUp();
    PlayerControl* c = Stand();
    ASSERT_TRUE(c->grounded);
    engine::Rigidbody2D* rb = c->body();
    rb->SetVelocity({0, k.vy});
    c->Jump();
    EXPECT_TRUE(c->jump);
    c->Jump();  // airborne already: nothing more
    world->Step();
    // One step of the force on the body's mass, less one step of gravity.
    float expected = k.vy + c->jumpForce * k.share * 0.02f / rb->mass() - 20 * 0.02f;
    // With mass 2.2 and a speed of 1.2, this is 1.2 + jumpForce * 0.2 * 0.02 / 2.2 - 0.4. A second
    // force from the repeated Jump would push the result above it.
    EXPECT_NEAR(rb->velocity().y, expected, 0.05f);
  }
}

TEST_F(ControlsTest, JumpLandsOnAPlatformAndRemembersTheLastSafeGround) {
  PlayerControl* c = Stand();
  world->MakeGround({3, 1.5f}, {2, 0.4f});  // a platform, top at 1.7
  // The stick is held before the jump so that the arc carries the soldier onto the platform, which
  // spans x from 2 to 4.
  Joystick(1, 0);
  c->Jump();
  world->Seconds(0.15f);
  EXPECT_FALSE(c->grounded);
  EXPECT_TRUE(c->CheckJumped);
  EXPECT_FLOAT_EQ(c->BonusDistanceRespawn, -0.6f);
  world->Seconds(0.55f);
  // By now 0.7 s have passed since the jump; letting go ends the run so that the soldier can come
  // to rest on the platform.
  Release();
  world->Seconds(0.6f);
  EXPECT_TRUE(c->grounded);
  EXPECT_NEAR(c->transform().position().y, 1.7f, 0.05f);
  EXPECT_NEAR(c->OldPos.y, 1.7f, 0.05f);
  EXPECT_FALSE(c->CheckJumped);
}

TEST_F(ControlsTest, MeleeStrikesEnemiesInFrontAndShootsAtBossesAndBehind) {
  PlayerControl* c = Stand();
  c->MeleeRange = 0.6f;
  // The target's near edge is at x = 0.75, which is 0.35 from HandMelee at 0.4 and so within the
  // 0.6 range.
  Dummy* front = world->MakeDummy({1.0f, 1.0f}, false, {0.5f, 1.6f});
  // A value unlike the dummy's default of 100 shows that the damage follows the target's health
  // and is not a fixed amount.
  front->hp = 7;
  c->OnFire(true);
  EXPECT_EQ(front->damageTaken, 7);  // its whole health
  EXPECT_TRUE(c->_isMelee);
  EXPECT_EQ(world->Shots(B::BulletN), 0);
  c->OnFire(false);
  world->Seconds(1.5f);
  // A boss in reach is shot, never struck.
  Dummy* boss = world->MakeDummy({1.0f, 1.0f}, false, {0.5f, 1.6f});
  boss->boss = true;
  // The ordinary enemy stands in the same place, so it is switched off to leave the boss as the
  // only target in reach.
  front->gameObject().SetActive(false);
  world->Step();
  c->OnFire(true);
  EXPECT_EQ(boss->damageTaken, 0);
  EXPECT_EQ(world->Shots(B::BulletN), 1);
  c->OnFire(false);
}

TEST_F(ControlsTest, TwoCollidersOfOneEnemyStrikeOnceAndShootOnce) {
  PlayerControl* c = Stand();
  Dummy* d = world->MakeDummy({1.0f, 1.0f}, false, {0.5f, 0.6f});
  d->hp = 4;
  engine::GameObject* second = world->engine->NewObject("Lower", &d->gameObject());
  second->SetLayer(player_layers::Enemy);
  second->transform().SetLocalPosition({0, -0.4f});
  // The child has no Dummy of its own and belongs to the enemy only through its parent. Its box
  // covers y from 0.4 to 0.8 and the parent's from 0.7 to 1.3, so one reach can meet both.
  auto* box = second->AddComponent<engine::BoxCollider2D>();
  box->SetSize({0.5f, 0.4f});
  box->SetIsTrigger(true);
  world->Step();
  c->OnFire(true);
  EXPECT_EQ(c->meleeStrikes, 1);
  EXPECT_EQ(world->Shots(B::BulletN), 1);
}

TEST_F(ControlsTest, KeysReachTheButtonHandlers) {
  PlayerControl* c = Stand();
  world->input->SetVirtualButton("Fire", true);
  world->Step();
  EXPECT_TRUE(c->_isAttacking);
  EXPECT_EQ(world->Shots(B::BulletN), 1);
  world->input->SetVirtualButton("Fire", false);
  world->Step();
  EXPECT_FALSE(c->_isAttacking);
  world->input->SetVirtualButton("Grenade", true);
  world->Step();
  world->input->SetVirtualButton("Grenade", false);
  // The throw is counted some time after the press, so the counter is read after a wait and not in
  // the same frame.
  world->Seconds(0.3f);
  EXPECT_EQ(c->grenadesThrown, 1);
  world->input->SetVirtualButton("Jump", true);
  world->Step();
  world->input->SetVirtualButton("Jump", false);
  world->Step(5);
  EXPECT_FALSE(c->grounded);
}

}  // namespace
}  // namespace brassfang::testing
