// One frame with 60 active enemies from the game's templates (riflemen, grenadiers, knifemen,
// chargers, officers, gunships, bombers, tanks, missile carriers, gun emplacements, turrets),
// their shots in the air and their physics and animations; once with the enemies' components
// switched on and once with them off, so the difference is the enemies' own code.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "enemy_bench_stage.h"
#include "game/enemies/base_enemy.h"

namespace {

using brassfang::BaseEnemy;

struct World {
  std::unique_ptr<engine::Engine> e;
  std::vector<BaseEnemy*> enemies;

  World() {
    // The whole stretch is on screen.
    enemy_bench::Stage stage = enemy_bench::MakeStage({.left = -30, .right = 30});
    e = std::move(stage.e);
    engine::GameObject* player = stage.player;
    const char* types[] = {"Soldier01", "Grenadier_Soldier", "Soldier03", "Pistol_Soldier", "Soldier05", "Captain",
                           "Masknell", "Shobu", "Girida", "Tara", "D-Cokka", "AutomaticGun"};
    for (int i = 0; i < 60; ++i) {
      std::string type = types[i % 12];
      engine::GameObject* proto = e->resources().LoadTemplate("Enemies/" + type);
      if (!proto) continue;
      bool flyer = type == "Masknell" || type == "Shobu";
      float x = -24 + 0.8f * static_cast<float>(i);
      engine::GameObject* o = e->Instantiate(*proto, {x, flyer ? 4.0f : 0.0f});
      auto* enemy = o->GetComponent<BaseEnemy>();
      enemy->player = player;
      enemy->hp = 1000000;  // they live through the whole run
      enemy->attackRange = 40;
      enemy->OnEnableEnemy();
      enemies.push_back(enemy);
    }
    // Into the fight: every cadence has fired and shots are in the air.
    for (int i = 0; i < 300; ++i) e->Frame(1.0 / 60);
  }
};

void BM_Frame60Enemies(benchmark::State& state) {
  World w;
  bool on = state.range(0) != 0;
  for (auto* en : w.enemies) en->SetEnabled(on);
  for (auto _ : state) w.e->Frame(1.0 / 60);
  state.counters["enemies"] = static_cast<double>(w.enemies.size());
  state.counters["objects"] = static_cast<double>(w.e->activeScene().roots().size());
}
BENCHMARK(BM_Frame60Enemies)->Arg(1)->Arg(0)->ArgName("enemyCode")->Unit(benchmark::kMicrosecond);

}  // namespace

