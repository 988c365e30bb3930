#include "game/shell/register_game.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "game/ads/register_ads.h"
#include "game/autoplay/autoplay.h"
#include "game/enemies/register_enemies.h"
#include "game/level/register_level.h"
#include "game/level/screens/register_level_screens.h"
#include "game/meta/register_meta.h"
#include "game/player/register_player.h"
#include "game/publisher_sdk/register_sdk.h"
#include "game/shell/app_info_item.h"
#include "game/shell/base_scene.h"
#include "game/shell/bilingual_label.h"
#include "game/shell/game_element.h"
#include "game/shell/loading_controller.h"
#include "game/shell/more_game_panel.h"
#include "game/shell/my_game_data_manager.h"
#include "game/shell/popups/register_popups.h"
#include "game/shell/rate_panel_controller.h"
#include "game/shell/scene_names.h"
#include "game/shell/simple_screens.h"
#include "game/shell/start_scene.h"

namespace brassfang {

void RegisterShellComponents(engine::ComponentRegistry& r) {
  r.Register<StartScene>("StartScene");
  r.Register<LoadingController>("LoadingController");
  r.Register<MyGameDataManager>("MyGameDataManager");
  r.Register<BilingualLabel>("BilingualLabel");
  r.Register<SimpleLevelScreen>("SimpleLevelScreen");
  r.Register<CloseOnClick>("CloseOnClick");
  r.Register<RatePanelController>("RatePanelController");
  r.Register<MoreGamePanel>("MoreGamePanel");
  r.Register<AppInfoItem>("AppInfoItem");
  r.Register<GameElement>("GameElement");
  r.Register<OfferPreview>("OfferPreview");
  RegisterPopupsComponents(r);
  RegisterLevelScreensComponents(r);
}

namespace {

/// The start scene holds the SDK's object pair until the first visit moves it to the persistent
/// scene; later visits find it there and build no second pair.
void BuildStart(engine::Scene& scene) {
  engine::Engine& e = scene.engine();
  if (e.persistentScene().FindRoot("TqUtilsPar")) return;
  CreateTqUtilsObjects(e);
}

/// The defeat course has no start screen before it: it starts the SDK the same way.
void BuildDefeatCourse(engine::Scene& scene) {
  BuildStart(scene);
  StartScene::StartPublisherSdk(scene.engine());
}

}  // namespace

void RegisterGame(engine::Engine& engine) {
  engine::ComponentRegistry& r = engine.registry();
  RegisterShellComponents(r);
  RegisterSdkComponents(r);
  RegisterAdsComponents(r);
  RegisterLevelComponents(r);
  RegisterPlayerComponents(r);
  RegisterEnemiesComponents(r);
  RegisterMetaComponents(r);
  for (const char* name : kSceneNames) {
    if (engine.FindSceneInfo(name)) continue;  // registered already
    std::function<void(engine::Scene&)> build;
    if (std::string(name) == "Start") build = BuildStart;
    engine.RegisterScene({name, std::string("scenes/") + name + ".json", build});
  }
  RegisterEnemiesScenes(engine);  // after the game scenes: the enemies' course and line-up
  RegisterPlayerScenes(engine);
  RegisterLevelScenes(engine);
  // Zone 1's level on a quay that ends in a pit, where the continue board is played through from
  // a script. It starts the SDK like the start screen, so its videos reach the target's stand-ins.
  if (!engine.FindSceneInfo("DefeatCourse"))
    engine.RegisterScene({"DefeatCourse", "scenes/DefeatCourse.json", BuildDefeatCourse});
  // The rating prompt, the more-games panel and an install offer side by side, for a look.
  if (!engine.FindSceneInfo("PromoSheet")) engine.RegisterScene({"PromoSheet", "scenes/PromoSheet.json", nullptr});
  RegisterAutoplayComponents(engine);
  if (AutoplayPilot::enabled) AddAutoplayPilot(engine);
}

}  // namespace brassfang
