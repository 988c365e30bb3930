// The shared utilities: the singleton base, the camera shake, the label pool, the list helpers
// and the template registry.
#include <numeric>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/util/extension_methods.h"
#include "game/util/prefab_manager.h"
#include "game/util/shake_mobile.h"
#include "game/util/singleton.h"
#include "game/util/ui_text_pooling.h"
#include "level_fixture.h"

namespace brassfang::testing {
namespace {

// Drives each shared helper through its own calls and checks the state it leaves behind. Most
// tests run on the level fixture: BuildLevel starts a level, its optional callback adds the
// objects under test, and Step or Seconds lets frames pass so the components can act. Keeper is a
// minimal singleton that counts its OnAwake calls. Its instance is reached statically, so UtilTest
// resets it around each test. The list helpers need no scene and run on a seeded random generator
// alone.
class Keeper : public Singleton<Keeper> {
 public:
  static constexpr const char* kObjectName = "Keeper";
  int awakes = 0;

 protected:
  void OnAwake() override { ++awakes; }
};

class UtilTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    // Without this reset a Keeper left by an earlier test could be taken for this test's first
    // one. TearDown repeats it in reverse order, before the level goes.
    Keeper::ResetInstanceForTests();
  }
  void TearDown() override {
    Keeper::ResetInstanceForTests();
    LevelTest::TearDown();
  }
};

TEST_F(UtilTest, SingletonKeepsTheFirstAndMakesOneWhenAskedFirst) {
  BuildLevel();
  Step();
  Keeper& made = Keeper::Instance(E());
  EXPECT_EQ(made.gameObject().name, "Keeper");
  EXPECT_EQ(made.awakes, 1);
  // The same address shows that the second call found the first object instead of making another.
  EXPECT_EQ(&Keeper::Instance(E()), &made);

  // A second copy, as a reloaded scene would bring, removes its own object.
  engine::GameObject* dup = E().NewObject("Duplicate");
  dup->AddComponent<Keeper>();
  Step();
  // The search covers inactive objects, so a duplicate that was only switched off would fail here
  // too.
  EXPECT_EQ(E().FindIncludingInactive("Duplicate"), nullptr);
  // The first survives a scene load.
  BuildLevel();
  Step();
  EXPECT_EQ(&Keeper::Instance(E()), &made);
  EXPECT_EQ(E().FindObjectsOfType<Keeper>(true).size(), 1u);
}

TEST_F(UtilTest, ShakeMovesTheCameraForItsDurationAndPutsTheHeightBack) {
  // The zone name decides the axes: in zone2 the camera shakes in height only, in zone1 sideways
  // as well.
  for (const char* zone : {"zone1", "zone2"}) {
    LevelRefs& r = BuildLevel({}, [zone](engine::Scene&, LevelRefs& l) {
      l.gc->zoneName = zone;
      l.gc->engine().NewObject("Shake")->AddComponent<Shake_Mobile>();
    });
    Step();
    // With following off, only the shake can move the camera. 5 and 1.5 are exact as floats, so
    // the plain comparisons below are reliable.
    r.gc->SetCameraFollow(false);
    r.camera->transform().SetPosition({5, 1.5f});
    auto* shake = E().FindObjectOfType<Shake_Mobile>();
    shake->ShakeCamera(0.4f, 0.5f);
    bool movedX = false, movedY = false, belowStart = false;
    // The flags collect over 20 frames, since a single frame need not show every movement. The
    // height may rise above 1.5 but never drop below it.
    for (int f = 0; f < 20; ++f) {
      Step();
      engine::Vec2 p = r.camera->transform().position();
      movedX = movedX || p.x != 5;
      movedY = movedY || p.y != 1.5f;
      belowStart = belowStart || p.y < 1.5f;
    }
    EXPECT_EQ(movedX, std::string(zone) != "zone2") << zone;
    EXPECT_TRUE(movedY) << zone;
    EXPECT_FALSE(belowStart) << zone;
    Seconds(0.5f);
    // Only the height is checked for its return; where x ends is left open.
    EXPECT_EQ(r.camera->transform().position().y, 1.5f) << zone;
    EXPECT_EQ(shake->CameraOldYPos, Shake_Mobile::kNoShake);

    // Paused: nothing moves.
    E().time().timeScale = 0;
    engine::Vec2 before = r.camera->transform().position();
    shake->ShakeCamera(0.4f, 0.5f);
    Step(10);
    EXPECT_EQ(r.camera->transform().position().x, before.x);
    EXPECT_EQ(r.camera->transform().position().y, before.y);
    // The second zone needs running time again for its own shake.
    E().time().timeScale = 1;
  }
}

TEST_F(UtilTest, LabelPoolHandsOutWhiteLabelsLastInFirstOut) {
  BuildLevel();
  Step();
  engine::GameObject* prefab = UiObject(E(), "Toast", nullptr);
  prefab->AddComponent<engine::Label>()->text = "hi";
  engine::GameObject* parent = E().NewObject("Toasts");
  UITextPooling pool;
  pool.m_prefab = prefab;
  pool.preloadAmount = 2;
  pool.Init(E(), parent);
  ASSERT_EQ(pool.Count(), 2);
  auto color = [](engine::GameObject* o) { return o->GetComponent<engine::Label>()->color; };
  EXPECT_TRUE(color(pool.listObjects()[0].Get()) == UITextPooling::clear);
  // Noted before spawning, because Spawn takes the label from the end of the list.
  engine::GameObject* last = pool.listObjects()[1].Get();
  engine::GameObject* a = pool.Spawn(false);
  EXPECT_EQ(a, last);
  EXPECT_TRUE(color(a) == UITextPooling::white);
  EXPECT_TRUE(a->activeSelf());
  pool.Spawn(false);
  engine::GameObject* fresh = pool.Spawn(false);  // empty: a new one, left transparent
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(color(fresh) == UITextPooling::clear);
  EXPECT_EQ(fresh->parent(), parent);
  // The argument matters for a label made on demand: true gives white, false left the previous one
  // transparent. A pooled label came out white even with false.
  EXPECT_TRUE(color(pool.Spawn(true)) == UITextPooling::white);
  EXPECT_EQ(pool.Count(), 0);
  pool.Despawn(a);
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_TRUE(color(a) == UITextPooling::clear);
  EXPECT_TRUE(a->activeSelf());  // free labels stay active, only transparent
  // Takes the one free label, so the next Spawn meets an empty pool and, with autoInstance off,
  // returns null.
  pool.Spawn(false);
  pool.autoInstance = false;
  EXPECT_EQ(pool.Spawn(true), nullptr);
}

TEST(ListUtilities, ShuffleKeepsTheElementsAndRangesIncludeOnlyTheirStart) {
  engine::Random random(7);
  std::vector<int> empty;
  ExtensionMethods::Shuffle(empty, random);
  EXPECT_TRUE(empty.empty());
  std::vector<int> one{4};
  ExtensionMethods::Shuffle(one, random);
  EXPECT_EQ(one, std::vector<int>{4});
  std::vector<int> many(20);
  std::iota(many.begin(), many.end(), 0);
  std::vector<int> shuffled = many;
  ExtensionMethods::Shuffle(shuffled, random);
  // A shuffle may by chance leave the order as it was; the fixed seed makes the outcome
  // repeatable.
  EXPECT_NE(shuffled, many);
  std::vector<int> sorted = shuffled;
  std::sort(sorted.begin(), sorted.end());
  // Sorting gives back 0 to 19, so no element was lost or doubled.
  EXPECT_EQ(sorted, many);
  ExtensionMethods::Swap(one, 0, 0);
  EXPECT_EQ(one, std::vector<int>{4});

  // Equal bounds are a special case: a range without its end would hold nothing, yet the result is
  // 5.
  EXPECT_EQ((RandomNumber{5, 5}).Number(random), 5);
  bool sawMin = false;
  for (int i = 0; i < 200; ++i) {
    int n = RandomNumber{3, 6}.Number(random);
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 6);
    sawMin = sawMin || n == 3;
  }
  EXPECT_TRUE(sawMin);
}

TEST_F(UtilTest, PrefabManagerFindsTemplatesByNameAndKeepsTheFirstOfTwo) {
  // Capturing starts before the level is built, so the message about the duplicate is caught when
  // the templates are registered.
  engine::LogCapture log;
  BuildLevel({}, [](engine::Scene&, LevelRefs& l) {
    engine::Engine& e = l.gc->engine();
    engine::GameObject* a = Prototype(e, "Trail");
    // Both templates are named "Trail"; only the tags tell which one the lookup returns.
    a->tag = "first";
    engine::GameObject* b = Prototype(e, "Trail");
    b->tag = "second";
    engine::GameObject* c = Prototype(e, "Spark");
    auto* pm = e.NewObject("Prefabs")->AddComponent<PrefabManager>();
    pm->PrebObj = {a, b, c};
  });
  Step();
  PrefabManager* pm = PrefabManager::ins.Get();
  ASSERT_NE(pm, nullptr);
  ASSERT_NE(pm->GetObject("Trail"), nullptr);
  EXPECT_EQ(pm->GetObject("Trail")->tag, "first");
  EXPECT_NE(pm->GetObject("Spark"), nullptr);  // registered after the duplicate too
  EXPECT_EQ(pm->GetObject("Missing"), nullptr);
  EXPECT_EQ(log.Count("a second template named \"Trail\""), 1);
}

}  // namespace
}  // namespace brassfang::testing
