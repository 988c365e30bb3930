#include "engine/core/engine.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "engine/core/component_registry.h"
#include "engine/core/frame_stats.h"
#include "engine/core/guard.h"
#include "engine/core/loader.h"
#include "engine/core/log.h"

namespace engine {

namespace {

std::string Describe(const Component& c) {
  const std::string& type = c.typeName();
  return (type.empty() ? std::string("component") : type) + " on '" + c.gameObject().Path() + "'";
}

// "Update of Mover on 'Level/Mover'": made only when a callback threw, out of line.
[[gnu::cold, gnu::noinline]] std::string DescribeCall(const char* what, const Component& c) {
  return std::string(what) + " of " + Describe(c);
}

// Runs one callback; an exception is logged and stops there, never crossing the frame loop. The
// description captures its values by copy, so nothing of it is built before the call.
template <class Fn>
void Guard(const char* what, const Component& c, Fn&& fn) {
  const Component* component = &c;
  Guarded([what, component] { return DescribeCall(what, *component); }, fn);
}

std::string SubsystemName(const Subsystem& s) {
  const char* mangled = typeid(s).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && plain ? plain : mangled;
  std::free(plain);
  return name;
}

// The same for the hooks of a subsystem ("BeginFrame of engine::Input").
[[gnu::cold, gnu::noinline]] std::string DescribeHook(const char* hook, const Subsystem& s) {
  return std::string(hook) + " of " + SubsystemName(s);
}

template <class Fn>
void GuardHook(const char* hook, const Subsystem& s, Fn&& fn) {
  const Subsystem* subsystem = &s;
  Guarded([hook, subsystem] { return DescribeHook(hook, *subsystem); }, fn);
}

// Runs `fn`, adding its time to `step` of the frame statistics when there are any.
template <class Fn>
void Timed(FrameStats* stats, FrameStep step, Fn&& fn) {
  if (!stats) {
    fn();
    return;
  }
  const auto start = FrameStats::Clock::now();
  fn();
  stats->Add(step, FrameStats::Clock::now() - start);
}

}  // namespace

Engine::Engine(EngineOptions options) : _options(std::move(options)), _random(_options.seed) {
  if (_options.dataRoot.empty()) _options.dataRoot = BRASS_SOURCE_DIR "/data";
  _resources = std::make_unique<Resources>(*this, _options.dataRoot);
  if (_options.loadProjectSettings) _settings.LoadFile(_options.dataRoot + "/project.json");
  ApplySettings();
  _activeScene = std::make_unique<Scene>(*this, "Untitled", -2);
  _persistentScene = std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1);
}

Engine::~Engine() {
  // Scenes go first so components can still reach the subsystems while they are destroyed.
  for (auto* scene : {_activeScene.get(), _persistentScene.get()}) {
    if (!scene) continue;
    while (!scene->_roots.empty()) DestroyNow(scene->_roots.back().get());
  }
  _resources->Clear();
  _routines.Clear();
  _activeScene.reset();
  _persistentScene.reset();
  // Last added goes first. It leaves the list and the lookup cache before it dies, so a
  // subsystem that looks up another while being destroyed finds it alive or not at all, never
  // a destroyed one.
  while (!_subsystems.empty()) {
    std::unique_ptr<Subsystem> dying = std::move(_subsystems.back());
    _subsystems.pop_back();
    _subsystemSlots.clear();
    dying.reset();
  }
  _subsystemSlots.clear();
}

void Engine::ApplySettings() {
  _time.fixedDeltaTime = _settings.fixedTimestep > 0 ? _settings.fixedTimestep : 0.02f;
  _time.maxFixedStepsPerFrame = std::max(1, _settings.maxFixedStepsPerFrame);
}

// ---------------------------------------------------------------------------------------------
// Objects

std::unique_ptr<GameObject> Engine::MakeObject(const std::string& name) {
  return std::unique_ptr<GameObject>(new GameObject(*this, name));
}

namespace {
void SetSceneRecursive(GameObject& o, Scene* scene, void (*setter)(GameObject&, Scene*)) {
  setter(o, scene);
  for (const auto& c : o.children()) SetSceneRecursive(*c, scene, setter);
}
}  // namespace

void Engine::Adopt(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene) {
  GameObject* raw = object.get();
  raw->_parent = parent;
  if (parent) {
    parent->_children.push_back(std::move(object));
    scene = parent->_scene;
  } else if (scene) {
    scene->_roots.push_back(std::move(object));
  } else {
    Log::Error("Adopt without parent or scene drops '", raw->name, "'");
    return;
  }
  SetSceneRecursive(*raw, scene, [](GameObject& o, Scene* s) { o._scene = s; });
}

std::unique_ptr<GameObject> Engine::Detach(GameObject& object) {
  auto* list = object._parent ? &object._parent->_children : (object._scene ? &object._scene->_roots : nullptr);
  if (!list) return nullptr;
  for (auto it = list->begin(); it != list->end(); ++it) {
    if (it->get() == &object) {
      std::unique_ptr<GameObject> self = std::move(*it);
      list->erase(it);
      object._parent = nullptr;
      return self;
    }
  }
  return nullptr;
}

GameObject* Engine::NewObject(const std::string& name, GameObject* parent) {
  return NewObjectIn(name, parent ? parent->_scene : _activeScene.get(), parent);
}

GameObject* Engine::NewObjectIn(const std::string& name, Scene* scene, GameObject* parent) {
  auto object = MakeObject(name);
  GameObject* raw = object.get();
  Adopt(std::move(object), parent, parent ? parent->_scene : scene);
  RefreshActive(*raw);
  return raw;
}

GameObject* Engine::CloneTree(const GameObject& original, GameObject* parent, Scene* scene, CloneMap& map) {
  auto copy = MakeObject(original.name);
  GameObject* raw = copy.get();
  raw->tag = original.tag;
  raw->_layer = original._layer;
  raw->_activeSelf = original._activeSelf;
  raw->_transform._localPosition = original._transform._localPosition;
  raw->_transform._localRotation = original._transform._localRotation;
  raw->_transform._localScale = original._transform._localScale;
  raw->_transform._z = original._transform._z;
  raw->_building = true;
  map.map[&original] = raw;
  Adopt(std::move(copy), parent, scene);
  const auto& registry = _registry;
  for (const auto& c : original._components) {
    const ComponentType* type = registry.TypeOf(*c);
    if (!type) {
      Log::Error("Instantiate: '", original.Path(), "' has a component that is not registered; it is not copied");
      continue;
    }
    auto made = type->factory();
    made->_enabled = c->_enabled;
    Component* attached = raw->AttachComponent(std::move(made));
    map.map[c.get()] = attached;
  }
  for (const auto& child : original._children) CloneTree(*child, raw, nullptr, map);
  raw->_building = false;
  return raw;
}

void Engine::CopyComponentFields(const GameObject& original, GameObject& copy, const CloneMap& map) {
  const auto& registry = _registry;
  for (const auto& c : original._components) {
    auto it = map.map.find(c.get());
    if (it == map.map.end()) continue;
    const ComponentType* type = registry.TypeOf(*c);
    if (!type) continue;
    auto* dst = static_cast<Component*>(it->second);
    for (const auto& field : type->fields) field.copy(*dst, *c, map);
  }
  for (size_t i = 0; i < original._children.size() && i < copy._children.size(); ++i)
    CopyComponentFields(*original._children[i], *copy._children[i], map);
}

GameObject* Engine::Instantiate(const GameObject& original, GameObject* parent) {
  return InstantiateIn(original, parent ? parent->_scene : _activeScene.get(), parent);
}

GameObject* Engine::InstantiateIn(const GameObject& original, Scene* scene, GameObject* parent) {
  CloneMap map;
  if (parent) scene = parent->_scene;
  if (!scene) scene = _activeScene.get();
  // A new object stays inactive until RefreshActive, so no callback sees the copy before its
  // fields are copied.
  GameObject* copy = CloneTree(original, parent, scene, map);
  copy->name = original.name + " (Clone)";
  CopyComponentFields(original, *copy, map);
  copy->_transform.Touch();
  RefreshActive(*copy);
  return copy;
}

GameObject* Engine::Instantiate(const GameObject& original, Vec2 position, float rotation, GameObject* parent) {
  GameObject* copy = Instantiate(original, parent);
  copy->transform().SetPosition(position);
  copy->transform().SetRotation(rotation);
  return copy;
}

GameObject* Engine::Instantiate(const std::string& templatePath, GameObject* parent) {
  GameObject* proto = _resources->LoadTemplate(templatePath);
  return proto ? Instantiate(*proto, parent) : nullptr;
}

void Engine::Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds <= 0) object->_destroyRequested = true;
  _pendingDestroys.push_back({object, nullptr, delaySeconds > 0 ? _time.time + delaySeconds : 0.0});
}

void Engine::Destroy(Component* component) {
  if (!component) return;
  component->_destroyRequested = true;
  _pendingDestroys.push_back({nullptr, component, 0.0});
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object;
  while (root->_parent) root = root->_parent;
  if (root->_scene == _persistentScene.get()) return;
  std::unique_ptr<GameObject> owned = Detach(*root);
  if (!owned) return;
  Adopt(std::move(owned), nullptr, _persistentScene.get());
  // Moved out of a scene that is still loading: it wakes now rather than with that scene.
  RefreshActive(*root);
}

void Engine::VisitObjects(const std::function<void(GameObject&)>& visit) const {
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    visit(o);
    for (size_t i = 0; i < o._children.size(); ++i) walk(*o._children[i]);
  };
  for (const Scene* scene : {_activeScene.get(), _persistentScene.get()})
    for (size_t i = 0; i < scene->_roots.size(); ++i) walk(*scene->_roots[i]);
}

GameObject* Engine::Find(const std::string& name) const {
  GameObject* found = nullptr;
  VisitObjects([&](GameObject& o) {
    if (!found && o.activeInHierarchy() && o.name == name) found = &o;
  });
  return found;
}

GameObject* Engine::FindIncludingInactive(const std::string& name) const {
  GameObject* found = nullptr;
  VisitObjects([&](GameObject& o) {
    if (!found && o.name == name) found = &o;
  });
  return found;
}

GameObject* Engine::FindWithTag(const std::string& tag) const {
  GameObject* found = nullptr;
  VisitObjects([&](GameObject& o) {
    if (!found && o.activeInHierarchy() && o.tag == tag) found = &o;
  });
  return found;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  VisitObjects([&](GameObject& o) {
    if (o.activeInHierarchy() && o.tag == tag) out.push_back(&o);
  });
  return out;
}

// ---------------------------------------------------------------------------------------------
// Activation

void Engine::RefreshActive(GameObject& object) {
  bool parentActive = object._parent ? object._parent->_activeInHierarchy
                                     : (object._scene != nullptr && !object._scene->_loading);
  bool want = object._activeSelf && !object._building && !object._prototype && parentActive;
  if (want == object._activeInHierarchy) return;
  if (want)
    ActivateSubtree(object);
  else
    DeactivateSubtree(object);
}

namespace {
// Objects of the subtree that change state together with `root`.
void CollectSubtree(GameObject& root, std::vector<Handle<GameObject>>& out, bool activating) {
  if (activating ? (!root.activeSelf() || root.activeInHierarchy()) : !root.activeInHierarchy()) return;
  out.emplace_back(&root);
  for (const auto& c : root.children()) CollectSubtree(*c, out, activating);
}
}  // namespace

void Engine::ActivateSubtree(GameObject& root) {
  std::vector<Handle<GameObject>> objects;
  CollectSubtree(root, objects, true);
  for (auto& h : objects) h->_activeInHierarchy = true;
  // Awake everywhere first, so OnEnable can rely on every Awake of the subtree having run.
  for (auto& h : objects) {
    for (size_t i = 0; h && i < h->_components.size(); ++i) {
      Component& c = *h->_components[i];
      if (c._awakened || !h->_activeInHierarchy) continue;
      c._awakened = true;
      Guard("Awake", c, [&] { c.Awake(); });
    }
  }
  for (auto& h : objects) {
    for (size_t i = 0; h && i < h->_components.size(); ++i) {
      Component& c = *h->_components[i];
      if (h->_activeInHierarchy && c._enabled && !c._enabledCalled && !c._destroyRequested) CallEnable(c);
    }
  }
}

void Engine::DeactivateSubtree(GameObject& root) {
  std::vector<Handle<GameObject>> objects;
  CollectSubtree(root, objects, false);
  for (auto& h : objects) h->_activeInHierarchy = false;
  for (auto& h : objects) {
    for (size_t i = 0; h && i < h->_components.size(); ++i) {
      Component& c = *h->_components[i];
      _routines.StopAllOf(c);
      if (c._enabledCalled) CallDisable(c);
    }
  }
}

void Engine::FinishBuilding(GameObject& root) {
  root._building = false;
  RefreshActive(root);
}

void Engine::OnComponentAttached(Component& c) {
  GameObject& o = *c._gameObject;
  if (!o._activeInHierarchy) return;
  c._awakened = true;
  Guard("Awake", c, [&] { c.Awake(); });
  if (o._activeInHierarchy && c._enabled && !c._enabledCalled) CallEnable(c);
}

void Engine::SetComponentEnabled(Component& c, bool enabled) {
  GameObject& o = *c._gameObject;
  if (!o._activeInHierarchy) return;
  if (enabled && !c._enabledCalled) {
    if (!c._awakened) {
      c._awakened = true;
      Guard("Awake", c, [&] { c.Awake(); });
    }
    if (c._enabled && o._activeInHierarchy && !c._enabledCalled) CallEnable(c);
  } else if (!enabled && c._enabledCalled) {
    CallDisable(c);
  }
}

void Engine::AddToEnabledList(Component& c) {
  c._listIndex = static_cast<int>(_enabled.size());
  _enabled.push_back(&c);
}

void Engine::RemoveFromEnabledList(Component& c) {
  if (c._listIndex >= 0 && static_cast<size_t>(c._listIndex) < _enabled.size() && _enabled[c._listIndex] == &c) {
    _enabled[c._listIndex] = nullptr;
    ++_enabledGaps;
  }
  c._listIndex = -1;
}

void Engine::CallEnable(Component& c) {
  c._enabledCalled = true;
  AddToEnabledList(c);
  if (!c._started && !c._pendingStart) {
    c._pendingStart = true;
    _pendingStarts.emplace_back(&c);
  }
  Guard("OnEnable", c, [&] { c.OnEnable(); });
}

void Engine::CallDisable(Component& c) {
  c._enabledCalled = false;
  RemoveFromEnabledList(c);
  Guard("OnDisable", c, [&] { c.OnDisable(); });
}

void Engine::CompactEnabledList() {
  if (_enabledGaps == 0) return;
  size_t out = 0;
  for (size_t i = 0; i < _enabled.size(); ++i) {
    Component* c = _enabled[i];
    if (!c) continue;
    c->_listIndex = static_cast<int>(out);
    _enabled[out++] = c;
  }
  _enabled.resize(out);
  _enabledGaps = 0;
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::DestroyNow(GameObject* object) {
  if (!object) return;
  if (object->_activeInHierarchy) DeactivateSubtree(*object);
  // OnDestroy for every awakened component of the subtree, children first.
  std::function<void(GameObject&)> notify = [&](GameObject& o) {
    for (size_t i = 0; i < o._children.size(); ++i) notify(*o._children[i]);
    for (size_t i = 0; i < o._components.size(); ++i) {
      Component& c = *o._components[i];
      _routines.StopAllOf(c);
      _routines.CancelDelayedCallsOf(&c);
      if (c._awakened) {
        c._awakened = false;
        Guard("OnDestroy", c, [&] { c.OnDestroy(); });
      }
    }
  };
  Handle<GameObject> alive(object);
  notify(*object);
  if (!alive) return;
  std::unique_ptr<GameObject> owned = Detach(*object);
  owned.reset();
}

void Engine::DestroyComponentNow(Component* component) {
  if (!component) return;
  GameObject& o = *component->_gameObject;
  if (component->_enabledCalled) CallDisable(*component);
  _routines.StopAllOf(*component);
  _routines.CancelDelayedCallsOf(component);
  if (component->_awakened) {
    component->_awakened = false;
    Guard("OnDestroy", *component, [&] { component->OnDestroy(); });
  }
  for (auto it = o._components.begin(); it != o._components.end(); ++it) {
    if (it->get() == component) {
      o._components.erase(it);
      o.ComponentsChanged();
      break;
    }
  }
}

void Engine::ProcessDestroys() {
  // OnDestroy may queue more destroys; carry those out in the same pass.
  for (int pass = 0; pass < 16; ++pass) {
    bool any = false;
    std::vector<PendingDestroy> later;
    std::vector<PendingDestroy> now;
    for (auto& d : _pendingDestroys) {
      if (d.due <= 0 || d.due <= _time.time + kTimeEpsilon)
        now.push_back(std::move(d));
      else
        later.push_back(std::move(d));
    }
    _pendingDestroys = std::move(later);
    for (auto& d : now) {
      if (Component* c = d.component.Get()) {
        DestroyComponentNow(c);
        any = true;
      } else if (GameObject* o = d.object.Get()) {
        DestroyNow(o);
        any = true;
      }
    }
    if (!any) break;
  }
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::RunFixedSteps() {
  const float step = _time.fixedDeltaTime;
  if (step <= 0 || _time.timeScale <= 0) return;
  _fixedAccumulator += _time.deltaTime;
  int steps = 0;
  const float frameDelta = _time.deltaTime;
  while (_fixedAccumulator + kTimeEpsilon >= step) {
    if (steps >= _time.maxFixedStepsPerFrame) {
      _fixedAccumulator = 0;  // drop the backlog rather than spiral
      break;
    }
    _fixedAccumulator -= step;
    ++steps;
    _time.inFixedStep = true;
    _time.deltaTime = step;
    _time.fixedTime += step;
    Timed(_frameStats, FrameStep::Scripts, [&] {
      const size_t count = _enabled.size();
      for (size_t i = 0; i < count; ++i) {
        Component* c = _enabled[i];
        if (c && c->_started) Guard("FixedUpdate", *c, [&] { c->FixedUpdate(); });
      }
    });
    for (auto& s : _subsystems)
      Timed(_frameStats, s->frameStep(), [&] { GuardHook("FixedStep", *s, [&] { s->FixedStep(step); }); });
    ++_time.fixedStepCount;
    _time.inFixedStep = false;
    _time.deltaTime = frameDelta;
    Timed(_frameStats, FrameStep::Scripts, [&] { _routines.Resume(true); });
  }
  if (_fixedAccumulator < 0) _fixedAccumulator = 0;
}

void Engine::RunStartsAndUpdates() {
  for (int round = 0; round < 64 && !_pendingStarts.empty(); ++round) {
    std::vector<Handle<Component>> starts;
    starts.swap(_pendingStarts);
    for (auto& h : starts) {
      Component* c = h.Get();
      if (!c) continue;
      c->_pendingStart = false;
      if (c->_started || !c->_enabledCalled) continue;
      c->_started = true;
      Guard("Start", *c, [&] { c->Start(); });
    }
  }
  const size_t count = _enabled.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _enabled[i];
    if (c && c->_started) Guard("Update", *c, [&] { c->Update(); });
  }
}

void Engine::RunLateUpdate() {
  const size_t count = _enabled.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = _enabled[i];
    if (c && c->_started) Guard("LateUpdate", *c, [&] { c->LateUpdate(); });
  }
}

void Engine::Frame(double unscaledDeltaSeconds) {
  // A frame time that is not a finite, non-negative number would poison every clock after it.
  if (!std::isfinite(unscaledDeltaSeconds) || unscaledDeltaSeconds < 0) unscaledDeltaSeconds = 0;
  _inFrame = true;
  ++_time.frameCount;
  _time.unscaledDeltaTime = static_cast<float>(unscaledDeltaSeconds);
  _time.unscaledTime += unscaledDeltaSeconds;
  _time.realtimeSinceStartup += unscaledDeltaSeconds;
  float scaled = std::min(static_cast<float>(unscaledDeltaSeconds), _time.maximumDeltaTime) * std::max(0.0f, _time.timeScale);
  _time.deltaTime = scaled;
  _time.time += scaled;

  FrameStats* const stats = _frameStats;  // the same for the whole frame
  const auto frameStart = stats ? FrameStats::Clock::now() : FrameStats::Clock::time_point{};
  if (stats) stats->BeginFrame();
  for (auto& s : _subsystems)                                         // 1
    Timed(stats, s->frameStep(), [&] { GuardHook("BeginFrame", *s, [&] { s->BeginFrame(unscaledDeltaSeconds); }); });
  RunFixedSteps();                                                    // 2
  Timed(stats, FrameStep::Scripts, [&] {
    RunStartsAndUpdates();                                            // 3
    _routines.Resume(false);                                          // 4
    _routines.FireDelayedCalls();
  });
  for (auto& s : _subsystems)                                         // 5
    Timed(stats, s->frameStep(),
          [&] { GuardHook("Advance", *s, [&] { s->Advance(_time.deltaTime, _time.unscaledDeltaTime); }); });
  Timed(stats, FrameStep::Scripts, [&] { RunLateUpdate(); });         // 6
  ProcessDestroys();                                                  // 7
  CompactEnabledList();
  CarryOutSceneLoad();
  _inFrame = false;
  if (!_options.headless)                                             // 8
    for (auto& s : _subsystems) Timed(stats, s->frameStep(), [&] { GuardHook("Render", *s, [&] { s->Render(); }); });
  if (stats) stats->EndFrame(FrameStats::Clock::now() - frameStart);
}

void Engine::RunFrames(int count, double dt) {
  for (int i = 0; i < count && !_quitRequested; ++i) Frame(dt);
}

void Engine::Shutdown() {
  if (_shutDown) return;
  _shutDown = true;
  std::vector<Handle<Component>> all;
  VisitObjects([&](GameObject& o) {
    for (auto& c : o._components) all.emplace_back(c.get());
  });
  for (auto& h : all)
    if (Component* c = h.Get(); c && c->_awakened) Guard("OnApplicationQuit", *c, [&] { c->OnApplicationQuit(); });
  for (auto& s : _subsystems) GuardHook("OnQuit", *s, [&] { s->OnQuit(); });
}

void Engine::SetApplicationPaused(bool paused) {
  std::vector<Handle<Component>> all;
  VisitObjects([&](GameObject& o) {
    if (o.activeInHierarchy())
      for (auto& c : o._components) all.emplace_back(c.get());
  });
  for (auto& h : all)
    if (Component* c = h.Get(); c && c->_enabledCalled) Guard("OnApplicationPause", *c, [&] { c->OnApplicationPause(paused); });
}

void Engine::SetApplicationFocus(bool focused) {
  std::vector<Handle<Component>> all;
  VisitObjects([&](GameObject& o) {
    if (o.activeInHierarchy())
      for (auto& c : o._components) all.emplace_back(c.get());
  });
  for (auto& h : all)
    if (Component* c = h.Get(); c && c->_enabledCalled) Guard("OnApplicationFocus", *c, [&] { c->OnApplicationFocus(focused); });
}

// ---------------------------------------------------------------------------------------------
// Scenes

int Engine::RegisterScene(SceneInfo info) {
  for (size_t i = 0; i < _sceneInfos.size(); ++i)
    if (_sceneInfos[i].name == info.name) {
      _sceneInfos[i] = std::move(info);
      return static_cast<int>(i);
    }
  _sceneInfos.push_back(std::move(info));
  return static_cast<int>(_sceneInfos.size()) - 1;
}

const SceneInfo* Engine::FindSceneInfo(const std::string& name) const {
  for (const auto& info : _sceneInfos)
    if (info.name == name) return &info;
  return nullptr;
}

std::string Engine::SceneNameByBuildIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(_sceneInfos.size())) return {};
  return _sceneInfos[static_cast<size_t>(index)].name;
}

void Engine::LoadScene(const std::string& name) {
  for (size_t i = 0; i < _sceneInfos.size(); ++i)
    if (_sceneInfos[i].name == name) {
      LoadScene(static_cast<int>(i));
      return;
    }
  Log::Error("LoadScene: no scene named '", name, "' is registered");
}

void Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(_sceneInfos.size())) {
    Log::Error("LoadScene: build index ", buildIndex, " out of range");
    return;
  }
  if (_inFrame) {
    _pendingLoad.index = buildIndex;
  } else {
    DoLoadScene(buildIndex);
  }
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  int index = -1;
  for (size_t i = 0; i < _sceneInfos.size(); ++i)
    if (_sceneInfos[i].name == name) index = static_cast<int>(i);
  if (index < 0) {
    Log::Error("LoadSceneAsync: no scene named '", name, "' is registered");
    return op;
  }
  PendingLoad load;
  load.index = index;
  load.op = op;
  _asyncLoads.push_back(load);
  return op;
}

int Engine::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
  int id = _nextListenerId++;
  _sceneLoadedListeners.emplace_back(id, std::move(listener));
  return id;
}

void Engine::RemoveSceneLoadedListener(int id) {
  std::erase_if(_sceneLoadedListeners, [id](const auto& p) { return p.first == id; });
}

void Engine::CarryOutSceneLoad() {
  // Asynchronous loads prepare over a few frames (progress up to 0.9), then activate here.
  for (size_t i = 0; i < _asyncLoads.size();) {
    PendingLoad& load = _asyncLoads[i];
    ++load.framesPrepared;
    load.op->progress = std::min(0.9f, 0.3f * static_cast<float>(load.framesPrepared));
    if (load.op->progress >= 0.9f && load.op->allowSceneActivation) {
      auto op = load.op;
      int index = load.index;
      _asyncLoads.erase(_asyncLoads.begin() + static_cast<long>(i));
      _pendingLoad.index = -1;
      DoLoadScene(index);
      op->progress = 1.0f;
      op->isDone = true;
      return;  // the new scene starts fresh; other loads of the old scene are dropped
    }
    ++i;
  }
  if (_pendingLoad.index >= 0) {
    int index = _pendingLoad.index;
    _pendingLoad.index = -1;
    DoLoadScene(index);
  }
}

void Engine::DoLoadScene(int index) {
  const SceneInfo info = _sceneInfos[static_cast<size_t>(index)];
  for (auto& s : _subsystems) GuardHook("OnSceneUnloading", *s, [&] { s->OnSceneUnloading(*_activeScene); });
  while (!_activeScene->_roots.empty()) DestroyNow(_activeScene->_roots.back().get());
  _asyncLoads.clear();
  _activeScene = std::make_unique<Scene>(*this, info.name, index);
  Scene& scene = *_activeScene;
  scene._loading = true;
  LoadContext ctx(this, info.file.empty() ? info.name : _resources->DataPath(info.file));
  if (!info.file.empty()) {
    auto text = _resources->ReadDataFile(info.file);
    if (!text) {
      ctx.Error("scene file not found");
    } else if (auto doc = Resources::ParseJson(*text, ctx.file)) {
      if (doc->is_object())
        for (auto& s : _subsystems) s->OnSceneDocument(scene, *doc, ctx);
      if (doc->is_object() && doc->contains("objects") && (*doc)["objects"].is_array()) {
        LoadContext::Scope objects(ctx, "objects");
        const Json& list = (*doc)["objects"];
        for (size_t i = 0; i < list.size(); ++i) {
          LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
          try {
            BuildObjectTree(*this, list[i], ctx, &scene, nullptr);
          } catch (const std::exception& e) {
            ctx.Error(std::string("object does not build: ") + e.what());
          } catch (...) {
            ctx.Error("object does not build");
          }
        }
      } else {
        ctx.Error("expected an \"objects\" array");
      }
    }
  }
  if (info.build) {
    try {
      info.build(scene);
    } catch (const std::exception& e) {
      Log::Error("Scene '", info.name, "' builder failed: ", e.what());
    } catch (...) {
      Log::Error("Scene '", info.name, "' builder failed");
    }
  }
  FinishDocument(ctx, nullptr);
  scene._loading = false;
  // A root that keeps itself alive while it wakes (DontDestroyOnLoad) leaves this scene's list,
  // so the roots are woken from a copy of the list: the one after it is not skipped.
  std::vector<Handle<GameObject>> roots;
  roots.reserve(scene._roots.size());
  for (const auto& root : scene._roots) roots.emplace_back(root.get());
  for (auto& root : roots)
    if (root) RefreshActive(*root);
  for (auto& s : _subsystems) GuardHook("OnSceneLoaded", *s, [&] { s->OnSceneLoaded(scene); });
  auto listeners = _sceneLoadedListeners;
  for (auto& [id, fn] : listeners) {
    try {
      fn(scene);
    } catch (const std::exception& e) {
      Log::Error("Scene-loaded listener of '", scene.name(), "' failed: ", e.what());
    } catch (...) {
      Log::Error("Scene-loaded listener of '", scene.name(), "' failed");
    }
  }
}

}  // namespace engine
