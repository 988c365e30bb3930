// Asking an object for a component by type, as the layout pass and animation curves do every
// frame: the remembered answer (GetComponent) against a scan of the components with
// dynamic_cast, which is what every call cost before answers were remembered.
#include <benchmark/benchmark.h>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/fadeable.h"
#include "engine/core/game_object.h"

namespace {

// A UI object's usual make-up: a rect, a graphic that fades and colours, a button.
struct Rect : engine::Component {};
struct Picture : engine::Component, engine::IFadeable {
  float alpha = 1;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};
struct Press : engine::Component {};
struct Group : engine::Component {};  // asked for, never there (the canvas group on most objects)

struct Fixture {
  engine::Engine engine{{.headless = true, .loadProjectSettings = false}};
  engine::GameObject* object = engine.NewObject("Button");
  Fixture() {
    object->AddComponent<Rect>();
    object->AddComponent<Picture>();
    object->AddComponent<Press>();
  }
};

template <class T>
T* Scan(const engine::GameObject& o) {
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

// Arg 0: remembered answers; arg 1: the dynamic_cast scan. Four questions per iteration (a
// present and an absent component, a present and an absent interface).
void BM_ComponentLookup(benchmark::State& state) {
  Fixture f;
  const bool scan = state.range(0) == 1;
  for (auto _ : state) {
    if (scan) {
      benchmark::DoNotOptimize(Scan<Press>(*f.object));
      benchmark::DoNotOptimize(Scan<Group>(*f.object));
      benchmark::DoNotOptimize(Scan<engine::IFadeable>(*f.object));
      benchmark::DoNotOptimize(Scan<engine::IColorable>(*f.object));
    } else {
      benchmark::DoNotOptimize(f.object->GetComponent<Press>());
      benchmark::DoNotOptimize(f.object->GetComponent<Group>());
      benchmark::DoNotOptimize(f.object->GetComponent<engine::IFadeable>());
      benchmark::DoNotOptimize(f.object->GetComponent<engine::IColorable>());
    }
  }
  state.SetLabel(scan ? "dynamic_cast scan" : "remembered");
}
BENCHMARK(BM_ComponentLookup)->Arg(0)->Arg(1);

}  // namespace
