/*
 * Keeps the object tree consistent while objects and components are added, moved, looked up and
 * destroyed. A parent or a scene owns its objects through unique_ptr, while _parent and _scene are
 * plain pointers back. A change of parent passes that ownership through the engine's Detach and
 * Adopt; reordering siblings works on the owning list directly.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name_)
    : name(std::move(name_)), _engine(&engine), _transform(*this) {}

GameObject::~GameObject() {
  // Components first (they may look at their object while releasing), children after.
  _releasing = true;
  // The remembered lookups point at components about to be destroyed, and _releasing stops new
  // ones from being stored meanwhile.
  _lookups.clear();
  _components.clear();
  _children.clear();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= 32) {
    Log::Error("GameObject '", name, "': layer ", layer, " out of range 0..31");
    return;
  }
  _layer = layer;
  _transform.Touch();  // bodies re-read their filter when the transform version moves
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  _engine->RefreshActive(*this);
}

GameObject* GameObject::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return _children[static_cast<size_t>(index)].get();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == _parent) return;
  // A node placed under its own descendant would form an ownership cycle cut off from the scene.
  // IsChildOf does not count the object itself, hence the separate test.
  if (newParent && (newParent == this || newParent->IsChildOf(this))) {
    Log::Error("GameObject '", name, "': cannot become a child of its own descendant");
    return;
  }
  // World values are read before Detach and Adopt change the parent they derive from.
  Vec2 worldPos = _transform.position();
  float worldRot = _transform.rotation();
  Vec2 worldScale = _transform.lossyScale();
  std::unique_ptr<GameObject> self = _engine->Detach(*this);
  if (!self) return;
  Scene* targetScene = newParent ? newParent->_scene : (_scene ? _scene : &_engine->activeScene());
  _engine->Adopt(std::move(self), newParent, targetScene);
  if (worldPositionStays) {
    // A world scale of 6 under a parent scale of 2 becomes a local scale of 3. A parent axis of 0
    // keeps the world value, which avoids dividing by zero.
    Vec2 ps = newParent ? newParent->transform().lossyScale() : Vec2{1, 1};
    _transform._localScale = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
    _transform.SetPosition(worldPos);
    _transform.SetRotation(worldRot);
  }
  _transform.Touch();
  _engine->RefreshActive(*this);
}

GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Empty parts are skipped, so "A//B" finds the same object as "A/B", and an empty path returns
    // this object.
    if (part.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& child : current->_children) {
      if (child->name == part) {
        next = child.get();
        // The first child with the name is final: if the rest of the path fails below it, a later
        // sibling of the same name is not tried.
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<GameObject*>(current);
}

int GameObject::GetSiblingIndex() const {
  const auto& list = _parent ? _parent->_children : (_scene ? _scene->_roots : _children);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetSiblingIndex(int index) {
  auto* list = _parent ? &_parent->_children : (_scene ? &_scene->_roots : nullptr);
  if (!list) return;
  int from = GetSiblingIndex();
  int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (from == to) return;
  // Moving the pointer out first leaves erase a null to destroy instead of the object. The target
  // is the final index: in A B C D, moving A to 2 gives B C D, then B C A D.
  auto self = std::move((*list)[static_cast<size_t>(from)]);
  list->erase(list->begin() + from);
  list->insert(list->begin() + to, std::move(self));
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

std::string GameObject::Path() const {
  std::string path = name;
  for (const GameObject* p = _parent; p; p = p->_parent) path = p->name + "/" + path;
  return path;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* p = _parent; p; p = p->_parent)
    if (p == ancestor) return true;
  return false;
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  if (!component) return nullptr;
  Component* raw = component.get();
  raw->_gameObject = this;
  _components.push_back(std::move(component));
  // Old lookups are dropped before the engine is told, so a GetComponent call made from
  // OnComponentAttached can find the new component.
  ComponentsChanged();
  _engine->OnComponentAttached(*raw);
  return raw;
}

}  // namespace engine
