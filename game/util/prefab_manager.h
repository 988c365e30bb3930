#pragma once
// A name-to-template registry: the templates listed on the component, found by object name.
// When two share a name the first one listed is kept (one log line).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brassfang {

class PrefabManager : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> PrebObj;
  /// Template paths ("Effects/Trail") added to the list when the component wakes.
  std::vector<std::string> prefabPaths;

  /// The last PrefabManager that woke.
  static inline engine::Handle<PrefabManager> ins;

  static void DeclareFields(engine::Fields<PrefabManager>& f) {
    f.Add("PrebObj", &PrefabManager::PrebObj).Add("prefabPaths", &PrefabManager::prefabPaths);
  }
  void Awake() override;
  /// The template registered as `name`, or nullptr.
  engine::GameObject* GetObject(const std::string& name) const;
  const std::unordered_map<std::string, engine::Handle<engine::GameObject>>& ListPrefabs() const { return _list; }

 private:
  std::unordered_map<std::string, engine::Handle<engine::GameObject>> _list;
};

}  // namespace brassfang
