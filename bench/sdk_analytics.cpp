// Analytics costs on the main thread: queuing one advert event, a frame while an upload of the
// queue is in flight (against an idle frame), building a batch's request, and the frame that
// writes newly queued events to the preferences store.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/http_client.h"
#include "engine/platform/preferences.h"
#include "game/publisher_sdk/tq_game_analytics.h"
#include "game/publisher_sdk/tq_http_request.h"
#include "game/publisher_sdk/register_sdk.h"
#include "game/publisher_sdk/tq_utils.h"

namespace {

using namespace brassfang;

/// A loopback port that takes connections into its backlog and never answers: an upload to it
/// stays in flight.
class SilentPort {
 public:
  SilentPort() {
    _fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    listen(_fd, 16);
    socklen_t len = sizeof a;
    getsockname(_fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~SilentPort() { close(_fd); }
  int port = 0;

 private:
  int _fd = -1;
};

/// The SDK of a WeChat build on a temporary store.
class World {
 public:
  explicit World(bool withHttp) {
    _dir = (std::filesystem::temp_directory_path() / ("brass_bench_analytics_" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(_dir);
    TqUtils::ResetForTests();
    TqUtils::platformProvider = nullptr;
    TqUtils::SetTarget(TqBuildTarget::Wechat, false);
    engine = std::make_unique<engine::Engine>(
        engine::EngineOptions{.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true, .loadProjectSettings = false});
    engine->AddSubsystem<engine::Clock>(std::make_unique<engine::ManualClock>());
    prefs = &engine->AddSubsystem(std::make_unique<engine::Preferences>(_dir + "/prefs.json"));
    if (withHttp) engine->AddSubsystem(std::make_unique<engine::HttpClient>());
    // The SDK of the game's own data, as the start scene starts it.
    CreateTqUtilsObjects(*engine)->Find("TqUtils")->SetActive(true);
    TqAnalyticsSettings s = TqGameAnalytics::settings();
    s.analyticsQueueLimit = 1 << 30;
    TqGameAnalytics::SetSettings(s);
  }
  ~World() {
    engine.reset();
    TqUtils::ResetForTests();
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
  }

  std::unique_ptr<engine::Engine> engine;
  engine::Preferences* prefs = nullptr;

 private:
  std::string _dir;
};

void Queue() {
  TqGameAnalytics::EventAdWithObj(RnAdType::REWARD_VIDEO, RnAdStatus::SHOW_FAIL,
                                  AdEventParameter("adunit-1234", 1004, "no fill"));
}

void BM_QueueAdvertEvent(benchmark::State& state) {
  World w(false);
  for (auto _ : state) {
    Queue();
    if (TqGameAnalytics::eventAdList.size() >= 100000) {
      state.PauseTiming();
      TqGameAnalytics::eventAdList.clear();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QueueAdvertEvent);

/// Frames of the running SDK with its HTTP client; with the argument 0 nothing is in flight (the
/// login was refused at once), with 1 the login and an upload of 50 events stay in flight.
void BM_FrameWithUpload(benchmark::State& state) {
  SilentPort silent;
  int port = silent.port;
  if (state.range(0) == 0) {
    SilentPort closed;
    port = closed.port;
  }
  TqGameAnalytics::baseUrlOverride = "http://127.0.0.1:" + std::to_string(port) + "/";
  World w(true);
  TqHttpRequest::timeoutSeconds = 3600;
  if (state.range(0) == 1) {
    for (int i = 0; i < 50; ++i) Queue();
    TqGameAnalytics::processQueue();
  }
  auto* http = w.engine->Get<engine::HttpClient>();
  for (int i = 0; i < 200 && (state.range(0) == 1 ? i < 10 : http->inFlight() > 0); ++i) {
    w.engine->Frame(1.0 / 60);  // connect and send, or see the refusal
    usleep(1000);
  }
  if (state.range(0) == 0 && http->inFlight() > 0) state.SkipWithError("the refused login is still in flight");
  for (auto _ : state) w.engine->Frame(1.0 / 60);
  if (state.range(0) == 1 && !TqGameAnalytics::isProcessQueue) state.SkipWithError("the upload ended");
  TqGameAnalytics::baseUrlOverride.clear();
  TqHttpRequest::timeoutSeconds = -1;
}
BENCHMARK(BM_FrameWithUpload)->Arg(0)->Arg(1);

/// The request of a full batch (built once per upload, on the frame the upload starts).
void BM_BuildBatchRequest(benchmark::State& state) {
  World w(false);
  for (int i = 0; i < state.range(0); ++i) Queue();
  for (auto _ : state) benchmark::DoNotOptimize(TqGameAnalytics::AdRequest(static_cast<size_t>(state.range(0))));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildBatchRequest)->Arg(10)->Arg(200);

/// The frame after one event was queued: the event is written to the store, which is saved.
void BM_FrameStoringOneEvent(benchmark::State& state) {
  World w(false);
  for (auto _ : state) {
    Queue();
    w.engine->Frame(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameStoringOneEvent)->Iterations(200);

}  // namespace
