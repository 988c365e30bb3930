#pragma once
namespace engine {
class ComponentRegistry;
}

namespace brassfang {

/// Registers the enemies (the base behaviour, the turret, the gate, the infantry) and the level
/// objects (spawn points, obstacles, hazards, hostages, effects, the scrolling background).
void RegisterEnemiesComponents(engine::ComponentRegistry& r);

}  // namespace brassfang
