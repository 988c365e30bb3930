#pragma once
// The stage both enemy benchmarks (60 enemies, the boss fights) run on: a headless engine with
// physics, animations, tweens and silent audio, the enemy components registered, a level link
// with fixed screen edges, the player and an 80-unit ground.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/animations.h"
#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/enemies/enemy_level.h"
#include "game/enemies/register_enemies.h"

namespace enemy_bench {

/// The level as the enemies see it: everything between the edges is on screen; nothing is paid,
/// shaken or spawned. With `aimShots`, shots are aimed at their target as in a level.
class Level : public brassfang::enemy_level::LevelLink {
 public:
  Level(float left, float right, bool aimShots) : _left(left), _right(right), _aimShots(aimShots) {}
  bool Edges(float& l, float& r) override {
    l = _left;
    r = _right;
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
    if (_aimShots) brassfang::enemy_level::SetShotTargetDirect(shot, target);
  }
  bool SetMissleFacing(engine::GameObject*, bool) override { return false; }
  void AddEnemySpawner(engine::Component&) override {}

 private:
  float _left, _right;
  bool _aimShots;
};

struct StageOptions {
  float left = -8, right = 8;  ///< the level's screen edges
  bool aimShots = false;
  uint64_t seed = engine::EngineOptions{}.seed;
  engine::Vec2 playerAt{0, 0};
};

struct Stage {
  std::unique_ptr<engine::Engine> e;
  engine::GameObject* player = nullptr;
};

inline Stage MakeStage(const StageOptions& options) {
  Stage s;
  engine::EngineOptions o;
  o.dataRoot = BRASS_SOURCE_DIR "/data";
  o.headless = true;
  o.seed = options.seed;
  s.e = std::make_unique<engine::Engine>(o);
  auto& r = s.e->registry();
  engine::RegisterRenderComponents(r);
  engine::RegisterPhysicsComponents(r);
  engine::RegisterAnimComponents(r);
  engine::RegisterAudioComponents(r);
  brassfang::RegisterEnemiesComponents(r);
  s.e->AddSubsystem(std::make_unique<engine::Physics2D>());
  s.e->AddSubsystem(std::make_unique<engine::Animations>());
  s.e->AddSubsystem(std::make_unique<engine::Tweens>());
  engine::AudioOptions audio;
  audio.forceSilent = true;
  s.e->AddSubsystem(std::make_unique<engine::Audio>(audio));
  s.e->AddSubsystem(std::unique_ptr<brassfang::enemy_level::LevelLink>(
      new Level(options.left, options.right, options.aimShots)));
  s.player = s.e->NewObject("Player");
  s.player->tag = "Player";
  s.player->SetLayer(10);
  s.player->transform().SetPosition(options.playerAt);
  auto* ground = s.e->NewObject("Ground");
  ground->SetLayer(8);
  ground->transform().SetPosition({0, -0.5f});
  ground->AddComponent<engine::BoxCollider2D>()->SetSize({80, 1});
  return s;
}

}  // namespace enemy_bench
