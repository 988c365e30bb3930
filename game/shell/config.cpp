#include "game/shell/config.h"

#include "engine/core/log.h"
#include "game/shell/shell_services.h"

namespace brassfang {

namespace {

/// The host setting `name` when it is a web address; otherwise empty, with one line that says
/// which setting is missing or wrong.
std::string HostSetting(engine::Engine& engine, const char* name) {
  std::string host = ShellSetting(engine, name);
  if (IsWebAddress(host)) return host;
  if (host.empty()) {
    engine::Log::Warn("settings.json: shell.", name, " is not set");
  } else {
    engine::Log::Warn("settings.json: shell.", name, " \"", host, "\" is not an http or https address; ignored");
  }
  return {};
}

}  // namespace

std::string Config::MORE_GAME_URI(engine::Engine& engine) {
  std::string host = HostSetting(engine, "moreGamesHost");
  return host.empty() ? host : JoinUrl(host, "/Mossrat/apps/search/findByType");
}

std::string Config::GAME_CONFIG_URI(engine::Engine& engine) {
  std::string host = HostSetting(engine, "studioHost");
  return host.empty() ? host : JoinUrl(host, "games/brassfang.txt");
}

std::string Config::RATE_GAME_URI(engine::Engine& engine) { return StorePageUrl(engine); }

std::string Config::SUPPORT_EMAIL(engine::Engine& engine) { return ShellSetting(engine, "supportEmail"); }

}  // namespace brassfang
