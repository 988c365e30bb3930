#pragma once
// What the command line (or a test) decides before the first scene: the build target, a forced
// interface language, and an override of the connectivity probe page.
#include <optional>
#include <string>
#include <vector>

#include "game/autoplay/autoplay.h"

namespace brassfang {

struct LaunchOptions {
  /// --lang 0|1: the interface language, instead of the system-language rule.
  static inline std::optional<int> forcedLanguage;
  /// --probe-url URL: the connectivity probe page, instead of the one in the settings.
  static inline std::string probeUrlOverride;

  static void ResetForTests() {
    forcedLanguage.reset();
    probeUrlOverride.clear();
    AutoplayPilot::enabled = false;
    AutoplayPilot::shotFolder.clear();
  }
};

/// Reads the game's own options and leaves the rest to the engine's runner:
///   --target editor|android|wechat   what PlatUtils reports (default editor)
///   --lang 0|1                        forces MyGamemanager::language (tests)
///   --probe-url URL                   connectivity probe page (http or https only)
///   --analytics-url URL               analytics endpoint base (https, or http to a loopback
///                                     address for a local collector)
///   --autoplay                        the autoplay pilot plays the level (AutoplayPilot)
///   --autoplay-shots DIR              the pilot's screenshot series goes to DIR
/// Returns false (with one log line per problem) when one of these has a bad value or misses
/// it; the option is then ignored and the defaults stay. Arguments that are none of these are
/// added to `unknown` when given (the runner's own options are not passed in then).
bool ApplyCommandLine(int argc, const char* const* argv);
bool ApplyCommandLine(const std::vector<std::string>& args, std::vector<std::string>* unknown = nullptr);
/// One line per option above, for --help.
const std::vector<std::string>& GameHelpLines();

/// The connectivity probe page: the override, else "shell.connectivityProbeUrl" of
/// data/settings.json (read from `settingsJsonText`), else empty.
std::string ConnectivityProbeUrl(const std::string* settingsJsonText);

}  // namespace brassfang
