/*
 * Callbacks of Recorder components go as "label.callback" into one shared journal, in the order
 * the engine makes them. CoreTest empties the journal before each test, and a test then steps the
 * engine and compares what Take() returns with the expected order. Take() also clears, so each
 * call yields only the entries since the last one.
 */
#pragma once
// A world with no subsystems, stepped with a fixed dt, and components that record their callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace coretest {

// A static inside an inline function is one object for the whole program, so all test files linked
// together share this list.
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Recorder : public engine::Component {
 public:
  std::string label = "r";
  int value = 0;
  engine::Handle<engine::GameObject> link;
  static void DeclareFields(engine::Fields<Recorder>& f) {
    f.Add("label", &Recorder::label).Add("value", &Recorder::value).Add("link", &Recorder::link);
  }
  void Log(const char* what) { Journal().push_back(label + "." + what); }
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void FixedUpdate() override { Log("FixedUpdate"); }
  void Update() override { Log("Update"); }
  void LateUpdate() override { Log("LateUpdate"); }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
};

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() : engine({.dataRoot = BRASS_SOURCE_DIR "/data", .seed = 7, .headless = true, .loadProjectSettings = false}) {
    engine.registry().Register<Recorder>("Recorder");
    Journal().clear();
  }
  Recorder* Make(const std::string& name, engine::GameObject* parent = nullptr) {
    auto* o = engine.NewObject(name, parent);
    auto* r = o->AddComponent<Recorder>();
    // AddComponent has already run Awake and OnEnable on an active object, so those two are logged
    // under the default label "r".
    r->label = name;
    return r;
  }
  std::vector<std::string> Take() {
    auto out = Journal();
    Journal().clear();
    return out;
  }
  engine::Engine engine;
};

}  // namespace coretest
