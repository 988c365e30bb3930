#pragma once
namespace engine {
class ComponentRegistry;
}

namespace brassfang {

/// The popup boxes, the popup layer, the audio manager and the small screen helpers.
void RegisterPopupsComponents(engine::ComponentRegistry& r);

}  // namespace brassfang
