#pragma once
// How shell code reaches the engine's services. The store is the engine's Preferences subsystem;
// a world built without one (a bare test engine) gets an unsaved in-memory store, with one log
// line, so the game still runs.
#include <string>

namespace engine {
class Engine;
class Preferences;
}  // namespace engine

namespace brassfang {

engine::Preferences& Prefs(engine::Engine& engine);

/// The game's store page for the rate buttons ("shell.storePageUrl" of data/settings.json);
/// empty when the file or the entry is missing.
std::string StorePageUrl(engine::Engine& engine);

}  // namespace brassfang
