#pragma once
namespace engine {
class ComponentRegistry;
}

namespace brassfang {

/// The level's screens (defeat panel, end screens, question windows) and pickups.
void RegisterLevelScreensComponents(engine::ComponentRegistry& r);

}  // namespace brassfang
