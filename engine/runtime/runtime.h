#pragma once
// The runtime: the engine with every subsystem in frame order, built from the command line, and
// the main loop for a window or a headless run.
//
//   brassfang [--headless] [--scene NAME] [--frames N | --seconds S] [--dt SECONDS] [--seed K]
//             [--input SCRIPT.json] [--record FILE | --replay FILE] [--dump STATE.json]
//             [--screenshot FILE.png] [--data-dir DIR] [--data ROOT] [--size WxH] [--fullscreen]
//             [--software] [--silent]
// Unknown options are left for the game to read (--target, --lang, ...).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

struct RuntimeOptions {
  bool headless = false;
  std::string scene;            ///< first scene; empty: build index 0
  int frames = -1;              ///< stop after this many frames (-1: run until quit)
  double seconds = -1;          ///< or after this much real time
  double dt = 1.0 / 60.0;       ///< fixed frame time of headless runs
  uint64_t seed = 1;
  std::string inputScript;
  std::string recordFile;
  std::string replayFile;
  std::string dumpFile;
  std::string screenshotFile;
  std::string dataFolder;       ///< user data (saves); empty: the platform default
  std::string dataRoot;         ///< game data; empty: the source tree's data/
  int width = 0, height = 0;
  bool fullscreen = false;
  bool software = false;
  bool silent = false;
  std::vector<std::string> rest;  ///< arguments the runtime did not take
  bool ok = true;
  std::string error;
};

/// Reads the runtime's options; others go to `rest`.
RuntimeOptions ParseRuntimeArgs(const std::vector<std::string>& args);

/// The engine with clock, device, preferences, input, HTTP, UI events, physics, tweens,
/// animations, audio and renderer, and the engine's component types registered.
std::unique_ptr<Engine> CreateRuntime(const RuntimeOptions& options);

/// Runs frames until quit or the frame/second limit, then takes the screenshot, writes the dump
/// and shuts down. Returns the process exit code.
int RunMainLoop(Engine& engine, const RuntimeOptions& options);

/// The state dump: preferences and every object of the loaded scenes, as stable JSON.
Json DumpState(Engine& engine);

}  // namespace engine
