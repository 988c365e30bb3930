#pragma once
// Shared advert records of the SDK: locations, one request, the per-location permission, the
// advert kinds and states, and the rewarded-video result contract.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"

namespace engine {
class GameObject;
}

namespace brassfang {

/// Advert locations: the numbers that name the game's screens.
struct TqAdLocation {
  static constexpr int None = 0;
  static constexpr int Home = 1;
  static constexpr int Level = 2;
  static constexpr int Skin = 3;
  static constexpr int Game = 4;
  static constexpr int Pause = 5;
  static constexpr int Over = 6;
  /// The periodic interstitial.
  static constexpr int Periodic = 99999;
};

/// One advert request.
struct TqAdParame {
  int location = 0;
  /// The request comes from a refresh timer.
  bool isTimeRefresh = false;
  /// The screen object a widget is attached to, or none.
  engine::Handle<engine::GameObject> parent;
  /// Margins in the parent's units, -1 when not set.
  float left = -1, top = -1, right = -1, bottom = -1;
  float scale = 1;
  /// Screen size in pixels when the request was made.
  int winSizeWidth = 0, winSizeHeight = 0;

  TqAdParame() = default;
  TqAdParame(int location_, bool isTimeRefresh_) : location(location_), isTimeRefresh(isTimeRefresh_) {}
  TqAdParame(engine::GameObject* parent_, float left_, float top_, float right_, float bottom_, float scale_ = 1);

  /// "adParame: #location=.. #parent=.. #left=.. ..." for logs.
  std::string ToString() const;
  /// JSON text of the members in declaration order, "parent" always null (the Android request).
  std::string ToJsonText() const;
};

/// The server permission of one location.
struct TqAdConfig {
  int location = -1;
  bool show_banner_ad = true;
  bool show_intersitial_ad = true;
  /// "#location=.. #show_banner_ad=True #show_intersitial_ad=True".
  std::string ToString() const;
};

/// The table location -> permission, read from "ad_location_configs". A bad element (not an
/// object, a location or a switch that does not parse, a repeated location) is skipped with an
/// error line; the table never raises.
class TqAdConfigTable {
 public:
  void Load(const nlohmann::json& adLocationConfigs);
  /// The location's permission; a location without an element allows both.
  TqAdConfig Get(int location) const;
  size_t size() const { return _configs.size(); }

 private:
  std::map<int, TqAdConfig> _configs;
};

enum class RnAdType {
  BANNER = 1,
  INTERSTITIAL = 2,
  REWARD_VIDEO = 3,
  SPLASH = 4,
  NATIVE_BANNER = 5,
  NATIVE_INTERSTITIAL = 6,
  NATIVE_ICON = 7,
  INTERSTITIAL_VIDEO = 8,
  NATIVE = 9,
  NATIVE_TEMPLATE = 10,
  NATIVE_SPLASH = 11,
  NATIVE_TEMPLATE_SPLASH = 12,
  NATIVE_TEMPLATE_INTERSTITIAL = 13,
  NATIVE_TEMPLATE_BANNER = 14,
};

enum class RnAdStatus {
  REQUEST = 0,
  REQUEST_SUCCESS = 1,
  REQUEST_FAIL = 2,
  SHOW_SUCCESS = 3,
  SHOW_FAIL = 4,
  CLICK = 5,
  REWARD_SUCCESS = 6,
  REWARD_FAIL = 7,
  AD_ID_REQUEST = 10,
  AD_ID_REQUEST_SUCCESS = 11,
  AD_ID_REQUEST_FAIL = 12,
};

/// The result contract of every rewarded video: exactly one of the two is called.
struct RewardVideoCallBack {
  std::function<void()> onSuccess;
  std::function<void(const std::string&)> onFail;
};

}  // namespace brassfang
