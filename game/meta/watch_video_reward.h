#pragma once
// The zone map's coin video: a rewarded video for the coin page's fixed amount, on the menu's
// own object.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/ads/ads_types.h"
#include "game/meta/shop_model.h"

namespace brassfang {

class MainMenuScript;

class WatchVideoReward : public engine::Component {
 public:
  MoneyDatabase moneyDatabase;
  bool isRecievedReward = false;
  engine::Handle<MainMenuScript> _mainmenu;

  /// The message of a paid video; `{0}` is the amount. The message box shows it without the
  /// colour markup, which its label does not draw.
  static constexpr const char* kReceivedMessage = "You have received:\n<color=#F6E91BFF>{0} COINS</color>";

  static void DeclareFields(engine::Fields<WatchVideoReward>& f);

  void OnClickWatchRewardVideo();
  void HandleRewardBasedVideoRewarded() { isRecievedReward = true; }
  void HandleInterstitialClosed();
  void RequestVideo() { isRecievedReward = false; }

  void Awake() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;
};

/// `text` without its colour markup ("<color=...>" and "</color>").
std::string WithoutColourMarkup(const std::string& text);

}  // namespace brassfang

namespace engine {

/// Written in data as {"freeCoin": 200}.
template <>
struct FieldCodec<brassfang::MoneyDatabase> : FieldCodecDefaultCopy<brassfang::MoneyDatabase> {
  static bool Read(const Json& j, brassfang::MoneyDatabase& v, LoadContext& ctx);
  static Json Write(const brassfang::MoneyDatabase& v) { return Json{{"freeCoin", v.freeCoin}}; }
};

}  // namespace engine
