/*
 * Builds the name lookup when the component wakes: templates loaded from prefabPaths join those
 * already in PrebObj, and then each live one is filed under its object name.
 */
#include "game/util/prefab_manager.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace brassfang {

void PrefabManager::Awake() {
  ins = this;
  for (const std::string& path : prefabPaths)
    if (engine::GameObject* proto = engine().resources().LoadTemplate(path)) PrebObj.emplace_back(proto);
  for (const auto& h : PrebObj) {
    engine::GameObject* o = h.Get();
    if (!o) continue;
    // emplace leaves an existing entry untouched, so the earlier template stays.
    if (!_list.emplace(o->name, h).second)
      engine::Log::Warn("PrefabManager: a second template named \"", o->name, "\" is ignored");
  }
}

engine::GameObject* PrefabManager::GetObject(const std::string& name) const {
  auto it = _list.find(name);
  return it == _list.end() ? nullptr : it->second.Get();
}

}  // namespace brassfang
