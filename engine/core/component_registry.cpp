#include "engine/core/component_registry.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

const FieldInfo* ComponentType::FindField(const std::string& fieldName) const {
  for (const auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

void ComponentRegistry::Add(ComponentType t) {
  // "type" and "enabled" are the keys of the component entry itself (data files and the state
  // dump); a field of that name could never be loaded and would hide the type name in a dump.
  std::erase_if(t.fields, [&t](const FieldInfo& f) {
    if (f.name != "type" && f.name != "enabled") return false;
    Log::Error("Component type ", t.name, ": a field cannot be named \"", f.name, "\"; left out");
    return true;
  });
  int index = static_cast<int>(_types.size());
  _byName[t.name] = index;
  _byType[t.type] = index;
  _types.push_back(std::move(t));
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? nullptr : &_types[static_cast<size_t>(it->second)];
}

const ComponentType* ComponentRegistry::TypeOf(const Component& component) const {
  auto it = _byType.find(std::type_index(typeid(component)));
  return it == _byType.end() ? nullptr : &_types[static_cast<size_t>(it->second)];
}

int ComponentRegistry::IndexOf(const std::string& name) const {
  auto it = _byName.find(name);
  return it == _byName.end() ? -1 : it->second;
}

}  // namespace engine
