// The defeat panel: the continue board's offers, prices and countdown, the video continue with
// each result of the video, the failed board's stars and the first-defeat lesson.
#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/ui/graphic.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/ads/vendor_video_ads.h"
#include "engine/render/camera.h"
#include "game/level/game_controller.h"
#include "game/level/screens/level_screen.h"
#include "game/level/screens/level_screen_ads.h"
#include "game/level/screens/lose_panel.h"
#include "game/meta/daily_reward.h"
#include "screens_fixture.h"

namespace brassfang::testing {
namespace {

/// Stands in for the level controller: records the methods the board hands it.
class RecordingLevel : public engine::Component {
 public:
  // Names in the order they arrive. The tests compare the whole list, so a missing, repeated or
  // reordered call fails as well as a wrong one.
  std::vector<std::string> calls;
  // Accepts any method name, so an unexpected call ends up in the list instead of being refused.
  // The string argument is dropped.
  bool OnAnimationEvent(const std::string& method, const std::string&) override {
    calls.push_back(method);
    return true;
  }
};

/// Stands in for the controls tutorial.
class RecordingTutorial : public engine::Component {
 public:
  int firstDie = 0;
  bool OnAnimationEvent(const std::string& method, const std::string&) override {
    // Other events are refused with false and not counted, so firstDie grows by the lesson call
    // alone.
    if (method != "OnFirstDie") return false;
    ++firstDie;
    return true;
  }
};

/// A rewarded back end that answers each show with the next scripted result.
class ScriptedVideo : public IAdsReward {
 public:
  // Results are taken from the front, one for each show. When the list runs out, further shows
  // answer Finished.
  explicit ScriptedVideo(std::vector<ShowResult> r) : results(std::move(r)) {}
  void Init(std::function<void()>, std::function<void()>) override {}
  void Request() override {}
  bool IsReady() override { return true; }
  // Calls done before it returns, so no frame has to pass between the show and the handling of its
  // result.
  void Show(std::function<void(ShowResult)> done, VideoReason reason) override {
    reasons.push_back(reason);
    ShowResult r = results.empty() ? ShowResult::Finished : results.front();
    // r is already a copy, so erasing the front is harmless to it. The list is shortened before
    // done runs, so a show started from inside done would get the next result.
    if (!results.empty()) results.erase(results.begin());
    done(r);
  }
  void ApplicationPause(bool) override {}
  std::vector<ShowResult> results;
  std::vector<VideoReason> reasons;
};

// A null object counts as not shown. An object that is active itself but sits under an inactive
// parent also counts as hidden.
bool Shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }

/// The map these panels are shown over with today's daily board already taken, so the board
/// (a popup, which holds the countdown) stays closed.
void RunMapWithoutDailyBoard(ShellWorld& w) {
  // These values must be stored before Run opens the map. The date goes through PackSaveDate with
  // the current UTC time, so it is today's whenever the test runs.
  w.prefs->SetString("SaveDate", daily::PackSaveDate(engine::Clock{}.NowUtcMilliseconds()));
  w.prefs->SetInt("dailyDay", 1);
  w.prefs->SetInt("DayRewarded", 1);
  w.Run("MainMenu", 1);
}

// Tests the panel prefab on its own over the map, with no level running. Each test fills the
// store, calls Lose() and then reads the panel's widgets, the store or the calls that reached the
// recording level.
class LosePanelTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    MyGamemanager::isOpenAd = false;  // videos are granted by the facade's back end alone
    RunMapWithoutDailyBoard(World());
    engine::GameObject* made = world->engine->Instantiate("Prefabs/Level/LosePanel");
    ASSERT_NE(made, nullptr);
    panel = made->GetComponent<LosePanel>();
    video = made->GetComponent<VendorVideoAds>();
    level = world->engine->NewObject("Level")->AddComponent<RecordingLevel>();
    // The panel holds only a game object for its level. The button calls arrive by name in that
    // object's OnAnimationEvent.
    panel->levelController = &level->gameObject();
  }
  // Writes all five values each time, so a table test that reuses one panel carries nothing over
  // from the case before. Call it before Lose(), so that the board is opened on these balances.
  void Store(int deaths, int coins, int hearts, int zone = 0, int ads = 0) {
    auto& p = *world->prefs;
    p.SetInt("countTimeDie", deaths);
    p.SetInt("USER_DATA_DOLLAR", coins);
    p.SetInt("USER_DATA_HEART", hearts);
    p.SetInt("Czone", zone);
    p.SetInt("Ads", ads);
  }
  /// What the level controller does on a defeat.
  void Lose() {
    panel->gameObject().SetActive(true);
    panel->ShowAnim();
    panel->ShowContinueBoard();
  }
  std::string Number() const { return panel->continueText->text; }
  /// Seconds in whole frames, the board's number read after each second.
  std::vector<std::string> NumbersFor(int seconds) {
    // The first entry is read before any time passes, so the list has one entry more than the
    // seconds asked for: NumbersFor(6) gives seven. Once the failed board is up, the entry is
    // "failed" instead of the label's text.
    std::vector<std::string> seen{Number()};
    for (int i = 0; i < seconds; ++i) {
      Seconds(1);
      seen.push_back(panel->failedBoardShown() ? "failed" : Number());
    }
    return seen;
  }
  void UseVideo(std::vector<ShowResult> results) {
    KestrelRewardAds& facade = KestrelRewardAds::Instance(*world->engine);
    auto backEnd = std::make_unique<ScriptedVideo>(std::move(results));
    // The plain pointer is taken before the move, because backEnd is empty afterwards. The facade
    // owns the object, so scripted is valid only as long as the facade keeps it.
    scripted = backEnd.get();
    facade.ironsourceRewardAds = std::move(backEnd);
    // Set by hand, because ScriptedVideo::Init does nothing and reports no success through its
    // callbacks.
    facade.isInit = true;
  }

  // None of these pointers own anything. They point into the current world, so after NewWorld()
  // SetUp() has to run again before they are used.
  LosePanel* panel = nullptr;
  VendorVideoAds* video = nullptr;
  RecordingLevel* level = nullptr;
  ScriptedVideo* scripted = nullptr;
};

// The first five numbers are passed to Store in its own parameter order, and the rest is what the
// board must show. An offer is about visibility and a usable flag about the button's interactable
// state. The two are independent: on a first death the heart offer is hidden while its button, at
// price 0, is usable.
struct OfferCase {
  const char* name;
  int deaths, coins, hearts, zone, ads;
  bool videoOffer, heartOffer, coinUsable, heartUsable, videoUsable;
  const char* heartPrice;
};

// The heart prices in the table fit deaths so far x (zone index + 1): 0 x 1 = 0, 1 x 1 = 1 and 2 x
// 2 = 4, so 3 hearts are too few and 4 are just enough. Coins turn usable at exactly 2500. The
// video button is usable in the rows where Ads is 0 and unusable where it is 1.
TEST_F(LosePanelTest, OffersAndPricesFollowTheDeathsAndTheBalances) {
  const OfferCase cases[] = {
      {"first death, 2499 coins", 0, 2499, 0, 0, 0, true, false, false, true, true, "0"},
      {"first death, 2500 coins", 0, 2500, 0, 0, 0, true, false, true, true, true, "0"},
      {"second death, zone 1: one heart", 1, 0, 1, 0, 1, false, true, false, true, false, "1"},
      {"third death in zone index 1: 2 x 2 hearts, 3 held", 2, 9000, 3, 1, 1, false, true, true, false, false, "4"},
      {"third death in zone index 1: 4 held", 2, 0, 4, 1, 0, false, true, false, true, true, "4"},
  };
  for (const OfferCase& c : cases) {
    SCOPED_TRACE(c.name);
    Store(c.deaths, c.coins, c.hearts, c.zone, c.ads);
    Lose();
    EXPECT_EQ(Shown(panel->VideoRewardBuy.Get()), c.videoOffer);
    EXPECT_EQ(Shown(panel->HeartBuy.Get()), c.heartOffer);
    EXPECT_EQ(panel->buyLifeButton->IsInteractable(), c.coinUsable);
    EXPECT_EQ(panel->HeartLifeBtn->IsInteractable(), c.heartUsable);
    EXPECT_EQ(panel->ShowVideoBtn->IsInteractable(), c.videoUsable);
    EXPECT_EQ(panel->heartPriceText->text, c.heartPrice);
    EXPECT_EQ(panel->coinPriceText->text, "2500");
    EXPECT_TRUE(Shown(panel->continueGroup.Get()));
    EXPECT_FALSE(Shown(panel->failedGroup.Get()));
    // Ends this case's board, so that its countdown does not run on into the next case, which uses
    // the same panel.
    panel->CancelFail();
  }
  // Videos switched off for the run: the video button is not shown at all.
  Context::video = false;
  // The same store as a first death with no video used, where the table above expects the offer,
  // so only the switch can be what hides the button.
  Store(0, 0, 0);
  Lose();
  EXPECT_FALSE(Shown(panel->resumeButton.Get()));
}

TEST_F(LosePanelTest, CountdownShowsFiveToOneThenTheFailedBoard) {
  Store(0, 0, 0);
  world->engine->time().timeScale = 0;  // a defeat over a frozen game still counts
  Lose();
  // Opening the board must itself put the scale back to 1; nothing else in the test does.
  EXPECT_EQ(world->engine->time().timeScale, 1);
  // The 5 is there at once and each number lasts one second, so the failed board comes after the
  // fifth. The sixth second checks that it stays.
  EXPECT_EQ(NumbersFor(6), (std::vector<std::string>{"5", "4", "3", "2", "1", "failed", "failed"}));
  EXPECT_FALSE(Shown(panel->continueGroup.Get()));
}

TEST_F(LosePanelTest, AnOpenBoxFreezesTheNumberUntilItCloses) {
  Store(0, 0, 0);
  Lose();
  Seconds(2);
  EXPECT_EQ(Number(), "3");
  SettingBox::Setup(*world->engine);
  // Longer than the three seconds left at 3, so a count that ran on behind the box would have
  // reached the failed board.
  Seconds(4);
  EXPECT_EQ(Number(), "3");
  EXPECT_FALSE(panel->failedBoardShown());
  // The second that was running when the box opened is over: the next number comes at once.
  Back();
  // The 2 is already there in the first reading, before a further second passes. From it, two more
  // seconds lead to the failed board.
  EXPECT_EQ(NumbersFor(3), (std::vector<std::string>{"2", "1", "failed", "failed"}));
}

TEST_F(LosePanelTest, AChosenContinueStopsTheCountdownAndTheButtonsReachTheLevel) {
  // A second death in zone index 0 costs one heart, and 3000 coins cover the price of 2500, so
  // both buttons can be pressed.
  Store(1, 3000, 5);
  Lose();
  Seconds(1);
  panel->buyLifeButton->Press();
  // The recording level only notes the calls, so the test has to stop the board itself. The heart
  // press that follows shows that stopping the count does not cut the buttons off from the level.
  panel->CancelFail();  // what the level controller does first
  panel->HeartLifeBtn->Press();
  EXPECT_EQ(level->calls, (std::vector<std::string>{"OnClickBuyToRespawn", "OnClickBuyHeartsToRespawn"}));
  // The board was at 4 when it was stopped, so a live countdown would have ended well within these
  // eight seconds.
  Seconds(8);
  EXPECT_FALSE(panel->failedBoardShown());
}

struct VideoCase {
  const char* name;
  ShowResult result;
  bool continues;
};

TEST_F(LosePanelTest, OnlyAFinishedVideoContinuesOtherwiseTheBoardCarriesOn) {
  const VideoCase cases[] = {
      {"finished", ShowResult::Finished, true},
      {"skipped", ShowResult::Skipped, false},
      {"failed", ShowResult::Failed, false},
  };
  for (const VideoCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case needs an unused video and a full countdown. SetUp() is called by hand because
    // gtest runs it once for the whole test, and it renews the panel, video and level pointers.
    NewWorld();
    SetUp();
    // Comes after SetUp(), because the back end is installed in the facade of the new world's
    // engine.
    UseVideo({c.result});
    int respawns = 0;
    // Counts into a local of this loop pass. The next pass replaces the world together with the
    // component that holds this callback.
    video->respawnPlayer = [&] { ++respawns; };
    Store(0, 0, 0);
    Lose();
    Seconds(2);
    ASSERT_EQ(Number(), "3");
    panel->ShowVideoBtn->Press();
    // Exactly one entry: a single press asks for a single video.
    EXPECT_EQ(scripted->reasons, (std::vector<VideoReason>{VideoReason::boost}));
    EXPECT_EQ(respawns, c.continues ? 1 : 0);
    // Only a finished video is counted in Ads. A skipped or failed one leaves 0, the value at
    // which the offers table has the video button usable.
    EXPECT_EQ(world->prefs->GetInt("Ads", 0), c.continues ? 1 : 0);
    // The handle is empty if no box has been made in this world, so the finished case accepts
    // either no box or a hidden one.
    ConfirmBox* box = ConfirmBox::instance.Get();
    if (c.continues) {
      EXPECT_TRUE(!box || !box->gameObject().activeInHierarchy());
      Seconds(8);
      EXPECT_FALSE(panel->failedBoardShown());
      continue;
    }
    // "Video was cancelled!" and the count goes on from the number it had.
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->gameObject().activeInHierarchy());
    EXPECT_EQ(box->messageLabel->text, VendorVideoAds::kCancelled);
    // Closing the message lets the count go on. It had reached 3 before the video, so the readings
    // start with 3 again and the failed board comes three seconds later.
    box->OnClickYesButton();
    EXPECT_EQ(NumbersFor(4), (std::vector<std::string>{"3", "2", "1", "failed", "failed"}));
    // The video button can be tried once more on this board.
    EXPECT_FALSE(video->isShowing);
  }
}

// One flag for each star in child order, true where the star's red component is 1. Earned stars
// fill up from the first child.
struct StarCase {
  int earned;
  std::vector<bool> white;
};

TEST_F(LosePanelTest, FailedBoardStarsAndTheFirstDefeatLesson) {
  auto* tutorial = world->engine->NewObject("Tutorial")->AddComponent<RecordingTutorial>();
  panel->_Tutorial = &tutorial->gameObject();
  const StarCase cases[] = {{0, {false, false, false}}, {1, {true, false, false}}, {3, {true, true, true}}};
  for (const StarCase& c : cases) {
    SCOPED_TRACE(c.earned);
    world->prefs->SetInt("CurrentStar", c.earned);
    panel->gameObject().SetActive(true);
    // Runs once for each case on the same panel, so the stars must be recoloured both ways if the
    // order of cases changes, and the lesson gets three chances to start.
    panel->ShowFailedBoard();
    std::vector<bool> white;
    for (const auto& star : panel->StarPanel->children())
      white.push_back(star->GetComponent<engine::Graphic>()->color.r == 1);
    EXPECT_EQ(white, c.white);
  }
  // Only the very first failed board starts the lesson, and it is remembered.
  EXPECT_EQ(tutorial->firstDie, 1);
  EXPECT_EQ(world->prefs->GetInt("IsFirstDie", 0), 1);
  MyGamemanager::isHideGameUITutorial = true;
  // Without the key this would count as a first defeat again. With isHideGameUITutorial set, the
  // lesson must neither start nor be marked as seen.
  world->prefs->DeleteKey("IsFirstDie");
  panel->ShowFailedBoard();
  EXPECT_EQ(tutorial->firstDie, 1);
  EXPECT_FALSE(world->prefs->HasKey("IsFirstDie"));
}

}  // namespace
}  // namespace brassfang::testing

namespace brassfang::testing {
namespace {

// Makes the map and the recording level only. Each test instantiates the level screen it needs,
// after setting the statics and stored values that screen reads.
class LevelScreensTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    RunMapWithoutDailyBoard(World());
    level = world->engine->NewObject("Level")->AddComponent<RecordingLevel>();
  }
  RecordingLevel* level = nullptr;
};

TEST_F(LevelScreensTest, PanelButtonsReachTheLevelAndRestartAsksFirst) {
  engine::Engine& e = *world->engine;
  engine::GameObject* pause = e.Instantiate("Prefabs/Level/PausePanel");
  ASSERT_NE(pause, nullptr);
  pause->GetComponent<LevelScreen>()->levelController = &level->gameObject();
  pause->SetActive(true);
  // The order of the paths is the order of the expected calls below. Rate arrives as OnClickLike
  // and Layout as OnClickConfigController.
  for (const char* path : {"Resume", "Music/Switch", "Sound/Switch", "Buttons/Home", "Buttons/Shop", "Rate", "Layout"})
    pause->Find(path)->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(level->calls, (std::vector<std::string>{"OnClickResume", "OnClickMusic", "OnClickSound", "OnClickHome",
                                                    "OnClickButtonShop", "OnClickLike",
                                                    "OnClickConfigController"}));
  // Restart asks first; the back key closes the question and nothing else.
  level->calls.clear();
  // Set before the window opens, because its text is compared with a fixed string below.
  MyGamemanager::language = 1;
  pause->Find("Buttons/Restart")->GetComponent<engine::Button>()->Press();
  RestartWindow* question = RestartWindow::instance.Get();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(question->gameObject().activeInHierarchy());
  EXPECT_EQ(question->message->text, OnPropWindow::kRestartQuestion);
  EXPECT_EQ(question->GetComponent<OnPropWindow>()->textStr, OnPropWindow::kRestartQuestion);
  EXPECT_TRUE(Context::isShowingPopUp);
  Back();
  EXPECT_FALSE(question->gameObject().activeInHierarchy());
  // Neither the press on Restart nor the back key may reach the level; only the answer Yes does.
  EXPECT_TRUE(level->calls.empty());
  // Yes restarts.
  pause->Find("Buttons/Restart")->GetComponent<engine::Button>()->Press();
  // Uses the pointer from the first opening, so the test also relies on the second press showing
  // the same window again.
  question->gameObject().Find("Panel/Buttons/Yes")->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(level->calls, (std::vector<std::string>{"OnClickRestart"}));
  EXPECT_FALSE(question->gameObject().activeInHierarchy());
  EXPECT_FALSE(Context::isShowingPopUp);
}

TEST_F(LevelScreensTest, PausePanelListsTheKeysOnlyOnTheDesktop) {
  struct KeysCase {
    BuildTarget target;
    int language;
    bool shown;
    const char* fireKeys;
  };
  const KeysCase cases[] = {{BuildTarget::Editor, 1, true, "X / J / Left Ctrl"},
                            {BuildTarget::Editor, 0, true, "X / J / 左 Ctrl"},
                            {BuildTarget::Android, 1, false, ""},
                            {BuildTarget::Wechat, 0, false, ""}};
  for (const KeysCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.target));
    // Target and language are set before the panel is made, so it is built and switched on under
    // the values of this case.
    PlatUtils::SetTarget(c.target);
    MyGamemanager::language = c.language;
    engine::GameObject* pause = world->engine->Instantiate("Prefabs/Level/PausePanel");
    ASSERT_NE(pause, nullptr);
    pause->SetActive(true);
    // The list must be found even where it is hidden: on the other targets it is switched off, not
    // removed, so activeSelf is what is checked.
    engine::GameObject* keys = pause->Find("Keys");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->activeSelf(), c.shown);
    if (c.shown) EXPECT_EQ(keys->Find("Fire/Keys")->GetComponent<engine::Label>()->text, c.fireKeys);
    world->engine->Destroy(pause);
  }
  // The target outlives this test, so it is set back for the tests that follow.
  PlatUtils::SetTarget(BuildTarget::Editor);
}

TEST_F(LevelScreensTest, WinPanelShowsTheStarsAndTheCoinsOfThisLevel) {
  world->prefs->SetInt("CurrentStar", 2);
  world->prefs->SetInt("USER_DATA_DOLLAR", 1650);
  GameController::_currentGoldChest = 1200;
  engine::GameObject* win = world->engine->Instantiate("Prefabs/Level/WinPanel");
  ASSERT_NE(win, nullptr);
  win->SetActive(true);
  auto* panel = win->GetComponent<WinPanel>();
  // The coins of this level are the balance less _currentGoldChest: 1650 - 1200 = 450. Both values
  // are set before the panel is switched on.
  EXPECT_EQ(panel->coinsText->text, "+450");
  std::vector<float> red;
  for (const auto& star : panel->StarPanel->children()) red.push_back(star->GetComponent<engine::Graphic>()->color.r);
  EXPECT_EQ(red, (std::vector<float>{1, 1, 0}));
  // A static, so it is cleared here to keep 1200 out of later tests.
  GameController::_currentGoldChest = 0;
}

struct ReportCase {
  bool adsOn;
  int stage;
  std::vector<std::string> reports;
};

// The start report comes from MyGameUI, the result from MyGameOverUI: stage 0 is a win, stage 1 a
// defeat. The number is curMapLevel. With adverts off the same components must report nothing.
TEST_F(LevelScreensTest, EndScreensReportTheLevelOnlyWithAdvertsOn) {
  std::vector<std::string> reports;
  LevelReports::GameStart = [&](int l) { reports.push_back("start " + std::to_string(l)); };
  LevelReports::GameWin = [&](int l) { reports.push_back("win " + std::to_string(l)); };
  LevelReports::GameFail = [&](int l) { reports.push_back("fail " + std::to_string(l)); };
  MyGamemanager::curMapLevel = 3;
  const ReportCase cases[] = {{true, 0, {"start 3", "win 3"}}, {true, 1, {"start 3", "fail 3"}}, {false, 0, {}}};
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.stage);
    reports.clear();
    MyGamemanager::isOpenAd = c.adsOn;
    engine::GameObject* o = world->engine->NewObject("Screens");
    // Kept inactive while the components are added, so that gameOverStage is set before switching
    // the object on makes them report.
    o->SetActive(false);
    o->AddComponent<MyGameUI>();
    o->AddComponent<MyGameOverUI>()->gameOverStage = c.stage;
    o->SetActive(true);
    EXPECT_EQ(reports, c.reports);
  }
}

}  // namespace
}  // namespace brassfang::testing
