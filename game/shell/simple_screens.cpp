/*
 * Wires screen buttons to scene changes. Home and shop go through the "Loading" scene, which gets
 * its target from a static field, while restart loads the active scene again directly by name.
 */
#include "game/shell/simple_screens.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/shell/context.h"
#include "game/shell/loading_controller.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/scene_names.h"

namespace brassfang {

namespace {

template <class F>
void OnClick(const engine::Handle<engine::Button>& button, F fn) {
  // A button that is not set is skipped, so a screen may leave some out.
  if (auto* b = button.Get()) b->onClick.AddListener(fn);
}

}  // namespace

void LoadThroughLoading(engine::Engine& engine, const std::string& destination) {
  // The target is stored before the load is asked for, so it is in place when "Loading" starts.
  LoadingController::destinationSceneName = destination;
  engine.LoadScene("Loading");
}

void OpenShopFrom(engine::Engine& engine, bool throughLoading) {
  // Read before any load, while the active scene is still the one being left.
  Context::currentScene = engine.activeScene().name();
  if (throughLoading) {
    LoadThroughLoading(engine, "Shop");
  } else {
    engine.LoadScene("Shop");
  }
}

void SimpleLevelScreen::Awake() {
  OnClick(homeButton, [this] { OnClickHome(); });
  OnClick(shopButton, [this] { OnClickShop(); });
  OnClick(restartButton, [this] { OnClickRestart(); });
}

void SimpleLevelScreen::OnClickHome() { LoadThroughLoading(engine(), "MainMenu"); }

void SimpleLevelScreen::OnClickShop() { OpenShopFrom(engine(), true); }

void SimpleLevelScreen::OnClickRestart() { engine().LoadScene(engine().activeScene().name()); }

void CloseOnClick::Awake() {
  OnClick(button, [this] { gameObject().SetActive(false); });
}

}  // namespace brassfang
