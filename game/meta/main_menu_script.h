#pragma once
// The zone map ("MainMenu"): a strip of five zone cards with one centred, its name, its mission
// progress with the milestone rewards along the bar, Play or the unlock panel, the coin and heart
// counters, the reset, quit and settings popups, the free coin and heart videos, the shop buttons
// and the rate button. It also opens zones from progress (80 % of the zone before) or for coins.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "game/meta/zone_properties.h"

namespace brassfang {

class MainMenuScript : public engine::Component {
 public:
  engine::Handle<engine::Label> zoneNameText;
  /// The strip; its children are the zone cards in zone order.
  engine::Handle<engine::GameObject> zoneObject;
  engine::Handle<engine::Label> _ZoneRequest;
  /// The price label on "Unlock Now".
  engine::Handle<engine::Label> _ZoneCoin;
  engine::Handle<engine::Button> resetButton;
  engine::Handle<engine::GameObject> clearedText;
  /// Holds the unlock panel; alpha 0 and not interactable while the zone is open.
  engine::Handle<engine::CanvasGroup> BuyPanel;
  engine::Handle<engine::GameObject> _Rater;
  engine::Handle<engine::GameObject> nextZoneButton;
  engine::Handle<engine::GameObject> previousZoneButton;
  engine::Handle<engine::GameObject> quitPanel;
  /// Template of the persistent audio manager, made when none exists.
  std::string audioManagerTemplate = "Prefabs/AudioManager";
  engine::Handle<engine::GameObject> playButton;
  engine::Handle<engine::Slider> progressBar;
  engine::Handle<engine::Label> percentText;
  std::vector<ZoneProperties> _zoneProperties;
  engine::Handle<engine::GameObject> UnlockRequest;
  engine::Handle<engine::GameObject> resetPanel;
  engine::Handle<engine::Label> ZoneDetailText;
  /// Parent of the milestone buttons; its children are reused for every zone.
  engine::Handle<engine::GameObject> TargetPanel;
  engine::Handle<engine::GameObject> settingPanel;
  /// Index 0 on, index 1 off; both toggles use them.
  std::vector<std::string> musicBtnSprites;
  engine::Handle<engine::Image> musicBtnImage;
  engine::Handle<engine::Image> soundBtnImage;
  std::string clickedBtnSound = "Click";
  /// Seconds of "FlyIn" (read from the animation at creation).
  float TransitionTime = 0.3f;
  engine::Handle<engine::Animator> _myAnim;
  bool isTransiting = false;
  engine::Handle<engine::Label> MoneyText;
  engine::Handle<engine::Label> HeartText;
  int _currenZoneIndex = 0;
  /// Distance between two cards (canvas pixels), measured on the first frame.
  float zoneOffset = 0;
  std::vector<std::string> zoneNameArrays_CN = {"任务 1", "任务 2", "任务 3", "任务 4", "任务 5"};
  std::vector<std::string> zoneNameArrays_EN = {"MISSION 1", "MISSION 2", "MISSION 3", "MISSION 4", "MISSION 5"};
  bool clickedPlay = false;
  bool clickNoReset = false;
  bool clickYesReset = false;
  bool clickNoQuit = false;
  bool clickYesQuit = false;
  engine::Handle<engine::AudioSource> _audioSource;
  int _clickUnlockHiddenButtonCount = 0;
  int _clickUnlockKeyButtonCount = 0;
  /// Taps on each hidden button that open the centred zone (both counters at once).
  int hiddenUnlockTarget = 7;
  int keyUnlockTarget = 3;
  /// Character avatars by skin index.
  std::vector<std::string> Avatars;
  bool _isShowQuitPopup = false;

  static void DeclareFields(engine::Fields<MainMenuScript>& f);

  /// The stored "Czone", kept inside the zone list.
  static int GetCurrentZone(engine::Engine& engine);
  void SetCurrentZone();
  /// Counts the coin label up (or down) to the stored coins.
  void RefreshMoney();
  /// Length of the menu's "Show" clip; 0 without one.
  float GetFirstShowTime() const;
  bool ZoneIsUnlocked() const;
  int currentZoneIndex() const { return _currenZoneIndex; }

  void ChooZone(bool IsNext);
  void OnClickNextZone();
  void OnClickPreviousZone();
  void OnClickPlay();
  void OnClickUnlockNowBtn();
  void OnClickReset();
  void OnClickYes();
  void OnClickNo();
  void Quit();
  void OnClickYesQuit();
  void OnClickNoQuit();
  void OnClickSetting();
  void OnClickHideSetting();
  void OnClickSound();
  void OnClickMusic();
  /// 2: free-coin video; 3: free-heart video; any other number opens the shop on that tab.
  void OnClickButtonShop(int TabNumber);
  void OnClickLike();
  void OnClickLeaderBoardButton() {}
  void OnClickAchievementButton() {}
  void ClickUnlockHiddenButton();
  void ClickUnlockKeyButton();
  void LevelUnlock();
  /// The panel that tells how zones open.
  void OnClickUnlockRequest();
  void OnClickCloseUnlockRequest();
  void RewardBonus(int index);
  void CreateTargetBonus();
  /// The back key (Escape, or Home held) closes the open panel, or goes back to "Start".
  void OnPressEscape();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

  /// Coins granted by the free-coin video and hearts by the free-heart video.
  static constexpr int kVideoCoins = 200;
  static constexpr int kVideoHearts = 5;

 private:
  void ProcessZone();
  void ShowLocked();
  void RefreshCards();
  void ShowTitle();
  void UpdateZone();
  void MoveStrip(float seconds);
  void ShowProgress(float value);
  void Click();
  void StartLevel();
  const ZoneProperties* CurrentProperties() const;
  engine::Routine ChangeZone(bool next);
  engine::Routine PlayRoutine();
  engine::Routine HideReset();
  engine::Routine ShowQuit();
  engine::Routine HideQuit();
  engine::Routine HideSetting();
  engine::Routine CountUp();
  engine::Routine UnlockAnimation(int index);
  engine::RoutineId _changeRoutine = 0;
  engine::RoutineId _countRoutine = 0;
  /// The number the coin label shows while counting.
  int _shownMoney = 0;
  std::vector<int> _targetListeners;
  /// True while the padlock of a zone just bought springs open.
  bool _unlocking = false;
};

}  // namespace brassfang
