// brassfang: the game. See engine/runtime/runtime.h for the runtime's options; the game reads
// --target editor|android|wechat and --lang 0|1.
#include <string>
#include <vector>

#include "demo/demo_scene.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "game/ads/register_ads.h"
#include "game/shell/launch_options.h"
#include "game/shell/register_game.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::RuntimeOptions options = engine::ParseRuntimeArgs(args);
  if (!options.ok) {
    engine::Log::Error("brassfang: ", options.error);
    return 2;
  }
  if (!brassfang::ApplyCommandLine(options.rest)) return 2;
  auto engine = engine::CreateRuntime(options);
  brassfang::AddSdkPlatformStandIns(*engine);  // the in-process native SDK or WeChat host of --target
  brassfang::RegisterGame(*engine);  // the game's scenes take build indices 0..8
  engine->RegisterScene({"EngineDemo", "", demo::BuildDemoScene});
  if (options.scene.empty())
    engine->LoadScene(0);
  else
    engine->LoadScene(options.scene);
  return engine::RunMainLoop(*engine, options);
}
