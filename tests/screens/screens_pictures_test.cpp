// Pictures of the level screens and the settings box in both languages, drawn by the offscreen
// renderer over a dusk backdrop and compared with tests/golden (BRASS_UPDATE_GOLDEN=1 rewrites
// them; every frame is also written to <build>/golden_out for a look).
#include <SDL2/SDL.h>

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/level/game_controller.h"
#include "game/level/level_panel.h"
#include "game/level/screens/level_screen.h"
#include "game/level/screens/lose_panel.h"
#include "screens_fixture.h"
#include "tests/golden/golden.h"

namespace brassfang::testing {
namespace {

// Each pass builds a world with PictureWorld(), sets prefs, puts up one screen and lets Expect()
// compare the frame. The two languages never share a world.
class ScreensPictures : public ScreensTest {
 protected:
  /// A world with the offscreen renderer (960x540) and an empty scene with a camera and the
  /// level's backdrop.
  ShellWorld& PictureWorld(int language) {
    MyGamemanager::isOpenAd = false;
    WorldOptions o = ScreensWorldOptions();
    // The base hook is copied and called first, so tweens and physics are still registered when
    // the renderer is added.
    auto before = o.beforeRegister;
    o.beforeRegister = [this, before](engine::Engine& e) {
      before(e);
      renderer = &e.AddSubsystem(std::make_unique<engine::Renderer>(
          engine::RendererOptions{.backend = engine::RenderBackend::Offscreen, .width = 960, .height = 540}));
    };
    // Assigned directly, because World() would build a world without the renderer. From here on
    // World() returns this one.
    world = std::make_unique<ShellWorld>(PrefsPath(), o);
    // The language is static and outlives a world, so it is set on every call, before the scene
    // and the screens are made.
    MyGamemanager::language = language;
    world->engine->RegisterScene({"Backdrop", "", [](engine::Scene& scene) {
                                    engine::Engine& e = scene.engine();
                                    engine::GameObject* cam = e.NewObjectIn("Main Camera", &scene, nullptr);
                                    cam->tag = "MainCamera";
                                    cam->AddComponent<engine::Camera>();
                                    engine::GameObject* canvas = e.NewObjectIn("Backdrop", &scene, nullptr);
                                    canvas->AddComponent<engine::Canvas>();
                                    auto* rt = canvas->AddComponent<engine::RectTransform>();
                                    // Anchors at opposite corners with a zero sizeDelta stretch
                                    // the backdrop over the whole canvas area.
                                    rt->SetAnchors({0, 0}, {1, 1});
                                    rt->sizeDelta = {0, 0};
                                    canvas->AddComponent<engine::Image>()->sprite = "art/shell/level_background.svg";
                                  }});
    world->Run("Backdrop", 1);
    return *world;
  }
  // Compares the current frame with the golden picture of that name. A mismatch is recorded
  // without leaving the function, so the surface is still freed and the later pictures are still
  // taken.
  void Expect(const std::string& name) {
    Seconds(1);  // the show animations are over
    SDL_Surface* f = renderer->CaptureFrame();
    EXPECT_TRUE(golden::MatchesGolden(f, name, 8, 0.01));
    SDL_FreeSurface(f);
  }
  // Returns null when the template cannot be instantiated, so callers assert on the result before
  // using it.
  LosePanel* Panel() {
    engine::GameObject* made = world->engine->Instantiate("Prefabs/Level/LosePanel");
    return made ? made->GetComponent<LosePanel>() : nullptr;
  }
  // Keeps the golden files of the two languages apart: 0 gives _zh, any other number _en.
  static std::string Lang(int language) { return language == 0 ? "_zh" : "_en"; }
  /// A level panel template under a full-screen canvas, shown the way the level controller
  /// shows it.
  engine::GameObject* LevelBoard(const std::string& path) {
    engine::Engine& e = *world->engine;
    engine::GameObject* hud = e.NewObject("HUD");
    hud->AddComponent<engine::Canvas>()->sortingOrder = 30;
    auto* rt = hud->AddComponent<engine::RectTransform>();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->sizeDelta = {0, 0};
    engine::GameObject* made = e.Instantiate(path, hud);
    // The template must carry a LevelPanel; only a failed Instantiate is handled, by passing the
    // null on to the caller.
    if (made) made->GetComponent<LevelPanel>()->Show();
    return made;
  }

  // Owned by the engine and only borrowed here: it dies with the world and is set again by the
  // next PictureWorld().
  engine::Renderer* renderer = nullptr;
};

TEST_F(ScreensPictures, ContinueBoardFirstAndLaterDeaths) {
  for (int language : {0, 1}) {
    PictureWorld(language);
    world->prefs->SetInt("USER_DATA_DOLLAR", 3000);
    LosePanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    panel->ShowAnim();
    panel->ShowContinueBoard();
    Expect("screens_continue_video" + Lang(language));
    panel->CancelFail();
    // The prefs change between CancelFail() and the second ShowContinueBoard(), so the same panel
    // is asked again with the numbers of a later death.
    world->prefs->SetInt("countTimeDie", 2);
    world->prefs->SetInt("Czone", 1);
    world->prefs->SetInt("USER_DATA_HEART", 9);
    world->prefs->SetInt("USER_DATA_DOLLAR", 100);
    panel->ShowContinueBoard();
    // Together with the second inside Expect() the reopened board runs for 3 s, or 180 frames,
    // before its picture.
    Seconds(2);
    Expect("screens_continue_hearts" + Lang(language));
    // PictureWorld() would construct the next world while the old one is still alive and would
    // leave the box state as it is. NewWorld() destroys the old world and clears that state first.
    NewWorld();
  }
}

TEST_F(ScreensPictures, FailedBoardWithTwoStars) {
  for (int language : {0, 1}) {
    PictureWorld(language);
    // Written before the panel exists, so the two stars are in place whenever the panel reads
    // them.
    world->prefs->SetInt("CurrentStar", 2);
    LosePanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    panel->ShowAnim();
    panel->ShowFailedBoard();
    Expect("screens_failed" + Lang(language));
    NewWorld();
  }
}

TEST_F(ScreensPictures, WinPanelAndPausePanelWithTheRestartQuestion) {
  for (int language : {0, 1}) {
    PictureWorld(language);
    world->prefs->SetInt("CurrentStar", 3);
    // A static of the controller, so the win panel can be given its 1200 gold although this scene
    // has no level controller.
    GameController::_currentGoldChest = 1200;
    world->prefs->SetInt("USER_DATA_DOLLAR", 1650);
    ASSERT_NE(LevelBoard("Prefabs/Level/WinPanel"), nullptr);
    Expect("screens_win" + Lang(language));
    NewWorld();
    // The pause panel gets a fresh world; otherwise the win panel would still be standing in its
    // picture.
    PictureWorld(language);
    world->prefs->SetInt("sound", 0);
    engine::GameObject* pause = LevelBoard("Prefabs/Level/PausePanel");
    ASSERT_NE(pause, nullptr);
    // The level controller shows the off plate on the switched-off sound button.
    engine::GameObject* sw = pause->Find("Sound/Switch");
    ASSERT_NE(sw, nullptr);
    sw->GetComponent<engine::Image>()->sprite = "art/ui/switch_off.svg";
    Expect("screens_pause" + Lang(language));
    // Opened in the same world, with the pause panel not closed beforehand.
    ASSERT_NE(RestartWindow::Open(*world->engine), nullptr);
    Expect("screens_restart" + Lang(language));
    NewWorld();
  }
}

TEST_F(ScreensPictures, SettingsBox) {
  for (int language : {0, 1}) {
    PictureWorld(language);
    // Stored before Setup(), so the box opens with its music toggle already off.
    world->prefs->SetInt("music", 0);
    SettingBox::Setup(*world->engine);
    Expect("screens_settings" + Lang(language));
    NewWorld();
  }
}

}  // namespace
}  // namespace brassfang::testing
