// Swept triggers: the shots the engine flies itself. They must fly as a Box2D body would, find
// what they pass through even when one step carries them over it, and end their pairs like
// Box2D's when they or the other side leave.
#include <cmath>

#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using namespace engine;

/// A small circle trigger on a dynamic body, flown by the engine when `swept`.
GameObject* Shot(Engine& e, const std::string& name, Vec2 pos, bool swept, int layer = 0) {
  GameObject* go = e.NewObject(name);
  go->SetLayer(layer);
  go->transform().SetPosition(pos);
  auto* rb = go->AddComponent<Rigidbody2D>();
  auto* circle = go->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.06f);
  circle->SetIsTrigger(true);
  go->AddComponent<Contacts>();
  rb->SetSweptTrigger(swept);
  return go;
}

TEST_F(PhysicsTest, SweptTriggerFliesLikeABox2DBody) {
  struct Case {
    const char* name;
    Vec2 velocity;
    float gravityScale, drag, angularVelocity, angularDrag;
    Vec2 forceEachStep;  ///< Force mode, added before every step
    Vec2 impulse;        ///< once, before the first step
  } cases[] = {
      {"straight and fast", {30, 4}, 0, 0, 0, 0.05f, {}, {}},
      {"a grenade's arc", {6, 9}, 1, 0, 200, 0.5f, {}, {}},
      {"weaving under forces with drag", {12, 0}, 0.3f, 0.4f, 0, 0.05f, {0, 150}, {}},
      {"pushed once", {}, 0, 0, 0, 0.05f, {}, {40, -3}},
      {"faster than a step may carry it", {400, 0}, 0, 0, 0, 0.05f, {}, {}},
  };
  // Side by side on layers that ignore each other.
  Physics2D::IgnoreLayerCollision(engine, 9, 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* ref = Shot(engine, "box2d", {0, 0}, false, 9);
    GameObject* swept = Shot(engine, "swept", {0, 0}, true, 10);
    for (GameObject* go : {ref, swept}) {
      Rigidbody2D& rb = Rb(go);
      rb.SetGravityScale(c.gravityScale);
      rb.SetDrag(c.drag);
      rb.SetAngularDrag(c.angularDrag);
      rb.SetVelocity(c.velocity);
      rb.SetAngularVelocity(c.angularVelocity);
      rb.AddForce(c.impulse, ForceMode2D::Impulse);
    }
    for (int i = 0; i < 40; ++i) {
      Rb(ref).AddForce(c.forceEachStep);
      Rb(swept).AddForce(c.forceEachStep);
      Step();
    }
    Vec2 a = ref->transform().position();
    Vec2 b = swept->transform().position();
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(ref->transform().rotation(), swept->transform().rotation(), 1e-2f);
    EXPECT_NEAR(Rb(ref).velocity().x, Rb(swept).velocity().x, 1e-3f);
    EXPECT_NEAR(Rb(ref).velocity().y, Rb(swept).velocity().y, 1e-3f);
    EXPECT_EQ(C(swept).triggerEnter, 0);
    engine.Destroy(ref);
    engine.Destroy(swept);
  }
}

TEST_F(PhysicsTest, SweptTriggerFindsWhatOneStepCarriesItOver) {
  engine.settings().gravity = {0, 0};
  Physics2D::IgnoreLayerCollision(engine, 9, 12);
  // 60 m/s: 1.2 m a step, so the shot is before the 5 cm wall after one step and past it
  // after the next; no position of the shot at a step's end overlaps the wall.
  struct Case {
    const char* name;
    Body wallBody;
    bool wallTrigger;
    int wallLayer;
    bool kinematicShot;
    bool reports;
  } cases[] = {
      {"static wall", Body::None, false, 0, false, true},
      {"thin enemy on a dynamic body", Body::Dynamic, false, 0, false, true},
      {"trigger zone", Body::None, true, 0, false, true},
      {"kinematic target", Body::Kinematic, false, 0, false, true},
      {"a layer the shot ignores", Body::None, false, 12, false, false},
      {"kinematic shot against static ground", Body::None, false, 0, true, false},
  };
  float y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* wall = Make("wall", {5, y}, c.wallBody, c.wallTrigger, {0.05f, 2}, 0, c.wallLayer);
    if (c.wallBody == Body::Dynamic) Rb(wall).SetGravityScale(0);
    GameObject* shot = Shot(engine, "shot", {0, y}, true, 9);
    if (c.kinematicShot) Rb(shot).SetBodyType(RigidbodyType2D::Kinematic);
    Rb(shot).SetVelocity({60, 0});
    Step(10);
    EXPECT_GT(shot->transform().position().x, 10);
    const int n = c.reports ? 1 : 0;
    EXPECT_EQ(C(shot).triggerEnter, n);
    EXPECT_EQ(C(shot).triggerExit, n);
    EXPECT_EQ(C(wall).triggerEnter, n);
    EXPECT_EQ(C(wall).triggerExit, n);
    EXPECT_EQ(C(wall).collisionEnter, 0);  // a trigger never pushes
    y += 10;
  }
}

TEST_F(PhysicsTest, SweptTriggerStaysInsideAndEndsWhenEitherSideLeaves) {
  engine.settings().gravity = {0, 0};
  enum class How { DisableShotCollider, DeactivateShot, StopSimulatingShot, DeactivateTarget, DestroyTarget };
  struct Case {
    const char* name;
    How how;
  } cases[] = {
      {"the shot's collider is switched off", How::DisableShotCollider},
      {"the shot goes back to its pool", How::DeactivateShot},
      {"the shot stops simulating", How::StopSimulatingShot},
      {"the target is deactivated", How::DeactivateTarget},
      {"the target is destroyed", How::DestroyTarget},
  };
  float y = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* zone = Make("zone", {3, y}, Body::None, true, {4, 2});
    GameObject* shot = Shot(engine, "shot", {0, y}, true);
    Rb(shot).SetVelocity({10, 0});
    Step(10);  // 1 m into the zone, still inside
    ASSERT_EQ(C(shot).log, std::vector<std::string>{"tenter:zone"});
    EXPECT_GT(C(shot).triggerStay, 3);
    EXPECT_GT(C(zone).triggerStay, 3);
    EXPECT_TRUE(Physics2D::IsTouching(*shot->GetComponent<Collider2D>(), *zone->GetComponent<Collider2D>()));
    switch (c.how) {
      case How::DisableShotCollider: shot->GetComponent<Collider2D>()->SetEnabled(false); break;
      case How::DeactivateShot: shot->SetActive(false); break;
      case How::StopSimulatingShot: Rb(shot).SetSimulated(false); break;
      case How::DeactivateTarget: zone->SetActive(false); break;
      case How::DestroyTarget: engine.Destroy(zone); break;
    }
    // The side still there hears the Exit, and the pair reports nothing more.
    GameObject* stays = (c.how == How::DeactivateTarget || c.how == How::DestroyTarget) ? shot : zone;
    Step();  // destroys are carried out at the end of the frame
    EXPECT_EQ(C(stays).triggerExit, 1);
    EXPECT_EQ(C(stays).log.back(), stays == shot ? "texit:zone" : "texit:shot");
    const int stay0 = C(stays).triggerStay;
    Step(3);
    EXPECT_EQ(C(stays).triggerStay, stay0);
    EXPECT_EQ(C(stays).triggerExit, 1);
    EXPECT_EQ(C(stays).triggerEnter, 1);
    y += 10;
  }
}

}  // namespace
}  // namespace physicstest
