/*
 * Sets up and tears down the surroundings of a shell test. ShellTest resets the static state and
 * gives each test its own folder; ShellWorld builds an engine over a preferences path there, and
 * the test drives it through Run. The statics outlive a world, so what a test sets in them reaches
 * every world it builds until ResetProcessState runs. A world kept as a fixture member has to be
 * destroyed before ShellTest::TearDown deletes the folder.
 */
#pragma once
// A headless world for the shell's tests: the engine on the real data folder with a fresh
// preferences file, the game registered, and every process-wide switch back at its start value.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <functional>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/platform/device.h"
#include "engine/platform/http_client.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_components.h"
#include "game/shell/context.h"
#include "game/shell/launch_options.h"
#include "game/shell/loading_controller.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/plat_utils.h"
#include "game/shell/register_game.h"
#include "game/shell/shell_services.h"

namespace brassfang::testing {

// A test that builds two worlds calls this between them to imitate a new process, since destroying
// a world leaves these statics as they were.
inline void ResetProcessState() {
  MyGamemanager::ResetForTests();
  Context::ResetForTests();
  LaunchOptions::ResetForTests();
  PlatUtils::SetTarget(BuildTarget::Editor);
  PlatUtils::native_channel.clear();
  LoadingController::destinationSceneName.clear();
  ClearShellSettingOverrides();
}

struct WorldOptions {
  std::optional<engine::SystemLanguage> language = engine::SystemLanguage::English;
  // When false, no HttpClient is added and ShellWorld::http stays null, so a test that polls it
  // must ask for true.
  bool http = false;
  /// Called after the subsystems are added and before the game registers its scenes.
  std::function<void(engine::Engine&)> beforeRegister;
};

class ShellWorld {
 public:
  // Loads no scene, which leaves the test free to seed preferences before Run.
  explicit ShellWorld(const std::string& prefsPath, WorldOptions options = {}) {
    engine = std::make_unique<engine::Engine>(
        engine::EngineOptions{.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true});
    engine::RegisterRenderComponents(engine->registry());
    engine::RegisterUiComponents(engine->registry());
    engine::RegisterAudioComponents(engine->registry());
    engine::Device::Options dev;
    dev.dataFolder = std::filesystem::path(prefsPath).parent_path().string();
    dev.language = options.language;
    device = &engine->AddSubsystem(std::make_unique<engine::Device>(dev));
    device->launch = false;  // addresses are recorded, never handed to a browser
    prefs = &engine->AddSubsystem(std::make_unique<engine::Preferences>(prefsPath));
    engine->AddSubsystem(std::make_unique<engine::Input>());
    if (options.http) http = &engine->AddSubsystem(std::make_unique<engine::HttpClient>());
    engine->AddSubsystem(std::make_unique<engine::EventSystem>());
    engine::AudioOptions audio;
    audio.forceSilent = true;
    engine->AddSubsystem(std::make_unique<engine::Audio>(audio));
    if (options.beforeRegister) options.beforeRegister(*engine);
    RegisterGame(*engine);
  }

  /// Loads `scene` and runs `frames` frames of 1/60 s.
  void Run(const std::string& scene, int frames = 30) {
    engine->LoadScene(scene);
    engine->RunFrames(frames, 1.0 / 60);
  }
  std::string Scene() const { return engine->activeScene().name(); }

  // Owns the subsystems that the raw pointers below refer to; they dangle once this is reset.
  std::unique_ptr<engine::Engine> engine;
  engine::Preferences* prefs = nullptr;
  engine::HttpClient* http = nullptr;
  engine::Device* device = nullptr;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetProcessState();
    dir = std::filesystem::temp_directory_path() /
          ("brass_shell_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    // A parameterised test's name contains a slash, as in "Name/0", so the path can be two levels
    // deep.
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    // Plain TEST cases in the same process never pass through SetUp, so the statics are put back
    // here too.
    ResetProcessState();
  }
  std::string PrefsPath() const { return (dir / "preferences.json").string(); }

  std::filesystem::path dir;
};

}  // namespace brassfang::testing
