#pragma once
// The physics debug overlay (F3): the renderer's debug hook drawing collider outlines coloured by
// body kind and the touching contact points with their normals. The runtime connects it; a test
// with its own renderer and physics calls ConnectPhysicsOverlay itself.
namespace engine {

class DebugDraw;
class Engine;
class Renderer;

/// Draws the colliders and contacts of the engine's physics (nothing without a physics subsystem).
void DrawPhysicsDebug(Engine& engine, DebugDraw& draw);
/// Makes DrawPhysicsDebug the renderer's debug hook.
void ConnectPhysicsOverlay(Engine& engine, Renderer& renderer);

}  // namespace engine
