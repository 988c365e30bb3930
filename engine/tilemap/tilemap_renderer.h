#pragma once
// Drawing the layers of a level map: a tile layer as one renderer holding its tiles in chunks
// (only the chunks in view are drawn, each tileset's picture is looked up once per frame), and
// an image layer (scrolling backgrounds), both with Tiled's parallax factors, tint and opacity.
//
// Both are made by the map loader (map_loader.h); their object sits at the layer's offset under
// the map's root, in world units. Parallax: a layer with factor f moves by (1 - f) times the
// camera's travel from the map's parallax origin, so 1 scrolls with the world and 0 stays on
// screen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"

namespace engine {

class MapLayerRenderer : public Renderer2D {
 public:
  Vec2 parallax{1, 1};
  Vec2 parallaxOrigin;  ///< world point where parallax layers sit as placed
  Color color = Color::White();  ///< tint with the layer's opacity in alpha

  /// The layer's displacement for a camera centred at `cameraCenter`.
  Vec2 ParallaxShift(Vec2 cameraCenter) const {
    return {(cameraCenter.x - parallaxOrigin.x) * (1 - parallax.x), (cameraCenter.y - parallaxOrigin.y) * (1 - parallax.y)};
  }
  static void DeclareFields(Fields<MapLayerRenderer>& f);
};

/// One tile as drawn: its cell and what to draw there.
struct MapTile {
  int16_t column = 0, row = 0;  ///< cell in the layer, row 0 at the top
  uint16_t source = 0;         ///< index into TileLayerRenderer::sources
  uint8_t flips = 0;           ///< kFlipX | kFlipY | kFlipDiagonal
};

class TileLayerRenderer : public MapLayerRenderer {
 public:
  static constexpr uint8_t kFlipX = 1, kFlipY = 2, kFlipDiagonal = 4;
  static constexpr int kChunkSize = 16;  ///< cells per chunk side

  /// A picture cut from a tileset: its art and source rectangle (pixels; width 0: the whole
  /// picture), and its size and offset in world units from the bottom-left of its cell.
  struct Source {
    std::string image;
    Rect rect;
    Vec2 size;
    Vec2 offset;
  };

  /// Sets the layer: `columns` x `rows` cells of `cellSize` world units, cell (0, 0) at the top
  /// left; the object's position is the layer's bottom-left corner. `tiles` may come in any
  /// order and leave cells empty.
  void SetTiles(int columns, int rows, Vec2 cellSize, std::vector<Source> sources, const std::vector<MapTile>& tiles);

  int columns() const { return _columns; }
  int rows() const { return _rows; }
  Vec2 cellSize() const { return _cell; }
  const std::vector<Source>& sources() const { return _sources; }
  /// The tile in a cell, or nullptr for an empty cell or one outside the layer.
  const MapTile* TileAt(int column, int row) const;
  /// Tiles drawn in the last frame (for tests and benchmarks).
  int tilesDrawn() const { return _tilesDrawn; }
  size_t chunkCount() const { return _chunks.size(); }

  void Draw(Renderer& renderer, const Camera& camera, const Affine& worldToOutput) override;
  static void DeclareFields(Fields<TileLayerRenderer>& f);

 private:
  struct Chunk {
    Rect bounds;  ///< local, with room for tiles larger than their cell
    std::vector<MapTile> tiles;
  };
  int _columns = 0, _rows = 0;
  Vec2 _cell{1, 1};
  std::vector<Source> _sources;
  std::vector<Chunk> _chunks;
  int _chunkColumns = 0;
  int _tilesDrawn = 0;
  // Per frame: each distinct picture's texture, looked up once.
  struct Picture {
    std::string image;
    Vec2 natural;
  };
  std::vector<Picture> _pictures;
  std::vector<uint16_t> _pictureOf;  ///< per source
};

/// A picture (an image layer), its top-left at the object, optionally repeated across the view.
class ImageLayerRenderer : public MapLayerRenderer {
 public:
  std::string image;
  /// Drawn size in world units; (0,0): the picture's pixel size divided by `pixelsPerUnit`.
  Vec2 size{0, 0};
  float pixelsPerUnit = 100;
  bool repeatX = false, repeatY = false;

  Vec2 DrawSize() const;
  void Draw(Renderer& renderer, const Camera& camera, const Affine& worldToOutput) override;
  static void DeclareFields(Fields<ImageLayerRenderer>& f);

 private:
  mutable std::string _sizeFor;
  mutable Vec2 _natural;
};

}  // namespace engine
