/*
 * Settles the data folder and the language once, at construction, from the options or else from
 * the environment, and serves them from stored values afterwards. Opening an address filters it by
 * scheme and characters, records it, then starts xdg-open as a child process without waiting for
 * it. The child ids collect in one list per process, swept at the next launch. Quitting is passed
 * on to the engine, which has to be attached first.
 */
#include "engine/platform/device.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace engine {

namespace {

// Children started by OpenUrl; reaped without blocking so none stays a zombie.
std::vector<pid_t>& LaunchedChildren() {
  static std::vector<pid_t> children;
  return children;
}

void ReapChildren() {
  auto& children = LaunchedChildren();
  // With WNOHANG, waitpid returns 0 while the child still runs, so those entries stay. A reaped
  // child (its pid) and one that can't be waited for (-1) both leave the list.
  children.erase(std::remove_if(children.begin(), children.end(),
                                [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                 children.end());
}

}  // namespace

Device::Device(Options options)
    : _options(std::move(options)),
      _screenWidth(_options.screenWidth),
      _screenHeight(_options.screenHeight) {
  _dataFolder = _options.dataFolder.empty() ? DefaultDataFolder() : _options.dataFolder;
  std::error_code ec;
  // An existing folder is no error. A failure comes back in ec instead of being thrown, so
  // construction goes on with the path as it is.
  std::filesystem::create_directories(_dataFolder, ec);
  if (ec) Log::Error("Device: could not create the data folder ", _dataFolder, ": ", ec.message());
  _language = _options.language ? *_options.language : LanguageFromEnvironment();
}

void Device::OnAttach(Engine& engine) { _engine = &engine; }

std::string Device::DefaultDataFolder() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (std::filesystem::path(xdg) / "brassfang").string();
  const char* home = std::getenv("HOME");
  // With HOME unset or empty, the user's password entry supplies the folder, and the current
  // directory is the last resort.
  if (!home || !home[0]) {
    const passwd* entry = ::getpwuid(::getuid());
    home = entry && entry->pw_dir ? entry->pw_dir : ".";
  }
  return (std::filesystem::path(home) / ".local/share/brassfang").string();
}

SystemLanguage Device::LanguageFromLocale(const std::string& locale) {
  std::string name = AsciiLower(locale);
  // "zh_CN.UTF-8" is now "zh_cn", which splits below into language "zh" and region "cn" and gives
  // ChineseSimplified.
  name = name.substr(0, name.find_first_of(".@"));  // drop encoding and modifier
  if (name.empty() || name == "c" || name == "posix") return SystemLanguage::Unknown;
  size_t split = name.find_first_of("_-");
  std::string language = name.substr(0, split);
  std::string region = split == std::string::npos ? "" : name.substr(split + 1);
  if (language == "zh") {
    // The script is matched as a prefix because the region holds everything after the first
    // separator: "zh-Hans-CN" leaves "hans-cn".
    if (region == "cn" || region == "sg" || region.rfind("hans", 0) == 0)
      return SystemLanguage::ChineseSimplified;
    if (region == "tw" || region == "hk" || region == "mo" || region.rfind("hant", 0) == 0)
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::Chinese;
  }
  static const std::pair<const char*, SystemLanguage> table[] = {
      {"en", SystemLanguage::English},  {"fr", SystemLanguage::French},
      {"de", SystemLanguage::German},   {"es", SystemLanguage::Spanish},
      {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
      {"ru", SystemLanguage::Russian},  {"pt", SystemLanguage::Portuguese},
      {"it", SystemLanguage::Italian},
  };
  for (const auto& [code, value] : table)
    if (language == code) return value;
  // Other means a language was named but isn't in the table; Unknown means none was named.
  return SystemLanguage::Other;
}

SystemLanguage Device::LanguageFromEnvironment() {
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !value[0]) continue;
    std::string text = value;
    // LANGUAGE is a colon-separated priority list; the first entry decides.
    std::string first = text.substr(0, text.find(':'));
    // A list such as ":fr" has an empty first entry, so the next variable is tried.
    if (first.empty()) continue;
    return LanguageFromLocale(first);
  }
  return SystemLanguage::Unknown;
}

void Device::SetScreenSize(int width, int height) {
  _screenWidth = width;
  _screenHeight = height;
}

bool Device::OpenUrl(const std::string& url) {
  bool schemeAllowed = (StartsWithIgnoreCase(url, "http://") && url.size() > 7) ||
                       (StartsWithIgnoreCase(url, "https://") && url.size() > 8) ||
                       (StartsWithIgnoreCase(url, "mailto:") && url.size() > 7);
  // Taking unsigned char keeps bytes from 0x80 up from comparing as negative, so UTF-8 text isn't
  // mistaken for control characters.
  bool clean = std::none_of(url.begin(), url.end(), [](unsigned char c) {
    return c < 0x20 || c == 0x7f || c == ' ';
  });
  if (!schemeAllowed || !clean) {
    Log::Warn("Device: refused to open \"", url, "\" (only http, https and mailto addresses)");
    return false;
  }
  _lastOpenedUrl = url;
  if (!launch) return true;
  ReapChildren();
  // Fixed argument vector, no shell: the address can only ever be xdg-open's one argument.
  std::string program = "xdg-open";
  std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // Looks the program up in PATH and returns the error number directly, so the message below uses
  // that value and not errno.
  int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    Log::Error("Device: could not start xdg-open for ", url, ": ", std::strerror(error));
    return false;
  }
  // True means xdg-open was started; its own result is not looked at.
  LaunchedChildren().push_back(pid);
  return true;
}

void Device::Quit() {
  if (!_engine) {
    Log::Warn("Device: Quit ignored, not attached to an engine");
    return;
  }
  _engine->Quit();
}

}  // namespace engine
