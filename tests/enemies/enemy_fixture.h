#pragma once
// A headless level world for the enemy and level-object tests: physics, animations, tweens, a
// silent mixer, a fresh preferences file, the project's layers, a player on layer Character,
// and helpers that build enemies the way templates do and step frames of 1/60 s.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "engine/anim/animations.h"
#include "engine/audio/audio.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tweens.h"
#include "game/enemies/base_enemy.h"
#include "game/enemies/enemy_layers.h"
#include "game/enemies/enemy_level.h"
#include "game/enemies/register_enemies.h"

namespace brassfang::testing {

/// The level as a test sets it up: screen edges, zone, and a record of every call the enemies
/// make into the level (wins, coin releases, shakes, damage to the player, effects handed out).
class FakeLevel : public enemy_level::LevelLink {
 public:
  bool hasEdges = true;
  float left = -10, right = 10;
  std::string zone = "zone1";
  int wins = 0;
  int winsBeforeCoins = 0;  ///< wins seen when the first coin release started
  struct Coins {
    int dollar;
    engine::Vec2 at;
  };
  std::vector<Coins> coins;
  int shakes = 0;
  int damage = 0;
  int hearts = 0;
  std::vector<std::string> effectsAsked;
  std::vector<engine::GameObject*> effects;  ///< inactive objects handed out by name
  std::vector<engine::GameObject*> enemies;  ///< the enemy pool: inactive copies by name
  std::vector<std::pair<engine::GameObject*, engine::GameObject*>> targets;

  bool Edges(float& l, float& r) override {
    l = left;
    r = right;
    return hasEdges;
  }
  std::string ZoneName() override { return zone; }
  void Win() override { ++wins; }
  void CollectDollar(engine::Component&, int dollar, engine::Vec2 at) override {
    if (coins.empty()) winsBeforeCoins = wins;
    coins.push_back({dollar, at});
  }
  static engine::GameObject* FirstFree(const std::vector<engine::GameObject*>& list, const std::string& name) {
    for (auto* o : list)
      if (!o->activeSelf() && o->name.find(name) != std::string::npos) return o;
    return nullptr;
  }
  engine::GameObject* TakeEffect(const std::string& name) override {
    effectsAsked.push_back(name);
    return FirstFree(effects, name);
  }
  engine::GameObject* TakeEnemy(const std::string& name) override { return FirstFree(enemies, name); }
  void ShakeCamera(float, float) override { ++shakes; }
  void DamagePlayer(engine::GameObject*, int d) override { damage += d; }
  void TakeHeart(engine::GameObject*) override { ++hearts; }
  void SetShotTarget(engine::GameObject* shot, engine::GameObject* target) override {
    targets.emplace_back(shot, target);
  }
  bool SetMissleFacing(engine::GameObject*, bool) override { return false; }
  std::vector<engine::Component*> spawners;
  void AddEnemySpawner(engine::Component& s) override { spawners.push_back(&s); }
};

inline std::string FreshPrefsPath(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("brass_enemies_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto path = dir / (name + ".json");
  std::filesystem::remove(path);
  return path.string();
}

class EnemyWorld : public ::testing::Test {
 protected:
  EnemyWorld() {
    engine = std::make_unique<engine::Engine>(
        engine::EngineOptions{.dataRoot = BRASS_SOURCE_DIR "/data", .seed = 5, .headless = true});
    auto& r = engine->registry();
    engine::RegisterRenderComponents(r);
    engine::RegisterPhysicsComponents(r);
    engine::RegisterAnimComponents(r);
    engine::RegisterAudioComponents(r);
    RegisterEnemiesComponents(r);
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    prefs = &engine->AddSubsystem(
        std::make_unique<engine::Preferences>(FreshPrefsPath(std::string(info->test_suite_name()) + "_" + info->name())));
    engine->AddSubsystem(std::make_unique<engine::Physics2D>());
    engine->AddSubsystem(std::make_unique<engine::Animations>());
    engine->AddSubsystem(std::make_unique<engine::Tweens>());
    engine::AudioOptions audio;
    audio.forceSilent = true;
    engine->AddSubsystem(std::make_unique<engine::Audio>(audio));
    // Registered under the interface: the enemies look the link up by that type.
    auto fake = std::make_unique<FakeLevel>();
    level = fake.get();
    engine->AddSubsystem(std::unique_ptr<enemy_level::LevelLink>(std::move(fake)));
    player = engine->NewObject("Player");
    player->tag = "Player";
    player->SetLayer(layers::Character);
    player->transform().SetPosition({0, 0});
    auto* pb = player->AddComponent<engine::Rigidbody2D>();
    pb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    player->AddComponent<engine::BoxCollider2D>();
  }

  /// An inactive enemy of type T at `pos` the way an enemy template is built: a kinematic body,
  /// a box collider with a material, a sprite, layer Enemy, the player given.
  template <class T>
  T* MakeEnemy(const std::string& name, engine::Vec2 pos, int hp = 3) {
    auto* o = engine->NewObject(name);
    o->SetActive(false);
    o->SetLayer(layers::Enemy);
    o->transform().SetPosition(pos);
    auto* b = o->AddComponent<engine::Rigidbody2D>();
    b->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* c = o->AddComponent<engine::BoxCollider2D>();
    c->SetMaterial(engine::PhysicsMaterial2D{});
    auto* sprite = o->AddComponent<engine::SpriteRenderer>();
    auto* e = o->AddComponent<T>();
    e->hp = hp;
    e->spriteRen = sprite;
    e->player = player;
    return e;
  }

  /// A copy of the enemy's shipped template (data/resources/Enemies/<name>), inactive, at `pos`,
  /// the way the enemy pool hands it out, the player given.
  template <class T>
  T* FromTemplate(const std::string& name, engine::Vec2 pos) {
    engine::GameObject* o = engine->Instantiate("Enemies/" + name);
    EXPECT_NE(o, nullptr) << name;
    if (!o) return nullptr;
    o->SetActive(false);
    o->transform().SetPosition(pos);
    auto* e = o->GetComponent<T>();
    EXPECT_NE(e, nullptr) << name;
    if (e) e->player = player;
    return e;
  }

  /// A block of ground centred at (x, y), w by h.
  engine::GameObject* Ground(float x, float y, float w, float h) {
    auto* g = engine->NewObject("Ground");
    g->SetLayer(layers::Ground);
    g->transform().SetPosition({x, y});
    g->AddComponent<engine::BoxCollider2D>()->SetSize({w, h});
    return g;
  }

  /// What a spawn point does: place, activate, mark, prepare.
  template <class T>
  T* Spawn(T* e, bool last = false) {
    e->gameObject().SetActive(true);
    e->isLastMonsterOfStage = last;
    e->OnEnableEnemy();
    return e;
  }

  void Frames(int n) { engine->RunFrames(n, 1.0 / 60); }
  void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  std::unique_ptr<engine::Engine> engine;
  engine::Preferences* prefs = nullptr;
  FakeLevel* level = nullptr;
  engine::GameObject* player = nullptr;
};

}  // namespace brassfang::testing
