/*
 * Gives shell code its preferences store, its text settings and two address helpers. A setting is
 * looked up in the process-wide overrides first and then in settings.json, which is read and
 * parsed again on each such call.
 */
#include "game/shell/shell_services.h"

#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"

namespace brassfang {

namespace {

// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialisation.
std::map<std::string, std::string>& Overrides() {
  static std::map<std::string, std::string> overrides;
  return overrides;
}

}  // namespace

engine::Preferences& Prefs(engine::Engine& engine) {
  if (auto* p = engine.Get<engine::Preferences>()) return *p;
  engine::Log::Warn("no preferences store in this engine; an unsaved in-memory store is used");
  return engine.AddSubsystem(std::make_unique<engine::Preferences>(std::string()));
}

std::string ShellSetting(engine::Engine& engine, const std::string& name) {
  // Presence decides, not content: an override set to an empty text still hides the file's value.
  if (auto it = Overrides().find(name); it != Overrides().end()) return it->second;
  auto text = engine.resources().ReadDataFile("settings.json");
  if (!text) return {};
  // With exceptions turned off, malformed JSON gives a discarded value, which the is_object test
  // below rejects.
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) return {};
  auto shell = doc.find("shell");
  if (shell == doc.end() || !shell->is_object()) return {};
  auto value = shell->find(name);
  return value != shell->end() && value->is_string() ? value->get<std::string>() : std::string();
}

void SetShellSettingOverride(const std::string& name, const std::string& value) { Overrides()[name] = value; }

void ClearShellSettingOverrides() { Overrides().clear(); }

std::string StorePageUrl(engine::Engine& engine) { return ShellSetting(engine, "storePageUrl"); }

bool IsWebAddress(const std::string& url) {
  size_t hostStart = 0;
  // "Longer than 7" leaves at least one character after the scheme, so url[hostStart] is in range.
  if (url.size() > 7 && engine::EqualsIgnoreCase(std::string_view(url).substr(0, 7), "http://")) {
    hostStart = 7;
  } else if (url.size() > 8 && engine::EqualsIgnoreCase(std::string_view(url).substr(0, 8), "https://")) {
    hostStart = 8;
  } else {
    return false;
  }
  if (url[hostStart] == '/' || url[hostStart] == '?' || url[hostStart] == '#') return false;
  // As unsigned char, UTF-8 bytes of 0x80 and above do not turn negative and pass for control
  // characters.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

std::string JoinUrl(const std::string& base, const std::string& path) {
  // "a//" and "/b" give "a/b"; an empty path gives "a/".
  std::string b = base;
  while (!b.empty() && b.back() == '/') b.pop_back();
  size_t start = 0;
  while (start < path.size() && path[start] == '/') ++start;
  return b + "/" + path.substr(start);
}

}  // namespace brassfang
