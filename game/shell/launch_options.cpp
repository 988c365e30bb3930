/*
 * Copies the game's command-line options into static settings of several classes and picks the
 * page for the connectivity probe. A bad value is logged and makes the result false, but the scan
 * goes on, so one run reports every bad option and the good ones stay applied. An address given by
 * option wins over settings.json, so the command line has to be applied before
 * ConnectivityProbeUrl is asked.
 */
#include "game/shell/launch_options.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/autoplay/autoplay.h"
#include "game/publisher_sdk/tq_game_analytics.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/plat_utils.h"

namespace brassfang {

namespace {

bool IsHttpUrl(const std::string& url) {
  return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

bool ApplyCommandLine(const std::vector<std::string>& args, std::vector<std::string>* unknown) {
  bool ok = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An argument that begins with "--" is not taken as a value: "--lang --autoplay" reports
    // --lang and still turns the pilot on.
    bool hasValue = i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0;
    if (a == "--target") {
      BuildTarget t;
      if (hasValue && PlatUtils::ParseTarget(args[i + 1], t)) {
        PlatUtils::SetTarget(t);
      } else {
        engine::Log::Error("--target expects editor, android or wechat");
        ok = false;
      }
      // A wrong value is skipped too; otherwise the "foo" of "--target foo" would be examined as
      // an option of its own.
      if (hasValue) ++i;
    } else if (a == "--lang") {
      if (hasValue && (args[i + 1] == "0" || args[i + 1] == "1")) {
        LaunchOptions::forcedLanguage = args[i + 1] == "1" ? 1 : 0;
        MyGamemanager::language = *LaunchOptions::forcedLanguage;
      } else {
        engine::Log::Error("--lang expects 0 (Chinese) or 1 (English)");
        ok = false;
      }
      if (hasValue) ++i;
    } else if (a == "--probe-url") {
      if (hasValue && IsHttpUrl(args[i + 1])) {
        LaunchOptions::probeUrlOverride = args[i + 1];
      } else {
        engine::Log::Error("--probe-url expects an http or https address");
        ok = false;
      }
      if (hasValue) ++i;
    } else if (a == "--analytics-url") {
      if (hasValue && IsAllowedAnalyticsUrl(args[i + 1])) {
        TqGameAnalytics::baseUrlOverride = args[i + 1];
      } else {
        engine::Log::Error("--analytics-url expects an https address, or http to 127.0.0.1, localhost or [::1]");
        ok = false;
      }
      if (hasValue) ++i;
    } else if (a == "--autoplay") {
      AutoplayPilot::enabled = true;
    } else if (a == "--autoplay-shots") {
      // Sets the folder only; the pilot runs when --autoplay is given as well.
      if (hasValue) {
        AutoplayPilot::shotFolder = args[i + 1];
      } else {
        engine::Log::Error("--autoplay-shots expects a folder");
        ok = false;
      }
      if (hasValue) ++i;
    } else if (unknown) {
      // An unrecognised argument leaves the result as it is; without a list from the caller it is
      // passed over silently.
      unknown->push_back(a);
    }
  }
  return ok;
}

const std::vector<std::string>& GameHelpLines() {
  static const std::vector<std::string> lines = {
      "  --target T             the platform the game acts as: editor (default), android or wechat",
      "  --lang 0|1             interface language: 0 Chinese, 1 English (default: the system's)",
      "  --probe-url URL        page that tells whether the network is up (http or https)",
      "  --analytics-url URL    analytics endpoint (https, or http to a loopback address)",
      "  --autoplay             the pilot plays the level (default MainGame) and prints how it went",
      "  --autoplay-shots DIR   with --autoplay: a screenshot every 10 s of play into DIR",
  };
  return lines;
}

bool ApplyCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> args;
  // Starts at 1 because argv[0] is by convention the program's name.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return ApplyCommandLine(args, nullptr);
}

std::string ConnectivityProbeUrl(const std::string* settingsJsonText) {
  if (!LaunchOptions::probeUrlOverride.empty()) return LaunchOptions::probeUrlOverride;
  // No settings text gives an empty address without a log line, while a text that does not parse
  // is logged.
  if (!settingsJsonText) return {};
  nlohmann::json doc = nlohmann::json::parse(*settingsJsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Warn("settings.json does not parse; no connectivity probe page");
    return {};
  }
  auto shell = doc.find("shell");
  if (shell == doc.end() || !shell->is_object()) return {};
  auto url = shell->find("connectivityProbeUrl");
  // A value that is not a string counts as absent.
  if (url == shell->end() || !url->is_string()) return {};
  return url->get<std::string>();
}

}  // namespace brassfang
