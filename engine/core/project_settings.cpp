/*
 * Holds the project's layer, collision, timing and input settings, and overlays them with values
 * from a JSON file. The constructor sets the built-in layer names and lets all layers collide;
 * LoadFile then changes only what the document supplies. Problems are gathered in a LoadContext
 * while reading goes on, so one bad entry does not discard the rest. Layer names must be in place
 * before collision pairs are read, since the pairs are resolved through NameToLayer.
 */
#include "engine/core/project_settings.h"

#include <fstream>
#include <sstream>

#include "engine/core/fields.h"
#include "engine/core/log.h"

namespace engine {

ProjectSettings::ProjectSettings() {
  layerNames[0] = "Default";
  layerNames[1] = "TransparentFX";
  layerNames[2] = "Ignore Raycast";
  layerNames[4] = "Water";
  layerNames[5] = "UI";
  // Every pair collides at first; the file lists only the exceptions.
  collisionMatrix.fill(0xffffffffu);
}

int ProjectSettings::NameToLayer(const std::string& name) const {
  // Unnamed layers are stored as empty strings, so an empty name must not match one of them. If
  // two layers share a name, the lowest number wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (!name.empty() && layerNames[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& ProjectSettings::LayerToName(int layer) const {
  // Static, so the returned reference stays valid for out-of-range layers too.
  static const std::string kEmpty;
  if (layer < 0 || layer >= kLayerCount) return kEmpty;
  return layerNames[static_cast<size_t>(layer)];
}

uint32_t ProjectSettings::GetMask(std::initializer_list<std::string> names) const {
  uint32_t mask = 0;
  for (const auto& n : names) {
    int layer = NameToLayer(n);
    // Skipping -1 also avoids a negative shift. With the built-in names, "Water" and "UI" give
    // bits 4 and 5, a mask of 48.
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

int ProjectSettings::SortingLayerIndex(const std::string& name) const {
  for (size_t i = 0; i < sortingLayers.size(); ++i)
    if (sortingLayers[i] == name) return static_cast<int>(i);
  // An unknown name cannot be told from the first sorting layer by the result.
  return 0;
}

bool ProjectSettings::Collides(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return (collisionMatrix[static_cast<size_t>(a)] >> b) & 1u;
}

void ProjectSettings::SetCollision(int a, int b, bool collide) {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
  // Both rows are written because Collides reads only row a; setting one alone would make the
  // answer depend on argument order. When a equals b, the same diagonal bit is written twice.
  auto set = [&](int row, int col) {
    if (collide)
      collisionMatrix[static_cast<size_t>(row)] |= 1u << col;
    else
      collisionMatrix[static_cast<size_t>(row)] &= ~(1u << col);
  };
  set(a, b);
  set(b, a);
}

// Format:
// { "layers": {"8": "Ground", ...}, "tags": [...], "sortingLayers": [...],
//   "ignoreCollisions": [["Enemy", "Enemy"], ...], "fixedTimestep": 0.02,
//   "maxFixedStepsPerFrame": 8, "gravity": [0, -9.81], "referenceResolution": [1920, 1080],
//   "oneWayLayers": ["HalfGround"] }
bool ProjectSettings::LoadFile(const std::string& path, std::vector<std::string>* errors) {
  LoadContext ctx(nullptr, path);
  std::ifstream in(path);
  // A missing file, invalid JSON or a root that is not an object returns before any setting is
  // changed.
  if (!in) {
    ctx.Error("project settings not found; defaults are used");
    if (errors) *errors = ctx.errors;
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  Json doc;
  try {
    doc = Json::parse(buffer.str());
  } catch (const Json::exception& e) {
    ctx.Error(std::string("invalid JSON: ") + e.what());
    if (errors) *errors = ctx.errors;
    return false;
  }
  if (!doc.is_object()) {
    ctx.Error("expected an object");
    if (errors) *errors = ctx.errors;
    return false;
  }
  if (doc.contains("layers")) {
    LoadContext::Scope s(ctx, "layers");
    const Json& layers = doc["layers"];
    if (!layers.is_object()) {
      ctx.Error("expected an object of layer number to name");
    } else {
      for (auto it = layers.begin(); it != layers.end(); ++it) {
        LoadContext::Scope k(ctx, it.key());
        int index = -1;
        // stoi throws on a key that is not a number or does not fit an int; index then stays -1
        // and the range check below reports it.
        try {
          index = std::stoi(it.key());
        } catch (...) {
        }
        if (index < 0 || index >= kLayerCount || !it.value().is_string()) {
          ctx.Error("expected a layer number 0..31 naming a string");
          continue;
        }
        // Names are merged into the existing table, so layers the file leaves out keep theirs.
        layerNames[static_cast<size_t>(index)] = it.value().get<std::string>();
      }
    }
  }
  auto readStrings = [&](const char* key, std::vector<std::string>& out) {
    if (!doc.contains(key)) return;
    LoadContext::Scope s(ctx, key);
    // Reading into a local list means the setting is replaced whole or left alone. A "tags" list
    // therefore drops the built-in "Untagged" unless it repeats it.
    std::vector<std::string> values;
    if (FieldCodec<std::vector<std::string>>::Read(doc[key], values, ctx)) out = values;
  };
  readStrings("tags", tags);
  readStrings("sortingLayers", sortingLayers);
  readStrings("oneWayLayers", oneWayLayers);
  // Must come after "layers", or names defined in this same file would be unknown here.
  if (doc.contains("ignoreCollisions")) {
    LoadContext::Scope s(ctx, "ignoreCollisions");
    const Json& pairs = doc["ignoreCollisions"];
    if (pairs.is_array()) {
      for (size_t i = 0; i < pairs.size(); ++i) {
        LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
        const Json& p = pairs[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_string() || !p[1].is_string()) {
          ctx.Error("expected a pair of layer names");
          continue;
        }
        int a = NameToLayer(p[0].get<std::string>()), b = NameToLayer(p[1].get<std::string>());
        if (a < 0 || b < 0) {
          ctx.Error("unknown layer name");
          continue;
        }
        // Pairs only clear bits, so loading again into the same object does not restore collisions
        // switched off earlier. A pair such as ["Enemy", "Enemy"] stops a layer from colliding
        // with itself.
        SetCollision(a, b, false);
      }
    } else {
      ctx.Error("expected an array of layer-name pairs");
    }
  }
  auto readValue = [&](const char* key, auto& out) {
    if (!doc.contains(key)) return;
    LoadContext::Scope s(ctx, key);
    // Works on a copy so that a failed read leaves the setting as it was.
    auto value = out;
    if (FieldCodec<std::decay_t<decltype(out)>>::Read(doc[key], value, ctx)) out = value;
  };
  readValue("fixedTimestep", fixedTimestep);
  readValue("maxFixedStepsPerFrame", maxFixedStepsPerFrame);
  readValue("gravity", gravity);
  if (doc.contains("referenceResolution")) {
    LoadContext::Scope s(ctx, "referenceResolution");
    Vec2 res;
    if (FieldCodec<Vec2>::Read(doc["referenceResolution"], res, ctx)) {
      // The range is checked before the casts, which drop fractions: 1280.7 becomes 1280. If
      // either side is out of range, neither is stored.
      if (res.x >= 1 && res.x <= 16384 && res.y >= 1 && res.y <= 16384) {
        referenceWidth = static_cast<int>(res.x);
        referenceHeight = static_cast<int>(res.y);
      } else {
        ctx.Error("reference resolution out of range 1..16384");
      }
    }
  }
  if (doc.contains("inputButtons")) {
    LoadContext::Scope s(ctx, "inputButtons");
    const Json& list = doc["inputButtons"];
    if (!list.is_array()) {
      ctx.Error("expected an array of button bindings");
    } else {
      // The new list replaces the old one only after the loop; entries without a usable name are
      // skipped and the others kept.
      std::vector<InputButtonBinding> bindings;
      for (size_t i = 0; i < list.size(); ++i) {
        LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
        const Json& b = list[i];
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string() || b["name"].get<std::string>().empty()) {
          ctx.Error("a button binding needs a \"name\"");
          continue;
        }
        InputButtonBinding binding;
        binding.name = b["name"].get<std::string>();
        for (const char* key : {"keys", "gamepad"}) {
          if (!b.contains(key)) continue;
          LoadContext::Scope k(ctx, key);
          // The first letter tells the two keys apart: "keys" fills binding.keys, "gamepad" the
          // other list. The result is not checked, so a named binding is added even if a list
          // fails to read.
          FieldCodec<std::vector<std::string>>::Read(b[key], key[0] == 'k' ? binding.keys : binding.gamepad, ctx);
        }
        bindings.push_back(std::move(binding));
      }
      inputButtons = std::move(bindings);
    }
  }
  // Checks the final value, whether or not the file set it. The negated form also rejects NaN, for
  // which both comparisons are false.
  if (!(fixedTimestep > 0.0001f && fixedTimestep <= 1.0f)) {
    LoadContext::Scope s(ctx, "fixedTimestep");
    ctx.Error("fixedTimestep out of range; 0.02 is used");
    fixedTimestep = 0.02f;
  }
  if (maxFixedStepsPerFrame < 1 || maxFixedStepsPerFrame > 1000) {
    LoadContext::Scope s(ctx, "maxFixedStepsPerFrame");
    ctx.Error("maxFixedStepsPerFrame out of range 1..1000; 8 is used");
    maxFixedStepsPerFrame = 8;
  }
  // Replaces the caller's list instead of appending to it; on success the list comes back empty.
  if (errors) *errors = ctx.errors;
  return ctx.ok();
}

}  // namespace engine
