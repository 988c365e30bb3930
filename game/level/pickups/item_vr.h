#pragma once
// A video-reward crate: when the soldier stands near it and the player taps it, a rewarded video
// plays and a video watched to the end grants one reward drawn from the crate's weighted table
// (coins, hearts, or a weapon at its maximum level). A third tap bursts it for a few coins.
// `ItemVRSpawner` places crates from the enemy pool when the player comes near.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/enum_field.h"
#include "engine/core/fields.h"
#include "engine/core/random.h"

namespace brassfang {

enum class ItemVRType { add300 = 0, add500, add1000, add1HP, add2HP, addC, addL, addD, addM, addS, error };

/// One entry of a crate's reward table.
struct ListItem {
  ItemVRType _item = ItemVRType::add300;
  /// Icon art of the reward (shown in the floating label).
  std::string _image;
  /// Weight: the number of lots the entry gets in the draw.
  int percent = 1;
};

}  // namespace brassfang

template <>
struct engine::FieldCodec<brassfang::ItemVRType> : engine::NamedEnumCodec<brassfang::ItemVRType> {
  static constexpr const char* kNames[] = {"add300", "add500", "add1000", "add1HP", "add2HP", "addC",
                                           "addL",   "addD",   "addM",    "addS",   "error"};
};

template <>
struct engine::FieldCodec<brassfang::ListItem> : engine::FieldCodecDefaultCopy<brassfang::ListItem> {
  static bool Read(const Json& j, brassfang::ListItem& v, LoadContext& ctx);
  static Json Write(const brassfang::ListItem& v);
};

namespace brassfang {

class ItemVR : public engine::Component {
 public:
  /// The reward table.
  std::vector<ListItem> _listItem;
  /// The floating label: a canvas object whose "Text" child shows the reward and "Image" child
  /// its icon; it rises from the crate and hides itself one unit up.
  engine::Handle<engine::GameObject> TextShow;
  /// The tapping-hand hint and its resting height (local).
  engine::Handle<engine::GameObject> Hand;
  float HandY = 0;
  /// The glow behind the crate.
  engine::Handle<engine::GameObject> Light;
  /// The table the crate stands on (shows the level's table sprite).
  engine::Handle<engine::GameObject> _Table;
  /// Effect-pool name of the burst.
  std::string particleExplosion = "UnitExplosion";
  /// Sounds: a tap, the burst, a granted reward.
  std::string tapSound = "CrateTap";
  std::string burstSound = "CrateBurst";
  std::string rewardSound = "Reward";
  /// Coins of the burst.
  int burstCoins = 10;
  /// Horizontal distance (units) within which the player may tap the crate.
  float reach = 3;
  /// Height (units) above the crate where the label starts.
  float labelHeight = 1.2f;

  static void DeclareFields(engine::Fields<ItemVR>& f);

  // State ----------------------------------------------------------------------------------------
  engine::Handle<engine::GameObject> _playerTran;
  /// Taps that started a video.
  int counter = 0;
  bool isRewarded = false;
  bool isvideoReward = false;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;

  /// A tap on the crate (the pointer on its collider; tests call it directly).
  void OnTap();
  /// Grants one reward type and shows its label.
  void DoReward(ItemVRType nameTodo);
  /// Shows the floating label of `_name`.
  void ShowText(ItemVRType _name);
  /// The video's result.
  void OnVideoResult(bool finished);

  /// One draw from `table`: each entry gets `percent` lots, in table order; `error` for an empty
  /// table or one without lots.
  static ItemVRType Draw(const std::vector<ListItem>& table, engine::Random& random);
  /// The label text of a reward ("+300", "+1 HP", "+Bullet C", "there are no video !!").
  static std::string Label(ItemVRType type);
  /// The label text as shown in the interface language.
  static std::string ShownLabel(ItemVRType type);

  /// What the floating label shows now (empty when hidden).
  std::string shownText() const;

 private:
  void Burst();
  void PlaceLabel();
  void Play(const std::string& clip) const;
  float _labelRise = 0;
  bool _playingBeforeVideo = true;
};

/// Places a crate from the enemy pool once the player comes within `range` units, when a video
/// is available. Its object switches itself off when created: the level switches it on where
/// crates are wanted.
class ItemVRSpawner : public engine::Component {
 public:
  std::string Itemname = "ItemVR";
  float range = 12;
  engine::Handle<engine::GameObject> _item;
  engine::Handle<engine::GameObject> _player;
  bool isSpawned = false;

  static void DeclareFields(engine::Fields<ItemVRSpawner>& f) {
    f.Add("Itemname", &ItemVRSpawner::Itemname).Add("range", &ItemVRSpawner::range);
  }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  bool _madeOnce = false;
};

}  // namespace brassfang
