#pragma once
// Registration of the user-interface component types and the engine's demo scene.
namespace engine {

class Scene;

/// Registers Canvas, CanvasGroup, RectTransform, Image, Label, Button, Toggle, ToggleGroup, Slider, the
/// layout groups, ScrollRect, Joystick and HoldButton with the component registry.
void RegisterUiComponents();

/// Fills `scene` with the engine demo: art sprites with sorting and tint, shapes, a scrolling
/// line, particles, a follow camera, labels in Chinese and English and every widget. Needs the
/// render and UI components registered.
void BuildUiDemoScene(Scene& scene);

}  // namespace engine
