/*
 * Draws the physics world's colliders and contacts as debug lines, through a hook set on the
 * renderer; without a Physics2D in the engine it draws nothing.
 */
#include "engine/runtime/physics_overlay.h"

#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"
#include "engine/render/renderer.h"

namespace engine {

void DrawPhysicsDebug(Engine& engine, DebugDraw& draw) {
  if (!engine.Get<Physics2D>()) return;
  PhysicsDebugData data = Physics2D::DebugData(engine);
  for (const PhysicsDebugShape& s : data.shapes) {
    Color c;
    // Tested before the body type, so a trigger looks the same on any body.
    if (s.isTrigger) c = {1, 0.85f, 0.2f, 0.9f};
    else if (s.bodyType == RigidbodyType2D::Static) c = {0.45f, 0.9f, 0.45f, 0.9f};
    else if (s.bodyType == RigidbodyType2D::Kinematic) c = {0.4f, 0.7f, 1, 0.9f};
    else c = s.awake ? Color{1, 0.55f, 0.25f, 0.95f} : Color{0.6f, 0.6f, 0.6f, 0.9f};
    if (s.shape == Collider2D::Shape::Circle) {
      draw.Circle(s.center, s.radius, c);
    } else if (s.open) {
      // An open chain does not join its last vertex to the first; writing i + 1 avoids unsigned
      // wrap-around when it is empty.
      for (size_t i = 0; i + 1 < s.vertices.size(); ++i) draw.Segment(s.vertices[i], s.vertices[i + 1], c);
    } else {
      draw.Polygon(s.vertices, c);
    }
  }
  for (const PhysicsDebugContact& k : data.contacts) {
    Color c = k.isTrigger ? Color{1, 0.85f, 0.2f, 1} : Color{1, 0.2f, 0.2f, 1};
    draw.Point(k.point, 6, c);
    draw.Segment(k.point, k.point + k.normal * 0.3f, c);
  }
}

void ConnectPhysicsOverlay(Engine& engine, Renderer& renderer) {
  // The hook holds the engine by reference, so the engine must outlive its use.
  renderer.SetDebugDrawHook([&engine](DebugDraw& d) { DrawPhysicsDebug(engine, d); });
}

}  // namespace engine
