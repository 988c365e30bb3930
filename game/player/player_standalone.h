#pragma once
// What stands in for the level controller where the soldier plays without one (the contact
// sheet, the soldier's own test course, tests): pools of shots and effects made from the
// soldier's templates, the weapon data, and the HUD values and defeats it was asked to show.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/meta/gun_database.h"

namespace brassfang {

class PlayerStandaloneLevel : public engine::Component {
 public:
  static constexpr const char* kObjectName = "PlayerStandaloneLevel";

  // What the HUD would show, and how often the defeat was asked for.
  int ammoShown = 1000;
  int grenadesShown = 0;
  int weaponIcon = 4;
  int loseCalls = 0;
  int shotsMade = 0;

  static void DeclareFields(engine::Fields<PlayerStandaloneLevel>& f);

  /// The one in the active scene, made on first use.
  static PlayerStandaloneLevel& Get(engine::Engine& engine);

  /// An inactive pooled copy of template `folder` + `name` ("Players/Bullets/" "BulletM_2").
  engine::GameObject* Take(const std::string& folder, const std::string& name);
  const GunDatabase& guns();
  void HideLater(engine::GameObject* object, float seconds);

 private:
  GunDatabase _guns;
  bool _gunsLoaded = false;
};

}  // namespace brassfang
