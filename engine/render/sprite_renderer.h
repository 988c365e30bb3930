#pragma once
// World renderers: the base that sorts them and the sprite renderer.
//
// Drawing order of the world: sorting layer (the project's list, first is drawn first), then
// sortingOrder (ascending), then depth (larger transform z is farther and drawn first), then
// hierarchy order. A renderer draws while its component is enabled and its object active.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/fadeable.h"

namespace engine {

class ComponentRegistry;
class Renderer;
class Camera;

/// Tells whether a drawn pixel size is steady or animating (changed within the last half
/// second of frames), which picks exact or bucketed rasterisation.
struct ArtSizeTracker {
  int width = -1, height = -1;
  int64_t changedFrame = -1000;
  bool Changing(int w, int h, int64_t frame) {
    if (w != width || h != height) {
      width = w;
      height = h;
      changedFrame = frame;
    }
    return frame - changedFrame < 30 && frame > 30;
  }
};

/// Shared by the world renderers (sprites, shapes, lines, particles).
class Renderer2D : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  /// Index of sortingLayerName in the project's sorting layers (0 when unknown).
  int sortingLayerIndex() const;
  /// Draws into the frame in progress. `worldToOutput` maps world units to output pixels.
  virtual void Draw(Renderer& renderer, const Camera& camera, const Affine& worldToOutput) = 0;
  /// World-space box used to skip renderers outside the view; an empty (0 width) box disables
  /// culling.
  virtual Rect WorldBounds() const { return {}; }

  static void DeclareFields(Fields<Renderer2D>& f);

  /// Enabling puts the renderer on the engine's list of live renderers, which the frame draws;
  /// subclasses hook OnRendererEnable / OnRendererDisable instead.
  void OnEnable() final;
  void OnDisable() final;
  /// Order of enabling (the last tie-break of the drawing order).
  uint64_t enableSequence() const { return _enableSequence; }

 protected:
  virtual void OnRendererEnable() {}
  virtual void OnRendererDisable() {}

 private:
  friend class Renderer;
  mutable std::string _cachedLayerName;
  mutable int _cachedLayerIndex = -1;
  int _listSlot = -1;
  uint64_t _enableSequence = 0;
};

/// Draws an art file at the object's transform. The picture's size is `size` world units, or,
/// when `size` is (0,0), its natural pixel size divided by `pixelsPerUnit`. The pivot (0..1,
/// from the picture's bottom-left) sits at the object position. With a `sourceRect` only that
/// part of the art is drawn (a cell of a sprite sheet or a tile of a tileset), as if it were the
/// whole picture.
class SpriteRenderer : public Renderer2D, public IFadeable, public IColorable {
 public:
  /// Art path under the data root ("art/demo/crate.svg"); empty draws nothing.
  std::string sprite;
  Vec2 size{0, 0};
  float pixelsPerUnit = 100;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  Vec2 pivot{0.5f, 0.5f};
  /// Part of the art in its own pixels (x, y: top-left corner); width or height 0: all of it.
  /// Clipped to the picture.
  Rect sourceRect{0, 0, 0, 0};

  /// The drawn size in world units before the transform's scale.
  Vec2 DrawSize() const;
  void SetSprite(const std::string& path) { sprite = path; }
  /// `sourceRect` clipped to the art, in the art's pixels ((0,0,0,0) when the art does not load).
  Rect SourcePixels() const;

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  void Draw(Renderer& renderer, const Camera& camera, const Affine& worldToOutput) override;
  Rect WorldBounds() const override;
  static void DeclareFields(Fields<SpriteRenderer>& f);

 private:
  mutable std::string _sizeFor;  ///< sprite whose natural size is cached
  mutable Vec2 _naturalSize;
  ArtSizeTracker _drawnSize;
};

/// Registers every render component type (SpriteRenderer, ShapeRenderer, LineRenderer,
/// ParticleSystem, Camera, FollowCamera) with the component registry.
void RegisterRenderComponents(ComponentRegistry& r);

}  // namespace engine
