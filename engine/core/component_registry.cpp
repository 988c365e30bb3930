#include "engine/core/component_registry.h"

namespace engine {

const FieldInfo* ComponentType::FindField(const std::string& fieldName) const {
  for (const auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

void ComponentRegistry::Add(ComponentType t) {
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
