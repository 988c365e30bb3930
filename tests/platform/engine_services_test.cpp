// The platform services plugged into a real engine: HTTP completions arrive through the frame,
// the store is saved at shutdown, Device::Quit reaches the main loop.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/platform/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/http_client.h"
#include "engine/platform/preferences.h"

namespace fs = std::filesystem;

namespace {

class EngineServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("brass_engine_services_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    engine::EngineOptions options;
    options.loadProjectSettings = false;
    world = std::make_unique<engine::Engine>(options);
  }
  void TearDown() override {
    // The engine goes first, so none of its subsystems can write into the folder after it has been
    // removed.
    world.reset();
    fs::remove_all(folder);
  }

  fs::path folder;
  std::unique_ptr<engine::Engine> world;
};

TEST_F(EngineServicesTest, HttpCompletionArrivesOnALaterEngineFrame) {
  auto& http = world->AddSubsystem(std::make_unique<engine::HttpClient>());
  world->RunFrames(1, 0.02);
  // A frame has already run, so the request is made between two frames, as frame 1 has ended and
  // the next has not begun.
  int64_t requestFrame = world->time().frameCount;
  int64_t deliveredFrame = -1;
  // The address is refused without any network traffic, so the frame of delivery is exact and does
  // not depend on timing.
  http.Get("about:blank", [&](const engine::HttpResponse& r) {
    EXPECT_FALSE(r.ok);
    deliveredFrame = world->time().frameCount;
  });
  // More frames run than are needed, so a late delivery shows up as a wrong frame number and a
  // missing one as -1.
  world->RunFrames(3, 0.02);
  EXPECT_EQ(deliveredFrame, requestFrame + 1);
}

TEST_F(EngineServicesTest, StoreIsSavedAtShutdownAndQuitReachesTheEngine) {
  engine::Device::Options options;
  options.dataFolder = folder.string();
  auto& device = world->AddSubsystem(std::make_unique<engine::Device>(options));
  // The store's path comes from the device, so the device has to be added before it.
  auto& store = world->AddSubsystem(
      std::make_unique<engine::Preferences>(device.dataFolder() + "/prefs.json"));
  // Subsystems are found by interface: code asking for the Clock finds the manual one.
  auto& clock = world->AddSubsystem(std::make_unique<engine::ManualClock>());
  ASSERT_EQ(world->Get<engine::Clock>(), &clock);
  EXPECT_EQ(world->Get<engine::Clock>()->NowUtcMilliseconds(), 1700000000000);

  store.SetInt("coins", 42);
  EXPECT_FALSE(world->quitRequested());
  device.Quit();
  EXPECT_TRUE(world->quitRequested());
  // Nothing here saves the store by hand; shutdown alone has to write it.
  world->Shutdown();
  // A second Preferences object reads the file afresh, so 42 must have gone through the disk and
  // not through the first object's memory.
  EXPECT_EQ(engine::Preferences(folder.string() + "/prefs.json").GetInt("coins"), 42);
}

}  // namespace
