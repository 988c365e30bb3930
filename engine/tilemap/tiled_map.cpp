/*
 * Turns the JSON text of a Tiled map into a TiledMap of tilesets, nested layers, objects and
 * properties, and offers the lookups that later steps need: tile id to tileset, tile to picture
 * area, path to data path. ParseTiledMap drives it: map fields first, then the tilesets, then the
 * layers, because reading a tile layer checks its ids against the tilesets already stored. Faults
 * go to the LoadContext, mostly under a Place naming the part being read, and reading carries on
 * with a default or without that part. Just three faults in the map's own text make the parse
 * fail: broken JSON, a root that is no object, or another document type.
 */
#include "engine/tilemap/tiled_map.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/resources.h"
#include "engine/tilemap/load_place.h"

namespace engine {

namespace {

using tilemap_detail::Named;
using tilemap_detail::Place;

// Lenient readers: a missing key keeps the default, a key of the wrong kind is an error.
template <class T>
void Get(const Json& j, const char* key, T& out, LoadContext& ctx) {
  // A JSON null counts as missing. Each branch assigns and returns at once when the value fits, so
  // falling out of the chain means a wrong kind or range, and the one error at the end covers them
  // all while `out` keeps its default.
  auto it = j.find(key);
  if (it == j.end() || it->is_null()) return;
  if constexpr (std::is_same_v<T, bool>) {
    if (it->is_boolean()) return void(out = it->template get<bool>());
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (it->is_string()) return void(out = it->template get<std::string>());
  } else if constexpr (std::is_integral_v<T>) {
    // Read as 64 bits first, so a value too large for T is refused instead of wrapped: 3000000000
    // fits a uint32_t but is an error for an int. A number written as 3.0 is no integer here and
    // is refused too.
    if (it->is_number_integer()) {
      auto v = it->template get<int64_t>();
      if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max()) return void(out = static_cast<T>(v));
    }
  } else {
    // Whole numbers are welcome for a float field. Values of a billion or more in size are refused
    // along with infinities.
    if (it->is_number()) {
      double v = it->template get<double>();
      if (std::isfinite(v) && std::fabs(v) < 1e9) return void(out = static_cast<T>(v));
    }
  }
  ctx.Error(std::string("\"") + key + "\" has the wrong type or is out of range");
}

/// Base64 (Tiled's tile data); false on a character outside the alphabet.
bool DecodeBase64(const std::string& in, std::vector<uint8_t>& out) {
  // Maps a character to its six bits, or -1 when it is outside the alphabet.
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  // `acc` gathers six bits per character and gives up a byte whenever eight are waiting; `bits`
  // counts those not yet written. Old bits shift out of the top unharmed, since at most 12 are in
  // use. "AQAAAA==" gives 0 and 16, so 12 bits 000000010000: byte 1 goes out and four bits wait;
  // the whole text yields 1, 0, 0, 0.
  uint32_t acc = 0;
  int bits = 0;
  for (char c : in) {
    // Padding ends the data; bits still waiting are filler and are dropped.
    if (c == '=') break;
    if (c == '\n' || c == '\r' || c == ' ' || c == '\t') continue;
    int v = value(c);
    if (v < 0) return false;
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>((acc >> bits) & 0xff));
    }
  }
  return true;
}

// Appends the custom properties of a map, layer, object or tileset. The value stays raw JSON (null
// when absent), as its type is not checked here. A nameless entry is reported and skipped, the
// rest are kept.
void ReadProperties(const Json& j, std::vector<TiledProperty>& out, LoadContext& ctx) {
  auto it = j.find("properties");
  if (it == j.end()) return;
  if (!it->is_array()) {
    ctx.Error("\"properties\" is not a list");
    return;
  }
  for (const Json& p : *it) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
      ctx.Error("a property without a name");
      continue;
    }
    TiledProperty prop;
    prop.name = p["name"].get<std::string>();
    Get(p, "type", prop.type, ctx);
    Get(p, "propertytype", prop.propertyType, ctx);
    prop.value = p.contains("value") ? p["value"] : Json();
    out.push_back(std::move(prop));
  }
}

// Clears `ok` on a bad point but never sets it, so one flag can run through a whole list and tell
// at the end whether any point failed. The caller must start it as true.
Vec2 ReadPoint(const Json& p, bool& ok) {
  if (!p.is_object() || !p.contains("x") || !p.contains("y") || !p["x"].is_number() || !p["y"].is_number()) {
    ok = false;
    return {};
  }
  float x = p["x"].get<float>(), y = p["y"].get<float>();
  if (!std::isfinite(x) || !std::isfinite(y)) {
    ok = false;
    return {};
  }
  return {x, y};
}

// Fills `ts` from an embedded tileset or the root of an external one. `ts.file` must be set
// beforehand, because image paths are resolved against it. Faults are logged without dropping the
// tileset, so its ids still belong to it and do not fall to a neighbour.
void ReadTilesetBody(const Json& j, TiledTileset& ts, LoadContext& ctx) {
  Get(j, "name", ts.name, ctx);
  Get(j, "tilewidth", ts.tileWidth, ctx);
  Get(j, "tileheight", ts.tileHeight, ctx);
  Get(j, "columns", ts.columns, ctx);
  Get(j, "tilecount", ts.tileCount, ctx);
  Get(j, "margin", ts.margin, ctx);
  Get(j, "spacing", ts.spacing, ctx);
  if (j.contains("tileoffset") && j["tileoffset"].is_object()) {
    bool ok = true;
    ts.tileOffset = ReadPoint(j["tileoffset"], ok);
  }
  std::string image;
  Get(j, "image", image, ctx);
  if (!image.empty()) {
    ts.image = ResolveDataPath(ts.file, image);
    if (ts.image.empty()) ctx.Error("image \"" + image + "\" lies outside the data folder");
    Get(j, "imagewidth", ts.imageWidth, ctx);
    Get(j, "imageheight", ts.imageHeight, ctx);
  }
  if (j.contains("tiles") && j["tiles"].is_array()) {
    for (const Json& t : j["tiles"]) {
      // Entries without a picture of their own carry other per-tile data. Skipping them matters: a
      // non-empty `tileImages` makes TileSource and TilesetOf treat the tileset as a collection of
      // separate images.
      if (!t.is_object() || !t.contains("image")) continue;
      TiledTileset::TileImage ti;
      Get(t, "id", ti.id, ctx);
      std::string img;
      Get(t, "image", img, ctx);
      ti.image = ResolveDataPath(ts.file, img);
      if (ti.image.empty()) ctx.Error("image \"" + img + "\" of tile " + std::to_string(ti.id) + " lies outside the data folder");
      Get(t, "imagewidth", ti.width, ctx);
      Get(t, "imageheight", ti.height, ctx);
      ts.tileImages.push_back(std::move(ti));
    }
  }
  ReadProperties(j, ts.properties, ctx);
  if (ts.tileWidth <= 0 || ts.tileHeight <= 0) ctx.Error("the tile size is missing");
  if (ts.image.empty() && ts.tileImages.empty()) ctx.Error("the tileset has no image");
  // Works out a missing column count. N tiles take 2 * margin + N * width + (N - 1) * spacing
  // pixels, solved here for N: a 272 pixel image with margin 1, spacing 2 and 32 pixel tiles gives
  // (272 - 2 + 2) / 34 = 8. An image narrower than a tile still counts as one column, as
  // TileSource divides by it.
  if (!ts.image.empty() && ts.columns <= 0 && ts.tileWidth > 0)
    ts.columns = std::max(1, (ts.imageWidth - 2 * ts.margin + ts.spacing) / (ts.tileWidth + ts.spacing));
  // Zero means the count is unknown: the lookups then skip their upper bound check.
  if (ts.tileCount < 0) ts.tileCount = 0;
}

// Reads one map object. An id of -1 marks an entry that is no object at all, and ReadLayer leaves
// out negative ids; `index` serves the error message, since such an entry has no id to name.
TiledObject ReadObject(const Json& o, LoadContext& ctx, size_t index) {
  TiledObject obj;
  if (!o.is_object()) {
    Place p(ctx, "object #" + std::to_string(index));
    ctx.Error("expected an object");
    obj.id = -1;
    return obj;
  }
  Get(o, "id", obj.id, ctx);
  Get(o, "name", obj.name, ctx);
  // Id and name come first because the place is built from them.
  Place place(ctx, Named("object", obj.id, obj.name));
  Get(o, "type", obj.className, ctx);
  // The class may stand under either key; "type" wins when both are filled.
  if (obj.className.empty()) Get(o, "class", obj.className, ctx);
  Get(o, "x", obj.x, ctx);
  Get(o, "y", obj.y, ctx);
  Get(o, "width", obj.width, ctx);
  Get(o, "height", obj.height, ctx);
  Get(o, "rotation", obj.rotation, ctx);
  Get(o, "visible", obj.visible, ctx);
  if (o.contains("template")) ctx.Error("Tiled object templates are not read; place the object itself");
  bool flag = false;
  // The order of these tests decides the shape when several keys are present: a tile id beats
  // everything else, even a point or ellipse flag.
  if (o.contains("gid")) {
    Get(o, "gid", obj.gid, ctx);
    obj.shape = TiledObjectShape::Tile;
  } else if ((Get(o, "point", flag, ctx), flag)) {
    obj.shape = TiledObjectShape::Point;
  } else if ((Get(o, "ellipse", flag, ctx), flag)) {
    obj.shape = TiledObjectShape::Ellipse;
  } else if (o.contains("text")) {
    obj.shape = TiledObjectShape::Text;
  } else {
    for (const char* key : {"polygon", "polyline"}) {
      if (!o.contains(key)) continue;
      // The fifth letter tells the two keys apart: 'g' in "polygon", 'l' in "polyline".
      obj.shape = key[4] == 'g' ? TiledObjectShape::Polygon : TiledObjectShape::Polyline;
      const Json& pts = o[key];
      bool ok = pts.is_array();
      if (ok)
        for (const Json& p : pts) obj.points.push_back(ReadPoint(p, ok));
      // One bad point discards them all, since an outline with a corner missing would be a
      // different shape. The object itself stays, with no points.
      if (!ok) {
        ctx.Error(std::string("bad points of the ") + key);
        obj.points.clear();
      }
    }
  }
  if (obj.width < 0 || obj.height < 0) {
    ctx.Error("negative size");
    obj.width = std::max(obj.width, 0.0f);
    obj.height = std::max(obj.height, 0.0f);
  }
  ReadProperties(o, obj.properties, ctx);
  return obj;
}

// Declared ahead because groups make ReadLayer and ReadLayers call each other.
void ReadLayers(const Json& list, const TiledMap& map, std::vector<TiledLayer>& out, LoadContext& ctx, int depth);

// Reads one layer of whatever kind into `layer`. `map` must already hold its file name and
// tilesets: the first anchors image paths, the second is what tile ids are checked against.
void ReadLayer(const Json& j, const TiledMap& map, TiledLayer& layer, LoadContext& ctx, int depth) {
  Get(j, "id", layer.id, ctx);
  Get(j, "name", layer.name, ctx);
  Place place(ctx, Named("layer", layer.id, layer.name));
  std::string type;
  Get(j, "type", type, ctx);
  Get(j, "class", layer.className, ctx);
  Get(j, "visible", layer.visible, ctx);
  Get(j, "opacity", layer.opacity, ctx);
  layer.opacity = std::clamp(layer.opacity, 0.0f, 1.0f);
  std::string tint;
  Get(j, "tintcolor", tint, ctx);
  // A bad colour leaves the tint at its default, as ParseTiledColor writes its result only on
  // success.
  if (!tint.empty() && !ParseTiledColor(tint, layer.tint)) ctx.Error("bad tint colour \"" + tint + "\"");
  Get(j, "offsetx", layer.offset.x, ctx);
  Get(j, "offsety", layer.offset.y, ctx);
  Get(j, "parallaxx", layer.parallax.x, ctx);
  Get(j, "parallaxy", layer.parallax.y, ctx);
  ReadProperties(j, layer.properties, ctx);
  if (type == "tilelayer") {
    layer.kind = TiledLayerKind::Tiles;
    Get(j, "width", layer.width, ctx);
    Get(j, "height", layer.height, ctx);
    if (j.contains("chunks")) {
      ctx.Error("infinite maps are not read; make the map a fixed size");
      return;
    }
    // Checked before anything is reserved, so a wrong size in the file cannot ask for huge memory.
    // The product is taken in 64 bits to avoid int overflow; the limit is 16777216 tiles, so 4096
    // x 4096 just passes.
    if (layer.width < 0 || layer.height < 0 || static_cast<int64_t>(layer.width) * layer.height > (1 << 24)) {
      ctx.Error("layer size out of range");
      layer.width = layer.height = 0;
      return;
    }
    size_t count = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
    std::string encoding = "csv", compression;
    Get(j, "encoding", encoding, ctx);
    Get(j, "compression", compression, ctx);
    const Json* data = j.contains("data") ? &j["data"] : nullptr;
    if (!data) {
      ctx.Error("the layer has no tile data");
    } else if (data->is_array()) {
      layer.gids.reserve(count);
      for (const Json& g : *data) {
        if (!g.is_number_unsigned() && !(g.is_number_integer() && g.get<int64_t>() >= 0)) {
          ctx.Error("tile data holds a value that is not a tile id");
          // Clearing turns the layer into empty cells at the resize below, rather than leaving it
          // half filled.
          layer.gids.clear();
          break;
        }
        layer.gids.push_back(static_cast<uint32_t>(g.get<uint64_t>()));
      }
    } else if (data->is_string() && encoding == "base64") {
      if (!compression.empty()) {
        ctx.Error("compressed tile data (" + compression + ") is not read; save the layer uncompressed");
      } else {
        std::vector<uint8_t> bytes;
        if (!DecodeBase64(data->get<std::string>(), bytes)) {
          ctx.Error("tile data is not base64");
        } else {
          // Four bytes make one id, lowest byte first: 1, 2, 0, 0 is 1 + 512 = 513. Leftover bytes
          // at the end are ignored. The last byte is widened to unsigned before its shift, because
          // 24 places would push a plain int into its sign bit.
          for (size_t i = 0; i + 3 < bytes.size(); i += 4)
            layer.gids.push_back(bytes[i] | (bytes[i + 1] << 8) | (bytes[i + 2] << 16) | (uint32_t(bytes[i + 3]) << 24));
        }
      }
    } else {
      ctx.Error("tile data in an unknown form");
    }
    // Failed reads leave the list empty and have logged their own error, so they are not reported
    // a second time here.
    if (!layer.gids.empty() && layer.gids.size() != count) {
      ctx.Error("tile data holds " + std::to_string(layer.gids.size()) + " tiles, the layer " + std::to_string(count));
    }
    // Makes the list match width * height whatever was read: missing cells become 0, meaning no
    // tile, and surplus ones are cut. A 10 x 4 layer with 38 ids gets two empty cells at the end
    // of its last row.
    layer.gids.resize(count, 0);
    // Ids no tileset holds draw nothing; report the first.
    for (size_t i = 0; i < layer.gids.size(); ++i) {
      uint32_t local = 0;
      if (layer.gids[i] != 0 && !map.TilesetOf(layer.gids[i], local)) {
        // Cells run row by row, so index 23 in a layer 10 wide is column 3, row 2. The mask takes
        // the flip flags off, so the message shows the plain id.
        ctx.Error("tile id " + std::to_string(layer.gids[i] & kTileIdMask) + " at column " +
                  std::to_string(i % static_cast<size_t>(std::max(layer.width, 1))) + ", row " +
                  std::to_string(i / static_cast<size_t>(std::max(layer.width, 1))) + " is in no tileset");
        break;
      }
    }
  } else if (type == "objectgroup") {
    layer.kind = TiledLayerKind::Objects;
    if (j.contains("objects") && j["objects"].is_array()) {
      const Json& objects = j["objects"];
      for (size_t i = 0; i < objects.size(); ++i) {
        TiledObject o = ReadObject(objects[i], ctx, i);
        if (o.id >= 0) layer.objects.push_back(std::move(o));
      }
    } else if (j.contains("objects")) {
      ctx.Error("\"objects\" is not a list");
    }
  } else if (type == "imagelayer") {
    layer.kind = TiledLayerKind::Image;
    std::string image;
    Get(j, "image", image, ctx);
    if (!image.empty()) {
      layer.image = ResolveDataPath(map.file, image);
      if (layer.image.empty()) ctx.Error("image \"" + image + "\" lies outside the data folder");
    }
    Get(j, "imagewidth", layer.imageWidth, ctx);
    Get(j, "imageheight", layer.imageHeight, ctx);
    Get(j, "repeatx", layer.repeatX, ctx);
    Get(j, "repeaty", layer.repeatY, ctx);
  } else if (type == "group") {
    layer.kind = TiledLayerKind::Group;
    // Bounds the recursion against endlessly nested files. Top-level layers have depth 0, so a
    // group at depth 15 is still read and one at depth 16 stays empty.
    if (depth >= 16) {
      ctx.Error("groups nested too deep; the layers inside are left out");
    } else if (j.contains("layers")) {
      ReadLayers(j["layers"], map, layer.layers, ctx, depth + 1);
    }
  } else {
    ctx.Error("unknown layer type \"" + type + "\"");
    layer.kind = TiledLayerKind::Group;  // an empty group: draws and builds nothing
  }
}

void ReadLayers(const Json& list, const TiledMap& map, std::vector<TiledLayer>& out, LoadContext& ctx, int depth) {
  if (!list.is_array()) {
    ctx.Error("\"layers\" is not a list");
    return;
  }
  for (const Json& l : list) {
    if (!l.is_object()) {
      ctx.Error("a layer that is not an object");
      continue;
    }
    TiledLayer layer;
    // The layer is kept even when parts of it were faulty, so the others keep their order.
    ReadLayer(l, map, layer, ctx, depth);
    out.push_back(std::move(layer));
  }
}

}  // namespace

// The first match wins when a name occurs twice. The pointer refers into `props` and lasts only as
// long as that vector is left unchanged.
const TiledProperty* FindProperty(const std::vector<TiledProperty>& props, const std::string& name) {
  for (const TiledProperty& p : props)
    if (p.name == name) return &p;
  return nullptr;
}

// Takes the id local to this tileset, as TilesetOf returns it, not the map-wide one. On false the
// outputs are untouched.
bool TiledTileset::TileSource(uint32_t id, std::string& imageOut, Rect& rectOut) const {
  if (!tileImages.empty()) {
    // Searched by id, not used as an index, because the ids of a collection may have gaps.
    for (const TileImage& t : tileImages) {
      if (static_cast<uint32_t>(t.id) != id) continue;
      if (t.image.empty()) return false;
      imageOut = t.image;
      rectOut = {0, 0, 0, 0};  // the whole picture
      return true;
    }
    return false;
  }
  if (image.empty() || columns <= 0 || (tileCount > 0 && id >= static_cast<uint32_t>(tileCount))) return false;
  // Tiles are numbered row by row. With 8 columns, 32 pixel tiles, margin 1 and spacing 2, id 10
  // is column 2, row 1, and its corner lies at x = 1 + 2 * 34 = 69, y = 1 + 34 = 35.
  int col = static_cast<int>(id % static_cast<uint32_t>(columns));
  int row = static_cast<int>(id / static_cast<uint32_t>(columns));
  imageOut = image;
  rectOut = {static_cast<float>(margin + col * (tileWidth + spacing)), static_cast<float>(margin + row * (tileHeight + spacing)),
             static_cast<float>(tileWidth), static_cast<float>(tileHeight)};
  return true;
}

// Finds the owner of a map-wide tile id, flip flags allowed. It is the tileset with the highest
// first id not above the tile's, so the list needs no sorting: with first ids 1 and 65, id 70 is
// local tile 5 of the second. Gives nullptr for an empty cell or a tile its tileset lacks;
// `localId` counts only when a tileset is returned.
const TiledTileset* TiledMap::TilesetOf(uint32_t gid, uint32_t& localId) const {
  uint32_t id = gid & kTileIdMask;
  if (id == 0) return nullptr;
  const TiledTileset* best = nullptr;
  for (const TiledTileset& ts : tilesets)
    if (ts.firstGid <= id && (!best || ts.firstGid > best->firstGid)) best = &ts;
  if (!best) return nullptr;
  localId = id - best->firstGid;
  if (!best->tileImages.empty()) {
    for (const auto& t : best->tileImages)
      if (static_cast<uint32_t>(t.id) == localId) return best;
    return nullptr;
  }
  if (best->tileCount > 0 && localId >= static_cast<uint32_t>(best->tileCount)) return nullptr;
  return best;
}

// Resolves `relative` against the folder of `fromFile`, by text alone, without looking at the
// disk. From "levels/zone1.tmj", "../tiles/a.png" becomes "tiles/a.png", while "../../a.png"
// climbs above the data folder and gives an empty string, which callers treat as a refusal. Rooted
// paths and any with a colon are refused at once.
std::string ResolveDataPath(const std::string& fromFile, const std::string& relative) {
  if (relative.empty() || relative[0] == '/' || relative[0] == '\\' || relative.find(':') != std::string::npos) return {};
  std::vector<std::string> parts;
  auto push = [&](const std::string& text, bool dropLast) {
    size_t start = 0;
    std::vector<std::string> segs;
    // With `<=`, a trailing slash yields an empty last segment, so dropping the last one from
    // "levels/" still keeps "levels".
    while (start <= text.size()) {
      size_t end = text.find_first_of("/\\", start);
      if (end == std::string::npos) end = text.size();
      segs.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    if (dropLast && !segs.empty()) segs.pop_back();
    for (const std::string& s : segs) {
      if (s.empty() || s == ".") continue;
      if (s == "..") {
        // Nothing left to climb out of: the path would leave the data folder.
        if (parts.empty()) return false;
        parts.pop_back();
      } else {
        parts.push_back(s);
      }
    }
    return true;
  };
  if (!push(fromFile, true) || !push(relative, false) || parts.empty()) return {};
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

// Accepts "#rrggbb" and "#aarrggbb", alpha first: "#80ff0000" is red at 128 / 255, about half
// opaque. On false `out` is unchanged, so callers keep their default.
bool ParseTiledColor(const std::string& text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  uint32_t v = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  uint32_t a = text.size() == 9 ? (v >> 24) & 0xff : 0xff;
  out = {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f, a / 255.0f};
  return true;
}

// Returning true does not mean a faultless map, just that there was one to read; the errors are in
// `ctx`. `read` is asked for external tilesets by their resolved data path, and an empty reader
// makes each of them count as missing.
bool ParseTiledMap(const std::string& file, const std::string& text, const TiledFileReader& read, TiledMap& out,
                   LoadContext& ctx) {
  out = TiledMap{};
  out.file = file;
  Place whole(ctx, "map");
  Json doc;
  try {
    doc = Json::parse(text);
  } catch (const Json::exception& e) {
    ctx.Error(std::string("broken JSON: ") + e.what());
    return false;
  }
  if (!doc.is_object() || (doc.contains("type") && doc["type"] != "map")) {
    ctx.Error("not a Tiled map");
    return false;
  }
  std::string orientation = "orthogonal";
  Get(doc, "orientation", orientation, ctx);
  if (orientation != "orthogonal") ctx.Error("only orthogonal maps are read, not " + orientation);
  bool infinite = false;
  Get(doc, "infinite", infinite, ctx);
  if (infinite) ctx.Error("infinite maps are not read; make the map a fixed size");
  Get(doc, "width", out.width, ctx);
  Get(doc, "height", out.height, ctx);
  Get(doc, "tilewidth", out.tileWidth, ctx);
  Get(doc, "tileheight", out.tileHeight, ctx);
  // Reading goes on with usable numbers: a missing map size becomes 0, a missing tile size 1, so
  // neither leaves here negative and the tile size is never 0.
  if (out.width <= 0 || out.height <= 0 || out.tileWidth <= 0 || out.tileHeight <= 0) {
    ctx.Error("the map size or tile size is missing");
    out.width = std::max(out.width, 0);
    out.height = std::max(out.height, 0);
    if (out.tileWidth <= 0) out.tileWidth = 1;
    if (out.tileHeight <= 0) out.tileHeight = 1;
  }
  std::string background;
  Get(doc, "backgroundcolor", background, ctx);
  if (!background.empty() && !ParseTiledColor(background, out.backgroundColor))
    ctx.Error("bad background colour \"" + background + "\"");
  Get(doc, "parallaxoriginx", out.parallaxOrigin.x, ctx);
  Get(doc, "parallaxoriginy", out.parallaxOrigin.y, ctx);
  ReadProperties(doc, out.properties, ctx);

  if (doc.contains("tilesets") && doc["tilesets"].is_array()) {
    for (const Json& t : doc["tilesets"]) {
      if (!t.is_object()) {
        ctx.Error("a tileset that is not an object");
        continue;
      }
      TiledTileset ts;
      Get(t, "firstgid", ts.firstGid, ctx);
      // Id 0 stands for an empty cell, so no tileset may start there.
      if (ts.firstGid == 0) ts.firstGid = 1;
      std::string source;
      Get(t, "source", source, ctx);
      // Without a source the tileset is embedded, and its image paths are relative to the map
      // file. An external one resolves them against its own file, which is why `ts.file` differs.
      if (source.empty()) {
        ts.file = file;
        Place place(ctx, "tileset " + std::to_string(ts.firstGid));
        ReadTilesetBody(t, ts, ctx);
        out.tilesets.push_back(std::move(ts));
        continue;
      }
      Place place(ctx, "tileset (" + source + ")");
      ts.file = ResolveDataPath(file, source);
      if (ts.file.empty()) {
        ctx.Error("the tileset lies outside the data folder");
        continue;
      }
      std::optional<std::string> body = read ? read(ts.file) : std::nullopt;
      if (!body) {
        ctx.Error("missing tileset " + ts.file);
        continue;
      }
      Json tj;
      // Caught for each tileset, so one broken file costs that tileset and not the map.
      try {
        tj = Json::parse(*body);
      } catch (const Json::exception& e) {
        ctx.Error(std::string("broken JSON: ") + e.what());
        continue;
      }
      if (!tj.is_object()) {
        ctx.Error("not a Tiled tileset");
        continue;
      }
      // The first id was taken from the map's entry above and is not touched by the body, so one
      // tileset file can serve many maps with different id ranges.
      ReadTilesetBody(tj, ts, ctx);
      out.tilesets.push_back(std::move(ts));
    }
  }
  // Must come after the tilesets. `out` is passed both as the map to look things up in and,
  // through its layers, as the target; that works because ReadLayer uses nothing but its file name
  // and tilesets.
  if (doc.contains("layers")) ReadLayers(doc["layers"], out, out.layers, ctx, 0);
  return true;
}

}  // namespace engine
