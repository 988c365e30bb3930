// The defeat panel inside a level: each way to continue with what it does to the store, and the
// level's back key leaving a box to close first.
#include "game/ads/kestrel_reward_ads.h"
#include "game/ads/vendor_video_ads.h"
#include "game/level/screens/level_screen.h"
#include "game/level/screens/lose_panel.h"
#include "game/shell/popups/base_box.h"
#include "game/shell/popups/confirm_box.h"
#include "tests/level/level_fixture.h"

namespace brassfang::testing {
namespace {

class ContinueFlow : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    BaseBox::ResetForTests();
    MyGamemanager::isOpenAd = false;  // the video is the facade's answer alone
    P().SetInt("FirstTime", 1);
  }
  void TearDown() override {
    LevelTest::TearDown();
    BaseBox::ResetForTests();
  }
  /// A level whose defeat panel is the real one.
  LevelRefs& Level() {
    LevelRefs& r = BuildLevel({}, [this](engine::Scene&, LevelRefs& l) {
      engine::Engine& e = l.gc->engine();
      e.Destroy(&l.lose->gameObject());
      l.lose = nullptr;
      engine::GameObject* made = e.Instantiate("Prefabs/Level/LosePanel");
      panel = made->GetComponent<LosePanel>();
      l.gc->failedPanel = made;
    });
    Step(2);
    return r;
  }
  engine::Button* Button(const char* path) {
    engine::GameObject* o = panel->gameObject().Find(path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  LosePanel* panel = nullptr;
};

struct ContinueCase {
  const char* name;
  const char* button;
  int deaths, coins, hearts, zone;
  int coinsAfter, heartsAfter, ads;
};

TEST_F(ContinueFlow, EachWayToContinueChangesTheStoreAndPlaysOn) {
  const ContinueCase cases[] = {
      {"video, first death", "Board/ContinueGroup/VideoRewardBuy/VideoButton", 0, 100, 0, 0, 100, 0, 1},
      {"hearts, third death in zone index 2", "Board/ContinueGroup/HeartBuy/HeartButton", 2, 100, 7, 2, 100, 1, 0},
      {"coins", "Board/ContinueGroup/CoinButton", 1, 3000, 0, 0, 500, 0, 0},
  };
  for (const ContinueCase& c : cases) {
    SCOPED_TRACE(c.name);
    world.reset();
    SetUp();
    LevelRefs& r = Level();
    P().SetInt("countTimeDie", c.deaths);
    P().SetInt("USER_DATA_DOLLAR", c.coins);
    P().SetInt("USER_DATA_HEART", c.hearts);
    P().SetInt("Czone", c.zone);
    r.gc->Lose();
    Seconds(1);
    ASSERT_TRUE(panel->gameObject().activeInHierarchy());
    engine::Button* b = Button(c.button);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->IsInteractable());
    b->Press();
    EXPECT_EQ(P().GetInt("countTimeDie", -1), c.deaths + 1);
    EXPECT_EQ(P().GetInt("USER_DATA_DOLLAR", -1), c.coinsAfter);
    EXPECT_EQ(P().GetInt("USER_DATA_HEART", -1), c.heartsAfter);
    EXPECT_EQ(P().GetInt("Ads", -1), c.ads);
    EXPECT_EQ(r.soldier->respawns, 1);
    EXPECT_TRUE(r.gc->isPlaying);
    Seconds(8);  // the board went away and its countdown does not come back
    EXPECT_FALSE(panel->gameObject().activeInHierarchy());
    EXPECT_FALSE(panel->failedBoardShown());
  }
}

TEST_F(ContinueFlow, TheLevelsBackKeyClosesAnOpenBoxFirst) {
  LevelRefs& r = Level();
  auto& input = *E().Get<engine::Input>();
  r.gc->OnClickPause();
  Seconds(0.6f);
  ASSERT_TRUE(r.gc->_isShowPopup);
  RestartWindow* question = RestartWindow::Open(E());
  ASSERT_NE(question, nullptr);
  // Held for a while: the press closes the question and does not resume the game.
  input.InjectKey(engine::KeyCode::Escape, true);
  Step(40);
  input.InjectKey(engine::KeyCode::Escape, false);
  Step();
  EXPECT_FALSE(question->gameObject().activeInHierarchy());
  EXPECT_TRUE(r.gc->_isPause);
  // The next press resumes.
  input.InjectKey(engine::KeyCode::Escape, true);
  Step();
  input.InjectKey(engine::KeyCode::Escape, false);
  Step();
  EXPECT_FALSE(r.gc->_isPause);
}

}  // namespace
}  // namespace brassfang::testing
