#pragma once
// The chest of the level's win screen: when the level earned stars it shakes, and after a
// rewarded video watched to the end it bursts open on a random coin bonus that grows with the
// stars. It works once per win screen.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/selectable.h"
#include "game/ads/ads_types.h"

namespace engine {
class Random;
}

namespace brassfang {

/// A range of whole numbers.
struct RandomNumber {
  int minNumber = 0;
  /// Excluded.
  int maxNumber = 0;
  /// Uniform from minNumber up to maxNumber - 1 (minNumber when the range is empty).
  int Number(engine::Random& random) const;
};

class TreasueVideo : public engine::Component {
 public:
  bool isRecievedReward = false;
  bool isShowing = false;
  engine::Handle<engine::Button> _myBtn;
  /// The rotation at creation, given back after every shake.
  float _DefaultVector = 0;
  /// The open chest's picture.
  std::string Unlocker;
  engine::Handle<engine::Label> BonusText;
  /// The bonus by stars: entry 0 for one star, 1 for two, ...
  std::vector<RandomNumber> _bonusCoin;
  engine::Handle<engine::GameObject> LightImg;
  /// The flash when the lid flies open.
  engine::Handle<engine::Image> BlackImage;
  /// The opening sound.
  std::string _audio = "ChestOpen";
  /// Canvas pixels per world unit of the camera (the bonus label's rise).
  float pixelsPerUnit = 100;

  static void DeclareFields(engine::Fields<TreasueVideo>& f);

  void ShowRewardedAd();
  void HandleRewardBasedVideoRewarded() { isRecievedReward = true; }
  void HandleInterstitialClosed();
  /// The bonus for `stars` stars (0 with no entry to draw from).
  int BonusFor(int stars);
  /// The coins the chest paid when it opened (0 until then).
  int paidBonus() const { return _paid; }

  void Awake() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

 private:
  int Stars();
  void StopIdle();
  engine::Routine Open();
  engine::Tween _shake;
  engine::Tween _hop;
  int _paid = 0;
};

}  // namespace brassfang

namespace engine {

template <>
struct FieldCodec<brassfang::RandomNumber> : FieldCodecDefaultCopy<brassfang::RandomNumber> {
  static bool Read(const Json& j, brassfang::RandomNumber& v, LoadContext& ctx);
  static Json Write(const brassfang::RandomNumber& v);
};

}  // namespace engine
