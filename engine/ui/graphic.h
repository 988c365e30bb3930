#pragma once
// Drawn user-interface pieces: the Graphic base and the Image.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"
#include "engine/core/enum_field.h"
#include "engine/core/fadeable.h"

namespace engine {

class Renderer;
class RectTransform;

/// What a graphic needs to draw itself in this frame.
struct UiDrawContext {
  Renderer& renderer;
  /// The object's own space (pivot at 0,0, canvas-pixel units, y up) to output pixels.
  Affine localToOutput;
  /// The object's rectangle in its own space.
  Rect rect;
  /// Product of the fading groups above (and the graphic's own colour alpha is applied on top).
  float groupAlpha = 1;
  /// Output pixels per canvas pixel.
  float scale = 1;
};

/// Base of everything drawn in a canvas. `raycastTarget` makes the graphic's rectangle catch
/// pointers (for the widgets on it and its parents). The tint, set by buttons and other widgets
/// for their pressed and disabled states, multiplies `color` without changing it.
class Graphic : public Component, public IFadeable, public IColorable {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  float GetAlpha() const override { return color.a; }
  void SetAlpha(float alpha) override { color.a = alpha; }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

  void SetTint(Color tint) { _tint = tint; }
  Color tint() const { return _tint; }
  /// color * tint with the groups' alpha.
  Color DrawColor(float groupAlpha) const;

  virtual void DrawUi(const UiDrawContext& ctx) = 0;
  RectTransform* rectTransform() const;

  static void DeclareFields(Fields<Graphic>& f);

 private:
  Color _tint = Color::White();
};

enum class ImageType { Simple, Filled };
template <>
struct FieldCodec<ImageType> : NamedEnumCodec<ImageType> {
  static constexpr const char* kNames[] = {"simple", "filled"};
};
/// Where a filled image starts filling from.
enum class FillOrigin { Left, Right, Bottom, Top };
template <>
struct FieldCodec<FillOrigin> : NamedEnumCodec<FillOrigin> {
  static constexpr const char* kNames[] = {"left", "right", "bottom", "top"};
};

/// An art file (SVG rasterised at the drawn size, or PNG) stretched over the rectangle, or a
/// plain coloured rectangle when `sprite` is empty. Filled images show the part fillAmount (0..1)
/// of the picture from fillOrigin.
class Image : public Graphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  float fillAmount = 1;
  FillOrigin fillOrigin = FillOrigin::Left;
  /// Keep the art's aspect inside the rectangle (centred).
  bool preserveAspect = false;

  void SetSprite(const std::string& path) { sprite = path; }
  /// Sizes the rectangle to the art's own pixel size (no effect without art or a renderer).
  void SetNativeSize();
  void DrawUi(const UiDrawContext& ctx) override;
  static void DeclareFields(Fields<Image>& f);

 private:
  int _drawnW = -1, _drawnH = -1;
  int64_t _sizeChangedFrame = -1000;
};

}  // namespace engine
