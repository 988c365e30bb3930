#pragma once
// The video continue of the level's defeat screen: up to two video attempts per screen; a video
// watched to the end respawns the player and counts the level's video continue ("Ads"). A video
// that was skipped, failed or closed pays nothing and resumes the board's countdown from the
// number it showed. At start it binds itself to the defeat panel it sits on.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/label.h"

namespace brassfang {

class VendorVideoAds : public engine::Component {
 public:
  static constexpr const char* kNoVideo = "No videos to show!";
  static constexpr const char* kNoMoreVideo = "Oop! No videos to show!";
  static constexpr const char* kCancelled = "Video was cancelled!";

  /// The label that tells the player no video is available (hidden until needed).
  engine::Handle<engine::Label> netWorkErrorText;
  bool isRecievedReward = false;
  int counter = 0;
  bool isShowing = false;

  /// The defeat panel and the level, as far as they are attached (each hook may be empty; Start
  /// binds the panel's when none is set).
  struct Panel {
    std::function<void()> CancelFail;
    std::function<void()> ContinueCount;
  };
  Panel _panel;
  /// The level controller's Respawn, RestoreHealth and IncreaseDieTime, in that order.
  std::function<void()> respawnPlayer;
  /// Shows a message box with one button (text, button text).
  std::function<void(const std::string&, const std::string&)> showMessageYes;
  /// The store analytics report of a spawn video.
  std::function<void()> logSpawn;

  static void DeclareFields(engine::Fields<VendorVideoAds>& f) {
    f.Add("netWorkErrorText", &VendorVideoAds::netWorkErrorText);
  }

  void Start() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;
  /// Bound to the defeat screen's video button.
  void ShowRewardedAd();
  /// The text the label shows now ("" without a label).
  std::string errorText() const { return _errorText; }

 private:
  void TryVideo();
  void OnVideoClosed();
  void SetErrorText(const std::string& text, bool show);
  std::string _errorText;
};

}  // namespace brassfang
