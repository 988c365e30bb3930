#pragma once
// The game's own event vocabulary. Screens call these hooks at notable moments; they record and
// send nothing (this is where reporting to an analytics service would go). The one piece of state
// is the version in which the player first played ("NEW_USER"), which the control-layout screen
// reads.
#include <string>

namespace engine {
class Engine;
}

namespace brassfang {

class Analytics {
 public:
  /// "NEW_USER" (default -1).
  static int FirstPlay_Version(engine::Engine& engine);
  /// Records `version` once: nothing happens when "TutorialShow" is non-zero or "NEW_USER" is
  /// already set to anything but -1.
  static void SetFirstPlay_Version(engine::Engine& engine, int version);

  static void LogSceneName(const std::string& level) { (void)level; }
  static void LogPassLevel(const std::string& level) { (void)level; }
  static void LogCheckPoint(const std::string& zone, int index) { (void)zone, (void)index; }
  static void LogCheckPointPassed(const std::string& zone, int index) { (void)zone, (void)index; }
  static void LogFailedController() {}
  static void LogSpawn() {}
  static void LogVideoItem() {}
  static void LogVideoShop() {}
  static void LogTryCharacter(const std::string& id) { (void)id; }
  static void LogDailyLogin(int day) { (void)day; }
  static void LogRate() {}
  static void LogAppOpen() {}
  static void LogAdmobRequest() {}
  static void LogAdmobLoaded() {}
  static void LogAdmobFailedToLoaded(const std::string& message) { (void)message; }
  static void LogAdmobShow() {}
  static void LogAdmobShowUnLoad() {}
  static void LogAdmobShowSuccess() {}
  static void LogEndGameWin(const std::string& level) { (void)level; }
  static void LogEndGameLose(const std::string& level) { (void)level; }
  static void LogInstalledApp(const std::string& package_name) { (void)package_name; }
  static void LogClickInstalledApp(const std::string& package_name) { (void)package_name; }
  static void LogInviteFacebook() {}
  static void LogCompleteTutorial() {}
  static void LogPlayTwicePerDay() {}
};

}  // namespace brassfang
