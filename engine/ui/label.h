#pragma once
// Text in a canvas. One font serves Chinese and English: the resource "Fonts/SIMHEI" (and an
// empty font) resolves to the installed WenQuanYi Micro Hei; a font file under the data root may
// be named too. When no font can be found, one error line says so and the label draws nothing.
//
// The text is rasterised at the size it is drawn (font size times the canvas scale) and cached
// by text and style: a label whose text did not change costs no new rasterisation.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
template <>
struct FieldCodec<TextAnchor> : NamedEnumCodec<TextAnchor> {
  static constexpr const char* kNames[] = {"UpperLeft", "UpperCenter", "UpperRight",
                                           "MiddleLeft", "MiddleCenter", "MiddleRight",
                                           "LowerLeft", "LowerCenter", "LowerRight"};
};

class Label : public Graphic {
 public:
  std::string text;
  /// Font resource ("Fonts/SIMHEI"), a font file under the data root, or empty (default font).
  std::string font = "Fonts/SIMHEI";
  /// Canvas pixels.
  int fontSize = 32;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Wrap lines at the rectangle's width; otherwise lines run past it.
  bool wrap = true;

  /// Labels let pointers through by default (the widget under or around them takes them).
  Label() { raycastTarget = false; }

  void SetText(const std::string& t) { text = t; }
  /// Size of the text in canvas pixels (wrapped at the rectangle's width when `wrap`).
  Vec2 PreferredSize();

  void DrawUi(const UiDrawContext& ctx) override;
  static void DeclareFields(Fields<Label>& f);
};

/// The font file a font name resolves to ("" when none is found). "Fonts/SIMHEI" and "" map to
/// the WenQuanYi Micro Hei file; other names are looked up under the data root (as given, and
/// under resources/ with .ttf, .ttc or .otf).
std::string ResolveFontFile(const std::string& dataRoot, const std::string& font);

}  // namespace engine
