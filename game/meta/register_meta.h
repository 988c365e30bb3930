#pragma once
// Registers the components of the zone map and the shop.
namespace engine {
class ComponentRegistry;
}

namespace brassfang {

void RegisterMetaComponents(engine::ComponentRegistry& registry);

}  // namespace brassfang
