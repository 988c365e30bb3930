// Every route of the scene flow, walked by pressing the screens' buttons; the loading screen's
// tip and progress bar.
#include "engine/ui/selectable.h"
#include "game/shell/pref_keys.h"
#include "game/shell/scene_names.h"
#include "shell_fixture.h"

namespace brassfang::testing {
namespace {

class SceneFlowTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    MyGamemanager::isOpenAd = false;
    world = std::make_unique<ShellWorld>(PrefsPath());
  }
  // The world goes first: its store finishes a save still being written before the folder goes.
  void TearDown() override {
    world.reset();
    ShellTest::TearDown();
  }
  /// Presses the button at `path` in the active scene and runs frames until the flow settles.
  void Press(const std::string& path, int frames = 40) {
    engine::GameObject* o = world->engine->Find(path.substr(0, path.find('/')));
    ASSERT_NE(o, nullptr) << path;
    if (path.find('/') != std::string::npos) o = o->Find(path.substr(path.find('/') + 1));
    ASSERT_NE(o, nullptr) << path;
    auto* b = o->GetComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << path;
    b->Press();
    world->engine->RunFrames(frames, 1.0 / 60);
  }
  std::string Scene() const { return world->Scene(); }
  std::unique_ptr<ShellWorld> world;
};

TEST_F(SceneFlowTest, SceneListInBuildOrder) {
  // The nine game scenes come first, in build order; tools and sheets may follow them.
  ASSERT_GE(world->engine->sceneCountInBuildSettings(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(world->engine->SceneNameByBuildIndex(i), kSceneNames[i]);
  EXPECT_EQ(ZoneSceneName(0), "MainGame");
  EXPECT_EQ(ZoneSceneName(4), "MainGame_zone5");
}

TEST_F(SceneFlowTest, WalkEveryRoute) {
  world->Run("Start", 5);
  Press("Canvas/Buttons/PlayButton");
  EXPECT_EQ(Scene(), "MainMenu");

  Press("Canvas/QuitButton");  // the quit question answered Yes
  Press("Canvas/QuitPanel/Board/Buttons/Yes");
  EXPECT_EQ(Scene(), "Start");

  Press("Canvas/Buttons/ShopButton");
  EXPECT_EQ(Scene(), "Shop");
  EXPECT_EQ(Context::currentScene, "Start");
  Press("Canvas/BackButton", 1);
  EXPECT_EQ(Scene(), "Loading");
  world->engine->RunFrames(40, 1.0 / 60);
  EXPECT_EQ(Scene(), "Start");

  Press("Canvas/Buttons/PlayButton");
  Press("Canvas/ShopButton");  // the zone map's shop: directly
  EXPECT_EQ(Scene(), "Shop");
  EXPECT_EQ(Context::currentScene, "MainMenu");
  Press("Canvas/PlayButton");
  EXPECT_EQ(Scene(), "MainMenu");

  // Every zone open, so each can be played from the map: the map opens on the zone played last
  // and the next arrow centres the one after it.
  for (const char* key : {"zone2", "zone3", "zone4", "zone5"}) world->prefs->SetInt(key, 1);
  for (int zone = 0; zone < 5; ++zone) {
    if (zone > 0) Press("Canvas/NextButton");
    Press("Canvas/PlayButton", 30);
    EXPECT_EQ(LoadingController::destinationSceneName, ZoneSceneName(zone));
    world->engine->RunFrames(40, 1.0 / 60);
    EXPECT_EQ(Scene(), ZoneSceneName(zone));
    EXPECT_EQ(MyGamemanager::curMapLevel, zone + 1);
    Press("Level/Canvas/HUD/PauseButton");  // a level is left from its pause panel
    Press("Level/Canvas/PausePanel/Buttons/Home");
    EXPECT_EQ(Scene(), "MainMenu");
  }

  Press("Canvas/PreviousButton");
  Press("Canvas/PreviousButton");
  Press("Canvas/PlayButton", 80);
  ASSERT_EQ(Scene(), "MainGame_zone3");
  Press("Level/Canvas/HUD/PauseButton");
  Press("Level/Canvas/PausePanel/Buttons/Restart");  // the restart question, answered Yes
  Press("RestartWindow/Panel/Buttons/Yes");
  EXPECT_EQ(Scene(), "MainGame_zone3");
  Press("Level/Canvas/HUD/PauseButton");
  Press("Level/Canvas/PausePanel/Buttons/Shop");  // a level's shop goes through the loading screen
  EXPECT_EQ(Scene(), "Shop");
  EXPECT_EQ(Context::currentScene, "MainGame_zone3");
  Press("Canvas/BackButton");
  EXPECT_EQ(Scene(), "MainGame_zone3");
}

TEST_F(SceneFlowTest, ShopBackWithoutAnOriginGoesToStart) {
  world->Run("Shop", 2);
  Press("Canvas/BackButton", 1);
  EXPECT_EQ(Scene(), "Start");
}

TEST_F(SceneFlowTest, BackKeyInTheShopIsItsBackButton) {
  world->Run("Start", 2);
  Press("Canvas/Buttons/ShopButton");
  ASSERT_EQ(Scene(), "Shop");
  world->engine->Get<engine::Input>()->InjectKey(engine::KeyCode::Escape, true);
  world->engine->RunFrames(40, 1.0 / 60);
  EXPECT_EQ(Scene(), "Start");
}

TEST(TipRuleTest, ChineseTipsReplaceTheFirstFour) {
  std::vector<std::string> tips = {"t0", "t1", "t2", "t3", "t4", "t5"};
  struct Case {
    int a, language;
    std::string expected;
  };
  for (const Case& c : {Case{0, 0, "尝试在暂停屏幕中设置按钮的位置和大小！"}, Case{1, 0, "暂停屏幕中有“控制器配置”"},
                        Case{2, 0, "你可以在商店升级你的武器和角色"}, Case{3, 0, "你可以在商店升级你的武器和角色"},
                        Case{4, 0, "t4"}, Case{5, 0, "t5"}, Case{0, 1, "t0"}, Case{3, 1, "t3"}}) {
    EXPECT_EQ(LoadingController::TipFor(tips, c.a, c.language), c.expected) << c.a << "/" << c.language;
  }
}

TEST_F(SceneFlowTest, LoadingShowsATipAndFillsTheBar) {
  MyGamemanager::language = 1;
  LoadingController::destinationSceneName = "MainMenu";
  world->engine->LoadScene("Loading");
  world->engine->RunFrames(1, 1.0 / 60);
  auto* controller = world->engine->FindObjectOfType<LoadingController>();
  ASSERT_NE(controller, nullptr);
  ASSERT_FALSE(controller->tipContents.empty());
  const auto& tips = controller->tipContents;
  EXPECT_NE(std::find(tips.begin(), tips.end(), controller->shownTip), tips.end());
  EXPECT_TRUE(controller->loadingImage->activeSelf());
  float last = controller->loadingBar->transform().localScale().x;
  for (int i = 0; i < 60 && Scene() == "Loading"; ++i) {
    world->engine->RunFrames(1, 1.0 / 60);
    if (Scene() != "Loading") break;
    float now = controller->loadingBar->transform().localScale().x;
    EXPECT_GE(now, last);
    EXPECT_EQ(controller->loadingBar->transform().localScale().y, 1.0f);
    last = now;
  }
  EXPECT_EQ(Scene(), "MainMenu");
  EXPECT_EQ(LoadingController::destinationSceneName, "MainMenu");  // keeps its last value
}

}  // namespace
}  // namespace brassfang::testing
