#pragma once
// The size an SVG document declares, read from the attributes of its root element without
// rasterising it (internal to the renderer's art cache).
#include <optional>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

/// The root element's width and height in pixels (units converted at 96 dots per inch, the
/// rasteriser's own), each side taken from the viewBox when it is absent or a percentage; the
/// sides are rounded up to whole pixels, as a rasterisation at scale 1 would be. nullopt when
/// the document has no root element or declares no usable size (it must then be rasterised to
/// learn it).
std::optional<Vec2> SvgDeclaredSize(std::string_view document);

}  // namespace engine
