/*
 * Builds object trees from JSON nodes and writes objects back out as JSON. BuildObjectTree makes
 * an object, blank or copied from a template; ApplyNode then sets its values and calls
 * BuildObjectTree again for its children. Problems are recorded in the LoadContext, with Scope
 * objects marking the place in the document, and loading carries on with the next item where it
 * can. FinishDocument runs the callbacks queued in the context and hands them the root.
 */
#include "engine/core/loader.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// A bad entry or field is reported and skipped, and the rest of the list still loads.
void ReadComponents(Engine& engine, const Json& list, LoadContext& ctx, GameObject& object) {
  if (!list.is_array()) {
    ctx.Error("expected an array of components");
    return;
  }
  const auto& registry = engine.registry();
  for (size_t i = 0; i < list.size(); ++i) {
    LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
    const Json& entry = list[i];
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      ctx.Error("a component needs a \"type\" name");
      continue;
    }
    const std::string typeName = entry["type"].get<std::string>();
    const ComponentType* type = registry.Find(typeName);
    if (!type) {
      ctx.Error("unknown component type \"" + typeName + "\"");
      continue;
    }
    // On a template copy, an entry of a type the object already has sets that component.
    Component* target = nullptr;
    // The first component whose registry entry is this very type becomes the target. The scan runs
    // for new objects too, so a second entry of one type in the same list sets the component that
    // the first one made.
    for (const auto& c : object.components())
      if (registry.TypeOf(*c) == type) {
        target = c.get();
        break;
      }
    // Attached before its fields are read, so the field readers work on a component that already
    // has its game object.
    if (!target) target = object.AttachComponent(type->factory());
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      LoadContext::Scope field(ctx, key);
      // "enabled" is handled here for every component type and does not reach the type's own field
      // list.
      if (key == "enabled") {
        bool enabled = true;
        if (FieldCodec<bool>::Read(it.value(), enabled, ctx)) target->SetEnabled(enabled);
        continue;
      }
      const FieldInfo* info = type->FindField(key);
      if (!info) {
        ctx.Error("unknown field \"" + key + "\" of " + typeName);
        continue;
      }
      // A JSON exception from a value of the wrong shape costs this one field; other kinds of
      // exception pass through to the caller.
      try {
        info->read(*target, it.value(), ctx);
      } catch (const Json::exception& e) {
        ctx.Error(std::string("bad value: ") + e.what());
      }
    }
  }
}

template <class T>
void ReadValue(const Json& node, const char* key, T& out, LoadContext& ctx) {
  if (!node.contains(key)) return;
  LoadContext::Scope s(ctx, key);
  // Reading into a copy means a read that fails partway cannot leave the caller's value half
  // changed. A missing key leaves it as it was.
  T value = out;
  if (FieldCodec<T>::Read(node[key], value, ctx)) out = value;
}

}  // namespace

namespace {

/// Sets what `node` says on an existing object: a new node, a template copy, or (for an
/// "overrides" entry) a child of a template copy. `isOverride` keeps the object's active flag
/// unless the node names one.
void ApplyNode(Engine& engine, const Json& node, LoadContext& ctx, Scene* scene, GameObject* object, bool isOverride) {
  ReadValue(node, "name", object->name, ctx);
  ReadValue(node, "tag", object->tag, ctx);
  int layer = object->layer();
  if (node.contains("layer") && node["layer"].is_string()) {
    // A layer by its project name ("Ground"), as data authors write it.
    LoadContext::Scope s(ctx, "layer");
    std::string name = node["layer"].get<std::string>();
    layer = engine.settings().NameToLayer(name);
    if (layer < 0) {
      ctx.Error("unknown layer \"" + name + "\"");
      layer = object->layer();
    }
  } else {
    ReadValue(node, "layer", layer, ctx);
  }
  // A rejected layer leaves the object on its present one: an unknown name has already fallen back
  // to it above, and a number such as 32 is reported without calling SetLayer.
  if (layer < 0 || layer >= 32) {
    LoadContext::Scope s(ctx, "layer");
    ctx.Error("layer out of range 0..31");
  } else {
    object->SetLayer(layer);
  }
  Transform& t = object->transform();
  // Starting from the present values lets a template copy keep what the node does not mention:
  // {"position": [1, 0]} moves it and leaves rotation, scale and z alone.
  Vec2 position = t.localPosition(), scale = t.localScale();
  float rotation = t.localRotation(), z = t.localZ();
  ReadValue(node, "position", position, ctx);
  ReadValue(node, "rotation", rotation, ctx);
  ReadValue(node, "scale", scale, ctx);
  ReadValue(node, "z", z, ctx);
  t.SetLocalPosition(position);
  t.SetLocalRotation(rotation);
  t.SetLocalScale(scale);
  t.SetLocalZ(z);
  // The flag a template copy came with is not consulted: without an "active" key the copy is set
  // active.
  bool active = isOverride ? object->activeSelf() : true;
  ReadValue(node, "active", active, ctx);
  if (node.contains("components")) {
    LoadContext::Scope s(ctx, "components");
    ReadComponents(engine, node["components"], ctx, *object);
  }
  if (node.contains("overrides") && node.contains("template")) {
    // Values for objects inside a template copy, by path: {"Gun/Muzzle": {"position": [1, 0]}}.
    LoadContext::Scope s(ctx, "overrides");
    const Json& overrides = node["overrides"];
    if (!overrides.is_object()) {
      ctx.Error("expected an object of child paths");
    } else {
      // This runs before "children", so paths reach objects that came with the copy, not those
      // this node's own children list adds. An entry that renames a child changes the path that
      // later entries need to find it.
      for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        LoadContext::Scope item(ctx, it.key());
        GameObject* child = object->Find(it.key());
        if (!child) {
          ctx.Error("no child at path \"" + it.key() + "\"");
        } else if (!it.value().is_object()) {
          ctx.Error("expected an object");
        } else if (it.value().contains("template")) {
          // ApplyNode sets values on an object that already exists, so it has no step that would
          // instantiate a template.
          ctx.Error("an override cannot name a template");
        } else {
          ApplyNode(engine, it.value(), ctx, scene, child, true);
        }
      }
    }
  }
  if (node.contains("children")) {
    LoadContext::Scope s(ctx, "children");
    const Json& children = node["children"];
    if (!children.is_array()) {
      ctx.Error("expected an array of children");
    } else if (!children.empty() && ctx.depth >= LoadContext::kMaxObjectDepth) {
      ctx.Error("objects nested deeper than " + std::to_string(LoadContext::kMaxObjectDepth) +
                " levels; the children here are left out");
    } else {
      // The depth rises once for the whole list and drops back after it, so siblings share a level
      // and the recursion through BuildObjectTree stays bounded.
      ++ctx.depth;
      for (size_t i = 0; i < children.size(); ++i) {
        LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
        BuildObjectTree(engine, children[i], ctx, scene, object);
      }
      --ctx.depth;
    }
  }
  static const char* kKnown[] = {"name", "tag",    "layer",      "position", "rotation",  "scale",
                                 "z",    "active", "components", "children", "template", "overrides"};
  // Unknown keys are reported after the known ones were applied, so a misspelt key does not stop
  // the rest of the node.
  for (auto it = node.begin(); it != node.end(); ++it) {
    bool known = false;
    for (const char* k : kKnown) known = known || it.key() == k;
    if (!known) ctx.Error("unknown key \"" + it.key() + "\"");
  }
  // The document is built inside a loading scene, so this only records the flag.
  object->SetActive(active);
}

}  // namespace

GameObject* BuildObjectTree(Engine& engine, const Json& node, LoadContext& ctx, Scene* scene, GameObject* parent) {
  if (!node.is_object()) {
    ctx.Error("expected an object");
    return nullptr;
  }
  GameObject* object = nullptr;
  if (node.contains("template")) {
    LoadContext::Scope s(ctx, "template");
    std::string path;
    if (!FieldCodec<std::string>::Read(node["template"], path, ctx)) return nullptr;
    // The error count tells whether LoadTemplate already reported the cause; the general message
    // is added just when it recorded nothing, so one failure is not listed twice.
    size_t errorsBefore = ctx.errors.size();
    GameObject* proto = engine.resources().LoadTemplate(path, &ctx);
    if (!proto) {
      if (ctx.errors.size() == errorsBefore) ctx.Error("template \"" + path + "\" does not load");
      return nullptr;
    }
    object = engine.InstantiateIn(*proto, scene, parent);
    // The copy takes the prototype's name first; a "name" in the node then replaces it in
    // ApplyNode.
    object->name = proto->name;
  } else {
    if (node.contains("overrides")) {
      LoadContext::Scope s(ctx, "overrides");
      ctx.Error("overrides need a template");
    }
    object = engine.NewObjectIn("GameObject", scene, parent);
  }
  ApplyNode(engine, node, ctx, scene, object, false);
  return object;
}

void FinishDocument(LoadContext& ctx, GameObject* root) {
  // The list is moved out before it is walked, so a callback that queues another fixup does not
  // disturb the loop. The new one stays in ctx.fixups and is not run by this call.
  auto fixups = std::move(ctx.fixups);
  ctx.fixups.clear();
  for (auto& f : fixups) f(root, ctx);
}

GameObject* ResolveObjectPath(LoadContext& ctx, GameObject* root, const std::string& path) {
  if (root) {
    if (path.empty() || path == ".") return root;
    return root->Find(path);
  }
  if (!ctx.engine) return nullptr;
  // Without a root the first part names a scene root: "Root/Child/Leaf" looks up "Root", then
  // finds "Child/Leaf" below it. The active scene wins: if it has a root of that name, the
  // persistent scene is not tried, even when the remaining path is absent.
  size_t slash = path.find('/');
  std::string first = path.substr(0, slash);
  GameObject* top = ctx.engine->activeScene().FindRoot(first);
  if (!top) top = ctx.engine->persistentScene().FindRoot(first);
  if (!top) return nullptr;
  return slash == std::string::npos ? top : top->Find(path.substr(slash + 1));
}

// Path starts with the scene root's name, the form ResolveObjectPath takes when it is given no
// root. A null object gives an empty string.
std::string ObjectPathForDump(const GameObject* object) { return object ? object->Path() : std::string(); }

Json DumpObject(const GameObject& object) {
  Json out = Json::object();
  out["name"] = object.name;
  out["tag"] = object.tag;
  out["layer"] = object.layer();
  out["active"] = object.activeSelf();
  const Transform& t = object.transform();
  out["position"] = FieldCodec<Vec2>::Write(t.localPosition());
  out["rotation"] = t.localRotation();
  out["scale"] = FieldCodec<Vec2>::Write(t.localScale());
  Json components = Json::array();
  const auto& registry = object.engine().registry();
  for (const auto& c : object.components()) {
    Json entry = Json::object();
    const ComponentType* type = registry.TypeOf(*c);
    // A component of an unregistered type still gets an entry, with its type marker and enabled
    // state but no fields.
    if (type)
      for (const auto& f : type->fields) entry[f.name] = f.write(*c);
    // The entry's own keys last: they always name the component's type and state.
    entry["type"] = type ? type->name : std::string("(unregistered)");
    entry["enabled"] = c->enabled();
    components.push_back(std::move(entry));
  }
  out["components"] = std::move(components);
  Json children = Json::array();
  // Inactive children are written too. An object made from a template is written out in full, with
  // no "template" or "overrides" key.
  for (const auto& child : object.children()) children.push_back(DumpObject(*child));
  out["children"] = std::move(children);
  return out;
}

}  // namespace engine
