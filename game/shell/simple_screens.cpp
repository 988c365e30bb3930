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
  if (auto* b = button.Get()) b->onClick.AddListener(fn);
}

}  // namespace

void LoadThroughLoading(engine::Engine& engine, const std::string& destination) {
  LoadingController::destinationSceneName = destination;
  engine.LoadScene("Loading");
}

void OpenShopFrom(engine::Engine& engine, bool throughLoading) {
  Context::currentScene = engine.activeScene().name();
  if (throughLoading) {
    LoadThroughLoading(engine, "Shop");
  } else {
    engine.LoadScene("Shop");
  }
}

void SimpleMenuScreen::Awake() {
  if (auto* zones = zoneButtons.Get()) {
    for (int i = 0; i < 5; ++i) {
      engine::GameObject* child = zones->Find("Zone" + std::to_string(i + 1));
      auto* button = child ? child->GetComponent<engine::Button>() : nullptr;
      if (button) button->onClick.AddListener([this, i] { OnClickZone(i); });
    }
  }
  OnClick(shopButton, [this] { OnClickShop(); });
  OnClick(backButton, [this] { OnClickBack(); });
}

void SimpleMenuScreen::OnClickZone(int zoneIndex) {
  MyGamemanager::curMapLevel = zoneIndex + 1;
  LoadThroughLoading(engine(), ZoneSceneName(zoneIndex));
}

void SimpleMenuScreen::OnClickShop() { OpenShopFrom(engine(), false); }

void SimpleMenuScreen::OnClickBack() { engine().LoadScene("Start"); }

void SimpleShopScreen::Awake() {
  OnClick(backButton, [this] { OnClickBack(); });
  OnClick(playButton, [this] { OnClickPlay(); });
}

void SimpleShopScreen::OnClickBack() {
  if (Context::currentScene.empty()) {
    engine().LoadScene("Start");
  } else {
    LoadThroughLoading(engine(), Context::currentScene);
  }
}

void SimpleShopScreen::OnClickPlay() { engine().LoadScene("MainMenu"); }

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
