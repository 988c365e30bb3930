#pragma once
// How shell code reaches the engine's services. The store is the engine's Preferences subsystem;
// a world built without one (a bare test engine) gets an unsaved in-memory store, with one log
// line, so the game still runs.
namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace brassfang {

engine::Preferences& Prefs(engine::Engine& engine);

}  // namespace brassfang
