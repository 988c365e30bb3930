// The shipped level scenes: one template for all five, each on its zone's map, its HUD and panels
// wired to the controller, and a walk over the test course ("TestCourse": zone 1 on the short
// course map) that stores the checkpoints. A stand-in body takes
// the soldier's place here, so what the controller asks of it can be counted; the real soldier
// plays the course in tests/scripts/level_checkpoints.sh.
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/tilemap/map_loader.h"
#include "engine/ui/joystick.h"
#include "engine/ui/selectable.h"
#include "game/enemies/base_enemy.h"
#include "game/enemies/enemy_shot.h"
#include "game/level/hud_button.h"
#include "game/level/objects/enable_enemy.h"
#include "game/shell/my_gamemanager.h"
#include "level_fixture.h"

namespace brassfang::testing {
namespace {

class LevelSceneTest : public LevelTest {
 protected:
  /// Loads the level scene `scene` as shipped, with a stand-in soldier (a body with a box and
  /// the recording FakeSoldier) placed before the controller wakes, so the controller keeps it
  /// instead of making the real soldier.
  GameController* Load(const std::string& scene) {
    const std::string name = scene + "_standin" + std::to_string(++_loads);
    E().RegisterScene({name, "scenes/" + scene + ".json", [this](engine::Scene& s) {
                         engine::Engine& e = s.engine();
                         engine::GameObject* body = e.NewObject("Soldier");
                         body->tag = "Player";
                         body->SetLayer(e.settings().NameToLayer("Character"));
                         soldier = body->AddComponent<FakeSoldier>();
                         rb = body->AddComponent<engine::Rigidbody2D>();
                         rb->SetFixedRotation(true);
                         body->AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 1.6f});
                       }});
    E().LoadScene(name);
    Step();
    return GameController::instance.Get();
  }
  /// Runs right at `speed` units per second for `seconds`.
  void Run(float speed, float seconds) {
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      rb->SetVelocity({soldier->forceStop ? 0 : speed, rb->velocity().y});
      Step();
    }
  }
  template <class T>
  T* At(GameController* gc, const std::string& path) {
    engine::GameObject* o = gc->gameObject().Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  /// A finger goes down on (or comes up from) the HUD control at `path`.
  void Hold(GameController* gc, const std::string& path, bool down) {
    auto* b = At<engine::HoldButton>(gc, path);
    ASSERT_NE(b, nullptr) << path;
    engine::PointerEventData e;
    if (down) b->OnPointerDown(e);
    else b->OnPointerUp(e);
  }

  FakeSoldier* soldier = nullptr;
  engine::Rigidbody2D* rb = nullptr;

 private:
  int _loads = 0;
};

TEST_F(LevelSceneTest, EveryZoneSceneIsTheSharedTemplateOnItsZonesMap) {
  for (int zone = 1; zone <= 6; ++zone) {
    engine::LogCapture log;
    // Zone 6 stands for the test course: zone 1's data on the short course map.
    const bool course = zone == 6;
    const std::string scene = course ? "TestCourse" : zone == 1 ? "MainGame" : "MainGame_zone" + std::to_string(zone);
    GameController* gc = Load(scene);
    ASSERT_NE(gc, nullptr) << scene;
    EXPECT_EQ(gc->zoneName, "zone" + std::to_string(course ? 1 : zone));
    EXPECT_EQ(gc->RestartSceneName(), scene);
    auto* map = E().FindObjectOfType<engine::MapInfo>();
    ASSERT_NE(map, nullptr) << scene;
    EXPECT_EQ(map->file, course ? "levels/courses/course1.tmj" : "levels/zone" + std::to_string(zone) + ".tmj");
    // The soldier starts at the map's player start, and the view shows no space past the map.
    engine::GameObject* start = E().FindIncludingInactive("PlayerStart");
    ASSERT_NE(start, nullptr) << scene;
    EXPECT_NEAR(soldier->transform().position().x, start->transform().position().x, 0.01f);
    engine::Camera* cam = gc->cameraObject->GetComponent<engine::Camera>();
    engine::Rect bounds = map->WorldBounds();
    EXPECT_GE(cam->left(), bounds.x - 0.01f) << scene;
    EXPECT_GE(cam->bottom(), bounds.y - 0.01f) << scene;
    // Everything the controller points at is there.
    EXPECT_NE(gc->moneyLbl.Get(), nullptr);
    EXPECT_NE(gc->HeartText.Get(), nullptr);
    EXPECT_NE(gc->armorLbl.Get(), nullptr);
    EXPECT_NE(gc->grenadeLbl.Get(), nullptr);
    EXPECT_EQ(gc->heartSprites.size(), 6u);
    EXPECT_EQ(soldier->heartsHanded, 6u);
    EXPECT_EQ(gc->buttonImages.size(), 2u);
    EXPECT_NE(gc->pausePanel.Get(), nullptr);
    EXPECT_NE(gc->winPanel.Get(), nullptr);
    ASSERT_NE(gc->failedPanel.Get(), nullptr);
    EXPECT_NE(gc->failedPanel->GetComponent<ILevelLosePanel>(), nullptr);
    EXPECT_FALSE(gc->failedPanel->activeSelf());
    EXPECT_NE(gc->effectPooler.Get(), nullptr);
    EXPECT_NE(gc->enemyPooler.Get(), nullptr);
    EXPECT_NE(gc->rightBounder.Get(), nullptr);
    EXPECT_FALSE(gc->rightBounder->activeSelf());
    EXPECT_EQ(gc->StarsPanel->childCount(), 3);
    EXPECT_EQ(gc->_gunSpri.size(), 7u);
    if (course) EXPECT_EQ(gc->listStopObject.size(), 2u);
    EXPECT_EQ(gc->followCamera()->target.Get(), &soldier->gameObject());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0) << scene;
  }
}

// A spawn point whose enemy the pool cannot give never releases, and a stop zone that holds for
// it never opens: every zone's pool gives an enemy for each of its map's spawn points.
TEST_F(LevelSceneTest, EveryZonesEnemyPoolGivesTheEnemiesItsSpawnPointsName) {
  for (int zone = 1; zone <= 5; ++zone) {
    const std::string scene = zone == 1 ? "MainGame" : "MainGame_zone" + std::to_string(zone);
    GameController* gc = Load(scene);
    ASSERT_NE(gc, nullptr) << scene;
    ObjectPooler* pool = gc->enemyPooler.Get();
    ASSERT_NE(pool, nullptr) << scene;
    auto spawners = E().FindObjectsOfType<EnableEnemy>(true);
    EXPECT_GT(spawners.size(), 10u) << scene;
    for (EnableEnemy* s : spawners) {
      engine::GameObject* enemy = pool->GetObject(s->name);
      ASSERT_NE(enemy, nullptr) << scene << ": " << s->gameObject().name << " names " << s->name;
      EXPECT_NE(enemy->GetComponent<BaseEnemy>(), nullptr) << scene << ": " << s->name;
    }
  }
}

TEST_F(LevelSceneTest, WalkingTheCourseStoresBothCheckpointsThenTheStopZoneHoldsTheView) {
  // The course: start at x 1.92, checkpoints at 29.44 (on the raised block, up a ramp) and 48.64,
  // a stop zone at 67.84 with a spawn point in range.
  GameController* gc = Load("TestCourse");
  Seconds(0.5f);
  EXPECT_NEAR(soldier->transform().position().x, 1.92f, 0.05f);
  EXPECT_FALSE(gc->BackPanel->gameObject().activeSelf() && gc->BackPanel->color.a > 0.99f);
  Run(6, 3.5f);
  EXPECT_EQ(KeyStringUtils::GetCheckpointNumber(P(), "zone1"), -1);
  Run(6, 1.5f);
  EXPECT_EQ(KeyStringUtils::GetCheckpointNumber(P(), "zone1"), 0);
  EXPECT_FLOAT_EQ(KeyStringUtils::GetMissionProgress(P(), "zone1"), 0);
  Run(6, 3.5f);
  EXPECT_EQ(KeyStringUtils::GetCheckpointNumber(P(), "zone1"), 1);
  EXPECT_FLOAT_EQ(KeyStringUtils::GetMissionProgress(P(), "zone1"), 0.5f);
  EXPECT_GT(soldier->transform().position().x, 48.64f);
  EXPECT_TRUE(gc->cameraFollowing());
  // The camera followed the soldier along.
  EXPECT_GT(gc->cameraObject->transform().position().x, 45);
  Run(6, 4);
  EXPECT_FALSE(gc->cameraFollowing());  // held: the spawn point in range has enemies to send
  EXPECT_TRUE(gc->rightBounder->activeSelf());
  EXPECT_TRUE(soldier->forceStop);

  // A restart begins two units above the second checkpoint.
  Load("TestCourse");
  EXPECT_NEAR(soldier->transform().position().x, 48.64f, 0.01f);
  EXPECT_NEAR(soldier->transform().position().y, 4.8f + 2, 0.2f);
}

TEST_F(LevelSceneTest, TemplateButtonsAndControlsReachTheController) {
  GameController* gc = Load("TestCourse");
  Seconds(0.2f);
  At<engine::Button>(gc, "Canvas/HUD/PauseButton")->Press();
  EXPECT_TRUE(gc->_isPause);
  Seconds(0.8f);
  EXPECT_EQ(E().time().timeScale, 0);
  int music = P().GetInt("music", 0);
  At<engine::Button>(gc, "Canvas/PausePanel/Music/Switch")->Press();
  EXPECT_NE(P().GetInt("music", 0), music);
  EXPECT_EQ(gc->musicBtnImage->sprite, gc->musicBtnSprites[P().GetInt("music", 0) ? 0 : 1]);
  At<engine::Button>(gc, "Canvas/PausePanel/Resume")->Press();
  EXPECT_FALSE(gc->_isPause);
  EXPECT_EQ(E().time().timeScale, 1);
  Seconds(0.8f);
  EXPECT_FALSE(gc->pausePanel->activeSelf());

  Hold(gc, "Canvas/Controls/FireButton", true);
  EXPECT_TRUE(soldier->firing);
  Hold(gc, "Canvas/Controls/FireButton", false);
  EXPECT_FALSE(soldier->firing);
  Hold(gc, "Canvas/Controls/JumpButton", true);
  Hold(gc, "Canvas/Controls/GrenadeButton", true);
  EXPECT_EQ(soldier->jumps, 1);
  EXPECT_EQ(soldier->grenades, 1);
  EXPECT_EQ(gc->buttonImages[0]->color.g, 0);  // tinted while pressed
  Hold(gc, "Canvas/Controls/JumpButton", false);
  EXPECT_EQ(gc->buttonImages[0]->color.g, 1);

  // A defeat opens the defeat panel; a free video continue (adverts off) plays on.
  MyGamemanager::isOpenAd = false;
  gc->Lose();
  EXPECT_TRUE(gc->failedPanel->activeSelf());
  gc->OnClickWatchVedioToRespawn();
  EXPECT_TRUE(gc->isPlaying);
  Seconds(0.5f);
  EXPECT_FALSE(gc->failedPanel->activeSelf());

  gc->Win();
  Seconds(0.5f);
  EXPECT_TRUE(gc->winPanel->activeSelf());
  At<engine::Button>(gc, "Canvas/WinPanel/Buttons/Home")->Press();
  Step();
  EXPECT_EQ(E().activeScene().name(), "Loading");
}

TEST_F(LevelSceneTest, KillRewardFliesToTheCounterAsPooledCoins) {
  prefs::Set(P(), prefs::GoldChest, 300);
  GameController* gc = Load("TestCourse");
  Seconds(0.2f);
  engine::Vec2 cam = gc->cameraObject->transform().position();
  gc->CollectDollar(120, cam + engine::Vec2{2, -3});
  Seconds(5);
  EXPECT_EQ(GameController::GetDollar(E()), 120);
  EXPECT_EQ(gc->moneyLbl->text, "120");
  std::vector<float> fills = gc->StarFills();
  EXPECT_EQ(fills[0], 1);
  EXPECT_NEAR(fills[1], 0.2f, 0.01f);
  for (const auto& h : gc->effectPooler->objectPooledList()) EXPECT_FALSE(h->activeSelf());
}

TEST_F(LevelSceneTest, EnemyShotsWithoutAHitEffectNeverBringBackASpentCoin) {
  GameController* gc = Load("TestCourse");
  Seconds(0.2f);
  const engine::Vec2 cam = gc->cameraObject->transform().position();
  gc->CollectDollar(20, cam + engine::Vec2{2, -3});
  Seconds(3);  // both coins have reached the counter and gone back to the pool
  ASSERT_EQ(GameController::GetDollar(E()), 20);
  // An officer's bullets (no hit effect of their own) strike the ground by the soldier.
  engine::GameObject* floor = E().NewObject("Floor");
  floor->SetLayer(E().settings().NameToLayer("Ground"));
  auto* ground = floor->AddComponent<engine::BoxCollider2D>();
  for (int i = 0; i < 5; ++i) {
    engine::GameObject* o = E().NewObject("Bullet");
    o->transform().SetPosition(cam + engine::Vec2{1, -2});
    auto* shot = o->AddComponent<EnemyShot>();
    ASSERT_TRUE(shot->hitEffect.empty());
    shot->OnTriggerEnter2D(ground);
    Step();
  }
  Seconds(3);
  EXPECT_EQ(GameController::GetDollar(E()), 20);
  for (const auto& h : gc->effectPooler->objectPooledList()) EXPECT_FALSE(h->activeSelf()) << h->name;
  EXPECT_EQ(gc->effectPooler->GetObject(""), nullptr);
}

TEST_F(LevelSceneTest, PoolsHoldEveryShotAndEffectBeforePlay) {
  GameController* gc = Load("TestCourse");
  auto copies = [](ObjectPooler* pool, const std::string& name) {
    int n = 0;
    for (const auto& h : pool->objectPooledList())
      if (h.Get() && h->name.find(name) != std::string::npos) ++n;
    return n;
  };
  ObjectPooler* shots = gc->bulletPooler.Get();
  ASSERT_NE(shots, nullptr);
  for (const char* weapon : {"BulletM", "BulletS", "BulletD", "Geranade", "BulletN", "BulletL", "BulletC"})
    for (int level = 0; level < 6; ++level) {
      const std::string name = std::string(weapon) + "_" + std::to_string(level);
      EXPECT_EQ(copies(shots, name), shots->numberObject) << name;
    }
  for (const char* effect : {"NormalExplosion", "RocketExplosion", "GrenadeExplosion", "UnitExplosion", "Dollar"})
    EXPECT_GE(copies(gc->effectPooler.Get(), effect), 1) << effect;

  // A burst of shots in flight is handed out from the copies made at the start.
  const size_t before = shots->objectPooledList().size();
  for (int i = 0; i < shots->numberObject; ++i) {
    engine::GameObject* shot = shots->GetObject("BulletM_0");
    ASSERT_NE(shot, nullptr);
    shot->SetActive(true);
  }
  EXPECT_EQ(shots->objectPooledList().size(), before);
}

}  // namespace
}  // namespace brassfang::testing
