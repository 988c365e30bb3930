/*
 * Hands button presses on the level's panels to a level controller by method name, and fills in
 * the win panel and the restart question. An event reaching LevelScreen is either handled on the
 * spot or checked against the name list and forwarded. "AskRestart" goes through RestartWindow,
 * whose Yes closes the box and then forwards "OnClickRestart" by the same route. One window is
 * kept in a static handle and reused for as long as that handle resolves.
 */
#include "game/level/screens/level_screen.h"

#include <algorithm>
#include <iterator>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/level/game_controller.h"
#include "game/level/screens/level_screen_ads.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/popups/audio_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_services.h"

namespace brassfang {

// Names are compared whole, spelling included. A controller button missing from this list is not
// forwarded by the panels that check it.
bool IsLevelButtonMethod(const std::string& method) {
  static const char* kMethods[] = {"OnClickPause",        "OnClickResume",         "OnClickRestart",
                                   "OnClickHome",         "OnClickButtonShop",     "OnClickLike",
                                   "OnClickSound",        "OnClickMusic",          "OnClickBuyToRespawn",
                                   "OnClickBuyHeartsToRespawn", "OnClickWatchVedioToRespawn",
                                   "OnClickConfigController"};
  return std::find(std::begin(kMethods), std::end(kMethods), method) != std::end(kMethods);
}

bool ForwardToLevel(engine::Engine& engine, engine::GameObject* controller, const std::string& method,
                    const std::string& argument, const engine::GameObject& caller) {
  if (!controller) {
    if (GameController* gc = GameController::instance.Get()) controller = &gc->gameObject();
  }
  if (!controller) {
    if (engine::Camera* cam = engine::Camera::main(engine)) controller = &cam->gameObject();
  }
  if (!controller) {
    engine::Log::Warn("\"" + caller.Path() + "\": no level controller takes \"" + method + "\"");
    return false;
  }
  return engine::SendMethodByName(controller, method, argument, caller);
}

void ShowStars(engine::GameObject* panel, int earned) {
  if (!panel) return;
  int k = 0;
  for (const auto& child : panel->children()) {
    if (auto* g = child->GetComponent<engine::Graphic>())
      g->color = k < earned ? engine::Color::White() : engine::Color{0, 0, 0, 1};
    // Counts every child, so one without a Graphic still takes up a star position. With two stars
    // earned and three images, positions 0 and 1 turn white and 2 turns black.
    ++k;
  }
}

bool LevelScreen::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "AskRestart") {
    RestartWindow::Open(engine(), levelController.Get());
    return true;
  }
  if (method == "Close") {
    gameObject().SetActive(false);
    return true;
  }
  if (!IsLevelButtonMethod(method)) return false;
  // The event counts as handled even if no controller was found; ForwardToLevel has logged that
  // case.
  ForwardToLevel(engine(), levelController.Get(), method, argument, gameObject());
  return true;
}

void WinPanel::OnEnable() {
  const engine::Preferences& p = Prefs(engine());
  ShowStars(StarPanel.Get(), prefs::Get(p, prefs::CurrentStar));
  if (engine::Label* l = coinsText.Get()) {
    // A balance of 500 against a _currentGoldChest of 420 shows "+80"; a balance below it shows
    // "+0" and not a negative number.
    int earned = std::max(0, prefs::Get(p, prefs::USER_DATA_DOLLAR) - GameController::_currentGoldChest);
    l->SetText("+" + std::to_string(earned));
  }
  if (!winSound.empty())
    if (AudioManager* m = AudioManager::Instance(engine())) m->PlayOneShot(winSound);
}

RestartWindow* RestartWindow::Open(engine::Engine& engine, engine::GameObject* controller) {
  if (!instance.Get()) {
    engine::GameObject* made = engine.Instantiate(kTemplate);
    if (!made) return nullptr;
    made->SetActive(false);
    made->name = "RestartWindow";
    instance = made->GetComponent<RestartWindow>();
    if (!instance.Get()) {
      engine::Log::Error(std::string(kTemplate) + ": the template has no RestartWindow");
      // Removes the useless object, so a failed attempt leaves nothing behind and the next call
      // tries again.
      engine.Destroy(made);
      return nullptr;
    }
  }
  RestartWindow* w = instance.Get();
  // Set on each call, null included, so a reused window does not forward to an earlier caller's
  // controller.
  w->levelController = controller;
  if (engine::Label* l = w->message.Get())
    l->SetText(MyGamemanager::language == 0 ? OnPropWindow::kRestartQuestionZh : OnPropWindow::kRestartQuestion);
  // Enabling runs the question window's advert step with the text set.
  w->Show();
  return w;
}

void RestartWindow::OnClickYes() {
  CloseCurrentBox();
  ForwardToLevel(engine(), levelController.Get(), "OnClickRestart", "", gameObject());
}

void RestartWindow::OnClickNo() { CloseCurrentBox(); }

bool RestartWindow::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "OnClickYes") return OnClickYes(), true;
  if (method == "OnClickNo") return OnClickNo(), true;
  return BaseBox::OnAnimationEvent(method, argument);
}

}  // namespace brassfang
