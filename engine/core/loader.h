#pragma once
// Objects from JSON and back.
//
// An object node:
//   { "name": "Player", "tag": "Player", "layer": 10, "active": true,
//     "position": [0, 0], "rotation": 0, "scale": [1, 1], "z": 0,
//     "template": "Players/NewPlayer",          // optional: start from a template's copy
//     "components": [ { "type": "Mover", "enabled": true, "speed": 3 } ],
//     "children": [ ... ] }
// With "template", the node's values override the copy's; a component entry whose type the copy
// already has sets fields on that component instead of adding one. "overrides" reaches objects
// inside the copy by path, with the same keys (no "template"):
//     "overrides": { "Gun/Muzzle": { "position": [0.4, 0], "components": [ ... ] } }
// "layer" takes a number or a layer name of the project ("Ground").
// A scene file is { "objects": [ node, ... ] }; a template file is one node.
#include <string>

#include "engine/core/fields.h"

namespace engine {

class Engine;
class GameObject;
class Scene;

/// Builds the node under `parent` (or as a root of `scene`). `scene` must be in its loading state
/// (a scene being loaded, or the template store), so no callback runs before the document is
/// finished with FinishDocument and activated.
GameObject* BuildObjectTree(Engine& engine, const Json& node, LoadContext& ctx, Scene* scene, GameObject* parent);
/// Runs the reference fixups of `ctx` against `root` (template) or the scene.
void FinishDocument(LoadContext& ctx, GameObject* root);

/// The object, its components' declared fields and its children as JSON (the state dump).
Json DumpObject(const GameObject& object);

}  // namespace engine
