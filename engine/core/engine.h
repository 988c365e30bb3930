#pragma once
// The engine context: owns the scenes, time, routines, delayed calls, resources, settings and the
// subsystems, and runs one frame at a time. Code reaches it through Component::engine(), so a test
// can build an isolated world with only the subsystems it needs.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/project_settings.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"

namespace engine {

class FrameStats;

struct EngineOptions {
  /// Folder holding project.json, scenes/, resources/, art/, audio/ ...
  std::string dataRoot;
  uint64_t seed = 1;
  /// No window and no audio device; Render is never called.
  bool headless = true;
  /// Load data/project.json from the data root.
  bool loadProjectSettings = true;
};

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineOptions& options() const { return _options; }
  bool headless() const { return _options.headless; }
  Time& time() { return _time; }
  const Time& time() const { return _time; }
  Random& random() { return _random; }
  Resources& resources() { return *_resources; }
  ProjectSettings& settings() { return _settings; }
  const ProjectSettings& settings() const { return _settings; }
  /// Re-reads fixed step and cap from the settings into Time.
  void ApplySettings();

  // Component types -------------------------------------------------------------------------
  /// The component types this engine's loader, copier and state dump know by name. Each module
  /// registers into it through its Register...Components(ComponentRegistry&) function.
  ComponentRegistry& registry() { return _registry; }
  const ComponentRegistry& registry() const { return _registry; }

  // Subsystems ------------------------------------------------------------------------------
  /// Adds a subsystem (one per type); returns it.
  template <class T>
  T& AddSubsystem(std::unique_ptr<T> subsystem) {
    T& ref = *subsystem;
    _subsystems.push_back(std::move(subsystem));
    // Lookups by interface may now find a different answer: forget them.
    for (auto& s : _subsystemSlots) s = SubsystemSlot{};
    size_t slot = TypeSlot::Of<T>();
    if (slot >= _subsystemSlots.size()) _subsystemSlots.resize(slot + 1);
    _subsystemSlots[slot] = {&ref, true};
    ref.OnAttach(*this);
    return ref;
  }
  /// The subsystem that is a T (its own type or one derived from it, so a ManualClock answers
  /// for Clock), or nullptr. The first added wins when several are.
  template <class T>
  T* Get() const {
    size_t slot = TypeSlot::Of<T>();
    if (slot < _subsystemSlots.size() && _subsystemSlots[slot].known)
      return static_cast<T*>(_subsystemSlots[slot].subsystem);
    Subsystem* found = nullptr;
    for (const auto& s : _subsystems)
      if (dynamic_cast<T*>(s.get())) {
        found = s.get();
        break;
      }
    if (slot >= _subsystemSlots.size()) _subsystemSlots.resize(slot + 1);
    _subsystemSlots[slot] = {found, true};
    return static_cast<T*>(found);
  }

  /// The engine's extension of type T (an EngineExtension), made on first use.
  template <class T>
  T& Extension() {
    size_t slot = TypeSlot::Of<T>();
    if (slot >= _extensions.size()) _extensions.resize(slot + 1);
    if (!_extensions[slot]) _extensions[slot] = std::make_unique<T>();
    return static_cast<T&>(*_extensions[slot]);
  }

  // Objects ---------------------------------------------------------------------------------
  /// A new empty active object in the active scene (or under `parent`).
  GameObject* NewObject(const std::string& name, GameObject* parent = nullptr);
  /// Copies `original` (a template prototype or a live object) with its declared fields; the copy
  /// is named after the original plus " (Clone)", placed under `parent` (or as a root of the
  /// active scene), and active when the original is active itself.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, Vec2 position, float rotation = 0,
                          GameObject* parent = nullptr);
  /// Like NewObject and Instantiate, but into `scene` (used by the loader).
  GameObject* NewObjectIn(const std::string& name, Scene* scene, GameObject* parent);
  GameObject* InstantiateIn(const GameObject& original, Scene* scene, GameObject* parent);
  /// Instantiates template `path` ("Players/NewPlayer"); nullptr when it does not load.
  GameObject* Instantiate(const std::string& templatePath, GameObject* parent = nullptr);
  /// Queues the object (with its subtree) for destruction at the end of the frame, or after
  /// `delaySeconds` of game time.
  void Destroy(GameObject* object, float delaySeconds = 0);
  /// Queues one component for destruction at the end of the frame.
  void Destroy(Component* component);
  /// Moves a root object to the persistent scene, which survives scene loads.
  void DontDestroyOnLoad(GameObject* object);

  /// The first active object named `name` in the loaded scenes.
  GameObject* Find(const std::string& name) const;
  /// Like Find but also returns inactive objects.
  GameObject* FindIncludingInactive(const std::string& name) const;
  GameObject* FindWithTag(const std::string& tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    T* found = nullptr;
    VisitObjects([&](GameObject& o) {
      if (found || (!includeInactive && !o.activeInHierarchy())) return;
      found = o.GetComponent<T>();
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitObjects([&](GameObject& o) {
      if (!includeInactive && !o.activeInHierarchy()) return;
      for (T* t : o.GetComponents<T>()) out.push_back(t);
    });
    return out;
  }
  /// Visits every object of the loaded scenes (active scene first, then persistent), depth first.
  void VisitObjects(const std::function<void(GameObject&)>& visit) const;

  // Scenes ----------------------------------------------------------------------------------
  /// Registers a scene; build indices follow registration order. Returns the index.
  int RegisterScene(SceneInfo info);
  /// Loads at the end of the current frame (or at once when no frame is running).
  void LoadScene(const std::string& name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
  Scene& activeScene() { return *_activeScene; }
  const Scene& activeScene() const { return *_activeScene; }
  Scene& persistentScene() { return *_persistentScene; }
  int sceneCountInBuildSettings() const { return static_cast<int>(_sceneInfos.size()); }
  const SceneInfo* FindSceneInfo(const std::string& name) const;
  std::string SceneNameByBuildIndex(int index) const;
  /// Called after each scene load with the new active scene. Returns an id for removal.
  int AddSceneLoadedListener(std::function<void(Scene&)> listener);
  void RemoveSceneLoadedListener(int id);

  // The frame -------------------------------------------------------------------------------
  /// Runs one frame of `unscaledDeltaSeconds` real time.
  void Frame(double unscaledDeltaSeconds);
  /// Runs `count` frames of `dt` seconds each.
  void RunFrames(int count, double dt);
  bool inFrame() const { return _inFrame; }
  /// Frames from now on count their steps' time into `stats` (nullptr: no timing at all). The
  /// engine does not own it.
  void SetFrameStats(FrameStats* stats) { _frameStats = stats; }
  FrameStats* frameStats() const { return _frameStats; }
  /// Asks the main loop to end; OnApplicationQuit runs from Shutdown.
  void Quit() { _quitRequested = true; }
  bool quitRequested() const { return _quitRequested; }
  /// Sends OnApplicationQuit to every component and OnQuit to the subsystems (once).
  void Shutdown();
  void SetApplicationPaused(bool paused);
  void SetApplicationFocus(bool focused);

  // Routines and delayed calls (reached through Component) ---------------------------------
  RoutineScheduler& routines() { return _routines; }
  const RoutineScheduler& routines() const { return _routines; }

  /// Finishes a built document (BuildObjectTree): objects leave building state and the active
  /// ones activate.
  void FinishBuilding(GameObject& root);

 private:
  // Hooks of GameObject and Component.
  void OnComponentAttached(Component& c);
  void SetComponentEnabled(Component& c, bool enabled);
  void ActivateSubtree(GameObject& root);
  void DeactivateSubtree(GameObject& root);
  void RefreshActive(GameObject& object);

  struct PendingDestroy {
    Handle<GameObject> object;
    Handle<Component> component;
    double due;  ///< game time; 0 = end of this frame
  };
  struct PendingLoad {
    int index = -1;
    std::shared_ptr<AsyncOperation> op;
    int framesPrepared = 0;
  };

  void RunFixedSteps();
  void RunStartsAndUpdates();
  void RunLateUpdate();
  void ProcessDestroys();
  void DestroyNow(GameObject* object);
  void DestroyComponentNow(Component* component);
  void CompactEnabledList();
  void CarryOutSceneLoad();
  void DoLoadScene(int index);
  void AddToEnabledList(Component& c);
  void RemoveFromEnabledList(Component& c);
  void CallEnable(Component& c);
  void CallDisable(Component& c);
  std::unique_ptr<GameObject> MakeObject(const std::string& name);
  GameObject* CloneTree(const GameObject& original, GameObject* parent, Scene* scene, CloneMap& map);
  void CopyComponentFields(const GameObject& original, GameObject& copy, const CloneMap& map);
  void Adopt(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene);
  std::unique_ptr<GameObject> Detach(GameObject& object);
  friend class Component;
  friend class GameObject;
  friend class Resources;

  EngineOptions _options;
  Time _time;
  Random _random;
  ProjectSettings _settings;
  std::vector<std::unique_ptr<EngineExtension>> _extensions;  ///< outlive the scenes
  std::unique_ptr<Resources> _resources;
  ComponentRegistry _registry;
  std::vector<std::unique_ptr<Subsystem>> _subsystems;
  struct SubsystemSlot {
    Subsystem* subsystem = nullptr;
    bool known = false;  ///< the lookup for this type was answered (maybe with nullptr)
  };
  mutable std::vector<SubsystemSlot> _subsystemSlots;

  std::unique_ptr<Scene> _activeScene;
  std::unique_ptr<Scene> _persistentScene;
  std::vector<SceneInfo> _sceneInfos;
  std::vector<std::pair<int, std::function<void(Scene&)>>> _sceneLoadedListeners;
  int _nextListenerId = 1;
  PendingLoad _pendingLoad;
  std::vector<PendingLoad> _asyncLoads;

  std::vector<Component*> _enabled;   ///< enabled components in enable order (nulls are gaps)
  std::vector<Handle<Component>> _pendingStarts;
  size_t _enabledGaps = 0;

  RoutineScheduler _routines{_time};
  std::vector<PendingDestroy> _pendingDestroys;

  double _fixedAccumulator = 0;
  bool _inFrame = false;
  FrameStats* _frameStats = nullptr;
  bool _quitRequested = false;
  bool _shutDown = false;
};

}  // namespace engine
