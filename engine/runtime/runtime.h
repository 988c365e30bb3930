#pragma once
// The runtime: the engine with every subsystem in frame order, built from the command line, and
// the main loop for a window or a headless run.
//
//   brassfang [--headless] [--scene NAME] [--frames N | --seconds S] [--dt SECONDS] [--seed K]
//             [--input SCRIPT.json] [--record FILE | --replay FILE] [--dump STATE.json]
//             [--screenshot FILE.png] [--stats FILE.json] [--data-dir DIR] [--data ROOT] [--size WxH] [--fullscreen]
//             [--renderer gl|software] [--silent] [--help] [--version]
// Unknown options are left for the game to read (--target, --lang, ...). Values are checked where
// they enter: a number that is not a whole number in range, or an option without its value, is
// an error (the program then exits 2).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/presentation.h"

namespace engine {

class Clock;

struct RuntimeOptions {
  /// The most frames a run may ask for (about 19 days at 60 frames a second).
  static constexpr int kMaxFrames = 100'000'000;
  bool headless = false;
  bool help = false;            ///< --help: list the options and scenes, run nothing
  bool version = false;         ///< --version: print the version, run nothing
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
  std::string statsFile;        ///< frame statistics written at the end
  std::string dataFolder;       ///< user data (saves); empty: the platform default
  std::string dataRoot;         ///< game data; empty: the source tree's data/
  int width = 0, height = 0;
  bool fullscreen = false;
  Presentation renderer = Presentation::Auto;  ///< --renderer gl|software (--software: software)
  bool silent = false;
  std::vector<std::string> rest;  ///< arguments the runtime did not take
  bool ok = true;
  std::string error;
};

/// Reads the runtime's options; others go to `rest`.
RuntimeOptions ParseRuntimeArgs(const std::vector<std::string>& args);
/// One line per runtime option, for --help.
const std::vector<std::string>& RuntimeHelpLines();

/// Keeps a windowed main loop at the display's refresh rate by the platform clock: after each
/// frame it sleeps until the next one is due. A frame that runs more than a period late starts
/// the count afresh instead of bursting to catch up. With an idle wait set, a screen that has
/// shown nothing new for a while is left alone until input comes (or the idle period ends).
class FramePacer {
 public:
  FramePacer(const Clock& clock, double framesPerSecond, std::function<void(double seconds)> sleep);
  /// After `stillFrames` frames in a row that put nothing new on screen, each wait is
  /// `waitForInput(idleSeconds)`, which returns as soon as input (or a window event) is there.
  /// The first frame that shows something goes back to the display's rate.
  void SetIdleWait(int stillFrames, double idleSeconds, std::function<void(double seconds)> waitForInput);
  /// Called once a frame has been drawn; `shown`: it reached the screen (false: it showed
  /// nothing new and was skipped).
  void Wait(bool shown = true);
  double period() const { return _period; }
  bool idle() const { return _waitForInput && _stillFrames >= _idleAfter; }

 private:
  const Clock& _clock;
  double _period;
  double _due;
  std::function<void(double)> _sleep;
  std::function<void(double)> _waitForInput;
  int _idleAfter = 0;
  double _idleSeconds = 0;
  int _stillFrames = 0;
};

/// The engine with clock, device, preferences, input, HTTP, UI events, physics, tweens,
/// animations, audio and renderer, and the engine's component types registered.
std::unique_ptr<Engine> CreateRuntime(const RuntimeOptions& options);

/// True unless a windowed run has no window (no display, or the video driver failed); then it
/// logs one line saying so.
bool HasDisplay(Engine& engine, const RuntimeOptions& options);

/// Runs frames until quit or the frame/second limit, then writes the frame statistics (and prints
/// their one-line summary), takes the screenshot, writes the dump and the input recording and
/// shuts down. Returns the process exit code: 1 when there is no display for a windowed run, or
/// when the statistics, screenshot, dump or recording cannot be written.
int RunMainLoop(Engine& engine, const RuntimeOptions& options);

/// The state dump: preferences and every object of the loaded scenes, as stable JSON.
Json DumpState(Engine& engine);

}  // namespace engine
