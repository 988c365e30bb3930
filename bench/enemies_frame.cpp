// One frame with 60 active enemies from the game's templates (riflemen, grenadiers, knifemen,
// chargers, officers, gunships, bombers, tanks, missile carriers, gun emplacements, turrets),
// their shots in the air and their physics and animations; once with the enemies' components
// switched on and once with them off, so the difference is the enemies' own code.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animations.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/enemies/base_enemy.h"
#include "game/enemies/enemy_level.h"
#include "game/enemies/register_enemies.h"

namespace {

using brassfang::BaseEnemy;

/// The level as the enemies see it: the whole stretch is on screen.
class BenchLevel : public brassfang::enemy_level::LevelLink {
 public:
  bool Edges(float& l, float& r) override {
    l = -30;
    r = 30;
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
  void SetShotTarget(engine::GameObject*, engine::GameObject*) override {}
  bool SetMissleFacing(engine::GameObject*, bool) override { return false; }
  void AddEnemySpawner(engine::Component&) override {}
};

struct World {
  std::unique_ptr<engine::Engine> e;
  std::vector<BaseEnemy*> enemies;

  World() {
    engine::EngineOptions o;
    o.dataRoot = BRASS_SOURCE_DIR "/data";
    o.headless = true;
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
    auto* ground = e->NewObject("Ground");
    ground->SetLayer(8);
    ground->transform().SetPosition({0, -0.5f});
    ground->AddComponent<engine::BoxCollider2D>()->SetSize({80, 1});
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

