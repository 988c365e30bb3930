#pragma once
namespace engine {
class ComponentRegistry;
class Engine;
}  // namespace engine

namespace brassfang {

/// The soldier's components: PlayerControl, PlayerHealth, the projectiles and their helpers.
void RegisterPlayerComponents(engine::ComponentRegistry& r);
/// The soldier's own scenes: "AnimSheet" (every animation at three moments) and "SkinSheet"
/// (every character's skin).
void RegisterPlayerScenes(engine::Engine& engine);

}  // namespace brassfang
