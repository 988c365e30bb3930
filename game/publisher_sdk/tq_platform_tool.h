#pragma once
// The platform tool: the few platform services that are not adverts (server configuration and
// the ready announcement, device information, more-games and privacy pages, vibration, exit).
// TqUtils makes one at start by build target.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/publisher_sdk/tq_config.h"

namespace brassfang {

enum class VibrateType { Short = 1, Long = 2 };

class TqTool {
 public:
  virtual ~TqTool() = default;
  /// Starts; must end by calling TqUtils::emitServerInit() once.
  virtual void init(const nlohmann::json& configJsonData) = 0;
  virtual void jumpMoreGame() = 0;
  virtual void jumpPravicy() = 0;
  virtual void exitGame() = 0;
  virtual void vibrate(VibrateType vibrateType) = 0;
  /// Adds device members to `jsonData`, then calls `callBack(success, text)`. The host may answer
  /// on a later frame: `jsonData` must stay alive until `callBack` has run.
  virtual void getDeviceInfo(nlohmann::json& jsonData, std::function<void(bool, const std::string&)> callBack) = 0;
};

/// The analytics login the WeChat and editor tools wait for before the SDK becomes ready. It
/// gets a completion taking success. Installed by the analytics module; until then the editor
/// answers success at once (its login is local) and WeChat failure at once (no server
/// configuration), and the SDK becomes ready with the local configuration either way.
using TqLoginHandler = std::function<void(std::function<void(bool success)> done)>;

/// Android: delegates to the native SDK over the Java bridge.
class TqToolNativeAndroid : public TqTool {
 public:
  void init(const nlohmann::json& configJsonData) override;
  void jumpMoreGame() override;
  void jumpPravicy() override;
  void exitGame() override;
  void vibrate(VibrateType vibrateType) override;
  void getDeviceInfo(nlohmann::json& jsonData, std::function<void(bool, const std::string&)> callBack) override;
  /// Logs the level report and makes the bridge call "eventLevel"(level, status).
  void ReportLevel(const std::string& levelStatus, int level);
};

/// WeChat mini-game: uses the WeChat host.
class TqToolWechat : public TqTool {
 public:
  void init(const nlohmann::json& configJsonData) override;
  void jumpMoreGame() override;
  void jumpPravicy() override;
  void exitGame() override;
  void vibrate(VibrateType vibrateType) override;
  void getDeviceInfo(nlohmann::json& jsonData, std::function<void(bool, const std::string&)> callBack) override;
  nlohmann::json systemInfo;
};

/// Editor: logs only.
class TqToolDebug : public TqTool {
 public:
  void init(const nlohmann::json& configJsonData) override;
  void jumpMoreGame() override;
  void jumpPravicy() override;
  void exitGame() override;
  void vibrate(VibrateType vibrateType) override;
  void getDeviceInfo(nlohmann::json& jsonData, std::function<void(bool, const std::string&)> callBack) override;
  void ReportLevel(const std::string& levelStatus, int level);
};

std::unique_ptr<TqTool> CreateTqTool(TqBuildTarget target);

/// The part of the system text after its first space ("iOS 10.0.1" gives "10.0.1"), or the
/// whole text when it has none.
std::string OsVersionRelease(const std::string& systemText);

}  // namespace brassfang
