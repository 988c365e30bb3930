/*
 * Enters the sprite, shape, line, particle and camera component types in the component registry,
 * each under a string that equals its class name, on the registry the caller passes in.
 */
#include "engine/core/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& r) {
  r.Register<SpriteRenderer>("SpriteRenderer");
  r.Register<ShapeRenderer>("ShapeRenderer");
  r.Register<LineRenderer>("LineRenderer");
  r.Register<ParticleSystem>("ParticleSystem");
  r.Register<Camera>("Camera");
  r.Register<FollowCamera>("FollowCamera");
}

}  // namespace engine
