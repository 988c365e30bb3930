#include "engine/runtime/runtime.h"

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <fstream>
#include <thread>

#include "engine/anim/animations.h"
#include "engine/audio/audio.h"
#include "engine/core/frame_stats.h"
#include "engine/core/loader.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/http_client.h"
#include "engine/platform/preferences.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/physics_overlay.h"
#include "engine/tilemap/map_loader.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_components.h"

namespace engine {

namespace {

// Whole numbers as the command line writes them: digits only (a leading '-' where allowed), no
// spaces, no exponent, within [lo, hi].
template <class T>
bool ParseWhole(const std::string& text, T lo, T hi, T& out) {
  if (text.empty()) return false;
  T value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < lo || value > hi) return false;
  out = value;
  return true;
}

bool ParseFinite(const std::string& text, double& out) {
  if (text.empty()) return false;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// The most memory the process has held, in kilobytes (0 where the system does not say).
long PeakResidentKilobytes() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return usage.ru_maxrss;  // kilobytes on Linux
}

// Writes `text` to `path` through a temporary file, so a failed write leaves no half file.
bool WriteWhole(const std::string& path, const std::string& text) {
  std::string tmp = path + ".tmp";
  std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (out && std::rename(tmp.c_str(), path.c_str()) == 0) return true;
  std::remove(tmp.c_str());
  return false;
}

// True when a file can be made at `path` (tried on its temporary twin, which is removed again).
bool CanWrite(const std::string& path) {
  std::string tmp = path + ".tmp";
  bool ok = static_cast<bool>(std::ofstream(tmp, std::ios::binary | std::ios::trunc));
  std::remove(tmp.c_str());
  return ok;
}

}  // namespace

const std::vector<std::string>& RuntimeHelpLines() {
  static const std::vector<std::string> lines = {
      "  --headless             run without a window, audio device or real time",
      "  --scene NAME           start in scene NAME instead of the first one",
      "  --frames N             stop after N frames (0.." + std::to_string(RuntimeOptions::kMaxFrames) + ")",
      "  --seconds S            stop after S seconds of frame time (0..1000000)",
      "  --dt SECONDS           frame time of a headless run (more than 0, at most 1; default 1/60)",
      "  --seed K               seed of the random source (0..18446744073709551615; default 1)",
      "  --input SCRIPT.json    play a scripted input file",
      "  --record FILE          record the input of this run to FILE",
      "  --replay FILE          replay a recorded input file",
      "  --dump STATE.json      write the state of the objects and the preferences at the end",
      "  --screenshot FILE.png  save the last frame as a PNG at the end",
      "  --stats FILE.json      write the time of each frame step (median, 99th percentile, most) at the end",
      "  --data-dir DIR         folder of the saved preferences (default: the user data folder)",
      "  --data ROOT            folder of the game data (default: data/ of the source tree)",
      "  --size WxH             window size in pixels (each 64..8192)",
      "  --fullscreen           fill the screen",
      "  --renderer gl|software how the window draws: SDL's accelerated renderer, or the engine's",
      "                         own software drawing (default: gl only with a hardware GL driver)",
      "  --software             the same as --renderer software",
      "  --silent               no sound",
      "  --help                 this list",
      "  --version              the version",
  };
  return lines;
}

RuntimeOptions ParseRuntimeArgs(const std::vector<std::string>& args) {
  RuntimeOptions o;
  auto fail = [&](const std::string& message) {
    if (o.ok) {
      o.ok = false;
      o.error = message;
    }
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The next argument, unless there is none or it is the next option.
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
        fail("option " + a + " needs a value");
        return {};
      }
      return args[++i];
    };
    auto whole = [&](auto lo, auto hi, auto& out) {
      std::string v = value();
      if (!o.ok) return;
      if (!ParseWhole(v, lo, hi, out))
        fail("option " + a + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
             ", not \"" + v + "\"");
    };
    auto finite = [&](double lo, double hi, bool openLow, double& out, const char* range) {
      std::string v = value();
      if (!o.ok) return;
      double d = 0;
      if (!ParseFinite(v, d) || d < lo || d > hi || (openLow && d == lo))
        fail("option " + a + " needs a number " + range + ", not \"" + v + "\"");
      else
        out = d;
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--scene") o.scene = value();
    else if (a == "--frames") whole(0, RuntimeOptions::kMaxFrames, o.frames);
    else if (a == "--seconds") finite(0, 1e6, false, o.seconds, "from 0 to 1000000");
    else if (a == "--dt") finite(0, 1, true, o.dt, "more than 0 and at most 1");
    else if (a == "--seed") whole(uint64_t{0}, std::numeric_limits<uint64_t>::max(), o.seed);
    else if (a == "--input") o.inputScript = value();
    else if (a == "--record") o.recordFile = value();
    else if (a == "--replay") o.replayFile = value();
    else if (a == "--dump") o.dumpFile = value();
    else if (a == "--screenshot") o.screenshotFile = value();
    else if (a == "--stats") {
      o.statsFile = value();
      if (o.ok && o.statsFile.empty()) fail("option --stats needs a file name");
    }
    else if (a == "--data-dir") o.dataFolder = value();
    else if (a == "--data") o.dataRoot = value();
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--software") o.renderer = Presentation::Software;
    else if (a == "--renderer") {
      std::string v = value();
      if (!o.ok) continue;
      if (v == "gl") o.renderer = Presentation::Gl;
      else if (v == "software") o.renderer = Presentation::Software;
      else fail("option --renderer needs gl or software, not \"" + v + "\"");
    }
    else if (a == "--silent") o.silent = true;
    else if (a == "--size") {
      std::string v = value();
      if (!o.ok) continue;
      size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !ParseWhole(v.substr(0, x), 64, 8192, w) ||
          !ParseWhole(v.substr(x + 1), 64, 8192, h))
        fail("option --size needs WIDTHxHEIGHT with each from 64 to 8192, not \"" + v + "\"");
      else {
        o.width = w;
        o.height = h;
      }
    } else {
      o.rest.push_back(a);
    }
  }
  if (!o.recordFile.empty() && !o.replayFile.empty()) fail("--record and --replay cannot be combined");
  return o;
}

std::unique_ptr<Engine> CreateRuntime(const RuntimeOptions& options) {
  EngineOptions eo;
  eo.dataRoot = options.dataRoot;
  eo.seed = options.seed;
  eo.headless = options.headless;
  auto engine = std::make_unique<Engine>(eo);

  ComponentRegistry& registry = engine->registry();
  RegisterPhysicsComponents(registry);
  RegisterRenderComponents(registry);
  RegisterUiComponents(registry);
  RegisterAnimComponents(registry);
  RegisterAudioComponents(registry);
  RegisterTilemapComponents(registry);

  engine->AddSubsystem(std::make_unique<Clock>());
  Device::Options device;
  device.dataFolder = options.dataFolder;
  Device& dev = engine->AddSubsystem(std::make_unique<Device>(device));
  dev.launch = !options.headless;  // a headless run records addresses but opens nothing
  engine->AddSubsystem(std::make_unique<Preferences>(dev.dataFolder() + "/preferences.json"));
  Input& input = engine->AddSubsystem(std::make_unique<Input>());
  input.pumpSdlEvents = !options.headless;
  engine->AddSubsystem(std::make_unique<HttpClient>());
  engine->AddSubsystem(std::make_unique<EventSystem>());
  engine->AddSubsystem(std::make_unique<Physics2D>());
  engine->AddSubsystem(std::make_unique<TilemapLoader>());
  engine->AddSubsystem(std::make_unique<Tweens>());
  engine->AddSubsystem(std::make_unique<Animations>());
  AudioOptions audio;
  audio.forceSilent = options.silent;
  engine->AddSubsystem(std::make_unique<Audio>(audio));
  RendererOptions render;
  render.backend = options.headless ? RenderBackend::Null : RenderBackend::Window;
  render.width = options.width;
  render.height = options.height;
  render.fullscreen = options.fullscreen;
  render.presentation = options.renderer;
  render.offscreenFallback = false;  // no display: RunMainLoop says so and exits
  // The input owns the SDL event queue and hands every event on to the window's own keys.
  render.pollEvents = false;
  Renderer& renderer = engine->AddSubsystem(std::make_unique<Renderer>(render));
  input.AddSdlEventListener([&renderer](const SDL_Event& e) { renderer.HandleEvent(e); });
  ConnectPhysicsOverlay(*engine, renderer);

  if (!options.inputScript.empty() && !input.LoadScript(options.inputScript))
    Log::Error("Input script \"", options.inputScript, "\" does not load; running without it");
  if (!options.replayFile.empty() && !input.LoadReplay(options.replayFile))
    Log::Error("Replay \"", options.replayFile, "\" does not load; running without it");
  if (!options.recordFile.empty()) input.StartRecording(options.recordFile);  // RunMainLoop exits 1 if not
  return engine;
}

Json DumpState(Engine& engine) {
  Json out = Json::object();
  if (auto* prefs = engine.Get<Preferences>()) out["preferences"] = prefs->ToJson();
  out["scene"] = engine.activeScene().name();
  out["frame"] = engine.time().frameCount;
  out["time"] = engine.time().time;
  // The next draw of the run's random source (from a copy, so dumping changes nothing).
  out["nextRandom"] = Random(engine.random()).NextU32();
  Json objects = Json::array();
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (const auto& root : scene->roots()) objects.push_back(DumpObject(*root));
  out["objects"] = std::move(objects);
  return out;
}

FramePacer::FramePacer(const Clock& clock, double framesPerSecond, std::function<void(double)> sleep)
    : _clock(clock),
      _period(1.0 / std::clamp(framesPerSecond, 1.0, 1000.0)),
      _due(clock.MonotonicSeconds() + _period),
      _sleep(std::move(sleep)) {}

void FramePacer::SetIdleWait(int stillFrames, double idleSeconds, std::function<void(double)> waitForInput) {
  _idleAfter = std::max(1, stillFrames);
  _idleSeconds = std::clamp(idleSeconds, _period, 1.0);
  _waitForInput = std::move(waitForInput);
}

void FramePacer::Wait(bool shown) {
  _stillFrames = shown ? 0 : _stillFrames + 1;
  if (idle()) {
    _waitForInput(_idleSeconds);
    _due = _clock.MonotonicSeconds() + _period;
    return;
  }
  double now = _clock.MonotonicSeconds();
  if (now < _due) {
    _sleep(_due - now);
    _due += _period;
  } else if (now - _due > _period) {
    _due = now + _period;  // far behind (a stall, a debugger): no burst of catch-up frames
  } else {
    _due += _period;
  }
}

namespace {

// Half a second of frames that showed nothing new, then at most ten frames a second until
// input comes or something on screen changes.
constexpr int kStillFramesBeforeIdle = 30;
constexpr double kIdleWaitSeconds = 0.1;

void WaitForInput(double seconds) {
  int ms = static_cast<int>(std::lround(seconds * 1000));
  // SDL waits on the display connection itself, unless a joystick or sensor needs polling: then
  // it would wake every millisecond, and a plain sleep is cheaper.
  if (SDL_NumJoysticks() > 0 || SDL_NumSensors() > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return;
  }
  SDL_WaitEventTimeout(nullptr, ms);  // leaves the event queued for the next frame's input
}

}  // namespace

bool HasDisplay(Engine& engine, const RuntimeOptions& options) {
  if (options.headless) return true;
  auto* renderer = engine.Get<Renderer>();
  std::string why;
  if (!renderer || !renderer->window()) {
    why = renderer && !renderer->windowError().empty() ? renderer->windowError() : "no window";
  } else {
    // With no X11 or Wayland display SDL falls back to a video driver that shows nothing: the
    // game would run unseen. Only a driver asked for by name (tests ask for "dummy") is taken.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool invisible = driver && (EqualsIgnoreCase(driver, "offscreen") || EqualsIgnoreCase(driver, "dummy"));
    if (!invisible || (asked && *asked)) return true;
    why = std::string("no X11 or Wayland display; SDL fell back to its \"") + driver + "\" video driver";
  }
  Log::Error("No display (", why, "); run with --headless to play without a window");
  return false;
}

int RunMainLoop(Engine& engine, const RuntimeOptions& options) {
  if (!HasDisplay(engine, options)) return 1;
  auto* renderer = engine.Get<Renderer>();
  auto* input = engine.Get<Input>();
  if (!options.recordFile.empty() && (!input || !input->recording())) return 1;  // logged when it started
  // Frame statistics: told at once when their file cannot be written, not after a long run.
  std::optional<FrameStats> stats;
  if (!options.statsFile.empty()) {
    if (!CanWrite(options.statsFile)) {
      Log::Error("Frame statistics \"", options.statsFile, "\" cannot be written");
      return 1;
    }
    stats.emplace(options.frames >= 0 ? static_cast<size_t>(std::min(options.frames, 1'000'000)) : 60 * 60 * 10);
    engine.SetFrameStats(&*stats);
  }

  // Real frame times come from the platform clock, which also paces a windowed loop to the
  // display: a still menu sleeps instead of drawing as fast as it can.
  Clock fallbackClock;
  const Clock& clock = engine.Get<Clock>() ? *engine.Get<Clock>() : fallbackClock;
  std::optional<FramePacer> pacer;
  if (!options.headless) {
    pacer.emplace(clock, renderer->refreshRate(), [](double seconds) {
      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    });
    // A player's session on a still screen (a menu nobody touches) waits for input instead of
    // running the whole frame 60 times a second for nothing; runs that count frames or seconds,
    // play scripts or replays, record, or time frames keep the display's rate.
    bool open = options.frames < 0 && options.seconds < 0 && options.inputScript.empty() &&
                options.replayFile.empty() && options.recordFile.empty() && !stats;
    if (open) pacer->SetIdleWait(kStillFramesBeforeIdle, kIdleWaitSeconds, WaitForInput);
  }
  double last = clock.MonotonicSeconds();
  double elapsed = 0;
  int frames = 0;
  while (!engine.quitRequested()) {
    if (options.frames >= 0 && frames >= options.frames) break;
    if (options.seconds >= 0 && elapsed >= options.seconds) break;
    double dt = options.dt;
    if (!options.headless) {
      double now = clock.MonotonicSeconds();
      dt = std::clamp(now - last, 0.0, 0.25);
      last = now;
    }
    int64_t presented = renderer ? renderer->stats().framesPresented : 0;
    engine.Frame(dt);
    elapsed += dt;
    ++frames;
    if (pacer) pacer->Wait(!renderer || renderer->stats().framesPresented != presented);
  }
  int code = 0;
  if (stats) {
    engine.SetFrameStats(nullptr);
    Json out = stats->ToJson();
    long peak = PeakResidentKilobytes();
    out["peak_rss_kb"] = peak;
    if (WriteWhole(options.statsFile, out.dump(2) + "\n")) {
      std::printf("%s, peak %ld kB\n", stats->SummaryLine().c_str(), peak);
      std::fflush(stdout);
    } else {
      Log::Error("Frame statistics \"", options.statsFile, "\" could not be written");
      code = 1;
    }
  }
  if (!options.screenshotFile.empty()) {
    auto* renderer = engine.Get<Renderer>();
    if (!renderer || !renderer->SaveScreenshot(options.screenshotFile)) {
      Log::Error("Screenshot \"", options.screenshotFile, "\" failed");
      code = 1;
    }
  }
  if (input && input->recording() && !input->StopRecording()) code = 1;  // logged
  engine.Shutdown();
  if (!options.dumpFile.empty()) {
    std::string tmp = options.dumpFile + ".tmp";
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << DumpState(engine).dump(2) << "\n";
    out.close();
    if (!out || std::rename(tmp.c_str(), options.dumpFile.c_str()) != 0) {
      Log::Error("Dump \"", options.dumpFile, "\" could not be written");
      code = 1;
    }
  }
  return code;
}

}  // namespace engine
