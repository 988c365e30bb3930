#pragma once
// A game run for analytics tests: the SDK on a data root that outlives the run (so a second run
// finds the stored queue and user id), a real HTTP client, a manual clock, the stand-ins, and
// settings that point the endpoint at a local collector.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/http_client.h"
#include "game/publisher_sdk/tq_game_analytics.h"
#include "tests/sdk/sdk_fixture.h"
#include "tools/analytics_collector/collector.h"

namespace brassfang::testing {

/// A data root removed when it goes.
class TempRoot {
 public:
  TempRoot() : path(MakeTempDir()) {}
  ~TempRoot() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

class AnalyticsRun {
 public:
  /// `sdkSettings` members replace those of the "sdk" object of data/settings.json.
  AnalyticsRun(const std::string& root, TqBuildTarget target, const nlohmann::json& sdkSettings,
               const nlohmann::json& localFile = LocalFile(WechatSection())) {
    TqUtils::ResetForTests();
    TqAESUtils::ResetForTests();
    TqUtils::platformProvider = nullptr;
    TqUtils::loginHandler = nullptr;
    TqAdManager::agentFactory = nullptr;
    TqUtils::SetTarget(target, true);
    WriteFile(root + "/resources/TqConfig/configs.json", localFile.dump());
    std::ifstream in(BRASS_SOURCE_DIR "/data/settings.json");
    nlohmann::json settings = nlohmann::json::parse(in);
    settings["sdk"].update(sdkSettings);
    WriteFile(root + "/settings.json", settings.dump(2));
    engine = std::make_unique<engine::Engine>(
        engine::EngineOptions{.dataRoot = root, .headless = true, .loadProjectSettings = false});
    engine->time().maximumDeltaTime = 100;
    clock = static_cast<engine::ManualClock*>(
        &engine->AddSubsystem<engine::Clock>(std::make_unique<engine::ManualClock>()));
    prefs = &engine->AddSubsystem(std::make_unique<engine::Preferences>(root + "/prefs.json"));
    http = &engine->AddSubsystem(std::make_unique<engine::HttpClient>());
    native = &engine->AddSubsystem(std::make_unique<NativeSdkStandIn>());
    wechat = &engine->AddSubsystem(std::make_unique<WechatHostStandIn>());
  }

  ~AnalyticsRun() {
    engine.reset();
    TqUtils::ResetForTests();
    TqUtils::loginHandler = nullptr;
    TqHttpRequest::timeoutSeconds = -1;
  }

  /// Starts the SDK as the start scene does.
  void Start() { CreateTqUtilsObjects(*engine)->Find("TqUtils")->SetActive(true); }

  /// Steps frames of `dt` game seconds (with a short real pause, so answers can arrive) until
  /// `done` holds or `maxFrames` have run. Returns whether `done` held.
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000, double dt = 0.25) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      clock->Advance(dt);
      engine->Frame(dt);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  void Run(int frames, double dt = 0.25) {
    RunUntil([] { return false; }, frames, dt);
  }

  std::unique_ptr<engine::Engine> engine;
  engine::ManualClock* clock = nullptr;
  engine::Preferences* prefs = nullptr;
  engine::HttpClient* http = nullptr;
  NativeSdkStandIn* native = nullptr;
  WechatHostStandIn* wechat = nullptr;
};

/// The accepted requests of one path.
inline std::vector<collector::OrderedJson> RequestsOf(const collector::Collector& c, const std::string& path) {
  std::vector<collector::OrderedJson> out;
  for (const collector::Accepted& a : c.accepted())
    if (a.path == path) out.push_back(a.request);
  return out;
}

/// The member names of an object, in order.
inline std::vector<std::string> KeysOf(const collector::OrderedJson& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

}  // namespace brassfang::testing
