// Bodies: the force rule, body types switched at run time, layers, transforms and colliders that
// follow their objects.
#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/component_registry.h"
#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using namespace engine;

// Runs small Box2D scenes through the engine's components and checks what a script would see:
// velocities, positions, contact counts and query results. Make builds an object with a collider
// and, if asked, a body; Step advances fixed steps of 0.02 s, so 50 are one second; C gives the
// callbacks an object recorded. Data flows both ways: changes to transforms, shapes, layers and
// body types have to reach the simulation, and body motion has to come back to the transforms.
// Gravity is switched off where it would blur an expected velocity or position.
TEST_F(PhysicsTest, ForceRuleAndImpulsePerBodyType) {
  engine.settings().gravity = {0, 0};
  struct Case {
    Body body;
    ForceMode2D mode;
    float mass;
    Vec2 force;
    Vec2 expectedVelocity;
  } cases[] = {
      {Body::Dynamic, ForceMode2D::Force, 2, {10, -4}, {10 * 0.02f / 2, -4 * 0.02f / 2}},  // Δv = F·dt/m
      {Body::Dynamic, ForceMode2D::Impulse, 2, {10, -4}, {5, -2}},                         // Δv = F/m
      {Body::Kinematic, ForceMode2D::Force, 2, {10, -4}, {0, 0}},
      {Body::Kinematic, ForceMode2D::Impulse, 2, {10, -4}, {0, 0}},
  };
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    // The bodies stand 10 units apart, so those of earlier cases stay clear of this one.
    GameObject* go = Make("b" + std::to_string(i), {static_cast<float>(i) * 10, 0}, c.body);
    Rb(go).SetMass(c.mass);
    Rb(go).AddForce(c.force, c.mode);
    Step();
    EXPECT_NEAR(Rb(go).velocity().x, c.expectedVelocity.x, 1e-5f);
    EXPECT_NEAR(Rb(go).velocity().y, c.expectedVelocity.y, 1e-5f);
    // A force acts for one step only.
    Step(3);
    // A force that stayed on would raise the first case from 0.1 to 0.4 during these three steps.
    EXPECT_NEAR(Rb(go).velocity().x, c.expectedVelocity.x, 1e-5f);
    ++i;
  }
}

TEST_F(PhysicsTest, ForceAddedInUpdateActsOnOneStepEvenWhenAFrameRunsTwo) {
  engine.settings().gravity = {0, 0};
  GameObject* go = Make("b", {0, 0}, Body::Dynamic);
  Rb(go).AddForce({100, 0});
  engine.RunFrames(1, 0.04);  // two fixed steps
  // One step gives 100 * 0.02 / 1 = 2; acting on both steps of the frame, the force would give 4.
  EXPECT_NEAR(Rb(go).velocity().x, 100 * 0.02f / 1, 1e-5f);
}

TEST_F(PhysicsTest, GravityScaleAndAngularVelocityInDegrees) {
  GameObject* a = Make("a", {0, 0}, Body::Dynamic);
  GameObject* b = Make("b", {5, 0}, Body::Dynamic);
  Rb(b).SetGravityScale(0);
  Rb(b).SetAngularVelocity(90);
  Step(50);  // one second
  EXPECT_NEAR(Rb(a).velocity().y, -9.81f, 1e-3f);
  EXPECT_EQ(Rb(b).velocity().y, 0);
  // Box2D damps by the factor 1 / (1 + step * drag) in each step. With 0.02 and 0.05 over 50 steps
  // that leaves about 85.6 of the 90 degrees per second.
  EXPECT_NEAR(Rb(b).angularVelocity(), 90 * std::pow(1.0f / (1 + 0.02f * 0.05f), 50.0f), 0.01f);
  // The speed falls from 90 to about 85.6 during the second, so the angle ends near 87.8.
  EXPECT_NEAR(b->transform().rotation(), 88, 3);  // damped slightly by angularDrag 0.05
}

TEST_F(PhysicsTest, BodyTypeSwitchesAtRunTime) {
  GameObject* go = Make("b", {0, 0}, Body::Dynamic);
  Step(10);
  EXPECT_LT(go->transform().position().y, 0);
  Rb(go).SetBodyType(RigidbodyType2D::Kinematic);
  // The body was falling when it was switched, and a kinematic body goes on moving at its
  // velocity, so this has to be zero for the position to stand still.
  Rb(go).SetVelocity({0, 0});
  // Read after the switch, which allows the exact comparison below.
  float y = go->transform().position().y;
  Step(10);
  EXPECT_EQ(go->transform().position().y, y);  // no gravity on kinematic bodies
  Rb(go).SetVelocity({1, 0});
  Step(50);
  EXPECT_NEAR(go->transform().position().x, 1, 1e-4f);
  Rb(go).SetIsKinematic(false);
  Step(5);
  EXPECT_LT(go->transform().position().y, y);
}

TEST_F(PhysicsTest, KeepsTouchingAcrossABodyTypeSwitch) {
  GameObject* ground = Make("ground", {0, -1}, Body::None, false, {20, 1});
  GameObject* a = Make("a", {0, 0}, Body::Dynamic);
  GameObject* b = Make("b", {0, 1}, Body::Dynamic);
  Step(60);
  // The lower box touches the ground and the upper box, hence two; the upper one touches just the
  // lower.
  ASSERT_EQ(C(a).collisionEnter, 2);
  ASSERT_EQ(C(b).collisionEnter, 1);
  // Kinematic against dynamic still touches: no Exit and no second Enter for the stacked box.
  // Kinematic against static does not: the ground contact ends.
  Rb(a).SetBodyType(RigidbodyType2D::Kinematic);
  // Taken after the switch, so a larger number later proves that Stay goes on for the kinematic
  // pair.
  int stays = C(b).collisionStay;
  Step(3);
  EXPECT_EQ(C(b).collisionEnter, 1);
  EXPECT_EQ(C(b).collisionExit, 0);
  EXPECT_GT(C(b).collisionStay, stays);
  EXPECT_EQ(C(ground).collisionExit, 1);
  EXPECT_EQ(C(a).log.back(), "exit:ground");
}

// Box2D's own filter has 16 category bits, too few for these layer numbers, so the pair 21 and 30
// has to be refused by the engine. The two boxes differ in layer and place alone, which puts the
// different outcome down to the layer.
TEST_F(PhysicsTest, LayerMatrixBeyondSixteenLayersAndLayerChanges) {
  // Layers 21..30 need our own filter.
  engine.settings().SetCollision(21, 30, false);
  GameObject* ground = Make("ground", {0, -1}, Body::None, false, {20, 1}, 0, 30);
  GameObject* passes = Make("passes", {0, 1}, Body::Dynamic, false, {1, 1}, 0, 21);
  GameObject* lands = Make("lands", {3, 1}, Body::Dynamic, false, {1, 1}, 0, 22);
  Step(100);
  EXPECT_LT(passes->transform().position().y, -3);
  // The ground's top is at -0.5 and the box is 1 high, so its centre rests at 0.
  EXPECT_NEAR(lands->transform().position().y, 0, 0.05f);
  EXPECT_EQ(C(lands).collisionEnter, 1);
  EXPECT_EQ(C(passes).collisionEnter, 0);
  // Moving the resting box to the ignored layer ends its contact and it falls.
  lands->SetLayer(21);
  Step(50);
  // Both sides of the contact hear of its end, although neither object moved before the layer
  // changed.
  EXPECT_EQ(C(lands).collisionExit, 1);
  EXPECT_EQ(C(ground).collisionExit, 1);
  EXPECT_LT(lands->transform().position().y, -1);
}

TEST_F(PhysicsTest, MatrixChangeThroughIgnoreLayerCollision) {
  GameObject* ground = Make("ground", {0, -1}, Body::None, false, {20, 1}, 0, 8);
  GameObject* box = Make("box", {0, 0.1f}, Body::Dynamic, false, {1, 1}, 0, 9);
  Step(30);
  ASSERT_EQ(C(box).collisionEnter, 1);
  // Must end the contact that already exists, not just keep new ones from forming. The box falls
  // about 1.8 units in the following 0.6 s, well past the limit of -1.
  Physics2D::IgnoreLayerCollision(engine, 8, 9);
  Step(30);
  EXPECT_EQ(C(ground).collisionExit, 1);
  EXPECT_LT(box->transform().position().y, -1);
}

TEST_F(PhysicsTest, TransformMovesReachBodiesAndBodiesWriteBack) {
  engine.settings().gravity = {0, 0};
  GameObject* dyn = Make("dyn", {0, 0}, Body::Dynamic);
  GameObject* wall = Make("wall", {0, 0});  // static collider without a body
  // This step puts both objects into the simulation at their first places, so the moves below test
  // an update and not the creation.
  Step();
  dyn->transform().SetPosition({10, 0});
  wall->transform().SetPosition({-10, 0});
  Rb(dyn).SetVelocity({1, 0});
  Step(50);
  // 11 is the new place plus one second at speed 1. A move that never reached the body would give
  // 1.
  EXPECT_NEAR(dyn->transform().position().x, 11, 1e-4f);
  // The static collider is found at its new place.
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {-10, 0}, kAllLayers), wall->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {0, 0}, kAllLayers), nullptr);
  // Moves between steps are visible to queries after SyncTransforms.
  wall->transform().SetPosition({-20, 0});
  // No step runs here: the sync alone carries the move into the simulation for the query.
  Physics2D::SyncTransforms(engine);
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {-20, 0}, kAllLayers), wall->GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, MovingAStaticColliderWakesWhatRestsOnIt) {
  GameObject* shelf = Make("shelf", {0, 0}, Body::None, false, {4, 0.5f});
  // The crate's bottom at 0.25 is exactly the shelf's top, so it rests from the start.
  GameObject* crate = Make("crate", {0, 0.75f}, Body::Dynamic);
  Step(100);  // long enough to fall asleep
  // Sleep is the point of the test: Box2D does not move a sleeping body, so one that is not woken
  // would hang in the air once its support is gone.
  ASSERT_FALSE(Rb(crate).IsAwake());
  float y = crate->transform().position().y;
  shelf->transform().SetPosition({0, -3});
  Step(30);
  EXPECT_LT(crate->transform().position().y, y - 1);
  // Moving its shape away wakes them too.
  GameObject* shelf2 = Make("shelf2", {10, 0}, Body::None, false, {4, 0.5f});
  GameObject* crate2 = Make("crate2", {10, 0.75f}, Body::Dynamic);
  Step(100);
  ASSERT_FALSE(Rb(crate2).IsAwake());
  // The shelf is 4 wide, so an offset of 5 moves it to 13..17, clear of the crate at 9.5..10.5,
  // while its transform stays where it was.
  shelf2->GetComponent<BoxCollider2D>()->SetOffset({5, 0});
  Step(30);
  EXPECT_LT(crate2->transform().position().y, 0);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirBodyAndScale) {
  engine.settings().gravity = {0, 0};
  GameObject* root = engine.NewObject("root");
  root->AddComponent<Rigidbody2D>();
  GameObject* child = engine.NewObject("child", root);
  child->transform().SetLocalPosition({2, 0});
  child->transform().SetLocalScale({2, 3});
  auto* box = child->AddComponent<BoxCollider2D>();
  box->SetSize({1, 1});
  // A collider without a body of its own belongs to the one on its parent.
  EXPECT_EQ(box->attachedRigidbody(), root->GetComponent<Rigidbody2D>());
  root->GetComponent<Rigidbody2D>()->SetVelocity({0, 1});
  Step(50);
  Rect b = box->bounds();
  EXPECT_NEAR(b.Center().x, 2, 1e-3f);
  EXPECT_NEAR(b.Center().y, 1, 1e-3f);
  // The size of 1 by 1 is multiplied by the child's scale of 2 by 3.
  EXPECT_NEAR(b.width, 2, 1e-4f);
  EXPECT_NEAR(b.height, 3, 1e-4f);
  // The box spans 1..3 across and -0.5..2.5 up, so this point lies just inside its corner. After
  // the resize below it spans 1.5..2.5 and 0.25..1.75, and the point is outside.
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {2.9f, 2.4f}, kAllLayers), box);
  // Resizing keeps the shape in the simulation.
  box->SetSize({0.5f, 0.5f});
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {2.9f, 2.4f}, kAllLayers), nullptr);
}

TEST_F(PhysicsTest, BodyAddedOrRemovedAtRunTimeTakesTheColliders) {
  Make("ground", {0, -0.5f}, Body::None, false, {20, 1});
  GameObject* crate = Make("crate", {0, 3});  // a static collider first
  Step(10);
  // With no body the collider is static and hangs where it was put.
  EXPECT_EQ(crate->transform().position().y, 3);
  auto* rb = crate->AddComponent<Rigidbody2D>();
  // The collider is taken over by the new body at once, before a step has run.
  EXPECT_EQ(crate->GetComponent<Collider2D>()->attachedRigidbody(), rb);
  Step(100);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(C(crate).collisionEnter, 1);
  // Switched off, the body keeps its colliders out of the simulation.
  rb->SetEnabled(false);
  // No step lies between the switch and this check, so Exit comes from SetEnabled itself.
  EXPECT_EQ(C(crate).collisionExit, 1);
  EXPECT_FALSE(crate->GetComponent<Collider2D>()->simulating());
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {0, 0.5f}, kAllLayers), nullptr);
  // What remains is the ground's shape.
  EXPECT_EQ(Physics2D::DebugData(engine).shapes.size(), 1u);
  // Switched on again, so the removal below starts from a body whose collider is in the
  // simulation.
  rb->SetEnabled(true);
  // Removed, the collider stays where it is as a static one.
  engine.Destroy(rb);
  Step();
  crate->transform().SetPosition({5, 5});
  // Twenty steps without falling, checked for exact equality, show that no body moves the object
  // any more.
  Step(20);
  EXPECT_EQ(crate->transform().position(), (Vec2{5, 5}));
  Collider2D* c = crate->GetComponent<Collider2D>();
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  EXPECT_TRUE(c->simulating());
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {5, 5}, kAllLayers), c);
}

TEST_F(PhysicsTest, ReparentedColliderMovesToItsNewBody) {
  engine.settings().gravity = {0, 0};
  GameObject* left = Make("left", {-5, 0}, Body::Dynamic);
  GameObject* right = Make("right", {5, 0}, Body::Kinematic);
  GameObject* part = engine.NewObject("part", left);
  part->transform().SetLocalPosition({0, 2});
  auto* box = part->AddComponent<BoxCollider2D>();
  ASSERT_EQ(box->attachedRigidbody(), &Rb(left));
  // With false the part keeps its local offset of (0, 2), so it jumps from the left body to (5,
  // 2). One second at speed 1 then brings it to (5, 3).
  part->SetParent(right, false);
  Rb(right).SetVelocity({0, 1});
  Step(50);
  EXPECT_EQ(box->attachedRigidbody(), &Rb(right));
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {5, 3}, kAllLayers), box);
  // The part's collider came and went without changing the mass of the body it left.
  EXPECT_NEAR(Rb(left).mass(), 1, 1e-6f);
}

TEST_F(PhysicsTest, SceneLoadEndsContactsWithoutCallbacks) {
  Make("ground", {0, -0.5f}, Body::None, false, {20, 1});
  // The box stands exactly on the ground, so there is a contact when the next scene is loaded.
  Make("box", {0, 0.5f}, Body::Dynamic);
  Step(5);
  engine.RegisterScene({"Next", "", nullptr});
  engine.LoadScene("Next");
  Step(5);
  EXPECT_TRUE(Physics2D::DebugData(engine).shapes.empty());
  // A new body must fall as usual, which shows that the simulation still works after being
  // emptied.
  GameObject* fresh = Make("fresh", {0, 0}, Body::Dynamic);
  Step(5);
  EXPECT_LT(fresh->transform().position().y, 0);
}

TEST_F(PhysicsTest, MovePositionSweepsAKinematicBodyExactlyToItsTarget) {
  engine.settings().gravity = {0, 0};
  GameObject* platform = Make("platform", {0, 0}, Body::Kinematic, false, {2, 0.5f});
  GameObject* crate = Make("crate", {2, 0}, Body::Dynamic, false, {0.5f, 0.5f});
  Rb(platform).SetVelocity({0, 1});
  // The platform is 2 wide, so at x = 1.2 its right edge reaches 2.2, past the crate's left edge
  // at 1.75.
  Rb(platform).MovePosition({1.2f, 0});
  Step();
  // The y of exactly 0 matters: in the step that carries out the move, the velocity of (0, 1) adds
  // nothing, although the body keeps it for later steps.
  EXPECT_EQ(platform->transform().position(), (Vec2{1.2f, 0}));
  EXPECT_EQ(Rb(platform).velocity(), (Vec2{0, 1}));  // the velocity is kept
  Step(5);
  EXPECT_GT(crate->transform().position().x, 2.2f);  // pushed out of the platform
}

TEST_F(PhysicsTest, MaterialAndBounds) {
  GameObject* go = Make("ball", {1, 2}, Body::None, false, {1, 1}, 0.5f);
  auto* circle = go->GetComponent<CircleCollider2D>();
  EXPECT_FALSE(circle->hasMaterial());
  // Without a material of its own the collider reports a friction of 0.4.
  EXPECT_FLOAT_EQ(circle->material().friction, 0.4f);
  circle->SetMaterial(PhysicsMaterial2D{0.1f, 0.8f});
  EXPECT_TRUE(circle->hasMaterial());
  // The Box2D fixture takes the new value at once, without a step.
  EXPECT_EQ(circle->fixture()->GetRestitution(), 0.8f);
  go->transform().SetLocalScale({2, 1});
  Rect r = circle->bounds();
  // The radius of 0.5 times the larger scale of 2 gives 1, so the width is 2.
  EXPECT_FLOAT_EQ(r.width, 2);  // a circle scales by the larger axis
  EXPECT_FLOAT_EQ(r.Center().x, 1);
}

TEST_F(PhysicsTest, BouncinessBouncesAndNoBounceStops) {
  Make("ground", {0, -0.5f}, Body::None, false, {20, 1});
  GameObject* bouncy = Make("bouncy", {0, 3}, Body::Dynamic, false, {1, 1}, 0.5f);
  GameObject* dull = Make("dull", {5, 3}, Body::Dynamic, false, {1, 1}, 0.5f);
  bouncy->GetComponent<Collider2D>()->SetMaterial(PhysicsMaterial2D{0.4f, 0.9f});
  float highest = -100;
  bool landed = false;
  for (int i = 0; i < 200; ++i) {
    Step();
    if (C(bouncy).collisionEnter > 0) landed = true;
    // Counted from the first landing on, because the starting height of 3 would otherwise pass the
    // check without a bounce.
    if (landed) highest = std::max(highest, bouncy->transform().position().y);
  }
  // The ball drops 2.5 to its resting height of 0.5. Keeping 0.9 of its speed would bring it back
  // up by about 2, so 1.5 leaves room for losses.
  EXPECT_GT(highest, 1.5f);
  EXPECT_NEAR(dull->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, RegisteredTypesLoadTheirFields) {
  RegisterPhysicsComponents(engine.registry());
  const ComponentType* rb = engine.registry().Find("Rigidbody2D");
  const ComponentType* box = engine.registry().Find("BoxCollider2D");
  const ComponentType* circle = engine.registry().Find("CircleCollider2D");
  ASSERT_TRUE(rb && box && circle);
  // The factory makes a component that sits on no object, so the fields have to be readable before
  // it is part of a scene.
  auto comp = rb->factory();
  LoadContext ctx(&engine, "test.json");
  ASSERT_TRUE(rb->FindField("bodyType")->read(*comp, Json("Kinematic"), ctx));
  EXPECT_EQ(static_cast<Rigidbody2D&>(*comp).bodyType(), RigidbodyType2D::Kinematic);
  // An unknown name is reported by returning false.
  EXPECT_FALSE(rb->FindField("bodyType")->read(*comp, Json("Floating"), ctx));
  auto b = box->factory();
  ASSERT_TRUE(box->FindField("size")->read(*b, Json::array({2, 3}), ctx));
  // The material names just its bounciness; leaving out the friction is allowed and still counts
  // as having a material.
  ASSERT_TRUE(box->FindField("sharedMaterial")->read(*b, Json{{"bounciness", 0.5}}, ctx));
  EXPECT_EQ(static_cast<BoxCollider2D&>(*b).size(), (Vec2{2, 3}));
  EXPECT_TRUE(static_cast<BoxCollider2D&>(*b).hasMaterial());
  EXPECT_FLOAT_EQ(static_cast<BoxCollider2D&>(*b).material().bounciness, 0.5f);
  EXPECT_NE(circle->FindField("radius"), nullptr);
}

}  // namespace
}  // namespace physicstest
