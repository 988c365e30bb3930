#pragma once
// The level controller: one per level scene, reachable as GameController::instance. It makes
// the player body of the selected character at the start or at the last checkpoint, points the
// camera at it, fades the level in, runs pause and resume, the back key, the sound and music
// toggles, the buttons that leave the level, the win, the defeat and the three continues, and
// forwards the on-screen buttons to the soldier. It also holds the level economy: coin and
// heart balances, the flying coins that kills release, the star bar and the HUD counters.
//
// Buttons wired in data call the On... methods by name (Button onClickMethod). The soldier, its
// health, the enemies, the spawn points and the defeat panel are reached through the interfaces
// of level_hooks.h and skipped when absent.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "game/level/level_hooks.h"
#include "game/level/object_pooler.h"

namespace brassfang {

class CheckHeadPlayer;

class GameController : public engine::Component {
 public:
  // Stored keys the controller names.
  static inline const std::string countTimeDie = "countTimeDie";
  static inline const std::string numberStar = "CurrentStar";

  /// The running level's controller (null between levels).
  static inline engine::Handle<GameController> instance;
  /// The coin balance when the level was created, lowered by every coin spent in it; the coins
  /// earned in the level are the balance minus this.
  static inline int _currentGoldChest = 0;

  // Scene references -------------------------------------------------------------------------
  /// Click sound of the level's buttons (clip name under data/audio).
  std::string clickedBtnSound = "Click";
  /// Screen-edge walls that move with the camera. The right one is active only while a stop
  /// zone holds the player; enemies read both to know whether they are on screen.
  engine::Handle<engine::GameObject> rightBounder;
  engine::Handle<engine::GameObject> leftBounder;
  /// [0] the jump button, [1] the grenade button.
  std::vector<engine::Handle<engine::Image>> buttonImages;
  engine::Handle<engine::Label> grenadeLbl;
  engine::Handle<engine::Label> armorLbl;
  engine::Handle<engine::Label> moneyLbl;
  engine::Handle<engine::Label> HeartText;
  /// The background object (carries the background spawner when the level has one).
  engine::Handle<engine::GameObject> background;
  /// Resource path of the weapon list the soldier reads.
  std::string gundataBase = "Data/GunData";
  /// "zone1" .. "zone5": selects the per-zone keys.
  std::string zoneName = "zone1";
  /// The scene a restart loads; empty: the zone's own level scene (LevelSceneName). A level
  /// played on another map with a zone's data (the test course) names itself here.
  std::string levelScene;
  /// The six heart icons of the HUD, handed to the player's health.
  std::vector<engine::Handle<engine::GameObject>> heartSprites;
  engine::Handle<engine::GameObject> bloodyScreen;
  engine::Handle<engine::GameObject> joyStickObj;
  engine::Handle<engine::GameObject> settingControlPanel;
  engine::Handle<ObjectPooler> enemyPooler;
  engine::Handle<ObjectPooler> bulletPooler;
  engine::Handle<ObjectPooler> effectPooler;
  /// The HUD's weapon icon and the icon of each weapon number.
  engine::Handle<engine::Image> _AmmoSprt;
  std::vector<std::string> _gunSpri;
  /// Full-screen image of the fade-in.
  engine::Handle<engine::Image> BackPanel;
  /// [0] on, [1] off: the music and sound buttons.
  std::vector<std::string> musicBtnSprites;
  engine::Handle<engine::Image> musicBtnImage;
  engine::Handle<engine::Image> soundBtnImage;
  engine::Handle<engine::GameObject> pausePanel;
  engine::Handle<engine::GameObject> pauseBackground;
  engine::Handle<engine::GameObject> winPanel;
  /// The defeat panel's object; when unset, the first component of the scene that is a defeat
  /// panel (ILevelLosePanel) is used.
  engine::Handle<engine::GameObject> failedPanel;
  /// The sprite handed to the video-reward pickups.
  std::string _tableSpr;
  /// The star bar: each child is a filled star image.
  engine::Handle<engine::GameObject> StarsPanel;
  /// The camera child that says "GO" when a stop zone opens.
  engine::Handle<engine::GameObject> goText;
  /// The camera (with its follow behaviour); default: the main camera.
  engine::Handle<engine::GameObject> cameraObject;

  // Tuning (data) ----------------------------------------------------------------------------
  /// Coins a continue costs.
  int continueCoinPrice = 2500;
  /// Coins each flying coin is worth.
  int coinValue = 10;
  /// Seconds between two coins of one reward.
  float coinIntervalSeconds = 0.2f;
  /// Longest real time a caught coin waits before the store is saved to disk.
  float coinSaveSeconds = 2;
  /// Flying coin speed (units per second) when the coin object does not set one.
  float coinSpeed = 12;
  /// Seconds of the fade-in, and the wait before the black panel is hidden.
  float fadeInSeconds = 4;
  /// Unpaused seconds of play before the in-level interstitial is requested.
  float interstitialAfterSeconds = 3;
  /// Seconds the pause panel takes to appear (the game freezes after them) and to go.
  float panelSeconds = 0.5f;
  /// Seconds after a continue during which enemy shots pass through the player.
  float respawnImmunitySeconds = 3;
  /// Height above a checkpoint at which the player starts.
  float checkpointStartHeight = 2;

  static void DeclareFields(engine::Fields<GameController>& f);

  // State --------------------------------------------------------------------------------------
  bool isPlaying = false;
  bool isWin = false;
  bool _isPause = false;
  /// The pause panel has finished appearing.
  bool _isShowPopup = false;
  /// Seconds of unpaused play.
  float _gameTime = 0;
  bool _isRequestedAds = false;
  /// The back key press under way closed a box or popup: it does not pause or resume.
  bool _backKeyTakenByBox = false;
  /// Remaining time of the coin label's pulse.
  float _coinTextScaleTime = 0;
  /// Coins caught since the store last reached the disk, and the real time since then.
  bool _coinsUnsaved = false;
  float _coinSaveClock = 0;
  /// Coins to earn in this level to fill every star ("GoldChest").
  int maxGoldChest = 0;
  /// The checkpoints, left to right.
  std::vector<engine::Handle<CheckHeadPlayer>> listStopObject;
  /// The level's spawn points; each adds itself (AddEnemySpawner).
  std::vector<engine::Handle<engine::Component>> listEnemySpawner;
  /// Subscribers to the coin price of a continue (the continue board's price labels).
  std::vector<std::function<void(int)>> _updatePrice;

  // Lifecycle --------------------------------------------------------------------------------
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

  // Buttons ----------------------------------------------------------------------------------
  void OnClickPause();
  void OnClickResume();
  void OnClickRestart();
  void OnClickHome();
  void OnClickButtonShop();
  void OnClickLike();
  /// Opens the control layout panel (from the pause panel): the real controls and the pause
  /// panel give way to it until its Done.
  void OnClickConfigController();
  void OnClickSound();
  void OnClickMusic();
  void OnClickBuyToRespawn();
  void OnClickBuyHeartsToRespawn();
  void OnClickWatchVedioToRespawn();
  void OnJumpPlayer();
  void OnUpJumpButton();
  void OnThrowGrenade();
  void OnUpGrenadeButton();
  void OnPlayerFire(bool _isFire);
  void SetRotateHand(bool _isRotate);
  void ResetHandRotation();

  // Called by other parts of the level -------------------------------------------------------
  /// The zone's last enemy died. Once won, the level stays won.
  void Win();
  /// The player died (called 2.5 s after the death). Does nothing once the level is won.
  void Lose();
  /// A continue: the player lives again where it fell (or at its respawn spot).
  void Respawn();
  void RestoreHealth();
  /// "countTimeDie" + 1.
  void IncreaseDieTime();
  /// "istry" is 1 (a character is being tried out).
  bool isTrying() const;
  /// "countTimeDie": continues used in this level.
  int getTimeDie() const;
  /// Hearts the next continue costs: "countTimeDie" x ("Czone" + 1).
  int getHeartRequiet() const;
  /// Sends the coin price of a continue to the `_updatePrice` subscribers.
  void UpdatePriceLife();
  void BonusHealth(int j);
  void PlayerChangeGun(int number);
  const std::string& GetSpriteTable() const { return _tableSpr; }
  /// A spawn point joins the level (spawn points call this when the level starts).
  void AddEnemySpawner(engine::Component* spawner);

  // Economy ------------------------------------------------------------------------------------
  static int GetDollar(engine::Engine& engine);
  static int GetHearts(engine::Engine& engine);
  /// Adds and saves; no clamping (a negative amount subtracts).
  static void AddDollar(engine::Engine& engine, int _dollar);
  /// A coin caught during play: the balance changes at once, the store reaches the disk at most
  /// every `coinSaveSeconds` of real time (and at every other save, pause, leaving and quitting),
  /// so a shower of coins costs no synced write per coin.
  void AddDollarInPlay(int _dollar);
  /// Saves the store now if coins were caught since it was last saved; in play
  /// (`waitForDisk` false) the store finishes the write between frames.
  void SaveCaughtCoins(bool waitForDisk = true);
  static void AddHearts(engine::Engine& engine, int hearts);
  /// False, with nothing changed, when the balance is below `dollar`; otherwise spends it (and
  /// lowers _currentGoldChest by it, so stars already earned stay full), saves, true.
  static bool SubtractDollar(engine::Engine& engine, int dollar);
  static bool SubtractHearts(engine::Engine& engine, int hearts);
  /// The coin label shows the balance, then the star bar is recomputed.
  void UpdateDollarStatus();
  void UpdateGoldChest();
  int getNumberStar() const;
  /// Releases flying coins worth `_dollar` (one per `coinValue`, the rest dropped) at `_pos`.
  /// Runs on the controller, so a reward outlives the enemy that paid it.
  void CollectDollar(int _dollar, engine::Vec2 _pos);
  void SetCointTextTimeScale();
  /// The ammunition label: 1000 shows "∞"; negative shows "0" in red; 0 red; else white.
  void ChangeNumberOfArmor(int armor);
  void ChangeNumberOfGrenade(int _grenadeNum);
  /// The HUD's weapon icon shows weapon `Sprt`.
  void UpdateAmmo(int Sprt);
  /// Star fills as the bar shows them (tests, the defeat board).
  std::vector<float> StarFills() const;

  // For the level's pieces -------------------------------------------------------------------
  engine::GameObject* player() const { return _playerTrans.Get(); }
  ILevelPlayer* playerControl() const;
  engine::FollowCamera* followCamera() const;
  /// The camera follows the player (false while a stop zone holds the screen).
  bool cameraFollowing() const;
  void SetCameraFollow(bool on);
  /// Screen edges in world x (the bounders' positions; the camera view when they are absent).
  float LeftEdgeX() const;
  float RightEdgeX() const;
  /// Where the player started or will respawn when no checkpoint is stored.
  engine::Vec2 startPosition() const { return _startPosition; }
  /// Plays a clip once through the game's sound player (AudioManager).
  void PlaySound(const std::string& clip);
  /// "MainGame" for zone1, else "MainGame_" + the zone name.
  std::string LevelSceneName() const;
  /// The scene a restart loads: `levelScene`, or the zone's level scene.
  std::string RestartSceneName() const { return levelScene.empty() ? LevelSceneName() : levelScene; }
  /// The body resource of character `id`: "Players/" + id when the id, in lower case, contains
  /// "8", "7", "9", "10" or "11" (the characters with a body of their own), else
  /// "Players/NewPlayer".
  static std::string PlayerBodyPath(const std::string& id);

 private:
  void CreatePlayer();
  void PlacePlayerAtStart();
  void ApplySoundButtons();
  ILevelLosePanel* losePanel() const;
  engine::GameObject* losePanelObject() const;
  ILevelTutorial* tutorial() const;
  bool TutorialDone() const;
  bool TutorialAllowsFreeze() const;
  bool PanelShown(const engine::Handle<engine::GameObject>& panel) const;
  void ShowPanel(engine::GameObject* panel, bool show);
  void SetMusicMuted(bool muted);
  engine::Routine FadeIn();
  engine::Routine PauseAppear();
  engine::Routine HideRoutine();
  engine::Routine UnmuteRoutine();
  engine::Routine ReleaseCoins(int count, engine::Vec2 pos);
  engine::Routine StarHighlight(int full);
  engine::Routine RespawnImmunity();

  engine::Handle<engine::GameObject> _playerTrans;
  engine::Handle<engine::AudioSource> _audioSource;
  engine::Vec2 _startPosition;
  engine::RoutineId _appearRoutine = 0;
  engine::RoutineId _immunityRoutine = 0;
  int _lastHighlight = 0;
  bool _loggedBadStarBar = false;
};

}  // namespace brassfang
