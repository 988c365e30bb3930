#pragma once
// The character ownership flags ("KeyCharacter"): a text of '0' and '1', one per character of the
// character list, position 0 (the starting character) always '1'. Milestone rewards and the
// shop's character page write it; the try-a-character panel and the offers read it.
// `TryCharacter` is the one object that keeps the text in shape for the whole run. It also runs
// the try panel (a character the player does not own, played for one level after a completed
// rewarded video), keeps the offer panel (`NewOfferPanel`), stores the coins a zone's level asks
// for its stars and forwards camera shakes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/skeleton_graphic.h"
#include "game/ads/ads_types.h"
#include "game/shell/character_database.h"

namespace engine {
class Engine;
}

namespace brassfang {

/// The flags text rules on their own, for any stored text (what a damaged store gives included).
/// A position holding anything but '1' reads as not owned; a text longer than the list keeps its
/// extra positions, so flags of characters a later list brings back are not thrown away.
namespace key_character {
/// The stored text brought into shape for a list of `count` characters: missing → "1" + '0's,
/// shorter → padded with '0', every position '0' or '1', position 0 '1', never shorter than
/// before. `count` below 1 counts as 1.
std::string Normalised(const std::string& stored, int count);
/// Position `index` of `stored` is '1'; position 0 always is, outside the text never is.
bool IsOwned(const std::string& stored, int index);
/// `Normalised(stored, count)` with position `index` set to '1'. An index outside the list
/// (below 0, or `count` and up) changes nothing else and gives the normalised text.
std::string WithOwned(const std::string& stored, int count, int index);
}  // namespace key_character

class Shake_Mobile;

/// The panel that offers a marked character and leads to the shop's character page.
class NewOfferPanel : public engine::Component {
 public:
  engine::Handle<engine::SkeletonGraphic> graphic;
  engine::Handle<engine::Label> PlayerName;
  engine::Handle<engine::Label> SellOffText;
  engine::Handle<engine::Label> ShieldBonus;
  engine::Handle<engine::Label> CoinBonus;
  /// Its child images are the stars.
  engine::Handle<engine::GameObject> StartCounter;
  engine::Handle<engine::Image> BasicWeapon;
  std::string starOnSprite;
  std::string starOffSprite;
  /// Seconds between two poses.
  float poseSeconds = 5;
  int _stateIndex = 0;
  std::vector<std::string> states;

  static void DeclareFields(engine::Fields<NewOfferPanel>& f);
  void OnEnable() override;
  void OnDisable() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

  /// Shows `record`: stars, the sale text ("buy" when there is no sale), name, gun, bonuses.
  void UpdateCharacter(const SkinData& record);
  /// Its button: the shop opens on the character page.
  void GoToShopAndChooseCharacter();
  /// Its close button.
  void OffBtn();
  const SkinData& record() const { return _record; }

 private:
  SkinData _record;
  engine::RoutineId _routine = 0;
};

class TryCharacter : public engine::Component {
 public:
  /// The key of the flags text.
  static constexpr const char* KeyCharacter = "KeyCharacter";

  /// Where the one instance comes from when no scene brought it (with its panels).
  static constexpr const char* kTemplate = "Prefabs/Meta/TryCharacter";

  std::string characterDatabasePath = "Data/CharacterDatabase";
  /// Coins to earn in each zone's level (zone index order) to fill all its stars (scene data).
  std::vector<int> SumGoldChest;
  CharacterDatabase _characterDatabase;

  // The try panel (scene data) ------------------------------------------------------------------
  engine::Handle<engine::GameObject> Panel;
  engine::Handle<NewOfferPanel> OfferPanel;
  std::vector<engine::Handle<engine::Image>> StarCounter;
  engine::Handle<engine::Label> nameText;
  engine::Handle<engine::Label> decriptionText;
  engine::Handle<engine::Label> shieldText;
  engine::Handle<engine::GameObject> shieldIcon;
  engine::Handle<engine::Image> bulletIcon;
  engine::Handle<engine::SkeletonGraphic> graphic;
  std::string starOnSprite;
  std::string starOffSprite;
  /// Minutes between two try panels (and after a try).
  float minutesBetweenTries = 10;
  /// Video attempts one opening of the panel allows.
  int attemptsPerOpening = 2;
  /// Seconds between two poses of the presented character.
  float poseSeconds = 5;
  /// Sounds: the panel opening, a try granted.
  std::string showSound = "BoardShow";
  std::string trySound = "Reward";

  // State ------------------------------------------------------------------------------------
  std::vector<std::string> states;
  SkinData _currentSkinData;
  /// The player's own selection while a tried character plays.
  DefaultSkinData _DefaultSkinData;
  int _stateIndex = 0;
  bool isRecievedReward = false;
  /// The shop was opened from the offer panel.
  bool isShowHarleyQuinn = false;
  /// List index of the offered character.
  int counterCharacter = 0;
  /// Video attempts in the open try panel.
  int counter = 0;

  static void DeclareFields(engine::Fields<TryCharacter>& f);

  /// The one instance of this engine: the first one made (it survives scene loads), or made on
  /// first use from its template (or, without one, on a bare persistent object "TryCharacter").
  static TryCharacter& Instance(engine::Engine& engine);
  /// The instance when there is one (nothing is made).
  static TryCharacter* Existing(engine::Engine& engine);

  /// Loads the character list and brings the stored text into shape (created or padded; a
  /// damaged text is logged and rewritten with every '1' it held kept). The first instance stays
  /// for the whole run; a later copy (a scene loaded again) removes its own object.
  void Awake() override;

  /// Stores "GoldChest" for the level of zone `zoneIndex` about to start: its `SumGoldChest`, 0
  /// (logged) for a zone the list does not reach or a negative entry.
  void UpdateGoldChest(int zoneIndex);
  /// The stored "GoldChest" (default 0).
  int GetGoldChest();

  /// The character at list index `index` is owned. Index 0 always is.
  bool CheckBought(int index);
  /// Marks the character at list index `index` owned (and the starting character) and saves.
  /// An index outside the list is logged and changes nothing.
  void BoughtItemAtIndex(int index);
  /// Characters in the list (at least 1: the starting character).
  int CharacterCount() const;
  /// This is the engine's instance (false for a copy that removes itself).
  bool isInstance() const { return _isInstance; }

  void UpdateOfferShow(const SkinData& data, int index);
  /// Waits (across scene loads) until `sceneName` is the active scene; shows nothing.
  void ShowNewOffer(const std::string& sceneName);
  /// The try panel or the offer panel is shown.
  bool IsOpeningPanel() const;
  void CloseAllPanel();
  /// The try panel check: at least `minutesBetweenTries` since "TimeToTry" (a first check only
  /// stores the time) and a rewarded video ready; then a character not owned in "KeyCharacter",
  /// picked at random, is presented. Returns whether the panel opened.
  bool StartShowDemo();
  /// Presents `record` on the try panel.
  void SelectItem(const SkinData& record);
  /// The Try button: a rewarded video (two attempts per opening).
  void OnClickTry();
  /// The Back button: the panel closes and its attempts start again.
  void OnClickBackBtn();
  void HandleRewardBasedVideoRewarded() { isRecievedReward = true; }
  void HandleInterstitialClosed();
  /// The video's answer: only a video watched to the end grants the try.
  void OnVideoResult(ShowResult result);
  /// Plays the presented character: the own selection is kept, the level restarts with it.
  void ApplyNewDemo();
  /// The player's own character back into Context (the level calls this when a try ends).
  void RestoreSkin();
  void ShakeCamera(float shakePwr, float shakeDur);
  void UpdateCamera();
  void OnApplicationQuit() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

 private:
  engine::Routine WaitForScene(std::string sceneName);
  void Play(const std::string& clip);
  int64_t NowMilliseconds();
  bool _isInstance = false;
  engine::RoutineId _routine = 0;
  engine::Handle<Shake_Mobile> _shakeCam;
};

}  // namespace brassfang
