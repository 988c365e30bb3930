// Contacts and triggers: which pairs report, what a Collision2D says, Exit on leaving, and
// callbacks that destroy, deactivate or move objects.
#include <algorithm>

#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using namespace engine;

// Pairs report only when at least one side is dynamic, and a trigger on either side turns the
// report into OnTrigger calls on both objects. With gravity off, nothing but contact resolution
// moves the bodies, so each pair of unit boxes, 0.5 apart, starts with half a box of overlap.
TEST_F(PhysicsTest, WhichPairsReport) {
  engine.settings().gravity = {0, 0};
  struct Case {
    const char* name;
    // Body::None gives an object a collider but no Rigidbody2D. The table calls such a side
    // "static" and lists Body::Static separately, because both forms have to behave alike.
    Body bodyA;
    bool triggerA;
    Body bodyB;
    bool triggerB;
    bool collision;  ///< expected OnCollision... on both sides
    bool trigger;    ///< expected OnTrigger... on both sides
  } cases[] = {
      {"dynamic vs static", Body::Dynamic, false, Body::None, false, true, false},
      {"dynamic vs static body", Body::Dynamic, false, Body::Static, false, true, false},
      {"dynamic vs kinematic", Body::Dynamic, false, Body::Kinematic, false, true, false},
      {"dynamic vs dynamic", Body::Dynamic, false, Body::Dynamic, false, true, false},
      {"kinematic vs static", Body::Kinematic, false, Body::None, false, false, false},
      {"kinematic vs kinematic", Body::Kinematic, false, Body::Kinematic, false, false, false},
      {"static vs static", Body::None, false, Body::None, false, false, false},
      {"dynamic trigger vs static", Body::Dynamic, true, Body::None, false, false, true},
      {"dynamic trigger vs static trigger", Body::Dynamic, true, Body::None, true, false, true},
      {"dynamic vs static trigger", Body::Dynamic, false, Body::None, true, false, true},
      {"kinematic trigger vs dynamic", Body::Kinematic, true, Body::Dynamic, false, false, true},
      {"kinematic trigger vs static", Body::Kinematic, true, Body::None, false, false, false},
      {"static trigger vs static", Body::None, true, Body::None, false, false, false},
      {"static trigger vs static trigger", Body::None, true, Body::None, true, false, false},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* a = Make("A", {x, 0}, c.bodyA, c.triggerA);
    GameObject* b = Make("B", {x + 0.5f, 0}, c.bodyB, c.triggerB);
    // Three frames leave room for one Enter and at least one Stay. Enter must be exactly 1, so a
    // pair that parted and met again would fail.
    Step(3);
    for (GameObject* go : {a, b}) {
      EXPECT_EQ(C(go).collisionEnter, c.collision ? 1 : 0);
      EXPECT_EQ(C(go).collisionStay > 0, c.collision);
      EXPECT_EQ(C(go).triggerEnter, c.trigger ? 1 : 0);
      EXPECT_EQ(C(go).triggerStay > 0, c.trigger);
    }
    // Earlier pairs are left in the world. A pair fills x - 0.5 to x + 1 and the next one starts
    // at x + 9.5, so a case cannot touch its neighbours and disturb their counts.
    x += 10;
  }
}

// The same hit is read from both recorders. The collider and object fields swap roles between
// them, while the normal and the relative velocity change sign.
TEST_F(PhysicsTest, CollisionIsSeenFromTheReceiver) {
  Make("ground", {0, -0.5f}, Body::None, false, {20, 1});
  GameObject* ball = Make("ball", {0, 2}, Body::Dynamic, false, {1, 1}, 0.5f);
  // 60 frames of 0.02 s are 1.2 s. The ball's lower rim starts at y = 1.5 and the ground's top is
  // at 0, so it has 1.5 units to fall before the Enter.
  Step(60);
  ASSERT_EQ(C(ball).collisionEnter, 1);
  const Collision2D& seenByBall = C(ball).lastEnter;
  EXPECT_EQ(seenByBall.gameObject->name, "ground");
  // Null because the ground was made with Body::None and so has no Rigidbody2D. Code that reads
  // this field must expect that.
  EXPECT_EQ(seenByBall.rigidbody, nullptr);
  // otherCollider is the receiver's own collider; collider and gameObject describe the opposite
  // side.
  EXPECT_EQ(seenByBall.otherCollider, ball->GetComponent<Collider2D>());
  EXPECT_NEAR(seenByBall.normal.y, 1, 1e-4f);           // from the ground towards the ball
  EXPECT_GT(seenByBall.relativeVelocity.y, 4);          // the ground rises towards the ball
  EXPECT_NEAR(seenByBall.point.y, 0, 0.05f);
  EXPECT_TRUE(Physics2D::IsTouching(*ball->GetComponent<Collider2D>(), *seenByBall.collider));
  // The mask has one bit per layer. Make puts objects on layer 0 by default, so bit 0 matches the
  // ground and bit 8 matches nothing.
  EXPECT_TRUE(Physics2D::IsTouchingLayers(*ball->GetComponent<Collider2D>(), 1u << 0));
  EXPECT_FALSE(Physics2D::IsTouchingLayers(*ball->GetComponent<Collider2D>(), 1u << 8));
  GameObject* ground = engine.Find("ground");
  const Collision2D& seenByGround = C(ground).lastEnter;
  EXPECT_EQ(seenByGround.rigidbody, ball->GetComponent<Rigidbody2D>());
  EXPECT_NEAR(seenByGround.normal.y, -1, 1e-4f);
  EXPECT_LT(seenByGround.relativeVelocity.y, -4);
}

// Five ways for a collider to vanish while inside a zone must each give the zone one Exit. Without
// gravity the mover stays at x = 0.5, well within the 4 x 4 zone, so an Exit can come only from
// the switch below.
TEST_F(PhysicsTest, ExitWhenATouchingColliderLeaves) {
  engine.settings().gravity = {0, 0};
  enum class How { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider, StopSimulating };
  for (How how : {How::DisableCollider, How::DeactivateObject, How::DestroyObject, How::DestroyCollider,
                  How::StopSimulating}) {
    SCOPED_TRACE(static_cast<int>(how));
    GameObject* zone = Make("zone", {0, 0}, Body::None, true, {4, 4});
    GameObject* mover = Make("mover", {0.5f, 0}, Body::Dynamic);
    Step();
    ASSERT_EQ(C(zone).triggerEnter, 1);
    switch (how) {
      case How::DisableCollider: mover->GetComponent<Collider2D>()->SetEnabled(false); break;
      case How::DeactivateObject: mover->SetActive(false); break;
      case How::DestroyObject: engine.Destroy(mover); break;
      case How::DestroyCollider: engine.Destroy(mover->GetComponent<Collider2D>()); break;
      case How::StopSimulating: Rb(mover).SetSimulated(false); break;
    }
    Step();  // destroys are carried out at the end of the frame
    EXPECT_EQ(C(zone).triggerExit, 1);
    // The recorder reads the name through the leaving collider, so collider and object must still
    // be readable when Exit is delivered, even if they are being destroyed.
    EXPECT_EQ(C(zone).log.back(), "texit:mover");
    // Two more frames show that the Exit is not repeated and that the mover does not enter again.
    Step(2);
    EXPECT_EQ(C(zone).triggerExit, 1);
    EXPECT_EQ(C(zone).triggerEnter, 1);
    engine.Destroy(zone);
    // The mover is already gone after DestroyObject and merely inactive after DeactivateObject,
    // hence the null check and the search that covers inactive objects.
    if (GameObject* m = engine.FindIncludingInactive("mover")) engine.Destroy(m);
    // Carries out the pending destroys, so the next round starts without a leftover zone or mover
    // at the same place.
    Step();
  }
}

// A body at rest goes to sleep, and a zone that appears around it must still be reported to both
// sides without anything waking the body first.
TEST_F(PhysicsTest, ZoneSwitchedOnAroundASleepingBodyReportsIt) {
  Make("ground", {0, -0.5f}, Body::None, false, {20, 1});
  GameObject* crate = Make("crate", {0, 0.5f}, Body::Dynamic);
  GameObject* zone = Make("zone", {0, 1}, Body::None, true, {3, 3});
  zone->SetActive(false);
  Step(100);
  // Guards the premise: if the crate were still awake after 100 frames (2 s), the checks below
  // would pass without testing the sleeping case.
  ASSERT_FALSE(Rb(crate).IsAwake());
  zone->SetActive(true);
  Step();
  EXPECT_EQ(C(zone).triggerEnter, 1);
  EXPECT_EQ(C(crate).triggerEnter, 1);
}

TEST_F(PhysicsTest, TriggerSwitchEndsTheContactAndBeginsItAsTheOtherKind) {
  GameObject* ground = Make("ground", {0, -0.5f}, Body::None, false, {20, 1});
  GameObject* box = Make("box", {0, 0.5f}, Body::Dynamic);
  Step(10);
  ASSERT_EQ(C(box).collisionEnter, 1);
  ground->GetComponent<Collider2D>()->SetIsTrigger(true);
  EXPECT_EQ(C(box).collisionExit, 1);  // at once: the switch happened outside the step
  // The Exit came from the setter itself, but the new trigger contact is found only by the next
  // step.
  Step();
  EXPECT_EQ(C(box).triggerEnter, 1);
  EXPECT_EQ(C(ground).triggerEnter, 1);
  // 0.6 s of falling takes the box from y = 0.5 to below -1, through a ground that fills -1 to 0.
  Step(30);
  EXPECT_LT(box->transform().position().y, -1);  // a trigger does not hold it up
}

// The shot covers x from 0.2 to 0.4, inside both "first" (-0.5 to 0.5) and "second" (0.1 to 1.1),
// so both hits are due in the same step. Hiding the shot in the first callback must cancel the
// second one for both parties.
TEST_F(PhysicsTest, CallbackThatDeactivatesItselfStopsLaterHitsOfTheStep) {
  engine.settings().gravity = {0, 0};
  // A pooled shot overlapping two targets: it hides itself on its first hit.
  GameObject* first = Make("first", {0, 0});
  GameObject* second = Make("second", {0.6f, 0});
  GameObject* shot = Make("shot", {0.3f, 0}, Body::Dynamic, true, {0.2f, 0.2f});
  C(shot).onEnter = [](Contacts& self, GameObject&) { self.gameObject().SetActive(false); };
  Step(2);
  EXPECT_EQ(C(shot).triggerEnter, 1);
  // The target of the pair reported first sees the hit and then the shot leaving; the other
  // target sees nothing.
  const std::vector<std::string> hitThenLeft{"tenter:shot", "texit:shot"};
  // Which pair is reported first is not fixed, so the test finds out who was hit and expects an
  // empty log from the other.
  bool firstHit = C(first).log == hitThenLeft;
  EXPECT_EQ(firstHit ? C(first).log : C(second).log, hitThenLeft);
  EXPECT_TRUE((firstHit ? C(second).log : C(first).log).empty());
  // Back from the pool, it hits again.
  shot->SetActive(true);
  Step();
  // The counter keeps its value while the object is inactive. onEnter is still set too, so the
  // shot hides again after one hit and the total is 2, not 3.
  EXPECT_EQ(C(shot).triggerEnter, 2);
}

// The bomb overlaps each target by 0.2 and so has two Enters in one step. Destroying the other
// side and moving itself inside the first callback must not cost it the second.
TEST_F(PhysicsTest, CallbacksThatDestroyAndMoveObjects) {
  engine.settings().gravity = {0, 0};
  GameObject* bomb = Make("bomb", {0, 0}, Body::Dynamic, false);
  GameObject* a = Make("a", {0.8f, 0});
  GameObject* b = Make("b", {-0.8f, 0});
  int targetsHit = 0;
  for (GameObject* t : {a, b}) C(t).onEnter = [&targetsHit](Contacts&, GameObject&) { ++targetsHit; };
  // The bomb destroys whatever it touches and jumps away.
  C(bomb).onEnter = [this](Contacts& self, GameObject& other) {
    engine.Destroy(&other);
    self.transform().SetPosition({50, 0});
  };
  // The handles turn false once their objects are destroyed, whereas the raw pointers a and b must
  // not be used after the step.
  Handle<GameObject> ha(a), hb(b);
  Step();
  EXPECT_EQ(targetsHit, 2);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hb);
  // Both hits, then both leaving when they were destroyed at the end of the frame.
  std::vector<std::string> log = C(bomb).log;
  // An ASSERT, since the sorts below need at least two entries to form begin() + 2.
  ASSERT_EQ(log.size(), 4u);
  // The order of the two pairs is open, but both Enters must precede both Exits. Sorting each half
  // on its own keeps that second rule tested.
  std::sort(log.begin(), log.begin() + 2);
  std::sort(log.begin() + 2, log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"enter:a", "enter:b", "exit:a", "exit:b"}));
  Step();
  // A position set inside a callback has to survive the end of that step and the following one.
  EXPECT_NEAR(bomb->transform().position().x, 50, 1e-3f);
  EXPECT_EQ(C(bomb).collisionStay, 0);
}

// The collider sits on a child while the Rigidbody2D is on its parent, and recorders on both
// objects must hear of the hit.
TEST_F(PhysicsTest, ReceiversIncludeTheBodyObjectOfAChildCollider) {
  engine.settings().gravity = {0, 0};
  GameObject* player = engine.NewObject("player");
  player->AddComponent<Rigidbody2D>();
  auto* onBody = player->AddComponent<Contacts>();
  GameObject* hitbox = engine.NewObject("hitbox", player);
  hitbox->AddComponent<BoxCollider2D>();
  auto* onHitbox = hitbox->AddComponent<Contacts>();
  GameObject* wall = Make("wall", {0.2f, 0});
  Step();
  EXPECT_EQ(onBody->collisionEnter, 1);
  EXPECT_EQ(onHitbox->collisionEnter, 1);
  // The wall is told the object that carries the collider, not the one that carries the body.
  EXPECT_EQ(C(wall).lastEnter.gameObject, hitbox);
  // A disabled component gets nothing.
  onBody->SetEnabled(false);
  int stays = onBody->collisionStay;
  int hitboxStays = onHitbox->collisionStay;
  Step();
  EXPECT_EQ(onBody->collisionStay, stays);
  // Disabling the parent's recorder leaves the child's alone: it still gets exactly one Stay per
  // frame.
  EXPECT_EQ(onHitbox->collisionStay, hitboxStays + 1);
}

TEST_F(PhysicsTest, DebugDataListsShapesAndContacts) {
  Make("ground", {0, -0.5f}, Body::None, false, {20, 1});
  Make("ball", {0, 0.5f}, Body::Dynamic, false, {1, 1}, 0.5f);
  Make("zone", {5, 0}, Body::Kinematic, true);
  Step(2);
  PhysicsDebugData d = Physics2D::DebugData(engine);
  // The entries are expected in the order in which the objects were made, which the indexes below
  // depend on.
  ASSERT_EQ(d.shapes.size(), 3u);
  EXPECT_EQ(d.shapes[0].shape, Collider2D::Shape::Box);
  EXPECT_EQ(d.shapes[0].vertices.size(), 4u);
  // The ground has no Rigidbody2D, yet its shape is listed as Static.
  EXPECT_EQ(d.shapes[0].bodyType, RigidbodyType2D::Static);
  EXPECT_EQ(d.shapes[1].shape, Collider2D::Shape::Circle);
  EXPECT_FLOAT_EQ(d.shapes[1].radius, 0.5f);
  EXPECT_EQ(d.shapes[1].bodyType, RigidbodyType2D::Dynamic);
  EXPECT_TRUE(d.shapes[2].isTrigger);
  EXPECT_EQ(d.shapes[2].bodyType, RigidbodyType2D::Kinematic);
  // Only ball and ground count. The zone also overlaps the ground, but a kinematic trigger against
  // a static collider makes no contact.
  ASSERT_EQ(d.contacts.size(), 1u);
  EXPECT_NEAR(d.contacts[0].point.y, 0, 0.05f);
}

}  // namespace
}  // namespace physicstest
