#pragma once
// A small world for SDK tests: a headless engine on a temporary data root that holds the
// publisher configuration under test, a manual clock, the preferences store and the native and
// WeChat stand-ins; the SDK is started the way the start scene does it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/preferences.h"
#include "game/publisher_sdk/native_sdk_stand_in.h"
#include "game/publisher_sdk/register_sdk.h"
#include "game/publisher_sdk/tq_ad_manager.h"
#include "game/publisher_sdk/tq_aes_utils.h"
#include "game/publisher_sdk/tq_timer.h"
#include "game/publisher_sdk/tq_utils.h"
#include "game/publisher_sdk/tq_wechat_host.h"

namespace brassfang::testing {

inline std::string MakeTempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "brass_sdk_XXXXXX").string();
  char* made = mkdtemp(pattern.data());
  return made ? std::string(made) : std::string();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

/// A local configuration file whose "test" and "wechat" sections are both `section`.
inline nlohmann::json LocalFile(const nlohmann::json& section) {
  return {{"other", {{"rn_app_id", "rn-test"}}}, {"test", section}, {"wechat", section}};
}

/// A WeChat section that passes validation, plus `extra` members.
inline nlohmann::json WechatSection(nlohmann::json extra = nlohmann::json::object()) {
  nlohmann::json s = {{"app_id", "wx-test"}, {"banner_configs", nlohmann::json::array()}, {"version", "1.0.0"},
                      {"reward_video_pos_id", "adunit-test"}, {"interstitial_configs", nlohmann::json::array()}};
  s.update(extra);
  return s;
}

class SdkWorld {
 public:
  /// `localFile` is written as resources/TqConfig/configs.json (null: no file); on Android the
  /// native stand-in answers `nativeConfig`.
  SdkWorld(TqBuildTarget target, const nlohmann::json& localFile, const nlohmann::json& nativeConfig = nullptr,
           bool debugBuild = true)
      : _root(MakeTempDir()) {
    TqUtils::ResetForTests();
    TqAESUtils::ResetForTests();
    TqUtils::platformProvider = nullptr;
    // The login answers at once (the editor's succeeds, WeChat's fails: no endpoint here), so
    // the SDK is ready on the first frame with its local section; the analytics tests run the
    // real login against a collector.
    TqUtils::loginHandler = [](std::function<void(bool)> done) { done(TqUtils::target() == TqBuildTarget::Editor); };
    TqAdManager::agentFactory = nullptr;
    TqUtils::SetTarget(target, debugBuild);
    if (!localFile.is_null()) WriteFile(_root + "/resources/TqConfig/configs.json", localFile.dump());
    std::ifstream settings(BRASS_SOURCE_DIR "/data/settings.json");
    WriteFile(_root + "/settings.json", std::string(std::istreambuf_iterator<char>(settings), {}));
    engine = std::make_unique<engine::Engine>(
        engine::EngineOptions{.dataRoot = _root, .headless = true, .loadProjectSettings = false});
    engine->time().maximumDeltaTime = 100;  // tests step in whole seconds
    clock = &engine->AddSubsystem(std::make_unique<engine::ManualClock>());
    prefs = &engine->AddSubsystem(std::make_unique<engine::Preferences>(_root + "/prefs.json"));
    native = &engine->AddSubsystem(std::make_unique<NativeSdkStandIn>());
    if (!nativeConfig.is_null()) native->localConfig = nativeConfig.dump();
    wechat = &engine->AddSubsystem(std::make_unique<WechatHostStandIn>());
  }

  ~SdkWorld() {
    engine.reset();
    TqUtils::ResetForTests();
    TqAdManager::agentFactory = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }

  /// Builds "TqUtilsPar/TqUtils" and activates the child, as the start scene does.
  void Start() {
    engine::GameObject* par = CreateTqUtilsObjects(*engine);
    par->Find("TqUtils")->SetActive(true);
  }

  /// Steps `count` frames of `dt` seconds and moves the manual clock along.
  void Run(int count, double dt) {
    for (int i = 0; i < count; ++i) {
      clock->Advance(dt);
      engine->Frame(dt);
    }
  }

  /// Copies a file of the game's data folder into this world's data root.
  void CopyFromData(const std::string& relative) {
    std::ifstream in(std::string(BRASS_SOURCE_DIR "/data/") + relative, std::ios::binary);
    WriteFile(_root + "/" + relative, std::string(std::istreambuf_iterator<char>(in), {}));
  }

  std::unique_ptr<engine::Engine> engine;
  engine::ManualClock* clock = nullptr;
  engine::Preferences* prefs = nullptr;
  NativeSdkStandIn* native = nullptr;
  WechatHostStandIn* wechat = nullptr;

 private:
  std::string _root;
};

}  // namespace brassfang::testing
