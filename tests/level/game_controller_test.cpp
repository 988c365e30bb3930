// The level controller: where the soldier starts, checkpoints and stop zones, pause and the back
// key, win and defeat, the continues and their prices, and the buttons that leave the level.
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/ui/canvas.h"
#include "game/shell/loading_controller.h"
#include "game/shell/my_gamemanager.h"
#include "level_fixture.h"

namespace brassfang::testing {
namespace {

// Builds small levels with fake soldiers, spawners and enemies, drives the controller by direct
// calls, injected keys or physics, and compares the stored preferences, the panels and the fakes'
// counters with what is expected. The usual path is preferences first, then BuildLevel, whose
// callback can alter the scene before the controller starts, then a step before anything is
// checked. Pausing works through the engine's time scale, and a defeat stops play until a continue
// is paid for. Preferences and static members outlive a level, so tests that build several levels
// either reset them or rely on them.
TEST(GameControllerBody, CharacterIdPicksItsOwnBodyOnlyForTheListedNumbers) {
  struct Case {
    const char* id;
    const char* path;
  } cases[] = {
      {"Hero11", "Players/Hero11"}, {"char10", "Players/char10"}, {"C7", "Players/C7"},
      {"c8", "Players/c8"},         {"Nine9", "Players/Nine9"},   {"Hero1", "Players/NewPlayer"},
      {"", "Players/NewPlayer"},    {"Scout", "Players/NewPlayer"}, {"c12", "Players/NewPlayer"},
  };
  // The number in the id decides, not the letters before it: the cases with 7 to 11 keep their own
  // path, spelled as given, while 1, 12 or no number at all fall back to NewPlayer.
  for (const Case& c : cases) EXPECT_EQ(GameController::PlayerBodyPath(c.id), c.path) << c.id;
}

TEST_F(LevelTest, CreationResetsTheLevelKeysAndKeepsTheCheckpoint) {
  // The keys start at values other than zero, so that a reset which did not happen would show.
  prefs::Set(P(), prefs::CurrentStar, 2);
  prefs::Set(P(), prefs::countTimeDie, 3);
  prefs::Set(P(), prefs::Ads, 1);
  prefs::Set(P(), prefs::max, 7);
  prefs::Set(P(), prefs::GoldChest, 900);
  prefs::Set(P(), prefs::USER_DATA_DOLLAR, 1234);
  KeyStringUtils::SetCheckpointNumber(P(), "zone1", 0);
  LevelRefs& r = BuildLevel({5});
  Step();
  EXPECT_EQ(GameController::instance.Get(), r.gc);
  EXPECT_EQ(prefs::Get(P(), prefs::CurrentStar), 0);
  EXPECT_EQ(prefs::Get(P(), prefs::countTimeDie), 0);
  EXPECT_EQ(prefs::Get(P(), prefs::Ads), 0);
  EXPECT_EQ(prefs::Get(P(), prefs::max), 0);
  EXPECT_EQ(r.gc->maxGoldChest, 900);
  // This holds the balance at the start, 1234, and not the target of 900, which went to
  // maxGoldChest.
  EXPECT_EQ(GameController::_currentGoldChest, 1234);
  EXPECT_EQ(KeyStringUtils::GetCheckpointNumber(P(), "zone1"), 0);
  EXPECT_TRUE(r.gc->isPlaying);
  EXPECT_EQ(r.gc->moneyLbl->text, "1234");
  // Starting the level restores the soldier once; the coin continue test counts on from this one.
  EXPECT_EQ(r.soldier->restores, 1);
  // The follow camera has the soldier.
  EXPECT_EQ(r.gc->followCamera()->target.Get(), &r.soldier->gameObject());
}

TEST_F(LevelTest, StoredCheckpointStartsTwoUnitsAboveItWhateverTheSceneOrder) {
  // Index 2 refers to the checkpoints sorted by x, so it means the one at 30. In scene order it
  // would be the one at 20.
  KeyStringUtils::SetCheckpointNumber(P(), "zone1", 2);
  LevelRefs& r = BuildLevel({30, 10, 20}, [](engine::Scene&, LevelRefs& l) {
    l.camera->transform().SetPosition({-4, 3});
  });
  Step();
  ASSERT_EQ(r.gc->listStopObject.size(), 3u);
  EXPECT_FLOAT_EQ(r.gc->listStopObject[0]->transform().position().x, 10);
  EXPECT_FLOAT_EQ(r.gc->listStopObject[2]->transform().position().x, 30);
  engine::Vec2 at = r.soldier->transform().position();
  EXPECT_FLOAT_EQ(at.x, 30);
  EXPECT_FLOAT_EQ(at.y, 2);
  EXPECT_FLOAT_EQ(r.camera->transform().position().y, 3);  // the camera keeps its height
}

TEST_F(LevelTest, NoOrABadStoredCheckpointStartsAtTheCamerasStart) {
  // With three checkpoints the valid indexes are 0 to 2; -1 means none is stored and 3 is the
  // first one past the end.
  for (int stored : {-1, 3}) {
    KeyStringUtils::SetCheckpointNumber(P(), "zone1", stored);
    engine::LogCapture log;
    LevelRefs& r = BuildLevel({10, 20, 30}, [](engine::Scene&, LevelRefs& l) {
      l.camera->transform().SetPosition({-4, 3});
    });
    Step();
    engine::Vec2 at = r.soldier->transform().position();
    EXPECT_FLOAT_EQ(at.x, -4) << stored;
    EXPECT_FLOAT_EQ(at.y, 3) << stored;
    // The log line must appear for 3 and must be missing for -1, since a level without a
    // checkpoint is an ordinary start.
    EXPECT_EQ(log.Count("beyond the 3 checkpoints") > 0, stored == 3);
  }
}

TEST_F(LevelTest, CheckpointStoresItsIndexAndProgressOnceForItsZone) {
  LevelRefs& r = BuildLevel({30, 10, 20}, [](engine::Scene&, LevelRefs& l) { l.gc->zoneName = "zone3"; });
  Step();
  // Built last but second by x, so its index is 1.
  CheckHeadPlayer* second = r.gc->listStopObject[1].Get();  // x 20
  second->OnPlayerEnter(r.soldier->gameObject());
  // The fallback of -9 is a value the level does not store, which tells a missing key from a wrong
  // one.
  EXPECT_EQ(P().GetInt("CHECKPOINT_NUMBER_ZONE3", -9), 1);
  // Progress is the index over the number of checkpoints, 1 of 3, so reaching the second gives a
  // third.
  EXPECT_FLOAT_EQ(P().GetFloat("MISSIONPROGRESS_ZONE3", -9), 1.0f / 3.0f);
  EXPECT_FALSE(P().HasKey("CHECKPOINT_NUMBER"));
  EXPECT_TRUE(second->isIn);
  // Going back to the first and re-entering the second change nothing.
  KeyStringUtils::SetCheckpointNumber(P(), "zone3", 0);
  // The stored number was put back to 0 by hand. The zone is already marked as entered, so a
  // second entry must not write 1 again.
  second->OnPlayerEnter(r.soldier->gameObject());
  EXPECT_EQ(P().GetInt("CHECKPOINT_NUMBER_ZONE3", -9), 0);
}

TEST_F(LevelTest, CheckpointTriggerSeesTheTaggedBodyThroughPhysics) {
  LevelRefs& r = BuildLevel({10, 20}, [](engine::Scene&, LevelRefs& l) {
    // As triggers they report the body without blocking it, so it can pass the first and reach the
    // second.
    for (CheckHeadPlayer* c : l.checkpoints) c->gameObject().AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto* rb = l.soldier->gameObject().AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(engine::RigidbodyType2D::Dynamic);
    // Without this the dynamic body would fall away from the row of checkpoints during the many
    // steps of the walk.
    rb->SetGravityScale(0);
    l.soldier->gameObject().AddComponent<engine::BoxCollider2D>();
  });
  Step();
  auto* rb = r.soldier->GetComponent<engine::Rigidbody2D>();
  // Moves in quarter units with a step after each, because MovePosition takes effect in the
  // physics step and a long jump could pass over a trigger.
  for (float x = 0; x <= 22; x += 0.25f) {
    rb->MovePosition({x, 0});
    Step();
  }
  EXPECT_EQ(KeyStringUtils::GetCheckpointNumber(P(), "zone1"), 1);
  EXPECT_FLOAT_EQ(KeyStringUtils::GetMissionProgress(P(), "zone1"), 0.5f);
}

// What the build callback made, handed back to the test. The pointers own nothing: the objects
// belong to the scene and are usable only while that level is loaded.
struct StopZoneLevel {
  CheckHeadPlayer* zone = nullptr;
  FakeSpawner* spawner = nullptr;
  FakeEnemy* enemy = nullptr;
  engine::GameObject* wall = nullptr;
};

TEST_F(LevelTest, StopZoneHoldsUntilSpawnersInViewAreEmptyAndNoLiveEnemyIsOnScreen) {
  StopZoneLevel s;
  LevelRefs& r = BuildLevel({}, [&s](engine::Scene&, LevelRefs& l) {
    engine::Engine& e = l.gc->engine();
    // Both walls are children of the camera, so they stay nine units either side of the view. The
    // right one starts inactive and comes up when the zone closes.
    engine::GameObject* left = e.NewObject("Left", l.camera);
    left->transform().SetLocalPosition({-9, 0});
    engine::GameObject* right = e.NewObject("Right", l.camera);
    right->transform().SetLocalPosition({9, 0});
    right->SetActive(false);
    l.gc->leftBounder = left;
    l.gc->rightBounder = right;
    s.wall = right;
    s.zone = e.NewObject("StopZone")->AddComponent<CheckHeadPlayer>();
    engine::GameObject* sp = e.NewObject("Spawner");
    sp->transform().SetPosition({4, 0});
    s.spawner = sp->AddComponent<FakeSpawner>();
    // The number is what the spawner still has to release; above 0 it holds the zone even with no
    // enemy about.
    s.spawner->number = 1;
    // A spawner far off screen does not hold the zone.
    engine::GameObject* far = e.NewObject("FarSpawner");
    far->transform().SetPosition({40, 0});
    far->AddComponent<FakeSpawner>()->number = 5;
    engine::GameObject* proto = Prototype(e, "Soldier01");
    proto->AddComponent<FakeEnemy>();
    l.enemies->AddTemplate(proto);
    l.enemies->numberObject = 1;
  });
  Step();
  ASSERT_EQ(r.gc->listEnemySpawner.size(), 2u);
  // Called directly, without physics. The entry raises the wall, stops the soldier and halts the
  // camera together, and the release below has to undo all three.
  s.zone->OnPlayerEnter(r.soldier->gameObject());
  EXPECT_TRUE(s.wall->activeSelf());
  EXPECT_TRUE(r.soldier->forceStop);
  EXPECT_FALSE(r.gc->cameraFollowing());
  // Both spawners are known to the controller, but only the one at x 4 is in view; the one at 40
  // is left out.
  ASSERT_EQ(s.zone->spawnerListInRange().size(), 1u);

  // No enemy on screen, but the spawner still has one to release.
  Seconds(0.5f);
  EXPECT_TRUE(s.zone->holding());
  // Released: a live enemy on screen holds the zone.
  s.spawner->number = 0;
  // The pooled copy is placed on screen before it is activated, so it does not appear at its old
  // position first.
  engine::GameObject* enemy = r.enemies->GetObject("Soldier01");
  ASSERT_NE(enemy, nullptr);
  enemy->transform().SetPosition({3, 0});
  enemy->SetActive(true);
  Seconds(0.5f);
  EXPECT_TRUE(s.zone->holding());
  // Dead (still active, playing its death) it holds nothing.
  enemy->GetComponent<FakeEnemy>()->dead = true;
  Step(2);
  EXPECT_FALSE(s.zone->holding());
  EXPECT_FALSE(s.wall->activeSelf());
  EXPECT_FALSE(r.soldier->forceStop);
  EXPECT_TRUE(r.gc->cameraFollowing());
  // A released zone also switches off its own check.
  EXPECT_FALSE(s.zone->checkEnabled());
}

TEST_F(LevelTest, PauseFreezesTimeAfterThePanelIsUpAndTheHeldBackKeyResumes) {
  P().SetInt("FirstTime", 1);
  LevelRefs& r = BuildLevel();
  Step();
  auto& input = *E().Get<engine::Input>();
  input.InjectKey(engine::KeyCode::Escape, true);
  Step();
  EXPECT_TRUE(r.gc->_isPause);
  EXPECT_TRUE(r.gc->pausePanel->activeSelf());
  EXPECT_TRUE(r.gc->pauseBackground->activeSelf());
  // The panel is still coming up. Time must keep running until then, or its opening would be
  // frozen too.
  EXPECT_EQ(E().time().timeScale, 1);
  // Held on: after the panel is up (0.5 s) the game freezes, then the same held key resumes.
  Seconds(0.45f);
  // One step and 0.45 s fall just short of the 0.5 s; the next 0.1 s crosses it.
  EXPECT_TRUE(r.gc->_isPause);
  Seconds(0.1f);
  EXPECT_FALSE(r.gc->_isPause);
  EXPECT_EQ(E().time().timeScale, 1);
  input.InjectKey(engine::KeyCode::Escape, false);
  Step();

  // This time the button pauses with no key held, so nothing resumes the game and the freeze can
  // be observed.
  r.gc->OnClickPause();
  Seconds(0.6f);
  EXPECT_TRUE(r.gc->_isShowPopup);
  EXPECT_EQ(E().time().timeScale, 0);
  float gameTime = r.gc->_gameTime;
  Seconds(1);
  EXPECT_EQ(r.gc->_gameTime, gameTime);  // no physics step while frozen
  r.gc->OnClickResume();
  EXPECT_EQ(E().time().timeScale, 1);
  EXPECT_FALSE(r.gc->pauseBackground->activeSelf());
  // Time and the backdrop are back at once, while the popup flag and the panel are given 0.6 s to
  // close.
  Seconds(0.6f);
  EXPECT_FALSE(r.gc->_isShowPopup);
  EXPECT_FALSE(r.gc->pausePanel->activeSelf());
}

// Stands in for the tutorial the controller looks up. It reports the first tutorial as not done
// throughout; lastStep is the one answer a test can change.
class FakeTutorial : public engine::Component, public ILevelTutorial {
 public:
  bool lastStep = false;
  bool DoneFirstTutorial() const override { return false; }
  bool GetStateTutorial() const override { return lastStep; }
};

TEST_F(LevelTest, PauseDuringTheTutorialNeitherFreezesNorTakesTheBackKey) {
  LevelRefs& r = BuildLevel({}, [](engine::Scene&, LevelRefs& l) {
    l.gc->engine().NewObject("Tutorial")->AddComponent<FakeTutorial>();
  });
  Step();
  auto& input = *E().Get<engine::Input>();
  input.InjectKey(engine::KeyCode::Escape, true);
  Step();
  EXPECT_FALSE(r.gc->_isPause);  // the tutorial is not done: the back key does nothing
  // The key is let go first, so the pause below comes from the button alone.
  input.InjectKey(engine::KeyCode::Escape, false);
  r.gc->OnClickPause();
  Seconds(0.6f);
  EXPECT_TRUE(r.gc->_isPause);
  EXPECT_EQ(E().time().timeScale, 1);
  r.gc->OnClickResume();
  // Only this answer changes between the two pauses, so it is what lets the second one freeze time
  // while the tutorial is still not done.
  E().FindObjectOfType<FakeTutorial>()->lastStep = true;
  r.gc->OnClickPause();
  Seconds(0.6f);
  EXPECT_EQ(E().time().timeScale, 0);
}

TEST_F(LevelTest, InterstitialIsRequestedOnceAfterThreeSecondsOfUnpausedPlay) {
  LevelRefs& r = BuildLevel();
  // 2.9 s and then 3.1 s in total bracket the three second limit with a tenth to spare on both
  // sides.
  Seconds(2.9f);
  EXPECT_FALSE(r.gc->_isRequestedAds);
  Seconds(0.2f);
  EXPECT_TRUE(r.gc->_isRequestedAds);
}

TEST_F(LevelTest, WinIsFinalAndALateDefeatChangesNothing) {
  prefs::Set(P(), prefs::Czone, 1);
  LevelRefs& r = BuildLevel();
  Step();
  r.gc->Win();
  EXPECT_TRUE(r.gc->isWin);
  EXPECT_FALSE(r.gc->isPlaying);
  EXPECT_TRUE(r.gc->winPanel->activeSelf());
  // The first win moves the zone index on by one, from 1 to 2.
  EXPECT_EQ(prefs::Get(P(), prefs::Czone), 2);
  r.gc->Win();  // a second last enemy: still one zone on
  EXPECT_EQ(prefs::Get(P(), prefs::Czone), 2);
  // The player died just before the last enemy; its defeat timer fires now.
  r.gc->Lose();
  EXPECT_TRUE(r.gc->winPanel->activeSelf());
  EXPECT_FALSE(r.lose->gameObject().activeSelf());
  // Neither the panel nor the board's counter may move: once the level is won, Lose has no effect.
  EXPECT_EQ(r.lose->boards, 0);
}

TEST_F(LevelTest, DefeatShowsTheBoardAndSendsTheCoinPrice) {
  LevelRefs& r = BuildLevel();
  Step();
  std::vector<int> prices;
  // The listener writes into a local vector by reference, so it has to outlive the Lose call that
  // fires it.
  r.gc->_updatePrice.push_back([&prices](int p) { prices.push_back(p); });
  // Pausing first means the defeat finds an open pause panel: it must close that panel and keep
  // the backdrop up.
  r.gc->OnClickPause();
  r.gc->Lose();
  EXPECT_FALSE(r.gc->isPlaying);
  EXPECT_TRUE(r.lose->gameObject().activeSelf());
  EXPECT_EQ(r.lose->shows, 1);
  EXPECT_EQ(r.lose->boards, 1);
  EXPECT_FALSE(r.gc->pausePanel->activeSelf());
  EXPECT_TRUE(r.gc->pauseBackground->activeSelf());
  // Comparing the whole vector also proves that the price was sent exactly once.
  EXPECT_EQ(prices, std::vector<int>{2500});
}

TEST_F(LevelTest, HeartContinueCostsContinuesUsedTimesZonePlusOne) {
  prefs::Set(P(), prefs::Czone, 1);
  prefs::Set(P(), prefs::USER_DATA_HEART, 20);
  LevelRefs& r = BuildLevel();
  Step();
  // Prices of the first, second and third continue in zone index 1: 0, 2, 4.
  int paid[3];
  for (int i = 0; i < 3; ++i) {
    // The price is the continues used so far times the zone index plus one: 0 x 2, 1 x 2, 2 x 2.
    // The first is therefore free.
    EXPECT_EQ(r.gc->getHeartRequiet(), i * 2);
    int before = GameController::GetHearts(E());
    r.gc->Lose();
    r.gc->OnClickBuyHeartsToRespawn();
    paid[i] = before - GameController::GetHearts(E());
    EXPECT_TRUE(r.gc->isPlaying);
  }
  EXPECT_EQ(paid[0], 0);
  EXPECT_EQ(paid[1], 2);
  EXPECT_EQ(paid[2], 4);
  EXPECT_EQ(r.gc->getTimeDie(), 3);
  // 20 hearts less 0, 2 and 4 leave 14.
  EXPECT_EQ(r.gc->HeartText->text, "14");
  EXPECT_EQ(r.lose->cancels, 3);
  EXPECT_EQ(r.soldier->revives, 3);

  // Not enough hearts: nothing is taken, nobody lives again.
  prefs::Set(P(), prefs::USER_DATA_HEART, 5);  // the price is now 6
  r.gc->Lose();
  r.gc->OnClickBuyHeartsToRespawn();
  EXPECT_EQ(GameController::GetHearts(E()), 5);
  EXPECT_FALSE(r.gc->isPlaying);
  // A refused purchase does not count as a continue, so the price does not rise either.
  EXPECT_EQ(r.gc->getTimeDie(), 3);
}

TEST_F(LevelTest, CoinContinueTakes2500AndRespawnsShotProofForThreeSeconds) {
  prefs::Set(P(), prefs::USER_DATA_DOLLAR, 3000);
  LevelRefs& r = BuildLevel();
  Step();
  // Away from the starting place, so that the moves of the soldier and the camera can be seen.
  r.soldier->respawnAt = {7, 1};
  r.gc->Lose();
  r.gc->OnClickBuyToRespawn();
  EXPECT_EQ(GameController::GetDollar(E()), 500);
  EXPECT_EQ(r.gc->moneyLbl->text, "500");
  // Follows the purchase down, from the 3000 at the start to 500.
  EXPECT_EQ(GameController::_currentGoldChest, 500);
  EXPECT_TRUE(r.gc->isPlaying);
  EXPECT_EQ(r.soldier->respawns, 1);
  // One restore from the level start and at least one more from the respawn.
  EXPECT_GE(r.soldier->restores, 2);
  EXPECT_FLOAT_EQ(r.soldier->transform().position().x, 7);
  EXPECT_FLOAT_EQ(r.camera->transform().position().x, 7);
  EXPECT_FALSE(r.lose->gameObject().activeSelf());
  // Layers are compared by number, so the names are looked up in the project settings.
  const int shotProof = E().settings().NameToLayer("NotCollisionWithBullet");
  EXPECT_EQ(r.soldier->gameObject().layer(), shotProof);
  // Just past the three seconds, when the soldier must be back on the ordinary layer and can be
  // hit again.
  Seconds(3.1f);
  EXPECT_EQ(r.soldier->gameObject().layer(), E().settings().NameToLayer("Character"));

  // Too poor for a second one.
  r.gc->Lose();
  r.gc->OnClickBuyToRespawn();
  EXPECT_EQ(GameController::GetDollar(E()), 500);
  EXPECT_FALSE(r.gc->isPlaying);
}

TEST_F(LevelTest, VideoContinueRespawnsOnlyWhenTheVideoSucceeds) {
  MyGamemanager::isOpenAd = false;  // adverts off: every video counts as watched
  LevelRefs& r = BuildLevel();
  Step();
  EXPECT_EQ(r.gc->getTimeDie(), 0);  // the board offers this first continue as a free video
  r.gc->Lose();
  r.gc->OnClickWatchVedioToRespawn();
  EXPECT_TRUE(r.gc->isPlaying);
  // A continue by video counts like a paid one, so it raises the price of a later heart continue.
  EXPECT_EQ(r.gc->getTimeDie(), 1);
  EXPECT_EQ(r.soldier->respawns, 1);
}

TEST_F(LevelTest, LeaveButtonsGoWhereTheyShould) {
  // A button is held as a pointer to a controller method. An empty destination means the level
  // loads directly, not through the loading scene, and a curMapLevel of 0 means it is not checked.
  struct Case {
    const char* zone;
    void (GameController::*button)();
    const char* scene;
    const char* destination;
    int curMapLevel;
  } cases[] = {
      {"zone2", &GameController::OnClickHome, "Loading", "MainMenu", 0},
      {"zone2", &GameController::OnClickButtonShop, "Loading", "Shop", 0},
      {"zone3", &GameController::OnClickRestart, "MainGame_zone3", "", 3},
      {"zone1", &GameController::OnClickRestart, "MainGame", "", 1},
  };
  for (const Case& c : cases) {
    // Both values are static and would carry over from the case before; the restarts expect an
    // empty destination.
    LoadingController::destinationSceneName.clear();
    MyGamemanager::curMapLevel = 0;
    LevelRefs& r = BuildLevel({}, [&c](engine::Scene&, LevelRefs& l) { l.gc->zoneName = c.zone; });
    Step();
    // Read before the click, because the active scene is another one afterwards; the shop case
    // needs the level's name.
    const std::string level = E().activeScene().name();
    // The level is left from a frozen pause. The button has to set the time scale back to 1, or
    // the next scene would start standing still.
    r.gc->OnClickPause();
    Seconds(0.6f);
    ((*r.gc).*(c.button))();
    Step();
    EXPECT_EQ(E().activeScene().name(), c.scene) << c.zone << " " << c.scene;
    EXPECT_EQ(LoadingController::destinationSceneName, c.destination) << c.scene;
    EXPECT_EQ(E().time().timeScale, 1) << c.scene;
    if (c.curMapLevel) EXPECT_EQ(MyGamemanager::curMapLevel, c.curMapLevel);
    if (std::string(c.destination) == "Shop") {
      EXPECT_EQ(Context::currentScene, level);
      EXPECT_EQ(Context::TabInShop, 1);
    }
  }
}

TEST_F(LevelTest, ButtonsReachTheSoldier) {
  LevelRefs& r = BuildLevel();
  Step();
  engine::GameObject* jump = UiObject(E(), "Jump", nullptr);
  engine::GameObject* grenade = UiObject(E(), "Grenade", nullptr);
  // The order matters: the jump button's image is at index 0, the grenade's at 1.
  r.gc->buttonImages = {jump->AddComponent<engine::Image>(), grenade->AddComponent<engine::Image>()};
  r.gc->OnJumpPlayer();
  // Pressing takes the green out of the image's colour and letting go puts it back.
  EXPECT_EQ(r.gc->buttonImages[0]->color.g, 0);
  r.gc->OnUpJumpButton();
  EXPECT_EQ(r.gc->buttonImages[0]->color.g, 1);
  r.gc->OnThrowGrenade();
  // The argument arrives as text, and a return of true says the event was recognised.
  EXPECT_TRUE(r.gc->OnAnimationEvent("OnPlayerFire", "true"));
  EXPECT_TRUE(r.gc->OnAnimationEvent("SetRotateHand", "true"));
  r.gc->PlayerChangeGun(3);
  r.gc->BonusHealth(2);
  EXPECT_EQ(r.soldier->jumps, 1);
  EXPECT_EQ(r.soldier->grenades, 1);
  EXPECT_TRUE(r.soldier->firing);
  EXPECT_TRUE(r.soldier->rotating);
  EXPECT_EQ(r.soldier->gun, 3);
  EXPECT_EQ(r.soldier->bonus, 2);
}

TEST_F(LevelTest, TryOutEndsOnTheSecondLevelExit) {
  prefs::Set(P(), prefs::istry, 1);
  // Nothing has been left yet. Building the next level ends the one before it, and that exit is
  // what is counted.
  BuildLevel();
  Step();
  BuildLevel();  // the level that started the try-out goes away
  Step();
  EXPECT_EQ(prefs::Get(P(), prefs::CounterDemo), 1);
  EXPECT_EQ(prefs::Get(P(), prefs::istry), 1);
  // The second exit ends the try-out: the counter returns to 0 and the flag is cleared with it.
  BuildLevel();
  Step();
  EXPECT_EQ(prefs::Get(P(), prefs::CounterDemo), 0);
  EXPECT_EQ(prefs::Get(P(), prefs::istry), 0);
}

}  // namespace
}  // namespace brassfang::testing
