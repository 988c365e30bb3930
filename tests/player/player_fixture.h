/*
 * Builds a small engine world in which the soldier can be driven step by step without a window or
 * sound. PlayerTest makes a fresh PlayerWorld for each test, and the world's constructor registers
 * the components, adds the subsystems and fills in the shot templates. A test then calls Stand, or
 * MakeGround and MakePlayer itself, places Dummy targets and advances time with Step or Seconds.
 * The engine owns all objects, so the raw pointers in PlayerWorld are valid only while it lives,
 * and `control` and `health` stay null until MakePlayer runs.
 */
#pragma once
// A headless world for the soldier: physics with the project's layers, input, silent audio, a
// fresh preferences file, the soldier's body on a strip of ground, and targets to shoot at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/anim/animations.h"
#include "engine/audio/audio.h"
#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/platform/preferences.h"
#include "engine/render/sprite_renderer.h"
#include "game/player/bullet.h"
#include "game/player/player_control.h"
#include "game/player/player_health.h"
#include "game/player/player_level.h"
#include "game/player/player_standalone.h"
#include "game/player/register_player.h"
#include "game/shell/context.h"
#include "game/shell/my_gamemanager.h"

namespace brassfang::testing {

/// Something to shoot: counts the damage it takes.
class Dummy : public engine::Component, public PlayerTarget {
 public:
  int hp = 100;
  int hits = 0;
  int damageTaken = 0;
  bool boss = false;
  // The health may go below zero, and TargetDead treats zero and less alike. Later hits are still
  // counted, so tests can see surplus ones.
  void TargetHit(int damage) override {
    ++hits;
    damageTaken += damage;
    hp -= damage;
  }
  bool TargetDead() const override { return hp <= 0; }
  bool TargetIsBoss() const override { return boss; }
  int TargetHP() const override { return hp; }
};

class PlayerWorld {
 public:
  explicit PlayerWorld(const std::string& prefsPath) {
    // A file left at this path would bring old settings into the new world, so it goes before
    // Preferences is created.
    std::filesystem::remove(prefsPath);
    engine = std::make_unique<engine::Engine>(
        engine::EngineOptions{.dataRoot = BRASS_SOURCE_DIR "/data", .headless = true});
    engine::ComponentRegistry& r = engine->registry();
    // The component types are registered before any template or object that names them is used.
    engine::RegisterRenderComponents(r);
    engine::RegisterPhysicsComponents(r);
    engine::RegisterAudioComponents(r);
    engine::RegisterAnimComponents(r);
    RegisterPlayerComponents(r);
    engine->AddSubsystem(std::make_unique<engine::Physics2D>());
    engine->AddSubsystem(std::make_unique<engine::Animations>());
    // AddSubsystem takes ownership and hands back a reference, so `prefs` and `input` point into
    // the engine and must not be deleted.
    prefs = &engine->AddSubsystem(std::make_unique<engine::Preferences>(prefsPath));
    input = &engine->AddSubsystem(std::make_unique<engine::Input>());
    engine::AudioOptions audio;
    audio.forceSilent = true;
    engine->AddSubsystem(std::make_unique<engine::Audio>(audio));
    AddShotTemplates();
  }

  /// Shot templates of every weapon level: small trigger circles on PlayerBullet, swept by the
  /// engine like the game's own shots; the twin shot carries its projectile on a weaving child.
  void AddShotTemplates() {
    // Seven weapons with six levels give 42 templates, named from BulletN_0 to Geranade_5.
    for (const char* id : {"BulletN", "BulletM", "BulletS", "BulletD", "BulletL", "BulletC", "Geranade"}) {
      for (int level = 0; level < 6; ++level) {
        std::string name = std::string(id) + "_" + std::to_string(level);
        // Only BulletN_4 and BulletN_5 are twins; every other template has a single body with the
        // bullet on its root.
        bool twin = std::string(id) == "BulletN" && level > 3;
        engine::Json bullet = {{"type", "Bullet"}, {"damage", 1}, {"isDestroyedOnHit", true},
                               {"particleExplosion", ""}};
        engine::Json body = {{"type", "Rigidbody2D"}, {"gravityScale", 0}, {"sweptTrigger", true}};
        engine::Json circle = {{"type", "CircleCollider2D"}, {"radius", 0.1}, {"isTrigger", true}};
        engine::Json doc;
        if (twin) {
          engine::Json twinBullet = bullet;
          // The bullet sits on the child while the parent carries AddForceToBullet, so ending the
          // shot has to take the parent along.
          twinBullet["endsParent"] = true;
          engine::Json child = {{"name", "Shot"}, {"layer", 9}};
          child["components"] = engine::Json::array(
              {engine::Json{{"type", "SinBullet"}, {"m_amplitude", 0.3}}, twinBullet,
               engine::Json{{"type", "Rigidbody2D"}, {"bodyType", "Kinematic"}, {"sweptTrigger", true}}, circle});
          doc = {{"name", name}, {"layer", 9}};
          doc["components"] = engine::Json::array({engine::Json{{"type", "AddForceToBullet"}}});
          doc["children"] = engine::Json::array({child});
        } else {
          // The grenade differs in two ways: it falls under gravity and its damage covers a radius
          // of 1.5, limited to the Enemy layer.
          if (std::string(id) == "Geranade") {
            bullet["isAoeDamage"] = true;
            bullet["aoeRange"] = 1.5;
            bullet["layerMask"] = {"Enemy"};
            body["gravityScale"] = 1;
          }
          doc = {{"name", name}, {"layer", 9}};
          doc["components"] = engine::Json::array({bullet, body, circle});
        }
        engine->resources().AddTemplate("Players/Bullets/" + name, doc);
      }
    }
  }

  /// A strip of ground 40 wide whose top is at y = 0, from x = -5.
  engine::GameObject* MakeGround(engine::Vec2 center = {15, -0.5f}, engine::Vec2 size = {40, 1}) {
    engine::GameObject* g = engine->NewObject("Ground");
    g->SetLayer(player_layers::Ground);
    g->transform().SetPosition(center);
    g->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return g;
  }

  /// The soldier's body as the character templates build it, standing at `at`.
  PlayerControl* MakePlayer(engine::Vec2 at = {0, 0}, PlayerBulletType defaultBullet = PlayerBulletType::BulletN) {
    engine::GameObject* p = engine->NewObject("Player");
    // Kept inactive while it is put together and activated last, so the controller does not start
    // before its muzzle, hand and default weapon are set.
    p->SetActive(false);
    p->tag = "Player";
    p->SetLayer(player_layers::Character);
    p->transform().SetPosition(at);
    auto* rb = p->AddComponent<engine::Rigidbody2D>();
    rb->SetFixedRotation(true);
    rb->SetMass(2.2f);
    auto* box = p->AddComponent<engine::BoxCollider2D>();
    box->SetSize({0.63f, 0.94f});
    box->SetOffset({0, 0.8f});
    // The head circle is added before the feet circle, an order that tests rely on when they pick
    // a circle by index.
    auto* head = p->AddComponent<engine::CircleCollider2D>();
    head->SetRadius(0.28f);
    head->SetOffset({0, 1.25f});
    auto* feet = p->AddComponent<engine::CircleCollider2D>();
    // Radius and offset are both 0.3, so the lowest point of the body is exactly at the object's
    // position and `at` is where the feet stand.
    feet->SetRadius(0.3f);
    feet->SetOffset({0, 0.3f});
    auto child = [&](const char* name, engine::Vec2 pos) {
      engine::GameObject* c = engine->NewObject(name, p);
      c->transform().SetLocalPosition(pos);
      return c;
    };
    // It lies 0.12 below the feet, hence inside the ground while the soldier stands on it.
    child("groundCheck", {0, -0.12f});
    engine::GameObject* muzzle = child("bulletPos", {0.8f, 1.0f});
    engine::GameObject* aim = child("directionFirePos", {1.8f, 1.0f});
    engine::GameObject* hand = child("Hand", {0.3f, 1.2f});
    engine::GameObject* melee = child("HandMelee", {0.4f, 0.9f});
    health = p->AddComponent<PlayerHealth>();
    control = p->AddComponent<PlayerControl>();
    control->defaultBullet = defaultBullet;
    control->bulletPos = muzzle;
    control->directionFirePos = aim;
    control->Hand = hand;
    control->HandMelee = melee;
    p->SetActive(true);
    return control;
  }

  /// A target on layer Enemy at `at` (a trigger box unless `solid`).
  Dummy* MakeDummy(engine::Vec2 at, bool solid = false, engine::Vec2 size = {0.8f, 1.6f}) {
    engine::GameObject* d = engine->NewObject("Dummy");
    d->SetLayer(player_layers::Enemy);
    d->tag = "Enemy";
    d->transform().SetPosition(at);
    auto* box = d->AddComponent<engine::BoxCollider2D>();
    box->SetSize(size);
    // As a trigger the target does not block the soldier, which can walk through it; pass `solid`
    // for one that stands in the way.
    box->SetIsTrigger(!solid);
    return d->AddComponent<Dummy>();
  }

  PlayerStandaloneLevel& level() { return PlayerStandaloneLevel::Get(*engine); }
  // Needs a soldier: `control` is null before MakePlayer.
  int Shots(PlayerBulletType t) const { return control->shotsFired[static_cast<size_t>(t)]; }
  /// Frames of one physics step each.
  void Step(int frames = 1) { engine->RunFrames(frames, 0.02); }
  // Adding 0.5 rounds to the nearest whole step, so 1.9 s gives 95 steps even if the float
  // division comes out just under 95.
  void Seconds(float s) { Step(static_cast<int>(s / 0.02f + 0.5f)); }

  std::unique_ptr<engine::Engine> engine;
  engine::Preferences* prefs = nullptr;
  engine::Input* input = nullptr;
  PlayerControl* control = nullptr;
  PlayerHealth* health = nullptr;
};

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // MyGamemanager and Context hold static state that outlives a world, so it is reset here and
    // again in TearDown, and neither an earlier suite nor a later one sees another's values.
    MyGamemanager::ResetForTests();
    Context::ResetForTests();
    // Process id and test name together keep tests that run at the same time out of each other's
    // folder.
    dir = std::filesystem::temp_directory_path() /
          ("brass_player_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    world = std::make_unique<PlayerWorld>((dir / "preferences.json").string());
  }
  void TearDown() override {
    // The world goes first, because its Preferances work on a file inside the folder that is
    // deleted next.
    world.reset();
    std::filesystem::remove_all(dir);
    MyGamemanager::ResetForTests();
    Context::ResetForTests();
  }
  /// Ground and a soldier standing on it, settled.
  PlayerControl* Stand(PlayerBulletType defaultBullet = PlayerBulletType::BulletN) {
    world->MakeGround();
    PlayerControl* c = world->MakePlayer({0, 0}, defaultBullet);
    // Ten steps, or 0.2 s, let physics bring the soldier to rest, so that tests can start from a
    // grounded body.
    world->Step(10);
    return c;
  }

  std::filesystem::path dir;
  std::unique_ptr<PlayerWorld> world;
};

}  // namespace brassfang::testing
