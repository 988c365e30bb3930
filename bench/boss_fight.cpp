// One frame of a boss fight at its busiest: the boss from its template, in its second half of
// health (every attack unlocked, the damaged look on), its shots at their peak in the air, and
// the player's fire landing on it ten times a second. Each boss once with its own code on and
// once with it off (its shots already in the air fly on), so the difference is the boss's code.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "enemy_bench_stage.h"
#include "game/enemies/base_enemy.h"
#include "game/enemies/enemy_shot.h"

namespace {

using brassfang::BaseEnemy;

struct Boss {
  const char* name;
  float y;
};
constexpr Boss kBosses[] = {{"Boss_01", 0}, {"Boss3", 4.6f}, {"EggBoss", 2.2f},
                            {"EggBoss_02", 2.0f}, {"BattleTank", 0}, {"FlyingFortress", 2.0f}};

struct Fight {
  std::unique_ptr<engine::Engine> e;
  BaseEnemy* boss = nullptr;
  int frame = 0;

  explicit Fight(const Boss& which) {
    enemy_bench::Stage stage = enemy_bench::MakeStage({.aimShots = true, .seed = 3, .playerAt = {-5, 0}});
    e = std::move(stage.e);
    engine::GameObject* player = stage.player;
    engine::GameObject* b = e->Instantiate("Enemies/" + std::string(which.name));
    b->SetActive(false);
    b->transform().SetPosition({3, which.y});
    boss = b->GetComponent<BaseEnemy>();
    boss->player = player;
    boss->hp = 2000000;  // it lives through the whole run
    b->SetActive(true);
    boss->OnEnableEnemy();
    e->Frame(1.0 / 60);
    boss->Hit(1000001);  // into its second half: every attack and the damaged look
    // Into the fight: every cadence has fired and shots are in the air.
    for (int i = 0; i < 1200; ++i) Step();
  }
  void Step() {
    if (++frame % 6 == 0) boss->Hit(1);  // the player's fire
    e->Frame(1.0 / 60);
  }
};

void BM_BossFightFrame(benchmark::State& state) {
  const Boss& which = kBosses[state.range(0)];
  Fight f(which);
  bool on = state.range(1) != 0;
  f.boss->SetEnabled(on);
  int shots = 0;
  for (auto _ : state) f.Step();
  for (auto* s : f.e->FindObjectsOfType<brassfang::EnemyShot>())
    if (s->gameObject().activeInHierarchy()) ++shots;
  state.SetLabel(which.name);
  state.counters["shots"] = shots;
}
BENCHMARK(BM_BossFightFrame)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 0}})
    ->ArgNames({"boss", "bossCode"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
