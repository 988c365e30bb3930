#pragma once
// Registration of the level's component types (controller, pools, checkpoints, coins, panels)
// and the shared utilities, and the test course scene.
namespace engine {
class ComponentRegistry;
class Engine;
}

namespace brassfang {

void RegisterLevelComponents(engine::ComponentRegistry& r);

/// "TestCourse": zone 1's level on the short course data/levels/courses/course1.tmj, which the
/// level tests and scripts play whatever the zones' maps look like.
void RegisterLevelScenes(engine::Engine& engine);

}  // namespace brassfang
