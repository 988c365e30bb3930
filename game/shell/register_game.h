#pragma once
// The game's entry point for the application: registers every component type of the game and
// the scenes in build order.
namespace engine {
class ComponentRegistry;
class Engine;
}

namespace brassfang {

/// Registers the game's components (once per process; repeats are harmless) and the nine scenes
/// of `engine` in build order: Start, Shop, MainMenu, Loading, MainGame, MainGame_zone2..5.
void RegisterGame(engine::Engine& engine);
/// The shell's own component types.
void RegisterShellComponents(engine::ComponentRegistry& r);

}  // namespace brassfang
