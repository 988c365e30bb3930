/*
 * Checks the autopilot's decisions by feeding it hand-made views and comparing the stick, fire,
 * jump and grenade it answers with. A table of single looks covers one situation each, with a
 * fresh brain per row. The remaining tests keep one brain over many looks, because grenade
 * spacing, noticing a stall and backing off from a boss depend on what came before. No engine or
 * scene is involved: where the soldier has to move, the test moves him in the view itself.
 */
#include "game/autoplay/pilot_brain.h"

#include <gtest/gtest.h>

using brassfang::PilotBrain;
using brassfang::PilotControls;
using brassfang::PilotThing;
using brassfang::PilotView;

namespace {

// The soldier at (10, 0) on flat ground, facing right, on a screen from x 2 to 18.
PilotView Screen() {
  // Leaves 8 units of screen on either side of him. Fields not set here keep PilotView's defaults,
  // and the rows change just the ones their situation needs.
  PilotView v;
  v.soldier = {10, 0};
  v.left = 2;
  v.right = 18;
  v.bottom = -3;
  v.top = 7;
  return v;
}

PilotThing At(float x, float y, float vx = 0, float vy = 0, bool boss = false) {
  // The last flag comes from the height alone: At(10.5, 4) sets it, while a thing at y 1.3 does
  // not. The outline is left at its default, which is why Body and Boss fill it in afterwards.
  return PilotThing{{x, y}, {vx, vy}, boss, y > 1.6f};
}

// A body standing at (x, y) whose outline is `height` tall.
PilotThing Body(float x, float y, float height) {
  PilotThing t = At(x, y);
  // Centred on x and rising from y: Body(13, 0, 0.8) spans x 12.6 to 13.4 and y 0 to 0.8.
  t.box = {x - 0.4f, y, 0.8f, height};
  return t;
}

// A boss whose outline begins at (x, y), `width` by `height`.
PilotThing Boss(float x, float y, float width, float height) {
  // Takes the left edge, while the thing's position is the middle: Boss(10.6, 0, 5.4, 2.2) sits at
  // x 13.3 but its body starts 0.6 from the soldier at x 10.
  PilotThing t = At(x + width / 2, y, 0, 0, true);
  t.box = {x, y, width, height};
  return t;
}

// `what` is printed when a row fails. The numbers and flags are the expected controls; grenades
// are not compared in this table.
struct Case {
  const char* what;
  PilotView view;
  float horizontal, vertical;
  bool fire, jump;
};

TEST(PilotBrain, OneLookAtTheScreen) {
  std::vector<Case> cases;
  cases.push_back({"nothing on screen: walk right", Screen(), 1, 0, false, false});
  {
    PilotView v = Screen();
    // 7 units ahead he still walks; the next row, at 3 units, expects him to stand. The switch
    // lies somewhere between.
    v.enemies = {At(17, 0)};
    cases.push_back({"an enemy far ahead: walk up to it shooting", v, 1, 0, true, false});
  }
  {
    PilotView v = Screen();
    v.enemies = {At(13, 0)};
    cases.push_back({"an enemy near ahead: stand and shoot", v, 0, 0, true, false});
  }
  {
    PilotView v = Screen();
    v.enemies = {At(6, 0)};
    cases.push_back({"an enemy behind: turn to it", v, -1, 0, true, false});
  }
  {
    PilotView v = Screen();
    // 1.2 units behind, against 4 in the row above: the expected stick flips from turning to the
    // enemy to walking away from it.
    v.enemies = {At(8.8f, 0)};
    cases.push_back({"an enemy right at his back: get room first", v, 1, 0, true, false});
  }
  {
    PilotView v = Screen();
    v.enemies = {Body(13, 0, 0.8f)};
    cases.push_back({"a low body (a dog) ahead: crouch to shoot it", v, 0, -1, true, false});
  }
  {
    PilotView v = Screen();
    // The outline runs from -1.5 to 0.1, so its top barely reaches his feet. It is 1.5 units
    // ahead; the same body 5 units ahead, two rows down, expects walking and no jump.
    v.enemies = {Body(11.5f, -1.5f, 1.6f)};
    cases.push_back({"an enemy on the floor below, near: jump to shoot down at it", v, 0, 0, true, true});
  }
  {
    PilotView v = Screen();
    v.enemies = {Body(11.5f, -1.5f, 1.6f)};
    v.grounded = false;
    cases.push_back({"in the air over an enemy below: aim down", v, 0, -1, true, false});
  }
  {
    PilotView v = Screen();
    v.enemies = {Body(15, -1.5f, 1.6f)};
    cases.push_back({"an enemy on the floor below, farther: go down to it", v, 1, 0, true, false});
  }
  {
    PilotView v = Screen();
    v.enemies = {Body(14, 1.3f, 1.4f)};
    cases.push_back({"an enemy on a ledge above the gun: jump to shoot it", v, 0, 0, true, true});
  }
  {
    PilotView v = Screen();
    v.enemies = {At(13, 0)};
    v.facingRight = false;
    cases.push_back({"facing away from the enemy ahead: turn back", v, 1, 0, true, false});
  }
  {
    PilotView v = Screen();
    v.enemies = {At(10.5f, 4)};
    cases.push_back({"a flyer overhead: aim up, running on beneath it", v, 1, 1, true, false});
  }
  {
    PilotView v = Screen();
    v.enemies = {At(8.5f, 4)};
    cases.push_back({"a flyer a little behind: run back under it shooting up", v, -1, 1, true, false});
  }
  {
    PilotView v = Screen();
    PilotThing boss = Body(13.4f, 2.3f, 2.4f);
    // Body makes an ordinary enemy, so the boss flag has to be set afterwards.
    boss.boss = true;
    v.enemies = {boss};
    cases.push_back({"a boss perched over his level shots: jump and shoot at it", v, 0, 0, true, true});
  }
  {
    PilotView v = Screen();
    PilotThing boss = Body(14, 4.5f, 1.0f);
    boss.boss = true;
    v.enemies = {boss};
    cases.push_back({"a boss hovering out of a jump's reach: go in under it aiming up", v, 1, 1, true, false});
  }
  {
    PilotView v = Screen();
    // The outline spans x 9.8 to 10.6, so it covers his x of 10 and he need not move; the boss in
    // the row above is 4 units off and draws him forward.
    PilotThing boss = Body(10.2f, 4.5f, 1.0f);
    boss.boss = true;
    v.enemies = {boss};
    cases.push_back({"a boss right overhead: stand and shoot up", v, 0, 1, true, false});
  }
  {
    PilotView v = Screen();
    v.grounded = false;
    v.soldier = {10, 1.0f};
    // At this speed he needs about 0.33 s to drop 1 unit and drifts to about x 10.33, short of the
    // trap's edge at 11.1. Holding the stick right could carry him on to it.
    v.soldierVelocity = {1, -3};
    v.hazards = {Body(11.5f, 0, 0.5f)};
    cases.push_back({"coming down onto a trap: let go of the stick to land short of it", v, 0, 0, false, false});
  }
  {
    PilotView v = Screen();
    v.enemies = {Body(11.5f, 0, 0.24f)};
    cases.push_back({"a crawler close ahead (it hops at him): back off crouched", v, -1, -1, true, false});
  }
  {
    PilotView v = Screen();
    // Its underside is at 1.3, as for the enemy on the ledge, but it is only 0.4 tall and 2 units
    // away, and here no jump is expected.
    v.enemies = {Body(12, 1.3f, 0.4f)};
    cases.push_back({"a flyer diving at his chest: meet it with level shots", v, 0, 0, true, false});
  }
  {
    PilotView v = Screen();
    v.enemies = {At(16, 0, 0, 0, true)};
    // The bomb comes down 1 unit to his right, so he goes left although the boss he is shooting at
    // is on the right.
    v.shots = {At(11, 4, 0, -2)};
    cases.push_back({"a bomb coming down beside him: get out of its blast", v, -1, 0, true, false});
  }
  {
    PilotView v = Screen();
    v.enemies = {At(16, 0, 0, 0, true)};
    v.warnings = {At(10.3f, 0)};
    cases.push_back({"a boss's mark at his feet: step off it", v, -1, 0, true, false});
  }
  {
    PilotView v = Screen();
    v.enemies = {At(13, -0.7f)};
    cases.push_back({"an enemy below, near: crouch and shoot low", v, 0, -1, true, false});
  }
  {
    PilotView v = Screen();
    // 1.5 units away at 6 per second, it arrives in 0.25 s. The next row changes only the height,
    // from 0.8 to 1.5, and the answer turns from jump to crouch.
    v.shots = {At(11.5f, 0.8f, -6)};
    cases.push_back({"a shot flying in low: jump on the spot", v, 0, 0, false, true});
  }
  {
    PilotView v = Screen();
    v.shots = {At(11.5f, 1.5f, -6)};
    cases.push_back({"a shot flying in at head height: crouch", v, 0, -1, false, false});
  }
  {
    PilotView v = Screen();
    // More than twice as far as the shots above but at 20 per second, so it arrives in 0.2 s: the
    // time left counts, not the distance.
    v.shots = {At(14, 0.8f, -20)};
    cases.push_back({"a fast shot farther off: jump in time", v, 0, 0, false, true});
  }
  {
    PilotView v = Screen();
    v.shots = {At(11.5f, 0.8f, 6)};
    cases.push_back({"a shot flying away: no jump", v, 1, 0, false, false});
  }
  {
    PilotView v = Screen();
    v.shots = {At(11.5f, 0.8f, -6)};
    v.grounded = false;
    cases.push_back({"in the air already: no second jump, drift away from it", v, -1, 0, false, false});
  }
  {
    PilotView v = Screen();
    v.shots = {At(10.4f, 3, 0, -4)};
    v.enemies = {At(16, 0, 0, 0, true)};  // a boss: the soldier would stand his ground
    cases.push_back({"a bomb falling onto the soldier: step out from under it", v, -1, 0, true, false});
  }
  {
    PilotView v = Screen();
    v.groundAhead = false;
    cases.push_back({"a gap ahead: jump", v, 1, 0, false, true});
  }
  {
    PilotView v = Screen();
    v.wallAhead = true;
    cases.push_back({"a step ahead: jump", v, 1, 0, false, true});
  }
  {
    PilotView v = Screen();
    // The outline starts at 11.2, 1.2 units ahead. In the next row it starts at 10.5, only 0.5
    // ahead, and he must back off without jumping.
    v.hazards = {Body(11.6f, 0, 0.5f)};
    cases.push_back({"a trap a jump ahead: jump across", v, 1, 0, false, true});
  }
  {
    PilotView v = Screen();
    v.hazards = {Body(10.9f, 0, 0.5f)};
    cases.push_back({"a trap too near to clear: back off for a run-up", v, -1, 0, false, false});
  }
  {
    PilotView v = Screen();
    v.enemies = {At(13, 0)};
    // Same enemy as in the stand-and-shoot row; only this flag turns the expected vertical from 0
    // to 1.
    v.gunDown = true;
    cases.push_back({"the gun left pointing down: stick up a moment to raise it", v, 0, 1, true, false});
  }
  {
    PilotView v = Screen();
    v.obstacles = {At(12, 0)};
    cases.push_back({"a crate ahead: shoot it on the way", v, 1, 0, true, false});
  }
  {
    PilotView v = Screen();
    v.enemies = {Boss(10.6f, 0, 5.4f, 2.2f)};
    cases.push_back({"a boss's body right beside him: back off, no jump into its side", v, -1, 0, true, false});
  }
  {
    PilotView v = Screen();
    v.enemies = {Boss(10.1f, 1.3f, 5.6f, 2.2f)};
    cases.push_back({"a hovering boss coming down onto him: back off from under it", v, -1, 0, true, false});
  }
  {
    PilotView v = Screen();
    // Same boss as two rows up, but with 1.5 units of screen behind him instead of 8, so backing
    // off gives way to standing.
    v.left = 8.5f;
    v.enemies = {Boss(10.6f, 0, 5.4f, 2.2f)};
    cases.push_back({"a boss's body beside him, the screen's edge at his back: hold on", v, 0, 0, true, false});
  }
  {
    PilotView v = Screen();
    v.facingRight = false;
    v.wallAhead = true;  // the wall is on the side he faces, behind the enemy he turns to
    v.enemies = {At(13, 0)};
    cases.push_back({"turning from a wall at his back: no jump", v, 1, 0, true, false});
  }
  for (const Case& c : cases) {
    // A new brain for each row keeps timers and memory of one situation out of the next, so rows
    // can be added or reordered freely.
    PilotBrain brain;
    PilotControls got = brain.Decide(c.view, 0.05f);
    EXPECT_EQ(got.horizontal, c.horizontal) << c.what;
    EXPECT_EQ(got.vertical, c.vertical) << c.what;
    EXPECT_EQ(got.fire, c.fire) << c.what;
    EXPECT_EQ(got.jump, c.jump) << c.what;
  }
}

TEST(PilotBrain, GrenadesAtABossAreSpacedOut) {
  PilotBrain brain;
  PilotView v = Screen();
  v.enemies = {At(15, 0, 0, 0, true)};
  int grenades = 0;
  // The flag adds 0 or 1 per look. At 2.5 s spacing the throws fall on looks 0 and 50; a third
  // would be due on look 100, just after the loop ends.
  for (int frame = 0; frame < 100; ++frame) grenades += brain.Decide(v, 0.05f).grenade;  // 5 s
  EXPECT_EQ(grenades, 2);  // at once and after 2.5 s
  // A boss does not draw the soldier in: it holds its ground and fires.
  PilotControls c = brain.Decide(v, 0.05f);
  EXPECT_TRUE(c.fire);
  EXPECT_EQ(c.horizontal, 0);
}

TEST(PilotBrain, JumpsWhenTheWayRightDoesNotOpen) {
  PilotBrain brain;
  PilotView v = Screen();
  int firstJump = -1;
  for (int frame = 0; frame < 40 && firstJump < 0; ++frame)
    if (brain.Decide(v, 0.05f).jump) firstJump = frame;  // the soldier never gets past x 10
  // The soldier's x is not changed in the loop, which is what a blocked way looks like to the
  // brain. The bounds allow looks 6 to 19, roughly 0.3 to 1 s. If he had not jumped at all,
  // firstJump would still be -1 and fail here.
  EXPECT_GT(firstJump, 5);
  EXPECT_LT(firstJump, 20);
  // Walking on freely, it never jumps.
  PilotBrain walker;
  for (int frame = 0; frame < 40; ++frame) {
    // 0.2 per look is 4 units per second. After 40 looks he is at x 18, the right edge of the
    // view, so a longer loop would have to move the screen too.
    v.soldier.x += 0.2f;
    EXPECT_FALSE(walker.Decide(v, 0.05f).jump) << frame;
  }
}

TEST(PilotBrain, BacksWellClearOfABossBodyThenTurnsToIt) {
  PilotBrain brain;
  PilotView v = Screen();
  v.enemies = {Boss(10.5f, 0, 5.4f, 2.2f)};
  bool jumped = false;
  for (int look = 0; look < 20; ++look) {  // 1 s of looks, the soldier moving as the stick says
    PilotControls c = brain.Decide(v, 0.05f);
    jumped = jumped || c.jump;
    // Follows the stick at 4.5 units per second (0.225 per 0.05 s look), so each decision shapes
    // the next view.
    v.soldier.x += c.horizontal * 0.225f;
    // A released stick keeps the old facing, so backing off leaves him facing left until a look
    // pushes the stick right.
    if (c.horizontal != 0) v.facingRight = c.horizontal > 0;
  }
  EXPECT_FALSE(jumped);
  // 0.35 stands for the distance from his middle to his front. The check needs x below 8.95, more
  // than 1.05 back from the start, which takes at least five looks of moving left.
  EXPECT_GT(10.5f - (v.soldier.x + 0.35f), 1.2f);  // well out of its reach
  EXPECT_TRUE(v.facingRight);                     // and facing it again, shooting
}

}  // namespace
