// Polygon, edge and chain colliders, and one-way platforms.
#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using namespace engine;

/// A static object at the origin with one point collider of type T through `points`.
template <class T>
T* Ground(Engine& engine, const std::string& name, std::vector<Vec2> points) {
  GameObject* go = engine.NewObject(name);
  auto* c = go->AddComponent<T>();
  c->SetPoints(std::move(points));
  go->AddComponent<Contacts>();
  return c;
}

TEST_F(PhysicsTest, BallRestsOnEveryPointShape) {
  // A slope from (-4, 0) up to (4, 2): the ball must come to rest on the line, whatever shape
  // carries it.
  struct Case {
    const char* name;
    std::function<Collider2D*()> make;
  } cases[] = {
      {"polygon", [&] { return Ground<PolygonCollider2D>(engine, "g", {{-4, -1}, {4, -1}, {4, 2}, {-4, 0}}); }},
      {"edge", [&] { return Ground<EdgeCollider2D>(engine, "g", {{-4, 0}, {4, 2}}); }},
      {"chain", [&] { return Ground<ChainCollider2D>(engine, "g", {{-8, 0}, {-4, 0}, {4, 2}, {8, 2}}); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Collider2D* ground = c.make();
    GameObject* ball = Make("ball", {0, 3}, Body::Dynamic, false, {1, 1}, 0.25f);
    Rb(ball).SetFixedRotation(true);
    Step(60);
    // On the slope y = 1 + x/4 the centre sits one radius along the normal.
    Vec2 p = ball->transform().position();
    float surface = 1 + p.x / 4;
    EXPECT_GT(p.y, surface);
    EXPECT_LT(p.y, surface + 0.4f);
    EXPECT_EQ(C(ball).collisionEnter, 1);
    EXPECT_TRUE(Physics2D::IsTouching(*ball->GetComponent<Collider2D>(), *ground));
    engine.Destroy(&ground->gameObject());
    engine.Destroy(ball);
    Step();
  }
}

TEST_F(PhysicsTest, PointShapesAnswerQueriesAndBounds) {
  auto* poly = Ground<PolygonCollider2D>(engine, "poly", {{0, 0}, {2, 0}, {1, 2}});
  poly->gameObject().transform().SetPosition({10, 0});
  auto* chain = Ground<ChainCollider2D>(engine, "chain", {{-2, 0}, {0, 1}, {2, 0}});
  Step();
  EXPECT_TRUE(poly->OverlapPoint({11, 0.5f}));
  EXPECT_FALSE(poly->OverlapPoint({10.1f, 1.8f}));  // outside the slanted side
  EXPECT_FALSE(chain->OverlapPoint({0, 0.5f}));     // a line holds no area
  Rect b = chain->bounds();
  EXPECT_FLOAT_EQ(b.x, -2);
  EXPECT_FLOAT_EQ(b.width, 4);
  EXPECT_FLOAT_EQ(b.height, 1);
  RaycastHit2D hit = Physics2D::Raycast(engine, {0, 5}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, chain);
  EXPECT_NEAR(hit.point.y, 1, 1e-4f);
  hit = Physics2D::Raycast(engine, {11, 5}, {0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, poly);
}

TEST_F(PhysicsTest, DegeneratePointListsDoNotBreakTheWorld) {
  // Too few points, repeated points, a closed chain of two points, more than eight polygon
  // points, collinear polygon points: each builds something and the world keeps stepping.
  Ground<PolygonCollider2D>(engine, "p0", {});
  Ground<PolygonCollider2D>(engine, "p1", {{0, 0}, {1, 0}, {2, 0}});
  std::vector<Vec2> circle;
  for (int i = 0; i < 12; ++i) circle.push_back({std::cos(i * 0.5236f), std::sin(i * 0.5236f)});
  Ground<PolygonCollider2D>(engine, "p12", circle);
  Ground<EdgeCollider2D>(engine, "e1", {{0, 0}});
  Ground<EdgeCollider2D>(engine, "e2", {{0, 0}, {0, 0}});
  auto* loop = Ground<ChainCollider2D>(engine, "c2", {{0, 0}, {1, 0}, {1, 0}});
  loop->SetLoop(true);
  GameObject* ball = Make("ball", {0, 3}, Body::Dynamic, false, {1, 1}, 0.25f);
  Step(30);
  EXPECT_TRUE(std::isfinite(ball->transform().position().y));
  // Changing the points of a live chain rebuilds it.
  loop->SetPoints({{-3, -1}, {3, -1}, {3, -2}, {-3, -2}});
  Step(30);
  EXPECT_TRUE(std::isfinite(ball->transform().position().y));
}

TEST_F(PhysicsTest, OneWayPlatformLetsBodiesUpThroughAndCarriesThemOnTop) {
  GameObject* platform = Make("platform", {0, 2}, Body::None, false, {6, 0.5f});
  platform->AddComponent<PlatformEffector2D>();
  GameObject* floor = Make("floor", {0, -0.5f}, Body::None, false, {20, 1});
  (void)floor;
  // Jumps from the floor under the platform: passes through, never reported, and lands on top.
  GameObject* body = Make("body", {0, 0.5f}, Body::Dynamic, false, {0.5f, 0.5f});
  Rb(body).SetFixedRotation(true);
  Step();
  Rb(body).SetVelocity({0, 11});
  bool wasAbove = false;
  for (int i = 0; i < 120; ++i) {
    Step();
    if (body->transform().position().y > 2.3f) wasAbove = true;
    if (!wasAbove) {
      EXPECT_EQ(C(platform).collisionEnter, 0) << "frame " << i;
    }
  }
  ASSERT_TRUE(wasAbove);
  float y = body->transform().position().y;
  EXPECT_NEAR(y, 2.25f + 0.25f, 0.05f);  // resting on the platform's top
  EXPECT_EQ(C(platform).collisionEnter, 1);
  EXPECT_TRUE(Physics2D::IsTouching(*body->GetComponent<Collider2D>(), *platform->GetComponent<Collider2D>()));
  // A ground check under the body still finds the platform.
  RaycastHit2D hit = Physics2D::Raycast(engine, body->transform().position() - Vec2{0, 0.3f}, {0, -1}, 1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject(), platform);

  // From the side the body walks through; without the effector it would be stopped.
  GameObject* walker = Make("walker", {-5, 1.9f}, Body::Dynamic, false, {0.5f, 0.5f});
  Rb(walker).SetGravityScale(0);
  Rb(walker).SetVelocity({6, 0});
  Step(120);
  EXPECT_GT(walker->transform().position().x, 3.5f);

  // Switched off, the platform is solid from below.
  platform->GetComponent<PlatformEffector2D>()->useOneWay = false;
  GameObject* jumper = Make("jumper", {0, 0.5f}, Body::Dynamic, false, {0.5f, 0.5f});
  Rb(jumper).SetFixedRotation(true);
  Step();
  Rb(jumper).SetVelocity({0, 11});
  Step(60);
  EXPECT_LT(jumper->transform().position().y, 1.8f);
}

}  // namespace
}  // namespace physicstest
