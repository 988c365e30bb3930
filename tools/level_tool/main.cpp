// level_tool: checks level maps before they ship.
//   level_tool check [--data DIR] [--rules FILE] MAP...
//   level_tool inspect [--data DIR] MAP
// `check` builds each map as the game would (every game component known) and reports every
// fault that would break a level, one line each, in the loader's form
// "levels/zone1.tmj: object 12 (Spawn): message":
//   - what the loader reports: unknown template (class) or property, a value of the wrong type,
//     a missing or broken tileset, broken JSON, tiles in no tileset;
//   - an object whose anchor lies outside the map;
//   - and the level rules of data/levels/level_rules.json (or --rules): no player start, a spawn
//     point naming an unknown enemy, a stop zone (a CheckHeadPlayer that is no checkpoint)
//     without a spawn point in range, no enemy marked as the zone's last.
// The rules name the game's pieces: the player start's class, the spawn point's component, the
// field naming its enemy and the folder of enemy templates (an enemy is known when it has a
// template there or is an enemy type of the game), the bool field marking the last enemy (on a
// spawn point or other object placed in the map, or on a spawn point's enemy template). While the game has
// no such component or field the rule is not checked, and the tool says so on stderr.
// `inspect` prints what a map holds: size, layers, tilesets and the objects with their classes.
// Exit codes: 0 clean, 1 faults found, 2 misuse (bad command line, a map outside the data folder).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/animations.h"
#include "engine/audio/audio.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tilemap/map_loader.h"
#include "engine/ui/ui_components.h"
#include "game/level/check_head_player.h"
#include "game/level/level_hooks.h"
#include "game/shell/register_game.h"

namespace {

namespace fs = std::filesystem;
using namespace engine;

constexpr int kClean = 0;
constexpr int kFaults = 1;
constexpr int kMisuse = 2;

int Usage(const std::string& problem) {
  if (!problem.empty()) std::cerr << "level_tool: " << problem << "\n";
  std::cerr << "usage: level_tool check [--data DIR] [--rules FILE] MAP...\n"
               "       level_tool inspect [--data DIR] MAP\n";
  return kMisuse;
}

/// The rules of a level beyond what the loader checks. Empty strings switch a rule off.
struct Rules {
  std::string playerStart;        ///< class of the player's start object
  std::string spawner;            ///< component type of a spawn point ("EnableEnemy")
  std::string enemyTemplates;     ///< folder of the enemy templates ("Enemies/")
  std::string spawnerEnemyField;  ///< "Component.field" naming the enemy a spawn point releases
  std::string lastEnemyField;     ///< "Component.field", a bool marking the zone's last enemy
  float stopZoneRange = 8.9f;     ///< half the view's width: spawn points a stop zone holds for
};

bool ReadRules(const std::string& file, Rules& rules, std::string& problem) {
  std::ifstream in(file);
  if (!in) {
    problem = "cannot read the rules " + file;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  Json j;
  try {
    j = Json::parse(text.str());
  } catch (const Json::exception& e) {
    problem = file + ": broken JSON: " + e.what();
    return false;
  }
  auto str = [&](const char* key, std::string& out) {
    if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
  };
  str("playerStart", rules.playerStart);
  str("spawner", rules.spawner);
  str("enemyTemplates", rules.enemyTemplates);
  str("spawnerEnemyField", rules.spawnerEnemyField);
  str("lastEnemyField", rules.lastEnemyField);
  if (j.contains("stopZoneRange") && j["stopZoneRange"].is_number()) rules.stopZoneRange = j["stopZoneRange"].get<float>();
  return true;
}

/// A "Component.field" of the game: the type and the field, or nulls when the game has none.
struct FieldRef {
  const ComponentType* type = nullptr;
  const FieldInfo* field = nullptr;
  explicit operator bool() const { return field != nullptr; }
  /// The field's value on `object` (the first component of the type), or null JSON.
  Json On(const GameObject& object, const ComponentRegistry& registry) const {
    for (const auto& c : object.components())
      if (registry.TypeOf(*c) == type) return field->write(*c);
    return nullptr;
  }
};

FieldRef FindField(const ComponentRegistry& registry, const std::string& spec) {
  FieldRef ref;
  size_t dot = spec.find('.');
  if (dot == std::string::npos) return ref;
  ref.type = registry.Find(spec.substr(0, dot));
  if (ref.type) ref.field = ref.type->FindField(spec.substr(dot + 1));
  return ref;
}

void ForEachObject(const std::vector<TiledLayer>& layers, const std::function<void(const TiledObject&)>& fn) {
  for (const TiledLayer& l : layers) {
    for (const TiledObject& o : l.objects) fn(o);
    ForEachObject(l.layers, fn);
  }
}

std::string Named(const TiledObject& o) {
  return "object " + std::to_string(o.id) + (o.name.empty() ? "" : " (" + o.name + ")");
}

struct Checker {
  Engine& engine;
  Rules rules;
  std::set<std::string> noted;  ///< rules already reported as not checked

  void Note(const std::string& rule, const std::string& why) {
    if (noted.insert(rule).second) std::cerr << "level_tool: not checked: " << rule << " (" << why << ")\n";
  }

  /// Reports the map's faults on stdout; returns their number.
  int Check(const std::string& dataPath) {
    std::vector<std::string> faults;
    auto fault = [&](const std::string& place, const std::string& message) {
      faults.push_back(dataPath + ": " + place + ": " + message);
    };
    LoadContext ctx(&engine, dataPath);
    TiledMap map;
    GameObject* holder = engine.NewObject("LevelCheck");
    holder->SetActive(false);  // nothing of the level wakes up
    GameObject* root = nullptr;
    {
      LogCapture quiet;  // the loader's lines are printed below, once
      std::optional<std::string> text = engine.resources().ReadDataFile(dataPath);
      if (!text) {
        ctx.place = "map";
        ctx.Error("not found");
      } else if (ParseTiledMap(dataPath, *text, [this](const std::string& p) { return engine.resources().ReadDataFile(p); },
                               map, ctx)) {
        root = BuildTiledMap(engine, map, nullptr, holder, ctx);
      }
    }
    for (const std::string& e : ctx.errors) faults.push_back(e);
    if (root) ApplyRules(map, *root->GetComponent<MapInfo>(), fault);
    for (const std::string& f : faults) std::cout << f << "\n";
    engine.Destroy(holder);
    engine.RunFrames(1, 0.02);
    if (faults.empty()) std::cout << dataPath << ": ok\n";
    return static_cast<int>(faults.size());
  }

  /// A component type of the game that is an enemy ("Soldier01"): a spawn point may name the
  /// enemy by its type while the zone has no template of its own for it.
  bool IsEnemyType(const std::string& name) const {
    const ComponentType* type = engine.registry().Find(name);
    if (!type) return false;
    std::unique_ptr<Component> probe = type->factory();
    return dynamic_cast<brassfang::ILevelEnemy*>(probe.get()) != nullptr;
  }

  template <class Fault>
  void ApplyRules(const TiledMap& map, const MapInfo& info, Fault& fault) {
    const ComponentRegistry& registry = engine.registry();
    float w = static_cast<float>(map.width * map.tileWidth), h = static_cast<float>(map.height * map.tileHeight);
    int starts = 0;
    bool lastMarked = false;
    FieldRef enemyField = FindField(registry, rules.spawnerEnemyField);
    FieldRef lastField = FindField(registry, rules.lastEnemyField);
    const ComponentType* spawnerType = rules.spawner.empty() ? nullptr : registry.Find(rules.spawner);
    if (!rules.spawner.empty() && !spawnerType) Note("spawn points and stop zones", "the game has no " + rules.spawner);
    if (!spawnerType) enemyField = {};
    if (!rules.spawnerEnemyField.empty() && !enemyField) Note("spawn points' enemies", "the game has no " + rules.spawnerEnemyField);
    if (!rules.lastEnemyField.empty() && !lastField) Note("the zone's last enemy", "the game has no " + rules.lastEnemyField);
    struct Placed {
      const TiledObject* o;
      GameObject* go;
    };
    std::vector<Placed> spawners, stopZones;
    ForEachObject(map.layers, [&](const TiledObject& o) {
      if (o.x < 0 || o.y < 0 || o.x > w || o.y > h) fault(Named(o), "outside the map");
      if (!rules.playerStart.empty() && o.className == rules.playerStart) ++starts;
      GameObject* go = info.ObjectById(o.id);
      if (!go || o.className.empty()) return;
      if (auto* zone = go->GetComponent<brassfang::CheckHeadPlayer>(); zone && !zone->isCheckPoint) stopZones.push_back({&o, go});
      if (spawnerType)
        for (const auto& c : go->components())
          if (registry.TypeOf(*c) == spawnerType) {
            spawners.push_back({&o, go});
            break;
          }
      if (lastField && lastField.On(*go, registry) == Json(true)) lastMarked = true;
    });
    if (!rules.playerStart.empty() && starts == 0) fault("map", "no player start (an object of class \"" + rules.playerStart + "\")");
    for (const Placed& s : spawners) {
      if (!enemyField) break;
      Json name = enemyField.On(*s.go, registry);
      if (!name.is_string() || name.get<std::string>().empty()) {
        fault(Named(*s.o), "the spawn point names no enemy");
        continue;
      }
      std::string path = rules.enemyTemplates + name.get<std::string>();
      GameObject* enemy = nullptr;
      {
        LogCapture quiet;
        enemy = engine.resources().LoadTemplate(path);
      }
      if (!enemy && !IsEnemyType(name.get<std::string>())) {
        fault(Named(*s.o), "spawns an unknown enemy \"" + name.get<std::string>() + "\" (no template " + path +
                               " and no enemy type of that name)");
        continue;
      }
      if (enemy && lastField && lastField.On(*enemy, registry) == Json(true)) lastMarked = true;
    }
    for (const Placed& z : stopZones) {
      if (!spawnerType) break;
      float x = z.go->transform().position().x;
      bool any = false;
      for (const Placed& s : spawners) {
        float sx = s.go->transform().position().x;
        any = any || (sx > x - rules.stopZoneRange + 1 && sx < x + rules.stopZoneRange - 1);
      }
      if (!any) fault(Named(*z.o), "a stop zone with no spawn point in range");
    }
    if (lastField && !lastMarked) fault("map", "no enemy marked as the zone's last (" + rules.lastEnemyField + ")");
  }
};

void Inspect(const TiledMap& map) {
  std::cout << map.file << ": " << map.width << " x " << map.height << " tiles of " << map.tileWidth << " x " << map.tileHeight
            << " px\n";
  for (const TiledTileset& ts : map.tilesets)
    std::cout << "  tileset " << ts.file << " from " << ts.firstGid << ": " << (ts.image.empty() ? "image collection" : ts.image) << "\n";
  std::function<void(const std::vector<TiledLayer>&, int)> layers = [&](const std::vector<TiledLayer>& list, int depth) {
    static const char* kinds[] = {"tiles", "objects", "image", "group"};
    for (const TiledLayer& l : list) {
      std::cout << std::string(2 + 2 * depth, ' ') << "layer " << l.id << " \"" << l.name << "\": " << kinds[static_cast<int>(l.kind)];
      if (l.parallax.x != 1 || l.parallax.y != 1) std::cout << ", parallax " << l.parallax.x << " " << l.parallax.y;
      if (!l.image.empty()) std::cout << ", " << l.image;
      if (l.kind == TiledLayerKind::Tiles) {
        size_t used = 0;
        for (uint32_t g : l.gids) used += g != 0;
        std::cout << ", " << used << " tiles";
      }
      std::cout << "\n";
      for (const TiledObject& o : l.objects)
        std::cout << std::string(4 + 2 * depth, ' ') << Named(o) << (o.className.empty() ? "" : " class " + o.className) << " at "
                  << o.x << " " << o.y << "\n";
      layers(l.layers, depth + 1);
    }
  };
  layers(map.layers, 0);
}

/// `file` as a path under `root`, or empty when it lies outside.
std::string DataPathOf(const std::string& root, const std::string& file) {
  std::error_code ec;
  fs::path r = fs::weakly_canonical(root, ec), f = fs::weakly_canonical(file, ec);
  if (ec) return {};
  fs::path rel = f.lexically_relative(r);
  std::string s = rel.generic_string();
  if (rel.empty() || s == "." || s.rfind("..", 0) == 0) return {};
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("");
  std::string command = args[0];
  if (command != "check" && command != "inspect") return Usage("unknown command \"" + command + "\"");
  std::string dataRoot = BRASS_SOURCE_DIR "/data", rulesFile;
  std::vector<std::string> maps;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--data" || args[i] == "--rules") {
      if (i + 1 >= args.size()) return Usage(args[i] + " needs a value");
      (args[i] == "--data" ? dataRoot : rulesFile) = args[i + 1];
      ++i;
    } else if (!args[i].empty() && args[i][0] == '-') {
      return Usage("unknown option " + args[i]);
    } else {
      maps.push_back(args[i]);
    }
  }
  if (maps.empty()) return Usage("no map given");
  if (command == "inspect" && maps.size() != 1) return Usage("inspect takes one map");
  std::vector<std::string> dataPaths;
  for (const std::string& m : maps) {
    std::string p = DataPathOf(dataRoot, m);
    if (p.empty()) return Usage(m + " lies outside the data folder " + dataRoot);
    dataPaths.push_back(p);
  }
  Rules rules;
  if (rulesFile.empty() && fs::exists(dataRoot + "/levels/level_rules.json")) rulesFile = dataRoot + "/levels/level_rules.json";
  if (!rulesFile.empty()) {
    std::string problem;
    if (!ReadRules(rulesFile, rules, problem)) return Usage(problem);
  }

  std::unique_ptr<Engine> engine;
  {
    LogCapture quiet;  // start-up lines are not the map's
    engine = std::make_unique<Engine>(EngineOptions{.dataRoot = dataRoot, .headless = true});
    ComponentRegistry& r = engine->registry();
    RegisterPhysicsComponents(r);
    RegisterRenderComponents(r);
    RegisterUiComponents(r);
    RegisterAnimComponents(r);
    RegisterAudioComponents(r);
    RegisterTilemapComponents(r);
    brassfang::RegisterGame(*engine);
  }
  if (command == "inspect") {
    LoadContext ctx(engine.get(), dataPaths[0]);
    TiledMap map;
    std::optional<std::string> text = engine->resources().ReadDataFile(dataPaths[0]);
    if (!text || !ParseTiledMap(dataPaths[0], *text, [&](const std::string& p) { return engine->resources().ReadDataFile(p); }, map, ctx)) {
      std::cout << dataPaths[0] << ": cannot be read\n";
      return kFaults;
    }
    Inspect(map);
    return ctx.errors.empty() ? kClean : kFaults;
  }
  Checker checker{*engine, rules};
  int faults = 0;
  for (const std::string& p : dataPaths) faults += checker.Check(p);
  return faults > 0 ? kFaults : kClean;
}
