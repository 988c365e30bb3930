#pragma once
// The buttons of the level's panels (pause, win, failed board, restart question) are wired in
// data to the panel itself; these components hand the level controller's methods on to it by
// name, so a panel's template does not depend on the scene around it. Also the win panel's
// numbers and the restart question.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/label.h"
#include "game/shell/popups/base_box.h"

namespace brassfang {

/// Calls the level controller's button `method` by name on `controller`, or when that is null on
/// the running level controller's object, else on the main camera's. False (with a log line)
/// when there is none.
bool ForwardToLevel(engine::Engine& engine, engine::GameObject* controller, const std::string& method,
                    const std::string& argument, const engine::GameObject& caller);

/// Tints the star images under `panel` (its children): white for the first `earned`, black for
/// the rest.
void ShowStars(engine::GameObject* panel, int earned);

/// The button methods a level panel hands to the level controller.
bool IsLevelButtonMethod(const std::string& method);

/// A level panel's buttons: the level controller's methods go to it; "AskRestart" opens the
/// restart question first; "Close" switches this object off.
class LevelScreen : public engine::Component {
 public:
  /// Where the level's methods go (default: the running level controller).
  engine::Handle<engine::GameObject> levelController;
  static void DeclareFields(engine::Fields<LevelScreen>& f) { f.Add("levelController", &LevelScreen::levelController); }
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;
};

/// The win panel: the stars earned and the coins of this level, and the win fanfare.
class WinPanel : public engine::Component {
 public:
  /// Its children are the star images: white when earned ("CurrentStar"), black otherwise.
  engine::Handle<engine::GameObject> StarPanel;
  /// "+N": the coins earned in this level.
  engine::Handle<engine::Label> coinsText;
  std::string winSound = "LevelWin";
  static void DeclareFields(engine::Fields<WinPanel>& f) {
    f.Add("StarPanel", &WinPanel::StarPanel).Add("coinsText", &WinPanel::coinsText).Add("winSound", &WinPanel::winSound);
  }
  void OnEnable() override;
};

/// The restart question ("Do you want to play this land from beginning ?"): a box of the stack,
/// so the back key closes it first. Yes restarts the level, No closes the question.
class RestartWindow : public BaseBox {
 public:
  static constexpr const char* kTemplate = "Prefabs/Level/RestartWindow";
  /// The question's label.
  engine::Handle<engine::Label> message;
  static void DeclareFields(engine::Fields<RestartWindow>& f) {
    f.Inherit<BaseBox>().Add("message", &RestartWindow::message);
  }

  /// Shows the question of this scene (built on first use), in the interface language. Yes goes
  /// to `controller` (null: the running level controller).
  static RestartWindow* Open(engine::Engine& engine, engine::GameObject* controller = nullptr);
  engine::Handle<engine::GameObject> levelController;
  void OnClickYes();
  void OnClickNo();
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

  static inline engine::Handle<RestartWindow> instance;
};

}  // namespace brassfang
