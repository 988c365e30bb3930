#pragma once
// Static tests of the build target. One executable serves every target; the command line
// (--target editor|android|wechat) picks what the code sees. The desktop default is the editor.
#include <string>

namespace brassfang {

enum class BuildTarget { Editor, Android, Wechat };

class PlatUtils {
 public:
  /// The Android player (the native SDK bridge is reached through its stand-in).
  static bool isAndroid() { return _target == BuildTarget::Android; }
  /// The editor (debug build): debug switches and `MyGamemanager::testRunPlatform` apply.
  static bool isDebug() { return _target == BuildTarget::Editor; }
  /// The engine reports the WebGL player, which is what the WeChat mini-game build runs on.
  static bool isWebGLPlayer() { return _target == BuildTarget::Wechat; }

  /// The WeChat mini-game build. Follows the target; set only through SetTarget.
  static inline bool isWechat = false;
  /// Distribution channel of the native Android build; empty until the SDK configuration sets it.
  static inline std::string native_channel;

  /// Chooses the build target (start-up, tests). Also sets `isWechat`.
  static void SetTarget(BuildTarget target) {
    _target = target;
    isWechat = target == BuildTarget::Wechat;
  }
  static BuildTarget target() { return _target; }
  /// "editor", "android" or "wechat" to a target; false for anything else.
  static bool ParseTarget(const std::string& text, BuildTarget& out);

 private:
  static inline BuildTarget _target = BuildTarget::Editor;
};

}  // namespace brassfang
