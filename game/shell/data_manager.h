#pragma once
// The cross-promotion cache: the list of the studio's other applications as last received
// ("CACHED_ADS"), and the per-application download state ("DOWNLOAD_" + package name).
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace brassfang {

/// Install state of a promoted package ("DOWNLOAD_" + package name).
enum class AppInstallSate { NotInstall = 0, Installing = 1, Removed = 2 };

/// One application of the cross-promotion list.
struct AppInfo {
  std::string Id;
  std::string AppId;
  std::string PackageName;
  std::string Description;
  std::string IconURL;
  std::string Name;
  std::string URL;
  std::string Display_App;
  int zOrder = 0;
  int Gold = 0;
};

class DataManager {
 public:
  /// Stores the list text as received.
  static void SetCachedAds(engine::Engine& engine, const std::string& json);
  /// The stored list; empty when absent or when the text does not parse (logged).
  static std::vector<AppInfo> GetCachedAds(engine::Engine& engine);
  /// Parses a list text: member "_embedded" holds "apps", an array of records.
  static std::vector<AppInfo> ParseApps(const std::string& json);
  static int GetAppState(engine::Engine& engine, const std::string& PackageName);
  static void SetAppState(engine::Engine& engine, const std::string& PackageName, int state);
};

}  // namespace brassfang
