#pragma once
// Facts about the device and the application, and the few actions the game asks of the
// system: open an address, quit.
#include <optional>
#include <string>

#include "engine/core/subsystem.h"

namespace engine {

enum class SystemLanguage {
  Unknown,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  English,
  French,
  German,
  Spanish,
  Japanese,
  Korean,
  Russian,
  Portuguese,
  Italian,
  Other
};

class Device : public Subsystem {
 public:
  struct Options {
    /// User data folder; empty = DefaultDataFolder().
    std::string dataFolder;
    /// Overrides the language read from the environment.
    std::optional<SystemLanguage> language;
    int screenWidth = 1920;
    int screenHeight = 1080;
    std::string appVersion = "1.0.0";
    int appVersionCode = 1;
  };

  explicit Device(Options options);

  void OnAttach(Engine& engine) override;

  /// The user data folder (created if missing).
  const std::string& dataFolder() const { return _dataFolder; }
  /// $XDG_DATA_HOME/brassfang, or ~/.local/share/brassfang.
  static std::string DefaultDataFolder();

  /// From Options, or from the LANGUAGE/LC_ALL/LC_MESSAGES/LANG environment.
  SystemLanguage systemLanguage() const { return _language; }
  /// Maps a locale name ("zh_CN.UTF-8", "fr", "C") to a language.
  static SystemLanguage LanguageFromLocale(const std::string& locale);
  /// Reads LANGUAGE, LC_ALL, LC_MESSAGES, LANG in that order (first non-empty).
  static SystemLanguage LanguageFromEnvironment();

  int screenWidth() const { return _screenWidth; }
  int screenHeight() const { return _screenHeight; }
  void SetScreenSize(int width, int height);
  const std::string& appVersion() const { return _options.appVersion; }
  int appVersionCode() const { return _options.appVersionCode; }

  /// Opens http, https and mailto addresses only (others are refused with a log line and
  /// return false). Runs xdg-open with a fixed argument vector, never through a shell.
  /// Records the address in lastOpenedUrl() whether or not `launch` is set.
  bool OpenUrl(const std::string& url);
  const std::string& lastOpenedUrl() const { return _lastOpenedUrl; }
  /// When false, OpenUrl only records (tests).
  bool launch = true;

  /// Asks the engine to quit (needs OnAttach); without an engine it is logged and ignored.
  void Quit();

 private:
  Options _options;
  std::string _dataFolder;
  SystemLanguage _language = SystemLanguage::Unknown;
  int _screenWidth;
  int _screenHeight;
  std::string _lastOpenedUrl;
  Engine* _engine = nullptr;
};

}  // namespace engine
