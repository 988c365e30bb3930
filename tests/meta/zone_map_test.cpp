// The zone map: which zones open from progress or coins, the milestone rewards, the stored zone
// the map opens on, Play and the reset question, and the coin counter.
#include "engine/ui/canvas.h"
#include "game/ads/kestrel_reward_ads.h"
#include "game/level/game_controller.h"
#include "game/meta/main_menu_script.h"
#include "game/meta/try_character.h"
#include "game/meta/zone_properties.h"
#include "game/shell/rate_panel_controller.h"
#include "meta_fixture.h"

namespace brassfang::testing {
namespace {

// Checks the zone map on two levels: the free rule functions against a Preferences file of their
// own, and MainMenuScript inside the opened scene. Scene tests write zone, coins and progress to
// the store before Open, because the map takes them up when it starts; then they press buttons or
// call the menu, run enough frames for the animations, and compare store, objects and texts. Zone
// indexes start at 0 but missions at 1, so index 2 is mission 3 with the key "zone3", while index
// 0 has the key "zone0".
TEST(ZoneRulesTest, UnlockByProgressTable) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, float>> progress;
    std::vector<std::string> preset;  // flags already 1
    // There is no "zone1" entry, since the first mission keeps its flag under "zone0".
    std::array<int, 5> expected;      // zone0, zone2 .. zone5
  };
  // A progress of 0.8 is enough and 0.79 is not. Each threshold is looked at by itself: full
  // progress in mission 2 opens "zone3" even though "zone2" stays closed. "zone5" is 1 only in the
  // row that presets it, so progress does not open it.
  const Case cases[] = {
      {"first start", {}, {}, {1, 0, 0, 0, 0}},
      {"80 % of mission 1", {{"MISSIONPROGRESS", 0.8f}}, {}, {1, 1, 0, 0, 0}},
      {"79 % is not enough", {{"MISSIONPROGRESS", 0.79f}}, {}, {1, 0, 0, 0, 0}},
      {"each zone follows the one before",
       {{"MISSIONPROGRESS", 1}, {"MISSIONPROGRESS_ZONE2", 0.9f}, {"MISSIONPROGRESS_ZONE3", 0.8f}},
       {},
       {1, 1, 1, 1, 0}},
      {"mission 4 never opens mission 5", {{"MISSIONPROGRESS_ZONE4", 1}}, {}, {1, 0, 0, 0, 0}},
      {"a later zone's progress alone opens nothing", {{"MISSIONPROGRESS_ZONE2", 1}}, {}, {1, 0, 1, 0, 0}},
      {"bought zones stay open", {}, {"zone3", "zone5"}, {1, 0, 1, 0, 1}},
  };
  const char* keys[] = {"zone0", "zone2", "zone3", "zone4", "zone5"};
  // The process id in the name keeps test processes running side by side from sharing one file.
  auto path = std::filesystem::temp_directory_path() / ("brass_zone_rules_" + std::to_string(::getpid()) + ".json");
  for (const Case& c : cases) {
    // Removed before each row, so flags written for the row before cannot make this one pass.
    std::filesystem::remove(path);
    engine::Preferences store(path.string());
    for (auto& [k, v] : c.progress) store.SetFloat(k, v);
    for (auto& k : c.preset) store.SetInt(k, 1);
    UnlockZonesByProgress(store);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(store.GetInt(keys[i], 0), c.expected[i]) << c.name << ": " << keys[i];
  }
  // The last row's store has gone out of scope by now, so nothing holds the file any more.
  std::filesystem::remove(path);
}

TEST(ZoneRulesTest, KeysAndBounds) {
  EXPECT_EQ(ZoneUnlockKey(0), "zone0");
  EXPECT_EQ(ZoneUnlockKey(1), "zone2");
  EXPECT_EQ(ZoneUnlockKey(4), "zone5");
  EXPECT_EQ(ZoneProgressKey(0), "MISSIONPROGRESS");
  EXPECT_EQ(ZoneProgressKey(3), "MISSIONPROGRESS_ZONE4");
  EXPECT_EQ(ZoneCheckpointKey(0), "CHECKPOINT_NUMBER");
  EXPECT_EQ(ZoneCheckpointKey(2), "CHECKPOINT_NUMBER_ZONE3");
  // Zone index first, then milestone index, both counted from 0: this is the second milestone of
  // mission 3.
  EXPECT_EQ(MilestoneKey(2, 1), "ProcessBar2_1");
  for (auto [in, out] : {std::pair{-3, 0}, {0, 0}, {4, 4}, {5, 4}, {1000, 4}}) EXPECT_EQ(ClampZoneIndex(in), out) << in;
  // The values fit n / 15 rounded down with a minimum of 1: 200 / 15 gives 13, while 7 / 15 would
  // give 0 and the count would never move.
  for (auto [n, step] : {std::pair{1, 1}, {7, 1}, {14, 1}, {15, 1}, {30, 2}, {200, 13}}) EXPECT_EQ(CountUpStep(n), step) << n;
  // Index 5 is one past the last zone. Index 0 has no request text, as its zone is open from the
  // first start.
  EXPECT_EQ(ZoneDetailChinese(5), "");
  EXPECT_EQ(ZoneRequestChinese(0), "");
}

class ZoneMapTest : public MetaTest {
 protected:
  // Starts the scene afresh and returns its menu, or null if there is none. Take the new pointer
  // after every call, because the earlier menu belonged to the scene that was replaced.
  MainMenuScript* Open(int frames = 40) {
    world->Run("MainMenu", frames);
    return world->engine->FindObjectOfType<MainMenuScript>();
  }
  // Read from the CanvasGroup instead of the active flag. The alpha must be exactly 1, so a panel
  // still fading counts as not shown; run enough frames before asking.
  bool BuyPanelShown() {
    auto* g = Object("BuyPanel")->GetComponent<engine::CanvasGroup>();
    return g->alpha == 1 && g->interactable;
  }
};

TEST_F(ZoneMapTest, FirstStartOpensMissionOneOnly) {
  MainMenuScript* menu = Open();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(store().GetInt("zone0", 0), 1);
  for (const char* k : {"zone2", "zone3", "zone4", "zone5"}) EXPECT_EQ(store().GetInt(k, 0), 0) << k;
  EXPECT_EQ(menu->currentZoneIndex(), 0);
  EXPECT_EQ(Text("Percent"), "0 %");
  EXPECT_EQ(Text("ZoneName"), "MISSION 1");
  EXPECT_TRUE(Object("PlayButton")->activeSelf());
  EXPECT_FALSE(BuyPanelShown());
  EXPECT_FALSE(Object("PreviousButton")->activeSelf());

  Press("NextButton", 40);  // the animated change: fly out, switch, fly in
  EXPECT_EQ(menu->currentZoneIndex(), 1);
  EXPECT_EQ(Text("ZoneName"), "MISSION 2");
  // On a closed zone the Play button gives way to the buy panel, so the two are checked as a pair.
  EXPECT_FALSE(Object("PlayButton")->activeSelf());
  EXPECT_TRUE(BuyPanelShown());
  EXPECT_EQ(Text("BuyPanel/UnlockButton/Text"), "Unlock Now\n1500");
  EXPECT_EQ(Text("BuyPanel/Request/Text"), "Finish 80% of mission 1 to unlock");
  EXPECT_TRUE(Object("ZoneView/Zones/Zone2/Lock")->activeSelf());
}

// Values outside 0..4 are pulled to the nearest end: 9 opens the map on 4 and -2 on 0.
// GetCurrentZone must give the same index as the menu, so code that asks without a menu stays
// inside the list too.
TEST_F(ZoneMapTest, StoredZoneIsKeptInsideTheList) {
  for (auto [stored, expected] : {std::pair{3, 3}, {4, 4}, {9, 4}, {-2, 0}}) {
    store().SetInt("Czone", stored);
    MainMenuScript* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->currentZoneIndex(), expected) << stored;
    EXPECT_EQ(Object("NextButton")->activeSelf(), expected < 4) << stored;
    EXPECT_EQ(MainMenuScript::GetCurrentZone(*world->engine), expected) << stored;
  }
}

TEST_F(ZoneMapTest, ChineseTextsReplaceTheEnglishOnes) {
  // Language 0 selects the Chinese texts and is set before the map opens. Mission 5 is used
  // because its request text differs in kind: it says coins are the one way in, which agrees with
  // the progress rules.
  MyGamemanager::language = 0;
  store().SetInt("Czone", 4);
  Open();
  EXPECT_EQ(Text("ZoneName"), "任务 5");
  EXPECT_EQ(Text("BuyPanel/Request/Text"), "只能通过金币解锁");
  EXPECT_EQ(Text("BuyPanel/UnlockButton/Text"), "立刻解锁\n8000");
  EXPECT_EQ(Text("Detail/Text"), ZoneDetailChinese(4));
}

TEST_F(ZoneMapTest, UnlockForCoinsNeverLeavesCoinsNegative) {
  store().SetInt("Czone", 1);
  // One coin short of the price of 1500, the closest case that must be refused with nothing
  // changed.
  store().SetInt("USER_DATA_DOLLAR", 1499);
  MainMenuScript* menu = Open();
  menu->OnClickUnlockNowBtn();
  world->engine->RunFrames(2, 1.0 / 60);
  EXPECT_EQ(store().GetInt("USER_DATA_DOLLAR", -1), 1499);
  EXPECT_EQ(store().GetInt("zone2", 0), 0);
  EXPECT_EQ(BoxMessage(), "Not enough coin!!");

  store().SetInt("USER_DATA_DOLLAR", 1500);
  // The coins were written straight to the store, so the map is opened again to start from them.
  menu = Open();
  menu->OnClickUnlockNowBtn();
  world->engine->RunFrames(40, 1.0 / 60);
  // The default of -1 keeps a missing key from passing as a balance of 0.
  EXPECT_EQ(store().GetInt("USER_DATA_DOLLAR", -1), 0);
  EXPECT_EQ(store().GetInt("zone2", 0), 1);
  EXPECT_EQ(BoxMessage(), "Unlocked!!");
  EXPECT_TRUE(Object("PlayButton")->activeSelf());
  EXPECT_FALSE(BuyPanelShown());
  EXPECT_EQ(Text("Coins/Value"), "0");
  // The menu is still on the same zone with 0 coins, so a second sale would show as a negative
  // balance.
  menu->OnClickUnlockNowBtn();  // an open zone is not sold twice
  EXPECT_EQ(store().GetInt("USER_DATA_DOLLAR", -1), 0);
}

TEST_F(ZoneMapTest, MilestoneIsPaidOnceAndStaysClaimed) {
  // Half way: past the 25 % milestone and short of the 100 % one, which is on the panel but cannot
  // be pressed.
  store().SetFloat("MISSIONPROGRESS", 0.5f);
  store().SetInt("USER_DATA_DOLLAR", 10);
  Open();
  engine::GameObject* first = Object("TargetPanel/Target0");
  engine::GameObject* last = Object("TargetPanel/Target2");
  ASSERT_TRUE(first->activeSelf());
  EXPECT_TRUE(first->GetComponent<engine::Button>()->IsInteractable());
  EXPECT_FALSE(last->GetComponent<engine::Button>()->IsInteractable());  // 100 % not reached
  EXPECT_EQ(Text("TargetPanel/Target0/PercentText"), "25%");
  EXPECT_EQ(Text("TargetPanel/Target0/Coin/Text"), "+100");

  Press("TargetPanel/Target0");
  // The button stays for about a second after the first press, so a second press can still arrive.
  // It must not pay again: 10 + 100 is 110, not 210.
  Press("TargetPanel/Target0");
  EXPECT_EQ(store().GetInt("USER_DATA_DOLLAR", 0), 110);
  EXPECT_TRUE(store().HasKey("ProcessBar0_0"));
  // 70 frames at 1/60 s are about 1.17 s, just past the second the button needs to go.
  world->engine->RunFrames(70, 1.0 / 60);
  EXPECT_FALSE(first->activeSelf());  // gone a second after the click
  EXPECT_EQ(Text("Coins/Value"), "110");

  Open();  // back on the map later: the claimed milestone is not offered again
  EXPECT_FALSE(Object("TargetPanel/Target0")->activeSelf());
  EXPECT_TRUE(Object("TargetPanel/Target1")->activeSelf());
  EXPECT_EQ(store().GetInt("USER_DATA_DOLLAR", 0), 110);
}

// Each gain is paired with its CountUpStep. 200 coins take fifteen steps of 13, which make 195,
// and a last one of 5, so the counter has to stop on the total and not run past it.
TEST_F(ZoneMapTest, CoinCounterCountsToTheExactTotal) {
  for (auto [gain, step] : {std::pair{7, 1}, {200, 13}}) {
    store().SetInt("USER_DATA_DOLLAR", 0);
    MainMenuScript* menu = Open(20);
    ASSERT_EQ(Text("Coins/Value"), "0");
    GameController::AddDollar(*world->engine, gain);
    // AddDollar changes the balance; the shown number starts moving with this call.
    menu->RefreshMoney();
    // 7 frames are about 0.117 s, just beyond the wait, so the next single frame shows one step.
    world->engine->RunFrames(7, 1.0 / 60);  // the count waits 0.1 s first
    int seen = std::stoi(Text("Coins/Value"));
    world->engine->RunFrames(1, 1.0 / 60);
    int next = std::stoi(Text("Coins/Value"));
    // Skipped when the total is already reached, because the last step may be shorter than the
    // others.
    if (next != gain) EXPECT_EQ(next - seen, step) << gain;
    world->engine->RunFrames(30, 1.0 / 60);
    EXPECT_EQ(Text("Coins/Value"), std::to_string(gain)) << gain;
  }
}

TEST_F(ZoneMapTest, PlayOnACompletedMissionAsksToReset) {
  store().SetFloat("MISSIONPROGRESS", 1);
  store().SetInt("CHECKPOINT_NUMBER", 2);
  MainMenuScript* menu = Open();
  EXPECT_TRUE(Object("Cleared")->activeSelf());
  // With the mission complete, Play asks first and leaves the scene where it is.
  menu->OnClickPlay();
  world->engine->RunFrames(2, 1.0 / 60);
  EXPECT_TRUE(Object("ResetPanel")->activeSelf());
  EXPECT_EQ(world->Scene(), "MainMenu");

  Press("ResetPanel/Board/Buttons/No", 40);
  EXPECT_FALSE(Object("ResetPanel")->activeSelf());
  // Answering No must leave the progress as it was.
  EXPECT_FLOAT_EQ(store().GetFloat("MISSIONPROGRESS", 0), 1);

  menu->OnClickPlay();  // Play works again after No
  world->engine->RunFrames(2, 1.0 / 60);
  ASSERT_TRUE(Object("ResetPanel")->activeSelf());
  Press("ResetPanel/Board/Buttons/Yes", 1);
  // Read with a default of 1, so the 0 must really have been written and a deleted key would not
  // pass. The checkpoint goes from 2 to -1 in the same answer.
  EXPECT_FLOAT_EQ(store().GetFloat("MISSIONPROGRESS", 1), 0);
  EXPECT_EQ(store().GetInt("CHECKPOINT_NUMBER", 0), -1);
  world->engine->RunFrames(2, 1.0 / 60);
  EXPECT_NE(world->Scene(), "MainMenu");  // on its way through "Loading"
  EXPECT_EQ(LoadingController::destinationSceneName, "MainGame");
}

TEST_F(ZoneMapTest, PlayStartsTheCentredZoneThroughLoading) {
  // The flag alone is enough to play the zone; no progress is stored.
  store().SetInt("zone3", 1);  // mission 3
  store().SetInt("Czone", 2);
  MainMenuScript* menu = Open();
  menu->OnClickPlay();
  world->engine->RunFrames(60, 1.0 / 60);
  EXPECT_EQ(LoadingController::destinationSceneName, "MainGame_zone3");
  // The level counts from 1, so zone index 2 gives 3, matching the number in the scene name.
  EXPECT_EQ(MyGamemanager::curMapLevel, 3);
  EXPECT_EQ(store().GetInt("Czone", -1), 2);
  // Mission 3's star target, for its level.
  const int target = TryCharacter::Instance(*world->engine).SumGoldChest.at(2);
  EXPECT_GT(target, 0);
  EXPECT_EQ(store().GetInt("GoldChest", -1), target);

  // "zone2" was never set here. "GoldChest" still holding mission 3's target afterwards shows that
  // the refused Play wrote none for this zone.
  store().SetInt("Czone", 1);  // a locked zone does not start
  menu = Open();
  menu->OnClickPlay();
  world->engine->RunFrames(60, 1.0 / 60);
  EXPECT_EQ(world->Scene(), "MainMenu");
  EXPECT_EQ(store().GetInt("GoldChest", -1), target);
}

TEST_F(ZoneMapTest, FreeRewardVideos) {
  store().SetInt("USER_DATA_DOLLAR", 5);
  store().SetInt("USER_DATA_HEART", 1);
  Open();
  KestrelRewardAds& ads = KestrelRewardAds::Instance(*world->engine);
  // The ads are made ready by hand, with a video that reports itself as finished, so the press
  // goes straight to the reward.
  ads.isInit = true;
  ads.ironsourceRewardAds = std::make_unique<ScriptedReward>(ShowResult::Finished);
  Press("CoinVideo", 30);
  EXPECT_EQ(BoxMessage(), "You have received:\n200 COINS");
  CloseBox();
  Press("HeartVideo");
  // 5 + 200 coins and 1 + 5 hearts; the labels below must follow without the map being opened
  // again.
  EXPECT_EQ(store().GetInt("USER_DATA_DOLLAR", 0), 205);
  EXPECT_EQ(store().GetInt("USER_DATA_HEART", 0), 6);
  EXPECT_EQ(Text("Coins/Value"), "205");
  EXPECT_EQ(Text("Hearts/Value"), "6");
  EXPECT_EQ(world->Scene(), "MainMenu");
}

// Two counts guard this: the key button has to reach its target first, then the hidden one. Both
// targets are read from the menu, so the test follows their values. One press short leaves the
// zone closed; the last opens it and sets the count back to 0.
TEST_F(ZoneMapTest, HiddenUnlockOpensTheCentredZone) {
  store().SetInt("Czone", 4);
  MainMenuScript* menu = Open();
  for (int i = 0; i < menu->keyUnlockTarget; ++i) menu->ClickUnlockKeyButton();
  for (int i = 0; i < menu->hiddenUnlockTarget - 1; ++i) menu->ClickUnlockHiddenButton();
  EXPECT_EQ(store().GetInt("zone5", 0), 0);
  menu->ClickUnlockHiddenButton();
  EXPECT_EQ(store().GetInt("zone5", 0), 1);
  EXPECT_EQ(menu->_clickUnlockHiddenButtonCount, 0);
}

TEST_F(ZoneMapTest, QuitAndSettingsPopups) {
  MainMenuScript* menu = Open();
  Press("SettingButton", 2);
  EXPECT_TRUE(Object("SettingPanel")->activeSelf());
  Press("SettingPanel/Setting/Music/Icon", 2);  // an unwritten "music" reads as off here: on
  EXPECT_EQ(store().GetInt("music", -1), 1);
  Press("SettingPanel/Setting/Music/Icon", 2);
  EXPECT_EQ(store().GetInt("music", -1), 0);
  EXPECT_EQ(Object("SettingPanel/Setting/Music/Icon")->GetComponent<engine::Image>()->sprite,
            "art/ui/toggle_music_off.svg");
  // The popup closes with an animation, so its object turns inactive some frames after the press.
  Press("SettingPanel/Setting/CloseButton", 40);
  EXPECT_FALSE(Object("SettingPanel")->activeSelf());

  Press("QuitButton", 40);
  EXPECT_TRUE(Object("QuitPanel")->activeSelf());
  Press("QuitPanel/Board/Buttons/No", 40);
  EXPECT_FALSE(Object("QuitPanel")->activeSelf());
  (void)menu;
  Press("QuitButton", 40);
  // Yes leaves the map for the "Start" scene, while No above just closed the popup.
  Press("QuitPanel/Board/Buttons/Yes", 2);
  EXPECT_EQ(world->Scene(), "Start");
}

TEST_F(ZoneMapTest, MoreGamesButtonAndTheDismissedRatingPrompt) {
  // Six openings are stored, so the 0 read below must come from the prompt's own reset.
  store().SetInt("RATING_OPENED_COUNT", 6);
  MainMenuScript* menu = Open();
  // The prompt is switched off in the game: it dismisses itself and starts the count again.
  EXPECT_FALSE(Object("Rater")->activeSelf());
  EXPECT_EQ(store().GetInt("RATING_OPENED_COUNT", -1), 0);

  // No stored list: the panel opens with its slots hidden and says so.
  EXPECT_FALSE(Object("MoreGames")->activeSelf());
  Press("MoreGamesButton", 2);
  ASSERT_TRUE(Object("MoreGames")->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(Object("MoreGames/Board/Slots/Slot" + std::to_string(i))->activeSelf());
  EXPECT_TRUE(Object("MoreGames/Board/Empty")->activeSelf());
  Press("MoreGames/Board/Close", 2);
  EXPECT_FALSE(Object("MoreGames")->activeSelf());

  // An open prompt is the second thing the back key closes, after the unlock help.
  store().SetInt("1stMainMenu", 1);
  auto* rater = Object("Rater")->GetComponent<RatePanelController>();
  // Cleared before the object is switched on, because with it set the prompt would dismiss itself
  // at that moment, as it did when the map opened.
  rater->dismissOnEnable = false;
  Object("Rater")->SetActive(true);
  Object("Rater/Panel")->SetActive(true);
  ASSERT_TRUE(rater->isOpening());
  // One press of the back key closes one thing: the prompt goes and the map stays.
  menu->OnPressEscape();
  EXPECT_FALSE(rater->isOpening());
  EXPECT_EQ(world->Scene(), "MainMenu");
}

}  // namespace
}  // namespace brassfang::testing
