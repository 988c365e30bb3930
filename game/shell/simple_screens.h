#pragma once
// Scene-flow helpers shared by the screens, and a plain level stand-in that offers the buttons
// of the scene flow.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/selectable.h"

namespace brassfang {

/// Opens the shop from another scene: remembers that scene in Context::currentScene first.
void OpenShopFrom(engine::Engine& engine, bool throughLoading);
/// Loads "Loading" with `destination` as its target.
void LoadThroughLoading(engine::Engine& engine, const std::string& destination);

/// A level: home, shop, restart.
class SimpleLevelScreen : public engine::Component {
 public:
  std::string zoneName = "zone1";
  engine::Handle<engine::Button> homeButton;
  engine::Handle<engine::Button> shopButton;
  engine::Handle<engine::Button> restartButton;

  static void DeclareFields(engine::Fields<SimpleLevelScreen>& f) {
    f.Add("zoneName", &SimpleLevelScreen::zoneName)
        .Add("homeButton", &SimpleLevelScreen::homeButton)
        .Add("shopButton", &SimpleLevelScreen::shopButton)
        .Add("restartButton", &SimpleLevelScreen::restartButton);
  }
  void Awake() override;

  void OnClickHome();
  void OnClickShop();
  void OnClickRestart();
};

/// Closes (deactivates) its object when its button is clicked: plain on-screen notices.
class CloseOnClick : public engine::Component {
 public:
  engine::Handle<engine::Button> button;
  static void DeclareFields(engine::Fields<CloseOnClick>& f) { f.Add("button", &CloseOnClick::button); }
  void Awake() override;
};

}  // namespace brassfang
