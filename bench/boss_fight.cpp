// One frame of a boss fight at its busiest: the boss from its template, in its second half of
// health (every attack unlocked, the damaged look on), its shots at their peak in the air, and
// the player's fire landing on it ten times a second. Each boss once with its own code on and
// once with it off (its shots already in the air fly on), so the difference is the boss's code.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/animations.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/enemies/base_enemy.h"
#include "game/enemies/enemy_level.h"
#include "game/enemies/enemy_shot.h"
#include "game/enemies/register_enemies.h"

namespace {

using brassfang::BaseEnemy;

class BenchLevel : public brassfang::enemy_level::LevelLink {
 public:
  bool Edges(float& l, float& r) override {
    l = -8;
    r = 8;
    return true;
  }
  std::string ZoneName() override { return "zone1"; }
  void Win() override {}
  void CollectDollar(engine::Component&, int, engine::Vec2) override {}
  engine::GameObject* TakeEffect(const std::string&) override { return nullptr; }
  engine::GameObject* TakeEnemy(const std::string&) override { return nullptr; }
  void ShakeCamera(float, float) override {}
  void DamagePlayer(engine::GameObject*, int) override {}
  void TakeHeart(engine::GameObject*) override {}
  void SetShotTarget(engine::GameObject* shot, engine::GameObject* target) override {
    brassfang::enemy_level::SetShotTargetDirect(shot, target);
  }
  bool SetMissleFacing(engine::GameObject*, bool) override { return false; }
  void AddEnemySpawner(engine::Component&) override {}
};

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
    engine::EngineOptions o;
    o.dataRoot = BRASS_SOURCE_DIR "/data";
    o.headless = true;
    o.seed = 3;
    e = std::make_unique<engine::Engine>(o);
    auto& r = e->registry();
    engine::RegisterRenderComponents(r);
    engine::RegisterPhysicsComponents(r);
    engine::RegisterAnimComponents(r);
    engine::RegisterAudioComponents(r);
    brassfang::RegisterEnemiesComponents(r);
    e->AddSubsystem(std::make_unique<engine::Physics2D>());
    e->AddSubsystem(std::make_unique<engine::Animations>());
    e->AddSubsystem(std::make_unique<engine::Tweens>());
    engine::AudioOptions audio;
    audio.forceSilent = true;
    e->AddSubsystem(std::make_unique<engine::Audio>(audio));
    e->AddSubsystem(std::unique_ptr<brassfang::enemy_level::LevelLink>(new BenchLevel));
    auto* player = e->NewObject("Player");
    player->tag = "Player";
    player->SetLayer(10);
    player->transform().SetPosition({-5, 0});
    auto* ground = e->NewObject("Ground");
    ground->SetLayer(8);
    ground->transform().SetPosition({0, -0.5f});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({80, 1});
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
