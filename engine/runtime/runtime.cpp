#include "engine/runtime/runtime.h"

#include <SDL.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/anim/animations.h"
#include "engine/audio/audio.h"
#include "engine/core/loader.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/clock.h"
#include "engine/platform/device.h"
#include "engine/platform/http_client.h"
#include "engine/platform/preferences.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/physics_overlay.h"
#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_components.h"

namespace engine {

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
    auto value = [&]() -> std::string {
      if (i + 1 >= args.size()) {
        fail("option " + a + " needs a value");
        return {};
      }
      return args[++i];
    };
    auto number = [&](double& out) {
      std::string v = value();
      try {
        size_t used = 0;
        out = std::stod(v, &used);
        if (used != v.size()) throw std::invalid_argument(v);
      } catch (...) {
        fail("option " + a + " needs a number, not \"" + v + "\"");
      }
    };
    double n = 0;
    if (a == "--headless") o.headless = true;
    else if (a == "--scene") o.scene = value();
    else if (a == "--frames") { number(n); o.frames = static_cast<int>(n); }
    else if (a == "--seconds") number(o.seconds);
    else if (a == "--dt") { number(o.dt); if (o.dt <= 0 || o.dt > 1) fail("--dt must be in (0, 1]"); }
    else if (a == "--seed") { number(n); o.seed = static_cast<uint64_t>(n); }
    else if (a == "--input") o.inputScript = value();
    else if (a == "--record") o.recordFile = value();
    else if (a == "--replay") o.replayFile = value();
    else if (a == "--dump") o.dumpFile = value();
    else if (a == "--screenshot") o.screenshotFile = value();
    else if (a == "--data-dir") o.dataFolder = value();
    else if (a == "--data") o.dataRoot = value();
    else if (a == "--fullscreen") o.fullscreen = true;
    else if (a == "--software") o.software = true;
    else if (a == "--silent") o.silent = true;
    else if (a == "--size") {
      std::string v = value();
      int w = 0, h = 0;
      if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192)
        fail("--size needs WIDTHxHEIGHT, not \"" + v + "\"");
      o.width = w;
      o.height = h;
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
  render.software = options.software;
  // The input owns the SDL event queue and hands every event on to the window's own keys.
  render.pollEvents = false;
  Renderer& renderer = engine->AddSubsystem(std::make_unique<Renderer>(render));
  input.AddSdlEventListener([&renderer](const SDL_Event& e) { renderer.HandleEvent(e); });
  ConnectPhysicsOverlay(*engine, renderer);

  if (!options.inputScript.empty() && !input.LoadScript(options.inputScript))
    Log::Error("Input script \"", options.inputScript, "\" does not load; running without it");
  if (!options.replayFile.empty() && !input.LoadReplay(options.replayFile))
    Log::Error("Replay \"", options.replayFile, "\" does not load; running without it");
  if (!options.recordFile.empty()) input.StartRecording(options.recordFile);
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

int RunMainLoop(Engine& engine, const RuntimeOptions& options) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double elapsed = 0;
  int frames = 0;
  while (!engine.quitRequested()) {
    if (options.frames >= 0 && frames >= options.frames) break;
    if (options.seconds >= 0 && elapsed >= options.seconds) break;
    double dt = options.dt;
    if (!options.headless) {
      auto now = Clock::now();
      dt = std::chrono::duration<double>(now - last).count();
      last = now;
      dt = std::min(dt, 0.25);
    }
    engine.Frame(dt);
    elapsed += dt;
    ++frames;
    if (!options.headless && dt < 1.0 / 120.0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  int code = 0;
  if (!options.screenshotFile.empty()) {
    auto* renderer = engine.Get<Renderer>();
    if (!renderer || !renderer->SaveScreenshot(options.screenshotFile)) {
      Log::Error("Screenshot \"", options.screenshotFile, "\" failed");
      code = 1;
    }
  }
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
