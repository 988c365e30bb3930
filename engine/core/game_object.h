#pragma once
// Game objects: a named node with a transform, components and children. Made only through
// the engine (scene building, Instantiate, NewObject); owned by their scene or parent.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Engine;
class Scene;

class GameObject : public Object {
 public:
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";

  int layer() const { return _layer; }
  /// Layer 0..31; bodies pick up the change at once.
  void SetLayer(int layer);

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  bool activeSelf() const { return _activeSelf; }
  /// Active itself, all parents active, and part of a loaded scene.
  bool activeInHierarchy() const { return _activeInHierarchy; }
  /// Activation runs Awake (first time) and OnEnable on the subtree at once; deactivation runs
  /// OnDisable at once and ends the subtree's routines.
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  Engine& engine() const { return *_engine; }
  Scene* scene() const { return _scene; }

  // Hierarchy.
  GameObject* parent() const { return _parent; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return _children; }
  int childCount() const { return static_cast<int>(_children.size()); }
  GameObject* GetChild(int index) const;
  /// Moves this object under `newParent` (nullptr: a root of its scene). Keeps the world
  /// position when `worldPositionStays`.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  /// A descendant by "/"-separated path of names ("Container/Image/Message"), inactive ones
  /// included; nullptr when absent.
  GameObject* Find(std::string_view path) const;
  /// Position among siblings.
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  /// Path from the scene root ("Root/Child/Leaf").
  std::string Path() const;
  bool IsChildOf(const GameObject* ancestor) const;

  // Components.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  /// Adds a component made elsewhere (the registry's factory, the loader).
  Component* AttachComponent(std::unique_ptr<Component> component);
  /// The first component that is a `T`, or nullptr. The answer is remembered per type until
  /// a component is added or removed, so asking every frame costs a short scan.
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(LookUp<T>().first);
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    const ComponentLookup found = LookUp<T>();
    if (!found.first) return out;
    if (!found.several) {
      out.push_back(static_cast<T*>(found.first));
      return out;
    }
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// Calls `f(T&)` for every component that is a `T`, in component order (the layout pass
  /// asks each object for its graphics and groups every frame; most have none or one).
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    const ComponentLookup found = LookUp<T>();  // a copy: f may ask for more types
    if (!found.first) return;
    if (!found.several) {
      f(*static_cast<T*>(found.first));
      return;
    }
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
  }
  /// Searches this object, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy && !_building) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : _children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// Searches this object, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->_parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  /// True for template prototypes, which never become active.
  bool isPrototype() const { return _prototype; }

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;
  friend class Transform;
  friend class Resources;
  GameObject(Engine& engine, std::string name);

  /// What GetComponent found for one type: the first match (already cast to the type, so
  /// interfaces beside Component come back adjusted) and whether a second one exists.
  struct ComponentLookup {
    const std::type_info* type;
    void* first;
    bool several;
  };
  template <class T>
  const ComponentLookup& LookUp() const {
    const std::type_info* type = &typeid(T);
    for (const ComponentLookup& l : _lookups)
      if (l.type == type) return l;
    ComponentLookup made{type, nullptr, false};
    for (const auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c.get())) {
        if (made.first) {
          made.several = true;
          break;
        }
        made.first = t;
      }
    }
    if (_releasing) {  // components are going away one by one: nothing is remembered
      _scratchLookup = made;
      return _scratchLookup;
    }
    _lookups.push_back(made);
    return _lookups.back();
  }
  /// Forgets every remembered lookup (a component was added or removed).
  void ComponentsChanged() { _lookups.clear(); }

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy && !_building) return;
    for (const auto& c : _components)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (const auto& child : _children) child->CollectInChildren<T>(out, includeInactive);
  }

  Engine* _engine;
  Scene* _scene = nullptr;
  GameObject* _parent = nullptr;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  mutable std::vector<ComponentLookup> _lookups;  ///< GetComponent's answers, per type
  mutable ComponentLookup _scratchLookup{};
  bool _releasing = false;  ///< in the destructor: lookups are not remembered
  Transform _transform;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _prototype = false;
  bool _building = false;  ///< inside the loader: callbacks wait for the finish step
};

}  // namespace engine
