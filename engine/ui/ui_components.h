#pragma once
// Registration of the user-interface component types.
namespace engine {

class ComponentRegistry;

/// Registers Canvas, CanvasGroup, RectTransform, Image, Label, Button, Toggle, ToggleGroup, Slider, the
/// layout groups, ScrollRect, Joystick, HoldButton and SkeletonGraphic with the component registry.
void RegisterUiComponents(ComponentRegistry& r);

}  // namespace engine
