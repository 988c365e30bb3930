#pragma once
// Registration of the level's component types (controller, pools, checkpoints, coins, panels)
// and the shared utilities.
namespace engine {
class ComponentRegistry;
}

namespace brassfang {

void RegisterLevelComponents(engine::ComponentRegistry& r);

}  // namespace brassfang
