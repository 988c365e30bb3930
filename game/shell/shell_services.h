#pragma once
// How shell code reaches the engine's services. The store is the engine's Preferences subsystem;
// a world built without one (a bare test engine) gets an unsaved in-memory store, with one log
// line, so the game still runs.
#include <string>

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace brassfang {

engine::Preferences& Prefs(engine::Engine& engine);

/// A text of the "shell" object of data/settings.json (`name` is the member: "storePageUrl");
/// empty when the file, the object or the member is missing or is not a text. A value set by
/// SetShellSettingOverride wins over the file.
std::string ShellSetting(engine::Engine& engine, const std::string& name);
/// Replaces one shell setting for this process (tests point the studio's services at a local
/// server this way); ClearShellSettingOverrides drops them all.
void SetShellSettingOverride(const std::string& name, const std::string& value);
void ClearShellSettingOverrides();

/// The game's store page for the rate buttons ("shell.storePageUrl").
std::string StorePageUrl(engine::Engine& engine);

/// True for an address the game may hand to the browser or fetch: "http://" or "https://"
/// (any case) followed by a host, with no space or control character anywhere.
bool IsWebAddress(const std::string& url);

/// `base` and `path` joined by exactly one "/".
std::string JoinUrl(const std::string& base, const std::string& path);

}  // namespace brassfang
