#pragma once
// The engine demo: a scene outside the game that shows every drawing feature and widget of the
// engine on one screen ("--scene EngineDemo").
namespace engine {
class Scene;
}

namespace demo {

/// Fills `scene` with the engine demo: art sprites with sorting and tint, shapes, a scrolling
/// line, particles, a follow camera, labels in Chinese and English and every widget. Needs the
/// render and UI components registered.
void BuildDemoScene(engine::Scene& scene);

}  // namespace demo
