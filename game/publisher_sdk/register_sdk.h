#pragma once
// Registration of the SDK's component types, and the SDK's persistent objects.
namespace engine {
class ComponentRegistry;
class Engine;
class GameObject;
}  // namespace engine

namespace brassfang {

/// Registers "TqTimer", "TqUtils", the widget components ("MoreGameWidget", "PrivacyWidget")
/// and the mock-up components ("NativeBannerAd", "NativeIconAd", "NativeIntersititialAd").
void RegisterSdkComponents(engine::ComponentRegistry& r);

/// Builds the persistent pair "TqUtilsPar" (active root) with its inactive child "TqUtils"
/// holding the TqUtils component, in the active scene. Activating the child starts the SDK.
/// Returns the root.
engine::GameObject* CreateTqUtilsObjects(engine::Engine& engine);

}  // namespace brassfang
