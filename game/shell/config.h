#pragma once
// Facts of this build of the game, and the studio's addresses (settings, read when asked).
#include <string>

namespace engine {
class Engine;
}

namespace brassfang {

struct Config {
  /// Version code of this release; recorded as the first-play version of a new player.
  static constexpr int versionCode = 90;
  static constexpr const char* versionName = "Version:1.90";
  /// This game's package; its own entry of the cross-promotion list is found by it.
  static constexpr const char* package_name = "com.kestrel.brassfang";

  /// The cross-promotion list service: "shell.moreGamesHost" (scheme, host and port) followed
  /// by "/Mossrat/apps/search/findByType"; empty when the host is not a web address.
  static std::string MORE_GAME_URI(engine::Engine& engine);
  /// The remote switches file: "games/brassfang.txt" on "shell.studioHost"; empty when the host
  /// is not a web address.
  static std::string GAME_CONFIG_URI(engine::Engine& engine);
  /// The store page of this game's package ("shell.storePageUrl").
  static std::string RATE_GAME_URI(engine::Engine& engine);
  /// Where the rating prompt sends the players who are not happy ("shell.supportEmail").
  static std::string SUPPORT_EMAIL(engine::Engine& engine);
};

}  // namespace brassfang
