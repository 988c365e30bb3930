#pragma once
// Levels made in the Tiled map editor, read from its JSON formats: maps (.tmj) and tilesets
// (.tsj, or embedded in the map). This file is the plain data of a map, with no engine objects;
// map_loader.h turns it into a scene. Only orthogonal, fixed-size maps are read; tile data is a
// JSON array or uncompressed base64.
//
// Every fault is reported through the LoadContext as "file: place: message" (the place is
// "layer N (name)", "object N (name)" or "tileset (file)") and the rest of the map is still
// read: a bad map never throws.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine {

/// One custom property as Tiled writes it. `type` is Tiled's: "string", "int", "float", "bool",
/// "color", "file", "object" or "class" (`propertyType` then names the custom class).
struct TiledProperty {
  std::string name;
  std::string type = "string";
  std::string propertyType;
  Json value;
};

/// The property named `name`, or nullptr.
const TiledProperty* FindProperty(const std::vector<TiledProperty>& props, const std::string& name);

/// Tile ids carry their flips in the top bits.
constexpr uint32_t kTileFlipX = 0x80000000u;
constexpr uint32_t kTileFlipY = 0x40000000u;
constexpr uint32_t kTileFlipDiagonal = 0x20000000u;
constexpr uint32_t kTileFlipHex = 0x10000000u;
constexpr uint32_t kTileIdMask = 0x0fffffffu;

struct TiledTileset {
  std::string file;  ///< data path of the .tsj ("levels/tiles.tsj"); the map's file when embedded
  std::string name;
  uint32_t firstGid = 1;
  int tileWidth = 0, tileHeight = 0;
  int columns = 0, tileCount = 0;
  int margin = 0, spacing = 0;
  Vec2 tileOffset;  ///< pixels
  /// One picture cut into tiles: its data path and pixel size.
  std::string image;
  int imageWidth = 0, imageHeight = 0;
  /// An image collection: a picture per tile (empty path where a tile has none).
  struct TileImage {
    int id = 0;
    std::string image;
    int width = 0, height = 0;
  };
  std::vector<TileImage> tileImages;
  std::vector<TiledProperty> properties;

  /// The picture and its source rectangle (pixels, x, y: top-left) of local tile `id`; false
  /// when the tileset has no such tile.
  bool TileSource(uint32_t id, std::string& imageOut, Rect& rectOut) const;
};

enum class TiledObjectShape { Rectangle, Ellipse, Point, Polygon, Polyline, Tile, Text };

struct TiledObject {
  int id = 0;
  std::string name;
  std::string className;  ///< Tiled's "type" (or "class" from editors that write that key)
  TiledObjectShape shape = TiledObjectShape::Rectangle;
  /// Map pixels, y down. Rectangles, ellipses and texts: top-left corner; tiles: bottom-left;
  /// points, polygons and polylines: the origin of `points`.
  float x = 0, y = 0, width = 0, height = 0;
  float rotation = 0;  ///< degrees clockwise, around (x, y)
  bool visible = true;
  uint32_t gid = 0;          ///< Tile objects, with flip bits
  std::vector<Vec2> points;  ///< pixels relative to (x, y), y down
  std::vector<TiledProperty> properties;
};

enum class TiledLayerKind { Tiles, Objects, Image, Group };

struct TiledLayer {
  TiledLayerKind kind = TiledLayerKind::Tiles;
  int id = 0;
  std::string name;
  std::string className;
  bool visible = true;
  float opacity = 1;
  Color tint = Color::White();
  Vec2 offset;               ///< pixels, y down
  Vec2 parallax{1, 1};
  int width = 0, height = 0;  ///< tiles
  std::vector<uint32_t> gids;  ///< width * height, row by row from the top, with flip bits
  std::vector<TiledObject> objects;
  std::string image;  ///< image layers: data path
  int imageWidth = 0, imageHeight = 0;
  bool repeatX = false, repeatY = false;
  std::vector<TiledProperty> properties;
  std::vector<TiledLayer> layers;  ///< groups
};

struct TiledMap {
  std::string file;  ///< data path of the map
  int width = 0, height = 0;          ///< tiles
  int tileWidth = 0, tileHeight = 0;  ///< pixels
  Color backgroundColor{0, 0, 0, 0};
  Vec2 parallaxOrigin;  ///< pixels
  std::vector<TiledTileset> tilesets;
  std::vector<TiledLayer> layers;
  std::vector<TiledProperty> properties;

  /// The tileset that holds global tile id `gid` (flip bits ignored) and the local id in it;
  /// nullptr for 0 or an id no tileset holds.
  const TiledTileset* TilesetOf(uint32_t gid, uint32_t& localId) const;
};

/// Reads a file under the data root ("levels/zone1.tmj" or a tileset); nullopt when missing.
using TiledFileReader = std::function<std::optional<std::string>(const std::string& dataPath)>;

/// Reads the map at data path `file` (text `text`); tilesets and images are found relative to
/// it and read through `read`. Returns false when the map could not be read at all (broken JSON,
/// not a map); otherwise true with every smaller fault reported through `ctx`.
bool ParseTiledMap(const std::string& file, const std::string& text, const TiledFileReader& read, TiledMap& out,
                   LoadContext& ctx);

/// `relative` (as written in a file at data path `fromFile`) as a data path: "../art/a.svg" from
/// "levels/zone1.tmj" is "art/a.svg". Empty when it leaves the data root or is absolute.
std::string ResolveDataPath(const std::string& fromFile, const std::string& relative);

/// "#RRGGBB" or "#AARRGGBB" (Tiled's colours); false when malformed.
bool ParseTiledColor(const std::string& text, Color& out);

}  // namespace engine
