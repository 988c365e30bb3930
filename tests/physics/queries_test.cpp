// Queries: layer masks, result order, triggers, and casts that start inside a collider.
#include "tests/physics/physics_fixture.h"

namespace physicstest {
namespace {

using namespace engine;

// Lays out a row of unit boxes for the queries. Along x, near_ fills 1.5 to 2.5, the twins 3.5 to
// 4.5, zone 5.5 to 6.5 and far_ 7.5 to 8.5, and the ranges in the tests are chosen to end in the
// gaps. Gravity is off so that far_, the one dynamic body, stays put.
class QueryTest : public PhysicsTest {
 protected:
  QueryTest() {
    engine.settings().gravity = {0, 0};
    // Boxes along +x: near (layer 8), twinA and twinB at the same place (layer 9, made in that
    // order), far (layer 8), a trigger (layer 10) in between.
    near_ = Make("near", {2, 0}, Body::None, false, {1, 1}, 0, 8);
    twinB = Make("twinA", {4, 0}, Body::None, false, {1, 1}, 0, 9);
    // twinB holds the first twin just until this line. Afterwards twinA is the one created first,
    // which the tie-breaking tests rely on.
    twinA = twinB;
    twinB = Make("twinB", {4, 0}, Body::None, false, {1, 1}, 0, 9);
    zone = Make("zone", {6, 0}, Body::None, true, {1, 1}, 0, 10);
    far_ = Make("far", {8, 0}, Body::Dynamic, false, {1, 1}, 0, 8);
    Step();
  }
  // Keeps the order of the hits, so comparing names also checks sorting.
  static std::vector<std::string> Names(const std::vector<RaycastHit2D>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.gameObject()->name);
    return out;
  }
  static std::vector<std::string> Names(const std::vector<Collider2D*>& list) {
    std::vector<std::string> out;
    for (const auto* c : list) out.push_back(c->gameObject().name);
    return out;
  }
  GameObject *near_, *twinA, *twinB, *zone, *far_;
};

TEST_F(QueryTest, RaycastFirstHitWithMask) {
  RaycastHit2D hit = Physics2D::Raycast(engine, {0, 0}, {1, 0}, 100, kAllLayers);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.gameObject(), near_);
  EXPECT_NEAR(hit.point.x, 1.5f, 0.02f);  // the entry face (boxes carry a 0.01 skin)
  EXPECT_NEAR(hit.normal.x, -1, 1e-5f);
  // The ray starts at x = 0 and runs along +x, so distance and point.x are the same number. The
  // fraction is that distance over the ray's length of 100, about 0.015.
  EXPECT_NEAR(hit.distance, hit.point.x, 1e-4f);
  EXPECT_NEAR(hit.fraction, hit.distance / 100, 1e-6f);

  struct Case {
    // Layer 9 holds both twins at equal distance, and the one created first must win. The third
    // mask works out to 0 and selects no layer; layer 12 is a valid bit with no object on it.
    uint32_t mask;
    const char* expected;  ///< nullptr: no hit
  } cases[] = {
      {1u << 9, "twinA"},
      {1u << 10, "zone"},
      {(1u << 8) & ~(1u << 8), nullptr},
      {1u << 12, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    RaycastHit2D h = Physics2D::Raycast(engine, {0, 0}, {1, 0}, 100, c.mask);
    if (!c.expected) {
      EXPECT_FALSE(h);
    } else {
      ASSERT_TRUE(h);
      EXPECT_EQ(h.gameObject()->name, c.expected);
    }
  }
  // Out of reach, and the other way.
  EXPECT_FALSE(Physics2D::Raycast(engine, {0, 0}, {1, 0}, 1.4f, kAllLayers));
  EXPECT_FALSE(Physics2D::Raycast(engine, {0, 0}, {-1, 0}, 100, kAllLayers));
}

TEST_F(QueryTest, RaycastAllIsSortedByDistanceThenCreation) {
  EXPECT_EQ(Names(Physics2D::RaycastAll(engine, {0, 0}, {1, 0}, 100, kAllLayers)),
            (std::vector<std::string>{"near", "twinA", "twinB", "zone", "far"}));
  // Cast from the far side, the order turns round, so sorting follows the ray and not creation.
  // The mask drops the twins and the zone.
  EXPECT_EQ(Names(Physics2D::RaycastAll(engine, {10, 0}, {-1, 0}, 100, 1u << 8)),
            (std::vector<std::string>{"far", "near"}));
  // The segment ends at x = 5, short of the zone's face at 5.5.
  EXPECT_EQ(Names(Physics2D::LinecastAll(engine, {0, 0}, {5, 0}, kAllLayers)),
            (std::vector<std::string>{"near", "twinA", "twinB"}));
  EXPECT_EQ(Physics2D::Linecast(engine, {10, 0}, {5, 0}, kAllLayers).gameObject(), far_);
  // The default mask leaves out layer 2 ("Ignore Raycast").
  near_->SetLayer(2);
  // No step lies between SetLayer and this query, so a layer change has to count at once.
  EXPECT_EQ(Physics2D::Raycast(engine, {0, 0}, {1, 0}).gameObject(), twinA);
}

// The flag sits on the subsystem and governs ray and overlap queries alike. From x = 5 the ray
// crosses the zone before far_, so leaving out the zone shows in the result.
TEST_F(QueryTest, TriggersCanBeLeftOut) {
  physics->queriesHitTriggers = false;
  EXPECT_EQ(Names(Physics2D::RaycastAll(engine, {5, 0}, {1, 0}, 100, kAllLayers)),
            (std::vector<std::string>{"far"}));
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {6, 0}, kAllLayers), nullptr);
  physics->queriesHitTriggers = true;
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {6, 0}, kAllLayers), zone->GetComponent<Collider2D>());
}

// The origin lies inside near_, and a length of 3 ends at x = 5, past the twins but before the
// zone.
TEST_F(QueryTest, CastStartingInsideAColliderReportsItFirst) {
  std::vector<RaycastHit2D> hits = Physics2D::RaycastAll(engine, {2, 0.2f}, {1, 0}, 3, kAllLayers);
  ASSERT_EQ(Names(hits), (std::vector<std::string>{"near", "twinA", "twinB"}));
  // A collider that contains the origin has no entry face to report. The hit has fraction 0, the
  // origin as its point and the reversed ray direction as its normal.
  EXPECT_EQ(hits[0].fraction, 0);
  EXPECT_EQ(hits[0].point, (Vec2{2, 0.2f}));
  EXPECT_EQ(hits[0].normal, (Vec2{-1, 0}));
  // With the flag off near_ is skipped, though the ray still leaves through its side, and the next
  // collider becomes the first hit.
  physics->queriesStartInColliders = false;
  EXPECT_EQ(Physics2D::Raycast(engine, {2, 0.2f}, {1, 0}, 3, kAllLayers).gameObject(), twinA);
}

TEST_F(QueryTest, OverlapsInCreationOrderWithMask) {
  // The circle spans x from 1.8 to 6.2, which reaches into near_ and zone but not to far_ at 7.5.
  // near_ and zone are farther from the centre than the twins, so the expected order is that of
  // creation, not distance.
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(engine, {4, 0}, 2.2f, kAllLayers)),
            (std::vector<std::string>{"near", "twinA", "twinB", "zone"}));
  EXPECT_EQ(Names(Physics2D::OverlapCircleAll(engine, {4, 0}, 2.2f, 1u << 9)),
            (std::vector<std::string>{"twinA", "twinB"}));
  EXPECT_EQ(Physics2D::OverlapCircle(engine, {4, 0}, 2.2f, 1u << 9), twinA->GetComponent<Collider2D>());
  // The circle's lowest point is at y = 1.5 and the boxes end at 0.5.
  EXPECT_EQ(Physics2D::OverlapCircle(engine, {3, 2}, 0.5f, kAllLayers), nullptr);
  // A turned box reaches where an upright one does not.
  EXPECT_EQ(Physics2D::OverlapBox(engine, {3, 0}, {0.2f, 3.2f}, 0, kAllLayers), nullptr);
  // Upright, the thin box covers x from 2.9 to 3.1, in the gap between near_ and the twins. Turned
  // by 90 degrees it covers 1.4 to 4.6 and touches all three.
  EXPECT_EQ(Names(Physics2D::OverlapBoxAll(engine, {3, 0}, {0.2f, 3.2f}, 90, kAllLayers)),
            (std::vector<std::string>{"near", "twinA", "twinB"}));
  // The boxes reach up to y = 0.5, so 0.4 is inside and 0.6, tested below, is outside.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll(engine, {4, 0.4f}, kAllLayers)),
            (std::vector<std::string>{"twinA", "twinB"}));
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {4, 0.6f}, kAllLayers), nullptr);
}

// The cases tell true outlines from bounding boxes. At (1.2, 1.2) the centres are 1.697 apart:
// radii of 1 + 0.71 reach that and 1 + 0.68 do not, although the bounding boxes overlap in both
// cases.
TEST_F(PhysicsTest, OverlapCircleIsExactAgainstCirclesAndTurnedBoxes) {
  GameObject* ball = Make("ball", {0, 0}, Body::None, false, {1, 1}, 1.0f);
  GameObject* diamond = Make("diamond", {10, 0});  // a unit box turned 45 degrees
  diamond->transform().SetRotation(45);
  Step();
  struct Case {
    Vec2 center;
    float radius;
    const GameObject* expected;
  } cases[] = {
      {{1.45f, 0}, 0.5f, ball},       // circles 0.95 apart from the rim: overlap
      {{1.55f, 0}, 0.5f, nullptr},    // 0.05 beyond
      {{1.2f, 1.2f}, 0.71f, ball},    // diagonal: 1.697 from the centre
      {{1.2f, 1.2f}, 0.68f, nullptr},
      {{10.9f, 0}, 0.25f, diamond},   // the corner reaches 10.707 (+ skin)
      {{11.0f, 0}, 0.25f, nullptr},
      {{10.5f, 0.5f}, 0.1f, nullptr}, // where the upright box's corner would be
      {{10, 0}, 0.01f, diamond},      // fully inside
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.center.x << "," << c.center.y << " r " << c.radius);
    Collider2D* found = Physics2D::OverlapCircle(engine, c.center, c.radius, kAllLayers);
    // A miss is mapped to nullptr, so one comparison serves hits and misses.
    EXPECT_EQ(found ? &found->gameObject() : nullptr, c.expected);
  }
}

// Three different switches hide a collider: an inactive object, a disabled collider and a body
// that is not simulated.
TEST_F(QueryTest, InactiveAndDisabledCollidersAreNotFound) {
  twinA->SetActive(false);
  twinB->GetComponent<Collider2D>()->SetEnabled(false);
  Rb(far_).SetSimulated(false);
  EXPECT_EQ(Names(Physics2D::RaycastAll(engine, {0, 0}, {1, 0}, 100, kAllLayers)),
            (std::vector<std::string>{"near", "zone"}));
  twinA->SetActive(true);
  // twinA is found again straight after activation, with no step in between, while twinB's
  // collider stays disabled.
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {4, 0}, kAllLayers), twinA->GetComponent<Collider2D>());
}

// Objects marked with DontDestroyOnLoad must answer queries next to those of the current scene,
// both before and after another scene is loaded.
TEST_F(QueryTest, PersistentSceneObjectsAreFoundToo) {
  GameObject* kept = Make("kept", {0, 5});
  GameObject* flyer = Make("flyer", {0, 10}, Body::Dynamic);
  Rb(flyer).SetVelocity({1, 0});
  engine.DontDestroyOnLoad(kept);
  engine.DontDestroyOnLoad(flyer);
  Step();
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {0, 5}, kAllLayers), kept->GetComponent<Collider2D>());
  engine.RegisterScene({"Other", "", nullptr});
  engine.LoadScene("Other");
  Step();
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {0, 5}, kAllLayers), kept->GetComponent<Collider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint(engine, {2, 0}, kAllLayers), nullptr);  // went with its scene
  // The body carries on in the persistent world.
  Step(48);
  // The flyer has moved for 1 + 1 + 48 = 50 frames, or one second at speed 1. A frame lost or a
  // velocity reset in the scene change would show here.
  EXPECT_NEAR(flyer->transform().position().x, 1, 1e-3f);
  EXPECT_EQ(Rb(flyer).velocity(), (Vec2{1, 0}));
}

}  // namespace
}  // namespace physicstest
