#pragma once
namespace engine {
class ComponentRegistry;
class Engine;
}  // namespace engine

namespace brassfang {

/// Registers the enemies (the base behaviour, the turret, the gate, the infantry) and the level
/// objects (spawn points, obstacles, hazards, hostages, effects, the scrolling background).
void RegisterEnemiesComponents(engine::ComponentRegistry& r);
/// The enemy test course ("EnemyCourse": every enemy type at work, one after another) and the
/// line-up ("EnemyLineup": all of them on one screen).
void RegisterEnemiesScenes(engine::Engine& engine);

}  // namespace brassfang
