#pragma once
// The list of component types the loader can build by name. Each engine owns one; types register
// at start-up (each module has a Register...Components(ComponentRegistry&) function); registering
// the same name twice keeps the first.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

struct ComponentType {
  std::string name;
  std::type_index type{typeid(void)};
  std::function<std::unique_ptr<Component>()> factory;
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(const std::string& fieldName) const;
};

class ComponentRegistry {
 public:
  template <class C>
  void Register(const std::string& name) {
    if (_byName.count(name)) return;
    ComponentType t;
    t.name = name;
    t.type = typeid(C);
    t.factory = [] { return std::make_unique<C>(); };
    if constexpr (requires(Fields<C>& f) { C::DeclareFields(f); }) {
      Fields<C> f(t.fields);
      C::DeclareFields(f);
    }
    Add(std::move(t));
  }

  const ComponentType* Find(const std::string& name) const;
  /// The registered type of a live component (by its dynamic type), or nullptr.
  const ComponentType* TypeOf(const Component& component) const;
  int IndexOf(const std::string& name) const;
  const ComponentType& At(int index) const { return _types[static_cast<size_t>(index)]; }
  size_t size() const { return _types.size(); }

 private:
  void Add(ComponentType t);
  std::deque<ComponentType> _types;
  std::unordered_map<std::string, int> _byName;
  std::unordered_map<std::type_index, int> _byType;
};

}  // namespace engine
