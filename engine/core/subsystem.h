#pragma once
// A subsystem plugs one engine service into the frame (input, physics, tweens, audio, HTTP,
// rendering). The engine calls the hooks in registration order at the points of the frame
// named below; every hook has an empty default.
#include <cstddef>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/frame_step.h"

namespace engine {

class Engine;
class Scene;
class LoadContext;

class Subsystem {
 public:
  virtual ~Subsystem() = default;

  /// The step of the frame statistics this subsystem's hooks are counted under.
  virtual FrameStep frameStep() const { return FrameStep::Other; }
  /// Called once when added to the engine.
  virtual void OnAttach(Engine& engine) { (void)engine; }
  /// Frame step 1: platform events become input state; HTTP completions are collected.
  virtual void BeginFrame(double unscaledDeltaSeconds) { (void)unscaledDeltaSeconds; }
  /// Frame step 2, once per fixed step, after FixedUpdate of the components:
  /// one physics step and its contact callbacks.
  virtual void FixedStep(float fixedDeltaSeconds) { (void)fixedDeltaSeconds; }
  /// Frame step 5: tweens and animations advance (scaled and unscaled delta).
  virtual void Advance(float deltaSeconds, float unscaledDeltaSeconds) {
    (void)deltaSeconds;
    (void)unscaledDeltaSeconds;
  }
  /// Frame step 8 (not called headless).
  virtual void Render() {}
  /// A scene is about to be unloaded (its objects still exist).
  virtual void OnSceneUnloading(Scene& scene) { (void)scene; }
  /// A scene file is being loaded: `document` is the whole file, read before its "objects" are
  /// built (the scene is in its loading state). A subsystem that owns a key of the file (the map
  /// loader owns "map") builds its part here and reports bad data through `ctx`.
  virtual void OnSceneDocument(Scene& scene, const nlohmann::json& document, LoadContext& ctx) {
    (void)scene;
    (void)document;
    (void)ctx;
  }
  /// A scene was loaded and activated.
  virtual void OnSceneLoaded(Scene& scene) { (void)scene; }
  /// The application is quitting (after components got OnApplicationQuit).
  virtual void OnQuit() {}
};

/// Per-engine state of a module that has no subsystem of its own (the lists of live renderers
/// and cameras), made on first use by Engine::Extension and kept until the engine goes.
class EngineExtension {
 public:
  virtual ~EngineExtension() = default;
};

/// Per-type slot numbers for O(1) lookups of subsystems and scene extensions.
class TypeSlot {
 public:
  template <class T>
  static size_t Of() {
    static const size_t slot = Next();
    return slot;
  }

 private:
  static size_t Next();
};

}  // namespace engine
