// brassfang: the game. See engine/runtime/runtime.h for the runtime's options; the game reads
// --target editor|android|wechat, --lang 0|1 and --probe-url URL. `brassfang --help` lists them.
//
// Exit codes: 0 a normal end, 1 a run that could not do what it was asked (no display, an
// unwritable screenshot, dump, recording or frame statistics), 2 a command line that does not
// make sense.
#include <cstdio>
#include <string>
#include <vector>

#include "demo/demo_scene.h"
#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "game/ads/register_ads.h"
#include "game/autoplay/autoplay.h"
#include "game/shell/launch_options.h"
#include "game/shell/register_game.h"

namespace {

constexpr const char* kUsage =
    "usage: brassfang [--headless] [--scene NAME] [--frames N] [--seed K] [--size WxH] [OPTION...]"
    " (brassfang --help lists every option)";

int UsageError(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "brassfang: %s\n", problem.c_str());
  std::fprintf(stderr, "%s\n", kUsage);
  return 2;
}

void RegisterScenes(engine::Engine& engine) {
  brassfang::AddSdkPlatformStandIns(engine);  // the in-process native SDK or WeChat host of --target
  brassfang::RegisterGame(engine);  // the game's scenes take build indices 0..8
  engine.RegisterScene({"EngineDemo", "", demo::BuildDemoScene});
}

std::string SceneList(const engine::Engine& engine) {
  std::string list;
  for (int i = 0; i < engine.sceneCountInBuildSettings(); ++i)
    list += (i ? ", " : "") + engine.SceneNameByBuildIndex(i);
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::RuntimeOptions options = engine::ParseRuntimeArgs(args);
  if (!options.ok) return UsageError(options.error);
  if (options.version) {
    std::printf("brassfang %s\n", BRASS_VERSION);
    return 0;
  }
  std::vector<std::string> unknown;
  bool gameOptionsOk = brassfang::ApplyCommandLine(options.rest, &unknown);
  if (!unknown.empty()) return UsageError("unknown option " + unknown.front());
  if (!gameOptionsOk) return UsageError("");  // the problem is logged above

  if (options.help) {
    options.headless = true;  // the scene names only; nothing opens
    options.silent = true;
    auto engine = engine::CreateRuntime(options);
    RegisterScenes(*engine);
    std::printf("%s\n\nOptions:\n", kUsage);
    for (const auto& line : engine::RuntimeHelpLines()) std::printf("%s\n", line.c_str());
    for (const auto& line : brassfang::GameHelpLines()) std::printf("%s\n", line.c_str());
    std::printf("\nScenes: %s\n", SceneList(*engine).c_str());
    return 0;
  }

  auto engine = engine::CreateRuntime(options);
  if (!engine::HasDisplay(*engine, options)) return 1;
  RegisterScenes(*engine);
  if (options.scene.empty() && brassfang::AutoplayPilot::enabled) options.scene = "MainGame";
  if (!options.scene.empty() && !engine->FindSceneInfo(options.scene)) {
    engine::Log::Error("brassfang: no scene named \"", options.scene, "\"; the scenes are: ", SceneList(*engine));
    return 2;
  }
  if (options.scene.empty())
    engine->LoadScene(0);
  else
    engine->LoadScene(options.scene);
  return engine::RunMainLoop(*engine, options);
}
