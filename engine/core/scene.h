#pragma once
// Scenes: a named set of root objects. The engine keeps the active scene and a persistent scene
// (objects kept alive across loads). Subsystems keep per-scene state as scene extensions
// (the physics world, for one).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/subsystem.h"

namespace engine {

class Engine;

/// Per-scene state owned by a subsystem; destroyed with the scene (after its objects).
class SceneExtension {
 public:
  virtual ~SceneExtension() = default;
};

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  int buildIndex() const { return _buildIndex; }
  Engine& engine() const { return *_engine; }
  bool isPersistent() const { return _buildIndex == -1; }

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return _roots; }
  /// The first root named `name` (inactive included).
  GameObject* FindRoot(const std::string& name) const;

  /// The extension of type T, made on first use.
  template <class T>
  T& Extension() {
    size_t slot = TypeSlot::Of<T>();
    if (slot >= _extensions.size()) _extensions.resize(slot + 1);
    if (!_extensions[slot]) _extensions[slot] = std::make_unique<T>(*this);
    return static_cast<T&>(*_extensions[slot]);
  }
  template <class T>
  T* FindExtension() const {
    size_t slot = TypeSlot::Of<T>();
    return slot < _extensions.size() ? static_cast<T*>(_extensions[slot].get()) : nullptr;
  }

 private:
  friend class Engine;
  friend class GameObject;
  friend class Resources;
  Engine* _engine;
  std::string _name;
  int _buildIndex;
  std::vector<std::unique_ptr<GameObject>> _roots;
  std::vector<std::unique_ptr<SceneExtension>> _extensions;
  bool _loading = false;  ///< objects wait for activation until the load finishes
};

/// A running asynchronous scene load. Progress rises over several frames to 0.9 while the scene
/// data is read and prepared, and reaches 1 when the scene is activated at the end of a frame.
struct AsyncOperation {
  float progress = 0;
  bool isDone = false;
  /// When false the load waits at 0.9 until it becomes true.
  bool allowSceneActivation = true;
};

/// A scene's recipe: an optional data file (data/scenes/NAME.json) and an optional builder that
/// runs after the file's objects are made and before the scene is activated.
struct SceneInfo {
  std::string name;
  std::string file;                          ///< relative to the data root; empty: none
  std::function<void(Scene&)> build;         ///< may be empty
};

}  // namespace engine
