/*
 * Checks how scenes are loaded, replaced and kept. The fixture registers two scenes built by
 * callbacks and a listener that notes each finished load. The tests then load directly, from
 * inside a frame or asynchronously, and inspect the active scene, the surviving objects and the
 * journal. Objects passed to DontDestroyOnLoad move to the persistent scene and outlive a change
 * of scene.
 */
#include <gmock/gmock.h>

#include "core_fixture.h"

using namespace coretest;

namespace {

class SceneTest : public CoreTest {
 protected:
  // The order of registration gives the build index: First is 0 and Second is 1, as the listener's
  // "name#index" entries show.
  void SetUp() override {
    engine.RegisterScene({"First", "", [this](engine::Scene& s) { built.push_back(s.name()); Make("InFirst"); }});
    engine.RegisterScene({"Second", "", [this](engine::Scene& s) { built.push_back(s.name()); Make("InSecond"); }});
    engine.AddSceneLoadedListener([this](engine::Scene& s) { loaded.push_back(s.name() + "#" + std::to_string(s.buildIndex())); });
  }
  std::vector<std::string> built, loaded;
};

TEST_F(SceneTest, LoadByNameHappensAtEndOfFrameAndKeepsPersistentObjects) {
  engine.LoadScene("First");
  EXPECT_EQ(engine.activeScene().name(), "First");
  auto* keeper = engine.NewObject("Keeper");
  keeper->AddComponent<Recorder>()->label = "K";
  engine.DontDestroyOnLoad(keeper);
  engine::Handle<engine::GameObject> first(engine.Find("InFirst"));
  engine.Frame(0.02);
  // Drops the journal so far, so that the entries checked at the end come from the unloading.
  Take();

  // The request is made in the middle of a frame, and the new scene is active once that frame
  // returns. The component belongs to First and goes with it, so Second is loaded only once.
  struct Loader : engine::Component {
    void Update() override { engine().LoadScene("Second"); }
  };
  auto* trigger = engine.NewObject("Trigger")->AddComponent<Loader>();
  (void)trigger;
  engine.Frame(0.02);
  EXPECT_EQ(engine.activeScene().name(), "Second");
  EXPECT_FALSE(first);
  EXPECT_NE(engine.Find("Keeper"), nullptr);
  EXPECT_NE(engine.Find("InSecond"), nullptr);
  EXPECT_EQ(engine.SceneNameByBuildIndex(1), "Second");
  EXPECT_THAT(loaded, ::testing::ElementsAre("First#0", "Second#1"));
  // Objects of the unloaded scene were disabled and destroyed; the keeper was not.
  auto journal = Take();
  EXPECT_NE(std::find(journal.begin(), journal.end(), "InFirst.OnDestroy"), journal.end());
  EXPECT_EQ(std::find(journal.begin(), journal.end(), "K.OnDestroy"), journal.end());
}

TEST_F(SceneTest, KeptAliveWhileItsSceneLoadsWakesAtOnce) {
  engine.RegisterScene({"Keeps", "", [this](engine::Scene&) {
    auto* o = engine.NewObject("Early");
    o->AddComponent<Recorder>()->label = "E";
    engine.DontDestroyOnLoad(o);
  }});
  engine.LoadScene("Keeps");
  auto* early = engine.Find("Early");
  ASSERT_NE(early, nullptr);
  EXPECT_TRUE(early->activeInHierarchy());
  EXPECT_EQ(early->scene(), &engine.persistentScene());
}

TEST_F(SceneTest, EveryRootWakesWhenOneKeepsItselfAliveWhileWaking) {
  struct Keeper : engine::Component {
    // Leaves the scene's roots while they are being woken. A plain index loop over the live list
    // would then skip the next root, "After".
    void Awake() override { engine().DontDestroyOnLoad(&gameObject()); }
  };
  engine.RegisterScene({"Roots", "", [this](engine::Scene&) {
    Make("Before")->label = "B";
    engine.NewObject("Keeper")->AddComponent<Keeper>();
    Make("After")->label = "A";
    Make("Last")->label = "L";
  }});
  engine.LoadScene("Roots");
  for (const char* name : {"Before", "After", "Last"}) {
    auto* o = engine.Find(name);
    ASSERT_NE(o, nullptr) << name;
    EXPECT_TRUE(o->activeInHierarchy()) << name;
  }
  auto journal = Take();
  for (const char* awake : {"B.Awake", "A.Awake", "L.Awake"})
    EXPECT_NE(std::find(journal.begin(), journal.end(), awake), journal.end()) << awake;
  EXPECT_EQ(engine.Find("Keeper")->scene(), &engine.persistentScene());
}

TEST_F(SceneTest, AsyncLoadReportsProgressOverSeveralFrames) {
  engine.LoadScene("First");
  auto op = engine.LoadSceneAsync("Second");
  std::vector<float> progress;
  // The limit of six frames keeps a load that never finishes from hanging the test.
  for (int i = 0; i < 6 && !op->isDone; ++i) {
    engine.Frame(0.02);
    progress.push_back(op->progress);
  }
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(op->progress, 1.0f);
  EXPECT_GE(progress.size(), 3u);
  EXPECT_LT(progress.front(), 0.9f);
  EXPECT_EQ(engine.activeScene().name(), "Second");

  auto held = engine.LoadSceneAsync("First");
  // With activation held back, progress stops at 0.9 and the old scene stays active however many
  // frames pass; once it is allowed, a single frame completes the switch.
  held->allowSceneActivation = false;
  engine.RunFrames(6, 0.02);
  EXPECT_FLOAT_EQ(held->progress, 0.9f);
  EXPECT_EQ(engine.activeScene().name(), "Second");
  held->allowSceneActivation = true;
  engine.Frame(0.02);
  EXPECT_TRUE(held->isDone);
  EXPECT_EQ(engine.activeScene().name(), "First");
}

TEST_F(SceneTest, SceneFromDataFileWithReferencesAndErrors) {
  engine::LogCapture log;
  // There is no build callback here; the objects come from the data file. Its one unresolved path
  // is logged and does not stop the rest from loading.
  engine.RegisterScene({"FromFile", "scenes/CoreTestScene.json", nullptr});
  engine.LoadScene("FromFile");
  auto* a = engine.Find("Alpha");
  ASSERT_NE(a, nullptr);
  auto* r = a->GetComponent<Recorder>();
  EXPECT_EQ(r->value, 9);
  EXPECT_EQ(r->link.Get(), engine.Find("Beta")->Find("Inner"));
  EXPECT_EQ(log.Count("no object at path \"Nowhere\""), 1);
}

}  // namespace
