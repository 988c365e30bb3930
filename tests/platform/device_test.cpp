// Device facts (language, data folder, screen) and the address opener's scheme filter; clocks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/device.h"

namespace fs = std::filesystem;
using engine::Device;
using engine::SystemLanguage;

namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  // The old value is stored only the first time a name is set, so several changes in one test
  // still end at the value from before the test. LC_ALL, for example, goes through unset, "",
  // "zh_TW" and unset again, and the destructor restores what preceded the first of these.
  void Set(const char* name, const char* value) {
    if (!_saved.count(name)) {
      const char* old = std::getenv(name);
      // nullopt records that the variable did not exist, which is different from existing but
      // empty. The text is copied because a later setenv may invalidate the pointer getenv
      // returned.
      _saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    for (const auto& [name, value] : _saved) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> _saved;
};

// The process id keeps test runs going on at the same time out of each other's folders. This only
// builds the path; nothing is created here.
fs::path TempFolder(const char* name) {
  return fs::temp_directory_path() / ("brass_device_" + std::to_string(::getpid()) + "_" + name);
}

Device::Options Options(const fs::path& folder) {
  Device::Options options;
  options.dataFolder = folder.string();
  return options;
}

TEST(Device, LanguageFromLocaleNames) {
  // The table covers both separators, mixed case, and suffixes after '.' or '@'. For Chinese the
  // region or script picks the variant, and a bare "zh" stays the general one. A real language
  // without its own value gives Other, while "C", "POSIX" and an empty name say nothing about a
  // language and give Unknown.
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_SG", SystemLanguage::ChineseSimplified},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh_TW.Big5", SystemLanguage::ChineseTraditional},
      {"zh_HK", SystemLanguage::ChineseTraditional},
      {"zh", SystemLanguage::Chinese},
      {"en_US.UTF-8", SystemLanguage::English},
      {"EN_gb", SystemLanguage::English},
      {"fr_FR@euro", SystemLanguage::French},
      {"de", SystemLanguage::German},
      {"es_MX", SystemLanguage::Spanish},
      {"ja_JP", SystemLanguage::Japanese},
      {"ko_KR", SystemLanguage::Korean},
      {"ru_RU", SystemLanguage::Russian},
      {"pt_BR", SystemLanguage::Portuguese},
      {"it_IT", SystemLanguage::Italian},
      {"nl_NL", SystemLanguage::Other},
      {"C", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
  };
  for (const auto& [locale, expected] : cases)
    EXPECT_EQ(Device::LanguageFromLocale(locale), expected) << locale;
}

TEST(Device, LanguageFromEnvironmentFollowsThePriorityOrder) {
  ScopedEnv env;
  // All four variables are pinned first, because any one left over from the machine running the
  // test could outrank LANG. From here on each step adds a variable of higher priority without
  // removing the lower ones, so every changed answer shows that the new one wins.
  env.Set("LANGUAGE", nullptr);
  env.Set("LC_ALL", nullptr);
  env.Set("LC_MESSAGES", nullptr);
  env.Set("LANG", "fr_FR.UTF-8");
  EXPECT_EQ(Device::LanguageFromEnvironment(), SystemLanguage::French);
  env.Set("LC_MESSAGES", "de_DE");
  EXPECT_EQ(Device::LanguageFromEnvironment(), SystemLanguage::German);
  env.Set("LC_ALL", "");  // empty counts as unset
  EXPECT_EQ(Device::LanguageFromEnvironment(), SystemLanguage::German);
  env.Set("LC_ALL", "zh_TW");
  EXPECT_EQ(Device::LanguageFromEnvironment(), SystemLanguage::ChineseTraditional);
  // LANGUAGE is a colon-separated list. Its first entry is taken, and it beats LC_ALL, which still
  // says zh_TW.
  env.Set("LANGUAGE", "zh_CN:en_US");
  EXPECT_EQ(Device::LanguageFromEnvironment(), SystemLanguage::ChineseSimplified);
  env.Set("LANGUAGE", nullptr);
  env.Set("LC_ALL", nullptr);
  env.Set("LC_MESSAGES", nullptr);
  env.Set("LANG", nullptr);
  EXPECT_EQ(Device::LanguageFromEnvironment(), SystemLanguage::Unknown);

  env.Set("LANG", "ja_JP");
  fs::path folder = TempFolder("lang");
  EXPECT_EQ(Device(Options(folder)).systemLanguage(), SystemLanguage::Japanese);
  // LANG is still ja_JP here, so English can only come from the option: an explicit language
  // overrides the environment.
  auto options = Options(folder);
  options.language = SystemLanguage::English;
  EXPECT_EQ(Device(options).systemLanguage(), SystemLanguage::English);
  fs::remove_all(folder);
}

TEST(Device, DataFolderIsCreatedAndDefaultsToTheXdgPlace) {
  fs::path folder = TempFolder("data") / "nested" / "deeper";
  // A folder left behind by an earlier run would hide a failure to create it. Two missing levels
  // below it also make the constructor create parents, not just the last folder.
  fs::remove_all(TempFolder("data"));
  Device device(Options(folder));
  EXPECT_EQ(device.dataFolder(), folder.string());
  EXPECT_TRUE(fs::is_directory(folder));
  fs::remove_all(TempFolder("data"));

  ScopedEnv env;
  env.Set("XDG_DATA_HOME", "/xdg/data");
  env.Set("HOME", "/home/player");
  EXPECT_EQ(Device::DefaultDataFolder(), "/xdg/data/brassfang");
  // A relative XDG_DATA_HOME is treated like a missing one, so the answer falls back to the folder
  // under HOME.
  env.Set("XDG_DATA_HOME", "relative/is/ignored");
  EXPECT_EQ(Device::DefaultDataFolder(), "/home/player/.local/share/brassfang");
  env.Set("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(Device::DefaultDataFolder(), "/home/player/.local/share/brassfang");
}

TEST(Device, ScreenAndVersionFacts) {
  fs::path folder = TempFolder("facts");
  auto options = Options(folder);
  options.screenWidth = 1280;
  options.screenHeight = 720;
  options.appVersion = "2.3.1";
  options.appVersionCode = 231;
  Device device(options);
  EXPECT_EQ(device.screenWidth(), 1280);
  EXPECT_EQ(device.screenHeight(), 720);
  // The size given in the options is only a starting value; a later SetScreenSize replaces both
  // numbers.
  device.SetScreenSize(2340, 1080);
  EXPECT_EQ(device.screenWidth(), 2340);
  EXPECT_EQ(device.screenHeight(), 1080);
  EXPECT_EQ(device.appVersion(), "2.3.1");
  EXPECT_EQ(device.appVersionCode(), 231);
  fs::remove_all(folder);
}

TEST(Device, OpenUrlAcceptsOnlyWebAndMailAddresses) {
  fs::path folder = TempFolder("open");
  Device device(Options(folder));
  device.launch = false;
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/store?id=1", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"mailto:support@example.com?subject=Hi%20there", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"", false},
      {"https://", false},
      {"example.com", false},
      {"--help", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--evil", false},
  };
  for (const auto& [url, accepted] : cases) {
    engine::LogCapture log;
    // The four accepted addresses come first, so the refusals below are compared with a real
    // remembered address, the mailto one, and would show an overwrite.
    std::string before = device.lastOpenedUrl();
    EXPECT_EQ(device.OpenUrl(url), accepted) << url;
    if (accepted) {
      EXPECT_EQ(device.lastOpenedUrl(), url);
      EXPECT_TRUE(log.lines().empty()) << url;
    } else {
      EXPECT_EQ(device.lastOpenedUrl(), before) << url;
      EXPECT_EQ(log.Count("refused to open"), 1) << url;
    }
  }
  fs::remove_all(folder);
}

TEST(Device, QuitWithoutAnEngineIsLoggedNotFatal) {
  fs::path folder = TempFolder("quit");
  Device device(Options(folder));
  engine::LogCapture log;
  // This device was never added to an engine, so there is no main loop to stop; the call must
  // return and leave one log line.
  device.Quit();
  EXPECT_EQ(log.Count("Quit ignored"), 1);
  fs::remove_all(folder);
}

TEST(Clock, SystemClocksReadTheRealTime) {
  engine::Clock clock;
  // std::time drops the fraction of a second, so this value can lag the real time by almost 1000
  // ms. The tolerance of 2000 ms covers that and some delay between the two reads.
  int64_t now = static_cast<int64_t>(std::time(nullptr)) * 1000;
  EXPECT_NEAR(static_cast<double>(clock.NowUtcMilliseconds()), static_cast<double>(now), 2000.0);
  double a = clock.MonotonicSeconds();
  ::usleep(2000);
  double b = clock.MonotonicSeconds();
  EXPECT_GT(b, a);
}

TEST(Clock, ManualClockMovesOnlyWhenAdvanced) {
  engine::ManualClock clock;
  // Reading through the base type checks what code holding a plain Clock sees, while the test
  // moves time through the manual one.
  engine::Clock& asClock = clock;
  EXPECT_EQ(asClock.NowUtcMilliseconds(), 1700000000000);
  EXPECT_EQ(asClock.MonotonicSeconds(), 0);
  clock.Advance(1.5);
  EXPECT_EQ(asClock.NowUtcMilliseconds(), 1700000001500);
  EXPECT_DOUBLE_EQ(asClock.MonotonicSeconds(), 1.5);
  // A device clock change moves the wall clock alone.
  clock.utcMs -= 86400000;
  // One day back is 86400000 ms: 1700000001500 - 86400000 = 1699913601500. The monotonic reading
  // must not follow, since elapsed time never runs backwards.
  EXPECT_EQ(asClock.NowUtcMilliseconds(), 1699913601500);
  EXPECT_DOUBLE_EQ(asClock.MonotonicSeconds(), 1.5);
}

}  // namespace
