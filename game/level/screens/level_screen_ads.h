#pragma once
// Four small components on the level's screens that report the level to the publisher's
// analytics and ask for the screens' adverts: the playing HUD (`MyGameUI`), the win and failed
// screens (`MyGameOverUI`), the continue board (`ContinueBoard`) and question windows such as
// the restart question (`OnPropWindow`). What is shown is the placement policy's decision.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/label.h"

namespace brassfang {

/// Where the level screens report a level start, win and failure (the level number 1..5): the
/// publisher's analytics (TqGameAnalytics). Tests may point them elsewhere; unset hooks report
/// nothing.
struct LevelReports {
  static std::function<void(int)> GameStart;
  static std::function<void(int)> GameWin;
  static std::function<void(int)> GameFail;
  /// Back to the publisher's analytics.
  static void ResetForTests();
};

/// The playing HUD: with adverts on, reports the level start and asks for the HUD's adverts.
class MyGameUI : public engine::Component {
 public:
  static void DeclareFields(engine::Fields<MyGameUI>&) {}
  void OnEnable() override;
  void OnDisable() override;
};

/// The win (`gameOverStage` 0) and failed (1) screens.
class MyGameOverUI : public engine::Component {
 public:
  int gameOverStage = 0;
  static void DeclareFields(engine::Fields<MyGameOverUI>& f) { f.Add("gameOverStage", &MyGameOverUI::gameOverStage); }
  void OnEnable() override;
  void OnDisable() override;
};

/// The continue board's advert.
class ContinueBoard : public engine::Component {
 public:
  static void DeclareFields(engine::Fields<ContinueBoard>&) {}
  void OnEnable() override;
};

/// A question window (the restart question): remembers its message and, for the restart
/// question on Android, asks for the interstitial and the banner of the level screens.
class OnPropWindow : public engine::Component {
 public:
  static constexpr const char* kRestartQuestion = "Do you want to play this land from beginning ?";
  static constexpr const char* kRestartQuestionZh = "你想重新开始游戏吗";
  engine::Handle<engine::Label> text;
  std::string textStr;
  static void DeclareFields(engine::Fields<OnPropWindow>& f) { f.Add("text", &OnPropWindow::text); }
  void OnEnable() override;
};

}  // namespace brassfang
