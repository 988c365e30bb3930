// One frame of the soldier: its controller (input, ground check, aim, animation choice, fire
// timer), its skeleton and 200 of its shots in flight (their projectile components, and their
// swept flight and trigger sweeps through the world), on a strip of ground, headless. The engine's whole frame is
// timed, so the figure also holds the fixed-step and routine bookkeeping around them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/animations.h"
#include "engine/audio/audio.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/bullet.h"
#include "game/player/player_control.h"
#include "game/player/register_player.h"

namespace {

struct SoldierWorld {
  explicit SoldierWorld(int shots) : e({.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true}) {
    engine::ComponentRegistry& r = e.registry();
    engine::RegisterRenderComponents(r);
    engine::RegisterPhysicsComponents(r);
    engine::RegisterAudioComponents(r);
    engine::RegisterAnimComponents(r);
    brassfang::RegisterPlayerComponents(r);
    e.AddSubsystem(std::make_unique<engine::Physics2D>());
    e.AddSubsystem(std::make_unique<engine::Animations>());
    e.AddSubsystem(std::make_unique<engine::Preferences>("/tmp/brass_bench_player_prefs.json"));
    input = &e.AddSubsystem(std::make_unique<engine::Input>());
    engine::AudioOptions audio;
    audio.forceSilent = true;
    e.AddSubsystem(std::make_unique<engine::Audio>(audio));
    engine::GameObject* ground = e.NewObject("Ground");
    ground->SetLayer(8);
    ground->transform().SetPosition({0, -0.5f});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({400, 1});
    engine::GameObject* body = e.Instantiate("Players/NewPlayer");
    body->transform().SetPosition({0, 0.05f});
    control = body->GetComponent<brassfang::PlayerControl>();
    e.RunFrames(10, 0.02);
    // 200 shots in flight: the rapid-fire weapon's, long-lived, spread over the sky.
    control->ChangeGun(brassfang::PlayerBulletType::BulletM);
    control->_currentBulletNumber = 100000;
    for (int i = 0; i < shots; ++i) {
      control->_autodestroyTimeOfBullet = 1e6f;
      control->Fire();
      e.RunFrames(1, 0.02);
    }
    // The joystick held up: the controller aims, chooses its animation and checks the ground
    // every frame (standing, so the run stays on the strip however long the benchmark runs).
    input->SetVirtualAxis("Vertical", 1);
    control->isRotating = true;
  }
  engine::Engine e;
  engine::Input* input = nullptr;
  brassfang::PlayerControl* control = nullptr;
};

void BM_SoldierFrame(benchmark::State& state) {
  SoldierWorld w(static_cast<int>(state.range(0)));
  int inFlight = 0;
  for (auto* b : w.e.FindObjectsOfType<brassfang::Bullet>()) inFlight += b->gameObject().activeInHierarchy() ? 1 : 0;
  for (auto _ : state) {
    w.e.Frame(0.02);
  }
  state.counters["shots"] = inFlight;
}
// 0 shots: the soldier alone; 200: the goal's load.
BENCHMARK(BM_SoldierFrame)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
