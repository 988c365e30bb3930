#pragma once
// Level maps made in the Tiled editor, built into a scene.
//
// A scene file names its map: { "map": "levels/zone1.tmj", "objects": [ ... ] }. The map is built
// before the scene's own objects (the TilemapLoader subsystem does this), under one root object
// named after the file ("zone1") with a MapInfo component. Units: the map property
// "pixelsPerUnit" (default 100) map pixels make one world unit; the map's bottom-left corner is
// at the root's origin, y up.
//
// What each layer becomes (a child of the root named after the layer; hidden layers are built
// inactive; groups add their offset, opacity, tint and parallax to their layers):
// - Tile layers: one TileLayerRenderer (chunked, culled to the view), tilesets external (.tsj) or
//   embedded, flips honoured.
// - Image layers: one ImageLayerRenderer (repeat x/y as set in the editor).
//   Tile and image layers draw in map order, below everything on sorting order 0 of the
//   "Default" sorting layer; layer properties "sortingLayer" (string) and "sortingOrder" (int)
//   place them elsewhere.
// - Object layers: the layer's name is the physics layer of its shapes ("Ground", "HalfGround");
//   the string property "layer" names another. Shapes without a class become static colliders
//   on that layer: rectangles BoxCollider2D, ellipses CircleCollider2D (or an eight-sided
//   polygon), convex polygons of up to eight points PolygonCollider2D, other polygons a closed
//   ChainCollider2D, polylines an EdgeCollider2D or an open ChainCollider2D (solid on its top
//   when drawn from left to right). Colliders on the project's "oneWayLayers" get a
//   PlatformEffector2D (bool layer property "oneWay" decides otherwise). Tile objects without a
//   class are decorations (a SpriteRenderer with the tile's source rectangle).
// - An object whose class (Tiled's "Class"/"Type") names a template ("Level/CheckPoint") is a copy
//   of it, named as the object (or as the template when unnamed), at the object's point (points,
//   polygon origins) or centre (rectangles, ellipses, tiles), turned as the object. A rectangle's
//   size is given to the copy's BoxCollider2D, if its root has one. Its custom properties set the
//   copy's declared fields:
//       "EnemySpawner.number" = 3               a field of the root's EnemySpawner
//       "Gun/Muzzle/BulletSpawner.speed" = 9     a field of a component of a child, by path
//       "tag", "layer" (a layer name), "active"  the object itself
//   Values are checked against the field's type (an int property for a float field is fine; a
//   string for an int is not). Tiled colours become colours, file properties data paths.
//
// A bad map never crashes and never stops the rest of it: every fault is logged as
// "levels/zone1.tmj: object 12 (Spawn): unknown class \"Enemies/Nope\"" (or "layer 3 (Ground):
// ...", "tileset (tiles.tsj): ...") and that part is left out. A map that cannot be read at all
// (missing file, broken JSON) builds nothing.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/object.h"
#include "engine/core/subsystem.h"
#include "engine/tilemap/tiled_map.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class Scene;

/// On the root of a built map: where it came from and how large it is.
class MapInfo : public Component {
 public:
  std::string file;          ///< data path of the map
  float pixelsPerUnit = 100;
  Vec2 size;                 ///< world units, from the root's origin to the top-right corner
  Vec2 tileSize;             ///< world units
  /// The map's own custom properties, as Tiled wrote them.
  std::vector<TiledProperty> properties;
  /// What each map object became, by its Tiled object id (objects left out are missing).
  std::vector<std::pair<int, Handle<GameObject>>> objects;
  GameObject* ObjectById(int id) const;

  /// World rectangle of the map (the root's position plus size).
  Rect WorldBounds() const;
  static void DeclareFields(Fields<MapInfo>& f);
};

/// Reads the map at data path `file` and builds it under `parent` (nullptr: a root object of
/// `scene`). Faults go to the log and to `ctx.errors`. Returns the map's root, or nullptr when
/// the map could not be read at all.
GameObject* LoadTiledMap(Engine& engine, const std::string& file, Scene* scene, GameObject* parent, LoadContext& ctx);

/// Builds an already read map (the level checker reads once and builds from the same data).
GameObject* BuildTiledMap(Engine& engine, const TiledMap& map, Scene* scene, GameObject* parent, LoadContext& ctx);

/// Builds the "map" of each scene file as the scene loads.
class TilemapLoader : public Subsystem {
 public:
  void OnSceneDocument(Scene& scene, const Json& document, LoadContext& ctx) override;
};

/// Registers MapInfo, TileLayerRenderer and ImageLayerRenderer.
void RegisterTilemapComponents(ComponentRegistry& r);

}  // namespace engine
