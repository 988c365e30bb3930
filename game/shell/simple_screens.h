#pragma once
// Plain stand-ins for the zone map, the shop and the level screens: each offers the buttons of
// the scene flow so every route between scenes can be walked. The full screens replace them.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/selectable.h"
#include "game/shell/base_scene.h"

namespace brassfang {

/// Opens the shop from another scene: remembers that scene in Context::currentScene first.
void OpenShopFrom(engine::Engine& engine, bool throughLoading);
/// Loads "Loading" with `destination` as its target.
void LoadThroughLoading(engine::Engine& engine, const std::string& destination);

/// The zone map: play zone 1..5, shop, back to the start screen.
class SimpleMenuScreen : public engine::Component {
 public:
  engine::Handle<engine::GameObject> zoneButtons;  ///< children "Zone1".."Zone5" carry buttons
  engine::Handle<engine::Button> shopButton;
  engine::Handle<engine::Button> backButton;

  static void DeclareFields(engine::Fields<SimpleMenuScreen>& f) {
    f.Add("zoneButtons", &SimpleMenuScreen::zoneButtons)
        .Add("shopButton", &SimpleMenuScreen::shopButton)
        .Add("backButton", &SimpleMenuScreen::backButton);
  }
  void Awake() override;

  /// Plays zone index 0..4 through the loading screen.
  void OnClickZone(int zoneIndex);
  void OnClickShop();
  /// The quit question answered Yes: back to "Start".
  void OnClickBack();
};

/// The shop: Back returns to the scene it was opened from, Play goes to the zone map.
class SimpleShopScreen : public BaseScene {
 public:
  engine::Handle<engine::Button> backButton;
  engine::Handle<engine::Button> playButton;

  static void DeclareFields(engine::Fields<SimpleShopScreen>& f) {
    f.Inherit<BaseScene>()
        .Add("backButton", &SimpleShopScreen::backButton)
        .Add("playButton", &SimpleShopScreen::playButton);
  }
  void Awake() override;
  void OnPressEscape() override { OnClickBack(); }

  /// "Loading" towards Context::currentScene; "Start" directly when that is empty.
  void OnClickBack();
  void OnClickPlay();
};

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
