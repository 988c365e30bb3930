#pragma once
// A headless level built in code: the camera with the level controller and its follow, HUD
// labels, a three-star bar, pause, win and defeat panels, the three pools and a stand-in soldier
// that records what the controller asks of it. Each test fills in what it needs before the scene
// loads (BuildLevel's `extra`).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animations.h"
#include "engine/core/component_registry.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/tilemap/map_loader.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/level/check_head_player.h"
#include "game/level/coin.h"
#include "game/level/game_controller.h"
#include "game/level/level_hooks.h"
#include "game/level/object_pooler.h"
#include "game/shell/key_string_utils.h"
#include "game/shell/pref_keys.h"
#include "tests/shell/shell_fixture.h"

namespace brassfang::testing {

/// The soldier as the controller sees it: every call counted.
class FakeSoldier : public engine::Component, public ILevelPlayer, public ILevelPlayerHealth {
 public:
  int jumps = 0, grenades = 0, respawns = 0, updatePos = 0, restores = 0, revives = 0, bonus = 0;
  // Stays -1 until ChangeGun is called, so a test can tell "no gun set" from gun 0.
  int gun = -1;
  bool firing = false, rotating = false, forceStop = false;
  // Size of the list in the latest SetHud call; the handles themselves are not kept.
  size_t heartsHanded = 0;
  /// Where UpdatePos puts the body (the respawn spot).
  engine::Vec2 respawnAt{0, 0};

  void Jump() override { ++jumps; }
  void ThrowGrenade() override { ++grenades; }
  void OnFire(bool f) override { firing = f; }
  void SetRotating(bool r) override { rotating = r; }
  void ResetHandRotation() override {}
  void SetForceStop(bool s) override { forceStop = s; }
  void ChangeGun(int n) override { gun = n; }
  void OnRespawn() override { ++respawns; }
  void UpdatePos() override {
    // The body moves at once, so a test has to set `respawnAt` before it triggers the respawn;
    // otherwise the soldier lands at the origin.
    ++updatePos;
    transform().SetPosition(respawnAt);
  }
  void SetHud(const std::vector<engine::Handle<engine::GameObject>>& hearts, engine::GameObject*) override {
    heartsHanded = hearts.size();
  }
  void RestoreHealth() override { ++restores; }
  // Adds up the amounts rather than counting calls: BonusHealth(1) followed by BonusHealth(2)
  // leaves 3.
  void BonusHealth(int h) override { bonus += h; }
  void Revive() override { ++revives; }
};

class FakeEnemy : public engine::Component, public ILevelEnemy {
 public:
  // Set directly by the test; nothing in this class changes it.
  bool dead = false;
  bool GetDeath() const override { return dead; }
};

class FakeSpawner : public engine::Component, public ILevelEnemySpawner {
 public:
  int number = 0;
  int RemainingEnemies() const override { return number; }
  // Reports itself to the controller, so the controller must already be the current instance when
  // this runs. With no controller the spawner stays unregistered and no error is raised.
  void Start() override {
    if (GameController* gc = GameController::instance.Get()) gc->AddEnemySpawner(this);
  }
};

class FakeLosePanel : public engine::Component, public ILevelLosePanel {
 public:
  int shows = 0, hides = 0, boards = 0, cancels = 0;
  void ShowAnim() override { ++shows; }
  // Closes the panel in the same call, with no animation to wait for, so a test can check
  // activeSelf straight after.
  void HideAnim() override {
    ++hides;
    gameObject().SetActive(false);
  }
  void ShowContinueBoard() override { ++boards; }
  void CancelFail() override { ++cancels; }
};

/// What BuildLevel made, for the test to reach.
struct LevelRefs {
  // These are non-owning pointers into the level built last. They stay null until the scene
  // callback has run.
  engine::GameObject* camera = nullptr;
  GameController* gc = nullptr;
  FakeSoldier* soldier = nullptr;
  engine::GameObject* stars = nullptr;
  ObjectPooler* enemies = nullptr;
  ObjectPooler* effects = nullptr;
  FakeLosePanel* lose = nullptr;
  std::vector<CheckHeadPlayer*> checkpoints;
};

inline WorldOptions LevelWorldOptions() {
  WorldOptions o;
  // Captures nothing, so the returned options can safely outlive this function. The component
  // types have to be known to the registry before a scene that uses them is built.
  o.beforeRegister = [](engine::Engine& e) {
    e.AddSubsystem(std::make_unique<engine::Tweens>());
    e.AddSubsystem(std::make_unique<engine::Physics2D>());
    e.AddSubsystem(std::make_unique<engine::TilemapLoader>());  // level scenes name their map
    engine::RegisterPhysicsComponents(e.registry());
    engine::RegisterAnimComponents(e.registry());
    engine::RegisterTilemapComponents(e.registry());
  };
  return o;
}

class LevelTest : public ShellTest {
 protected:
  void TearDown() override {
    // The world goes first, while whatever ShellTest set up for it still stands; the base class
    // cleans up afterwards.
    world.reset();
    ShellTest::TearDown();
  }
  ShellWorld& World() {
    if (!world) {
      world = std::make_unique<ShellWorld>(PrefsPath(), LevelWorldOptions());
      RegisterFakes(world->engine->registry());
    }
    return *world;
  }
  /// Pool copies keep only registered components.
  static void RegisterFakes(engine::ComponentRegistry& r) {
    r.Register<FakeSoldier>("FakeSoldier");
    r.Register<FakeEnemy>("FakeEnemy");
    r.Register<FakeSpawner>("FakeSpawner");
  }
  engine::Engine& E() { return *World().engine; }
  engine::Preferences& P() { return *World().prefs; }
  void Step(int frames = 1) { E().RunFrames(frames, 1.0 / 60); }
  // Adding 0.5 rounds to the nearest frame instead of cutting down: 0.33 s is 19.8 frames and runs
  // 20. Without it, a product that lands just under a whole number would lose a frame.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

  static engine::GameObject* UiObject(engine::Engine& e, const std::string& name, engine::GameObject* parent) {
    engine::GameObject* o = e.NewObject(name, parent);
    o->AddComponent<engine::RectTransform>();
    return o;
  }

  /// Registers and loads a code-built level. Checkpoints sit at `checkpointXs` (in that order
  /// in the scene); `extra` adds whatever else the test needs while the scene is built.
  LevelRefs& BuildLevel(std::vector<float> checkpointXs = {}, std::function<void(engine::Scene&, LevelRefs&)> extra = {}) {
    engine::Engine& e = E();
    // Clears the pointers and checkpoints of an earlier level. The same member is returned each
    // time, so a reference kept from a previous BuildLevel call now shows the new level.
    refs = LevelRefs{};
    // The counter gives TestLevel1, TestLevel2 and so on, so one test can build several levels
    // without reusing a scene name.
    const std::string name = "TestLevel" + std::to_string(++_levels);
    // The list and `extra` are captured by copy because the engine holds the callback beyond this
    // statement. `refs` is reached through `this`, which outlives the world because TearDown
    // destroys the world first.
    e.RegisterScene({name, "", [this, checkpointXs, extra](engine::Scene& scene) {
                       engine::Engine& en = scene.engine();
                       LevelRefs& r = refs;
                       r.camera = en.NewObject("Main Camera");
                       r.camera->tag = "MainCamera";
                       r.camera->AddComponent<engine::Camera>();
                       r.camera->AddComponent<engine::FollowCamera>()->followY = false;
                       r.gc = r.camera->AddComponent<GameController>();
                       r.gc->fadeInSeconds = 0.5f;

                       engine::GameObject* body = en.NewObject("Soldier");
                       body->tag = "Player";
                       r.soldier = body->AddComponent<FakeSoldier>();

                       engine::GameObject* canvas = en.NewObject("Canvas");
                       canvas->AddComponent<engine::Canvas>();
                       canvas->AddComponent<engine::RectTransform>();
                       r.gc->moneyLbl = UiObject(en, "Money", canvas)->AddComponent<engine::Label>();
                       r.gc->HeartText = UiObject(en, "Hearts", canvas)->AddComponent<engine::Label>();
                       r.gc->armorLbl = UiObject(en, "Armor", canvas)->AddComponent<engine::Label>();
                       r.gc->grenadeLbl = UiObject(en, "Grenades", canvas)->AddComponent<engine::Label>();
                       r.stars = UiObject(en, "Stars", canvas);
                       // The stars start empty, so a fill seen later was put there after the
                       // build.
                       for (int k = 0; k < 3; ++k) UiObject(en, "Star", r.stars)->AddComponent<engine::Image>()->fillAmount = 0;
                       r.gc->StarsPanel = r.stars;
                       engine::GameObject* pause = UiObject(en, "Pause", canvas);
                       // This panel and the ones below start closed, so finding one active in a
                       // test means that something opened it.
                       pause->SetActive(false);
                       r.gc->pausePanel = pause;
                       engine::GameObject* dark = UiObject(en, "Dark", canvas);
                       dark->SetActive(false);
                       r.gc->pauseBackground = dark;
                       engine::GameObject* win = UiObject(en, "Win", canvas);
                       win->SetActive(false);
                       r.gc->winPanel = win;
                       engine::GameObject* lose = UiObject(en, "Lose", canvas);
                       r.lose = lose->AddComponent<FakeLosePanel>();
                       lose->SetActive(false);
                       r.gc->failedPanel = lose;

                       engine::GameObject* pools = en.NewObject("Pools");
                       // Both pools get no prototypes here; a test that draws from them adds its
                       // own in `extra`.
                       r.enemies = en.NewObject("Enemies", pools)->AddComponent<ObjectPooler>();
                       r.effects = en.NewObject("Effects", pools)->AddComponent<ObjectPooler>();
                       r.gc->enemyPooler = r.enemies;
                       r.gc->effectPooler = r.effects;

                       // The order given is kept, not sorted: {30, 10} makes refs.checkpoints[0]
                       // the one at x 30.
                       for (float x : checkpointXs) {
                         engine::GameObject* c = en.NewObject("Checkpoint");
                         c->transform().SetPosition({x, 0});
                         auto* chk = c->AddComponent<CheckHeadPlayer>();
                         chk->isCheckPoint = true;
                         r.checkpoints.push_back(chk);
                       }
                       // Runs last, so `extra` can use every pointer in `r`. The check matters
                       // because calling an empty std::function throws.
                       if (extra) extra(scene, r);
                     }});
    // BuildLevel steps no frames itself; a test that needs time to pass calls Step or Seconds.
    e.LoadScene(name);
    return refs;
  }

  /// A prototype for a pool, kept inactive in the scene.
  static engine::GameObject* Prototype(engine::Engine& e, const std::string& name) {
    engine::GameObject* o = e.NewObject(name);
    o->SetActive(false);
    return o;
  }

  std::unique_ptr<ShellWorld> world;
  LevelRefs refs;

 private:
  int _levels = 0;
};

}  // namespace brassfang::testing
