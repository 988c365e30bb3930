/*
 * Turns a Tiled map into game objects below one root that carries a MapInfo. A scene document's
 * "map" entry leads to LoadTiledMap, which reads and parses the file, and BuildTiledMap then walks
 * the layers with a Builder. Tile and image layers become renderers, while objects become template
 * instances, colliders or plain sprites. The Builder's scale, map height, layer count, root and
 * info are shared by the whole walk, so they are filled in before the first layer is visited.
 * Problems go into a LoadContext with the place they belong to, and most of them cost only the
 * item at fault, not the map.
 */
#include "engine/tilemap/map_loader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/tilemap/load_place.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tilemap/tilemap_renderer.h"

namespace engine {

namespace {

using tilemap_detail::Named;
using tilemap_detail::Place;

// Gives the root its name: "maps/level1.json" becomes "level1". Only the last extension goes, so
// "a.b.json" becomes "a.b", and a name whose only dot comes first is kept whole.
std::string Stem(const std::string& file) {
  size_t slash = file.find_last_of('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

/// What a group hands down to its layers.
struct Inherited {
  Vec2 offset;  ///< pixels, y down
  // Opacity, tint and parallax are products over the enclosing groups: a layer at 0.5 inside a
  // group at 0.5 is drawn at 0.25.
  float opacity = 1;
  Color tint = Color::White();
  Vec2 parallax{1, 1};
  bool visible = true;
  std::string sortingLayer;
  // Tells "no group named a sorting layer" from a name that was given, so that the renderer's own
  // default survives in the first case.
  bool hasSortingLayer = false;
};

// Lives for one BuildTiledMap call and holds references only, so the engine, map and context must
// outlast it.
struct Builder {
  Engine& engine;
  const TiledMap& map;
  Scene* scene;
  LoadContext& ctx;
  float ppu = 100;
  // Map height in pixels, the value that ToLocal needs to turn y around.
  float heightPx = 0;
  int drawIndex = 0;   ///< drawable layers so far
  int drawCount = 0;   ///< drawable layers in the map
  GameObject* root = nullptr;
  MapInfo* info = nullptr;

  /// Map pixels (y down) to the root's local units (y up).
  Vec2 ToLocal(float x, float y) const { return {x / ppu, (heightPx - y) / ppu}; }
  // For distances, not places: only the sign of y turns and the map height stays out. At 100
  // pixels per unit (50, 20) becomes (0.5, -0.2), while ToLocal on a map 640 pixels high makes
  // (0.5, 6.2) of it.
  Vec2 ToUnits(Vec2 pixels) const { return {pixels.x / ppu, -pixels.y / ppu}; }

  // Counts through nested groups what SetSorting will number. Both must agree on which kinds are
  // drawable, or the orders would no longer end at -1.
  static int CountDrawable(const std::vector<TiledLayer>& layers) {
    int n = 0;
    for (const TiledLayer& l : layers) {
      if (l.kind == TiledLayerKind::Tiles || l.kind == TiledLayerKind::Image) ++n;
      if (l.kind == TiledLayerKind::Group) n += CountDrawable(l.layers);
    }
    return n;
  }

  // Called once per drawable layer, in map order, because it advances drawIndex. The group's
  // sorting layer is applied first and the layer's own property after it, so the nearer setting
  // wins.
  void SetSorting(Renderer2D& r, const TiledLayer& layer, const Inherited& inh) {
    // Three drawable layers get -3, -2 and -1: later layers have the higher order, and all stay
    // below 0. An explicit "sortingOrder" still uses up its number, so the other layers keep
    // theirs.
    r.sortingOrder = drawIndex++ - drawCount;
    if (inh.hasSortingLayer) r.sortingLayerName = inh.sortingLayer;
    if (const TiledProperty* p = FindProperty(layer.properties, "sortingLayer")) {
      if (p->value.is_string()) r.sortingLayerName = p->value.get<std::string>();
      else ctx.Error("\"sortingLayer\" must be a string");
    }
    if (const TiledProperty* p = FindProperty(layer.properties, "sortingOrder")) {
      if (p->value.is_number_integer()) r.sortingOrder = p->value.get<int>();
      else ctx.Error("\"sortingOrder\" must be an int");
    }
  }

  void Layers(const std::vector<TiledLayer>& layers, GameObject* parent, const Inherited& inh) {
    for (const TiledLayer& layer : layers) Layer(layer, parent, inh);
  }

  // Makes the layer's object, combines the inherited look with the layer's own, and fills the
  // object by kind. Groups come back here through Layers with their own object as the parent.
  void Layer(const TiledLayer& layer, GameObject* parent, const Inherited& outer) {
    // Errors below name this layer until the method returns, when the outer place comes back. An
    // inner group or object puts its own name in front for as long as it is handled.
    Place place(ctx, Named("layer", layer.id, layer.name));
    Inherited inh = outer;
    inh.offset = inh.offset + layer.offset;
    inh.opacity *= layer.opacity;
    inh.tint = {inh.tint.r * layer.tint.r, inh.tint.g * layer.tint.g, inh.tint.b * layer.tint.b, inh.tint.a * layer.tint.a};
    inh.parallax = {inh.parallax.x * layer.parallax.x, inh.parallax.y * layer.parallax.y};
    inh.visible = inh.visible && layer.visible;
    GameObject* go = engine.NewObjectIn(layer.name.empty() ? "Layer" : layer.name, scene, parent);
    // Offsets are in pixels from the map's top-left; the root's origin is its bottom-left.
    go->transform().SetLocalPosition(ToUnits(layer.offset));
    // Only the layer's own flag is applied here; a hidden group is switched off on its own object,
    // above its children.
    if (!layer.visible) go->SetActive(false);
    // Opacity is folded into alpha only in this colour. The inherited tint stays free of it,
    // otherwise a nested layer would multiply the group's opacity in twice.
    Color color{inh.tint.r, inh.tint.g, inh.tint.b, inh.tint.a * inh.opacity};
    // The parallax origin is given in map pixels; adding the root's position moves it from the
    // root's space to where the map stands at build time.
    Vec2 origin = ToLocal(map.parallaxOrigin.x, map.parallaxOrigin.y) + root->transform().position();
    switch (layer.kind) {
      case TiledLayerKind::Group:
        if (const TiledProperty* p = FindProperty(layer.properties, "sortingLayer"); p && p->value.is_string()) {
          inh.sortingLayer = p->value.get<std::string>();
          inh.hasSortingLayer = true;
        }
        // The offset starts again at zero because the children hang below the group's object,
        // which has already been moved by it. Colour and parallax do not pass down through
        // transforms, so their products are handed on.
        Layers(layer.layers, go, Inherited{{}, inh.opacity, inh.tint, inh.parallax, inh.visible, inh.sortingLayer, inh.hasSortingLayer});
        break;
      case TiledLayerKind::Tiles: {
        auto* r = go->AddComponent<TileLayerRenderer>();
        r->parallax = inh.parallax;
        r->parallaxOrigin = origin;
        r->color = color;
        SetSorting(*r, layer, inh);
        TileLayer(layer, *r);
        break;
      }
      case TiledLayerKind::Image: {
        auto* r = go->AddComponent<ImageLayerRenderer>();
        r->parallax = inh.parallax;
        r->parallaxOrigin = origin;
        r->color = color;
        r->image = layer.image;
        r->pixelsPerUnit = ppu;
        r->repeatX = layer.repeatX;
        r->repeatY = layer.repeatY;
        // The size is set only when the map gives both sides; otherwise the renderer keeps its
        // default.
        if (layer.imageWidth > 0 && layer.imageHeight > 0) r->size = {layer.imageWidth / ppu, layer.imageHeight / ppu};
        // The picture's top-left is at the layer's offset from the map's top-left.
        go->transform().SetLocalPosition(ToLocal(layer.offset.x, layer.offset.y));
        SetSorting(*r, layer, inh);
        if (layer.image.empty()) ctx.Error("the image layer has no image");
        break;
      }
      case TiledLayerKind::Objects:
        ObjectLayer(layer, go);
        break;
    }
  }

  // Converts the row-by-row gids into a table of distinct pictures and a list of the filled cells
  // that refer to it by index. Then it raises the object by the difference between map and layer
  // height: in a map of 30 rows a layer of 20 rows goes up by 10 tile heights, on top of its
  // offset.
  void TileLayer(const TiledLayer& layer, TileLayerRenderer& r) {
    // One source per distinct tile id used; flips are per tile.
    std::vector<TileLayerRenderer::Source> sources;
    std::vector<std::pair<uint32_t, uint16_t>> sourceOf;  // gid without flips -> source
    std::vector<MapTile> tiles;
    tiles.reserve(layer.gids.size() / 2);
    bool reportedTooMany = false;
    for (size_t i = 0; i < layer.gids.size(); ++i) {
      uint32_t gid = layer.gids[i];
      // The high bits of a gid hold the flips. Without them all turned copies of a tile share one
      // source.
      uint32_t id = gid & kTileIdMask;
      // Id 0 marks an empty cell, which gets no entry in the list.
      if (id == 0) continue;
      int source = -1;
      for (const auto& [g, s] : sourceOf)
        if (g == id) {
          source = s;
          break;
        }
      // First use of this id: find its picture and size. A tile that fails here is not entered in
      // sourceOf, so its cell stays empty and the next cell with that id is looked up again.
      if (source < 0) {
        uint32_t local = 0;
        const TiledTileset* ts = map.TilesetOf(id, local);
        TileLayerRenderer::Source s;
        Rect rect;
        if (!ts || !ts->TileSource(local, s.image, rect)) continue;  // reported while reading
        // Tiles refer to sources by a 16-bit index. The error is given once per layer, not for
        // each cell, and cells whose source is already in the table are still placed.
        if (sources.size() >= 0xffff) {
          if (!reportedTooMany) ctx.Error("more than 65535 different tiles; the rest are left out");
          reportedTooMany = true;
          continue;
        }
        s.rect = rect;
        // The size comes from the source rectangle, or from the tileset's tile size where the
        // rectangle has none. In a tileset made of single images the tile's own picture size
        // replaces both.
        float w = rect.width > 0 ? rect.width : static_cast<float>(ts->tileWidth);
        float h = rect.height > 0 ? rect.height : static_cast<float>(ts->tileHeight);
        if (!ts->tileImages.empty()) {
          for (const auto& t : ts->tileImages)
            if (static_cast<uint32_t>(t.id) == local && t.width > 0 && t.height > 0) {
              w = static_cast<float>(t.width);
              h = static_cast<float>(t.height);
            }
        }
        s.size = {w / ppu, h / ppu};
        // Tiled's tile offset counts y downwards, so it changes sign here.
        s.offset = {ts->tileOffset.x / ppu, -ts->tileOffset.y / ppu};
        source = static_cast<int>(sources.size());
        sources.push_back(std::move(s));
        sourceOf.emplace_back(id, static_cast<uint16_t>(source));
      }
      MapTile t;
      int width = std::max(layer.width, 1);
      // In a layer 10 cells wide, index 23 is column 3 of row 2, counted from the top. The width
      // is held at 1 or more so that the division cannot be by zero.
      t.column = static_cast<int16_t>(static_cast<int>(i) % width);
      t.row = static_cast<int16_t>(static_cast<int>(i) / width);
      t.source = static_cast<uint16_t>(source);
      t.flips = static_cast<uint8_t>(((gid & kTileFlipX) ? TileLayerRenderer::kFlipX : 0) |
                                     ((gid & kTileFlipY) ? TileLayerRenderer::kFlipY : 0) |
                                     ((gid & kTileFlipDiagonal) ? TileLayerRenderer::kFlipDiagonal : 0));
      tiles.push_back(t);
    }
    // Column and row are stored in 16 signed bits. Returning here drops the whole list, so cells
    // with cut-off numbers never reach the renderer.
    if (layer.width > 32767 || layer.height > 32767) {
      ctx.Error("the layer is too large");
      return;
    }
    // The layer's cells start at the map's top-left; its object sits at the bottom-left of the
    // layer's rows, which for a map-sized layer is the root's origin.
    r.gameObject().transform().SetLocalPosition(
        r.gameObject().transform().localPosition() + Vec2{0, (heightPx - static_cast<float>(layer.height * map.tileHeight)) / ppu});
    // The cell size is the map's, while each source keeps its own: a picture of 16x32 pixels can
    // stand in a grid of 16x16.
    r.SetTiles(layer.width, layer.height, {map.tileWidth / ppu, map.tileHeight / ppu}, std::move(sources), tiles);
  }

  // Finds the physics layer by the "layer" property, or by the Tiled layer's own name without one.
  // The result is negative for an unknown name, which ObjectLayer checks. One-way starts from the
  // settings' list, and a "oneWay" property overrides that in either direction.
  int LayerOf(const TiledLayer& layer, bool& oneWay) {
    std::string physics = layer.name;
    if (const TiledProperty* p = FindProperty(layer.properties, "layer")) {
      if (p->value.is_string()) physics = p->value.get<std::string>();
      else ctx.Error("\"layer\" must be a string (a layer name)");
    }
    int n = engine.settings().NameToLayer(physics);
    const auto& ow = engine.settings().oneWayLayers;
    oneWay = std::find(ow.begin(), ow.end(), physics) != ow.end();
    if (const TiledProperty* p = FindProperty(layer.properties, "oneWay")) {
      if (p->value.is_boolean()) oneWay = p->value.get<bool>();
      else ctx.Error("\"oneWay\" must be a bool");
    }
    return n;
  }

  // An object with a class becomes a template instance, whatever its shape; the others go to
  // Shape. Only those that would get a collider need a physics layer, so one bad layer name does
  // not cost the decorations or the template objects.
  void ObjectLayer(const TiledLayer& layer, GameObject* group) {
    bool oneWay = false;
    int physicsLayer = LayerOf(layer, oneWay);
    bool reportedNoLayer = false;
    for (const TiledObject& o : layer.objects) {
      if (!o.className.empty()) {
        Place place(ctx, Named("object", o.id, o.name));
        FromTemplate(o, group);
        continue;
      }
      bool isShape = o.shape != TiledObjectShape::Tile && o.shape != TiledObjectShape::Text &&
                     o.shape != TiledObjectShape::Point;
      if (isShape && physicsLayer < 0) {
        // Reported before any object's Place exists, so the message names the layer, and only once
        // however many shapes are skipped.
        if (!reportedNoLayer) ctx.Error("the layer names no physics layer; its shapes are left out");
        reportedNoLayer = true;
        continue;
      }
      Place place(ctx, Named("object", o.id, o.name));
      Shape(o, group, physicsLayer, oneWay);
    }
  }

  /// The object's anchor in the root's space: its point or origin, or its centre when it has a
  /// size (turned with it around its corner, as the editor turns it).
  Vec2 Anchor(const TiledObject& o) const {
    // A 40x20 rectangle at pixel (100, 200), with 100 pixels per unit and a map 640 pixels high,
    // has its corner at (1, 4.4). Half its size is (0.2, -0.1), so without rotation the anchor is
    // (1.2, 4.3).
    Vec2 at = ToLocal(o.x, o.y);
    if (o.width <= 0 && o.height <= 0) return at;
    if (o.shape == TiledObjectShape::Point || o.shape == TiledObjectShape::Polygon || o.shape == TiledObjectShape::Polyline)
      return at;
    // Rectangles and ellipses hang down from their top-left corner; tiles stand up from their
    // bottom-left.
    Vec2 half = o.shape == TiledObjectShape::Tile ? Vec2{o.width / 2, o.height / 2} : Vec2{o.width / 2, -o.height / 2};
    // Angles change sign along with y: a clockwise turn in the y-down map is a negative one here.
    Affine turn = Affine::Trs({0, 0}, -o.rotation, {1, 1});
    return at + turn.ApplyVector(half / ppu);
  }

  // Makes the object for a shape at the map's own corner or origin, not at its centre as Anchor
  // does for templates. Rotation then turns it about that corner as in the editor, and the
  // collider offsets in Shape make up for the half size.
  GameObject* NewAt(const TiledObject& o, GameObject* group, const char* fallbackName) {
    GameObject* go = engine.NewObjectIn(o.name.empty() ? std::string(fallbackName) + " " + std::to_string(o.id) : o.name, scene, group);
    // ObjectById searches this list, so every built object has to be entered; FromTemplate does
    // the same for its instances.
    info->objects.emplace_back(o.id, go);
    // The layer's object carries the layer's offset; inside it the map's own coordinates hold.
    go->transform().SetLocalPosition(ToLocal(o.x, o.y));
    go->transform().SetLocalRotation(-o.rotation);
    if (!o.visible) go->SetActive(false);
    return go;
  }

  // Each case checks its input before it calls NewAt, so a rejected shape leaves no empty object
  // behind. Every case that breaks out of the switch has set go, which the lines after it rely on.
  void Shape(const TiledObject& o, GameObject* group, int physicsLayer, bool oneWay) {
    std::vector<Vec2> pts;
    // Points are relative to the object's position, hence ToUnits; ToLocal would add the map
    // height a second time.
    for (const Vec2& p : o.points) pts.push_back(ToUnits(p));
    GameObject* go = nullptr;
    switch (o.shape) {
      case TiledObjectShape::Text:
        ctx.Error("text objects are not built");
        return;
      case TiledObjectShape::Point:
        ctx.Error("a point needs a class naming a template");
        return;
      case TiledObjectShape::Tile: {
        uint32_t local = 0;
        const TiledTileset* ts = map.TilesetOf(o.gid, local);
        std::string image;
        Rect rect;
        if (!ts || !ts->TileSource(local, image, rect)) {
          ctx.Error("tile id " + std::to_string(o.gid & kTileIdMask) + " is in no tileset");
          return;
        }
        go = NewAt(o, group, "Tile");
        auto* s = go->AddComponent<SpriteRenderer>();
        s->sprite = image;
        s->sourceRect = rect;
        s->pixelsPerUnit = ppu;
        // A tile object's position is its bottom-left corner, so the sprite hangs on that corner
        // too.
        s->pivot = {0, 0};
        s->size = {o.width / ppu, o.height / ppu};
        s->flipX = (o.gid & kTileFlipX) != 0;
        s->flipY = (o.gid & kTileFlipY) != 0;
        return;  // decorations do not collide
      }
      case TiledObjectShape::Rectangle: {
        if (o.width <= 0 || o.height <= 0) {
          ctx.Error("a rectangle without a size");
          return;
        }
        go = NewAt(o, group, "Box");
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize({o.width / ppu, o.height / ppu});
        // From the top-left corner the centre lies half a width right and half a height down: a
        // 40x20 box at 100 pixels per unit gets the offset (0.2, -0.1).
        box->SetOffset({o.width / 2 / ppu, -o.height / 2 / ppu});
        break;
      }
      case TiledObjectShape::Ellipse: {
        if (o.width <= 0 || o.height <= 0) {
          ctx.Error("an ellipse without a size");
          return;
        }
        go = NewAt(o, group, "Ellipse");
        Vec2 centre{o.width / 2 / ppu, -o.height / 2 / ppu};
        // Sides within one percent of the longer one count as a circle: 100x99.5 does, 100x98 does
        // not and becomes an eight-cornered ring.
        if (std::fabs(o.width - o.height) <= 0.01f * std::max(o.width, o.height)) {
          auto* c = go->AddComponent<CircleCollider2D>();
          c->SetRadius(o.width / 2 / ppu);
          c->SetOffset(centre);
        } else {
          std::vector<Vec2> ring;
          for (int i = 0; i < 8; ++i) {
            // Steps of 45 degrees. The corners lie on the ellipse, so the ring's straight sides
            // run slightly inside it.
            float a = static_cast<float>(i) * 3.14159265f / 4;
            ring.push_back(centre + Vec2{std::cos(a) * o.width / 2 / ppu, std::sin(a) * o.height / 2 / ppu});
          }
          go->AddComponent<PolygonCollider2D>()->SetPoints(std::move(ring));
        }
        break;
      }
      case TiledObjectShape::Polygon: {
        if (pts.size() < 3) {
          ctx.Error("a polygon of fewer than three points");
          return;
        }
        go = NewAt(o, group, "Polygon");
        // Eight points is the most this code gives a polygon collider, the same number as the
        // ellipse ring. Larger or concave outlines become a chain closed from the last point back
        // to the first.
        if (pts.size() <= 8 && IsConvex(pts)) go->AddComponent<PolygonCollider2D>()->SetPoints(std::move(pts));
        else {
          auto* chain = go->AddComponent<ChainCollider2D>();
          chain->SetPoints(std::move(pts));
          chain->SetLoop(true);
        }
        break;
      }
      case TiledObjectShape::Polyline: {
        if (pts.size() < 2) {
          ctx.Error("a line of fewer than two points");
          return;
        }
        go = NewAt(o, group, "Line");
        // Two points make a single edge; more make a chain that stays open, unlike the one for a
        // polygon.
        if (pts.size() == 2) go->AddComponent<EdgeCollider2D>()->SetPoints(std::move(pts));
        else go->AddComponent<ChainCollider2D>()->SetPoints(std::move(pts));
        break;
      }
    }
    // Reached only by the collider shapes, since tile objects returned earlier. ObjectLayer has
    // already made sure that the number is not negative.
    go->SetLayer(physicsLayer);
    if (oneWay) go->AddComponent<PlatformEffector2D>();
  }

  // Compares the turning direction at each corner, wrapping at the end: with four points the last
  // corner uses points 3, 0 and 1. Either winding is accepted and nearly straight corners are
  // skipped. Points that all lie on one line give no direction at all and return false, so they
  // end up as a chain.
  static bool IsConvex(const std::vector<Vec2>& p) {
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
      Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
      float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
      int s = cross > 1e-6f ? 1 : cross < -1e-6f ? -1 : 0;
      if (s == 0) continue;
      if (sign == 0) sign = s;
      else if (s != sign) return false;
    }
    return sign != 0;
  }

  /// A property value as our field data: Tiled colours (#AARRGGBB) become [r, g, b, a] and
  /// files data paths. False (reported) for values we cannot give a field.
  bool FieldValue(const TiledProperty& p, Json& out) {
    if (p.type == "color") {
      Color c;
      if (!p.value.is_string() || !ParseTiledColor(p.value.get<std::string>(), c)) {
        ctx.Error("property \"" + p.name + "\": bad colour");
        return false;
      }
      out = Json::array({c.r, c.g, c.b, c.a});
      return true;
    }
    if (p.type == "file") {
      // A value that is not a string gives an empty path as well, so it ends in the same error.
      std::string path = p.value.is_string() ? ResolveDataPath(map.file, p.value.get<std::string>()) : std::string();
      if (path.empty()) {
        ctx.Error("property \"" + p.name + "\": the file lies outside the data folder");
        return false;
      }
      out = path;
      return true;
    }
    if (p.type == "object") {
      ctx.Error("property \"" + p.name + "\": object references are not read");
      return false;
    }
    // Other types pass through as they are; whether the value suits the field is for the field's
    // own reader in Property to decide.
    out = p.value;
    return true;
  }

  // Builds an instance of the template named by the class, then lays the map's name, place, size
  // and properties over it. The properties come after the size, so a property for a collider field
  // has the last word.
  void FromTemplate(const TiledObject& o, GameObject* group) {
    GameObject* proto = engine.resources().LoadTemplate(o.className, &ctx);
    if (!proto) {
      ctx.Error("unknown class \"" + o.className + "\" (no such template)");
      return;
    }
    GameObject* go = engine.InstantiateIn(*proto, scene, group);
    info->objects.emplace_back(o.id, go);
    go->name = o.name.empty() ? proto->name : o.name;
    go->transform().SetLocalPosition(Anchor(o));
    // The map's turn is added to the template's own rotation instead of replacing it.
    go->transform().SetLocalRotation(go->transform().localRotation() - o.rotation);
    if (o.shape == TiledObjectShape::Rectangle && o.width > 0 && o.height > 0) {
      if (auto* box = go->GetComponent<BoxCollider2D>()) {
        box->SetSize({o.width / ppu, o.height / ppu});
        // Anchor has put the object at the rectangle's centre, so the box must be centred on it.
        // The half-size offset used in Shape would move it away from the drawn rectangle.
        box->SetOffset({0, 0});
      }
    }
    // Collected here and applied once after all properties. An "active" property replaces the
    // value, so it can even show an object that is hidden in the map.
    bool active = proto->activeSelf() && o.visible;
    for (const TiledProperty& p : o.properties) Property(*go, p, active);
    go->SetActive(active);
  }

  // Applies one map property to the instance. The names tag, layer and active are taken first and
  // act on the object itself; other names address a field of a component on it or on a child. A
  // failed step reports and returns, leaving the remaining properties to be applied.
  void Property(GameObject& go, const TiledProperty& p, bool& active) {
    const std::string where = "property \"" + p.name + "\": ";
    if (p.name == "tag" || p.name == "layer" || p.name == "active") {
      if (p.name == "active") {
        if (p.value.is_boolean()) active = p.value.get<bool>();
        else ctx.Error(where + "expected a bool");
      } else if (!p.value.is_string()) {
        ctx.Error(where + "expected a string");
      } else if (p.name == "tag") {
        go.tag = p.value.get<std::string>();
      } else {
        int layer = engine.settings().NameToLayer(p.value.get<std::string>());
        if (layer < 0) ctx.Error(where + "unknown layer \"" + p.value.get<std::string>() + "\"");
        else go.SetLayer(layer);
      }
      return;
    }
    size_t dot = p.name.find_last_of('.');
    size_t slash = p.name.find_last_of('/');
    // The last dot separates the field, so it needs text on both sides and must come after the
    // last slash. "a.b/c" is refused because its only dot belongs to the child path.
    if (dot == std::string::npos || dot == 0 || dot + 1 == p.name.size() || (slash != std::string::npos && slash > dot)) {
      ctx.Error("unknown property \"" + p.name + "\" (expected Component.field, Child/Path/Component.field, tag, layer "
                "or active)");
      return;
    }
    // "Body/Arm/SpriteRenderer.color" has its last slash at 8 and its dot at 23: the child is
    // "Body/Arm", the type is the 14 characters from 9, and the field is "color".
    std::string childPath = slash == std::string::npos ? std::string() : p.name.substr(0, slash);
    std::string typeName = p.name.substr(slash == std::string::npos ? 0 : slash + 1, dot - (slash == std::string::npos ? 0 : slash + 1));
    std::string field = p.name.substr(dot + 1);
    GameObject* target = childPath.empty() ? &go : go.Find(childPath);
    if (!target) {
      ctx.Error(where + "the template has no child \"" + childPath + "\"");
      return;
    }
    const ComponentRegistry& registry = engine.registry();
    const ComponentType* type = registry.Find(typeName);
    if (!type) {
      ctx.Error(where + "unknown component type \"" + typeName + "\"");
      return;
    }
    Component* component = nullptr;
    // Takes the first component whose registered type is exactly this one; further ones of the
    // same type on the object cannot be reached by a property.
    for (const auto& c : target->components())
      if (registry.TypeOf(*c) == type) {
        component = c.get();
        break;
      }
    if (!component) {
      ctx.Error(where + "the template has no " + typeName + (childPath.empty() ? "" : " on \"" + childPath + "\""));
      return;
    }
    const FieldInfo* info = type->FindField(field);
    if (!info) {
      ctx.Error(where + "unknown field \"" + field + "\" of " + typeName);
      return;
    }
    Json value;
    // FieldValue has already reported the reason, so nothing is added here.
    if (!FieldValue(p, value)) return;
    // Adds the property to the object's place, so that errors from the field's reader name both.
    Place place(ctx, ctx.place + ": property \"" + p.name + "\"");
    info->read(*component, value, ctx);
  }
};

}  // namespace

// A linear search by Tiled's object id, null when no built object has it. Objects that were left
// out because of an error are not in the list.
GameObject* MapInfo::ObjectById(int id) const {
  for (const auto& [objectId, handle] : objects)
    if (objectId == id) return handle.Get();
  return nullptr;
}

// The root's origin is the map's bottom-left corner, so its position and the size make the
// rectangle. It follows a moved root, but rotation is not taken into account.
Rect MapInfo::WorldBounds() const {
  Vec2 p = transform().position();
  return {p.x, p.y, size.x, size.y};
}

void MapInfo::DeclareFields(Fields<MapInfo>& f) {
  f.Add("file", &MapInfo::file).Add("pixelsPerUnit", &MapInfo::pixelsPerUnit).Add("size", &MapInfo::size).Add("tileSize", &MapInfo::tileSize);
}

// Returns the root even when layers or objects reported errors, so the caller has to look at the
// context to learn about them.
GameObject* BuildTiledMap(Engine& engine, const TiledMap& map, Scene* scene, GameObject* parent, LoadContext& ctx) {
  Builder b{engine, map, scene, ctx};
  if (const TiledProperty* p = FindProperty(map.properties, "pixelsPerUnit")) {
    // Anything but a number becomes 0, which fails the range test below and leaves the Builder's
    // default of 100 in place.
    float v = p->value.is_number() ? p->value.get<float>() : 0;
    if (v > 0.01f && v < 100000) b.ppu = v;
    else {
      Place place(ctx, "map");
      ctx.Error("\"pixelsPerUnit\" must be a positive number; 100 is used");
    }
  }
  // 20 rows of 32 pixels give 640. This has to be known before any layer is built, since ToLocal
  // measures from the bottom edge.
  b.heightPx = static_cast<float>(map.height * map.tileHeight);
  b.drawCount = Builder::CountDrawable(map.layers);
  // Without a scene or parent the map goes into the active scene; everything else hangs below
  // the root.
  b.root = scene || parent ? engine.NewObjectIn(Stem(map.file), scene, parent) : engine.NewObject(Stem(map.file));
  auto* info = b.root->AddComponent<MapInfo>();
  // Set before the walk, because NewAt and FromTemplate enter their objects through this pointer.
  b.info = info;
  info->file = map.file;
  info->pixelsPerUnit = b.ppu;
  info->size = {static_cast<float>(map.width * map.tileWidth) / b.ppu, b.heightPx / b.ppu};
  info->tileSize = {map.tileWidth / b.ppu, map.tileHeight / b.ppu};
  info->properties = map.properties;
  b.Layers(map.layers, b.root, Inherited{});
  return b.root;
}

// Returns null when the file cannot be read or parsed. It works in a context of its own, so errors
// carry the map's file name rather than that of the scene or whatever else asked for it.
GameObject* LoadTiledMap(Engine& engine, const std::string& file, Scene* scene, GameObject* parent, LoadContext& outer) {
  LoadContext ctx(&engine, file);
  // Carries on the caller's nesting depth instead of starting again from the new context's own
  // value.
  ctx.depth = outer.depth;
  GameObject* root = nullptr;
  std::optional<std::string> text = engine.resources().ReadDataFile(file);
  if (!text) {
    ctx.place = "map";
    ctx.Error("not found");
    ctx.place.clear();
  } else {
    TiledMap map;
    // Lets the parser fetch further files that the map refers to, by the same route as the map
    // itself.
    auto read = [&engine](const std::string& path) { return engine.resources().ReadDataFile(path); };
    if (ParseTiledMap(file, *text, read, map, ctx)) root = BuildTiledMap(engine, map, scene, parent, ctx);
  }
  // Errors were logged as they came; the caller's list gets them too.
  for (auto& e : ctx.errors) outer.errors.push_back(std::move(e));
  return root;
}

// A scene without a "map" entry is normal and passes silently. With one, the map is built straight
// into that scene, without a parent object.
void TilemapLoader::OnSceneDocument(Scene& scene, const Json& document, LoadContext& ctx) {
  auto it = document.find("map");
  if (it == document.end()) return;
  LoadContext::Scope s(ctx, "map");
  std::string path;
  if (!FieldCodec<std::string>::Read(*it, path, ctx)) return;
  // Only paths relative to the data folder are accepted. The test for ".." looks at the plain
  // text, so a file name such as "a..b.json" is refused too.
  if (path.empty() || path.find("..") != std::string::npos || path[0] == '/') {
    ctx.Error("bad map path \"" + path + "\"");
    return;
  }
  // The returned root is not needed, as it already belongs to the scene; a failure reaches the
  // caller through the errors added to ctx.
  LoadTiledMap(*ctx.engine, path, &scene, nullptr, ctx);
}

// These names are the ones that map properties use before the dot, as Property looks types up in
// the same registry.
void RegisterTilemapComponents(ComponentRegistry& r) {
  r.Register<MapInfo>("MapInfo");
  r.Register<TileLayerRenderer>("TileLayerRenderer");
  r.Register<ImageLayerRenderer>("ImageLayerRenderer");
}

}  // namespace engine
