#pragma once
// The zone map's timed gift: at most once every five minutes a gift button shows; opening it
// either pays a random coin amount at once or offers three times that amount for a rewarded
// video. The time of the last appearance survives restarts ("TimeToGift").
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "game/ads/ads_types.h"

namespace brassfang {

class MainMenuScript;

class GiftPanel : public engine::Component {
 public:
  /// The gift button (hidden until a gift is due).
  engine::Handle<engine::GameObject> GiftBtn;
  static constexpr const char* key = "TimeToGift";
  bool isVideoRewarded = false;
  int RewardCoin = 0;
  /// The flying label that shows the amount.
  engine::Handle<engine::Label> TextShow;
  engine::Handle<MainMenuScript> _menu;
  std::string BoomSound = "GiftOpen";
  /// The burst played when the gift pays.
  engine::Handle<engine::GameObject> _party;
  /// The open gift's picture, shown on the button while it pays.
  std::string OpenSpt;
  /// Canvas pixels per world unit of the menu camera (the label's rise).
  float pixelsPerUnit = 100;

  static void DeclareFields(engine::Fields<GiftPanel>& f);

  /// The possible base amounts, one chosen uniformly.
  static constexpr int kAmounts[] = {50, 100, 150, 200, 250};
  /// Whole minutes since the last appearance above which the next gift shows.
  static constexpr int kMinutesBetweenGifts = 4;

  void Show();
  void SaveLastTime();
  void GiftReceive();
  void ReceiveCoin();
  void watchVideo();
  int RandomMoneyCoin();
  void ShowVideoAds();
  void HandleRewardBasedVideoRewarded() { isVideoRewarded = true; }
  void HandleInterstitialClosed();
  void OffGift();
  void OnRewarded();

  void Start() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;

 private:
  engine::Routine RewardRoutine();
  engine::Routine FlyText();
  engine::Routine HideAfterShrink();
  /// True from a tap on the gift until it is gone, so one gift pays once.
  bool _opened = false;
  std::string _closedSprite;
};

}  // namespace brassfang
