/*
 * Handles scene setup, teardown and root lookup by name.
 */
#include "engine/core/scene.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : _engine(&engine), _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() {
  // Objects go first, while the extensions still exist.
  _roots.clear();
  _extensions.clear();
}

GameObject* Scene::FindRoot(const std::string& name) const {
  for (const auto& r : _roots)
    if (r->name == name) return r.get();
  return nullptr;
}

}  // namespace engine
