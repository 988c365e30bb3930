#pragma once
// The publisher configuration: the typed sections built by validation, the fixed strings of the
// SDK, and the pure steps of reading a configuration (load the local file or the native text,
// validate it for a build target, the text form of a value). TqUtils and the operators' tool
// share these, so both give the same verdict and the same lines.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace brassfang {

using TqJson = nlohmann::json;

/// The build target the SDK serves.
enum class TqBuildTarget { Editor, Android, Wechat };

/// "editor", "android", "wechat".
const char* TqBuildTargetName(TqBuildTarget target);
bool ParseTqBuildTarget(const std::string& text, TqBuildTarget& out);

struct TqConstant {
  /// The Java class of the native Android SDK that every bridge call addresses.
  static constexpr const char* JniClassName = "aa.b.c.a";
  /// Preference keys of the analytics user id and device id.
  static constexpr const char* ST_KEY_UID = "st_key_uid";
  static constexpr const char* ST_KEY_UUID = "st_key_uuid";
};

struct TqWechatConfig {
  std::string appId;
  std::string version = "1.0.0";
  std::string reward_video_pos_id;
  TqJson bannerAdConfigs;       ///< stored, not interpreted
  TqJson intersitialAdConfigs;  ///< stored, not interpreted
};

struct TqNativeAndroidConfig {
  std::string appId;
  std::string version = "1.0.0";
  std::string channel = "1.0.0";
};

struct TqDebugConfig {
  std::string appId;
  std::string version = "1.0.0";
};

struct TqOtherConfig {
  std::string rn_app_id;
};

struct TqCommonConfig {
  std::optional<TqWechatConfig> wechatConfig;
  std::optional<TqDebugConfig> debugConfig;
  std::optional<TqNativeAndroidConfig> androidConfig;
  TqOtherConfig otherConfig;
};

/// Typed mirrors of the local file; reading does not go through them.
struct LocalConfigModel {
  std::string app_id, package_name, banner_id, intersititial_id, reward_video_id;
};
struct LocalConfigJsonArryModel {
  LocalConfigModel wechat, test;
};

/// The result of reading one configuration source.
struct TqConfigSource {
  /// The active configuration, or nullopt when the source gave nothing usable.
  std::optional<TqJson> config;
  /// Engine error lines met on the way (exact texts).
  std::vector<std::string> errors;
};

/// Reads the local file text (WeChat and editor builds): takes "other"."rn_app_id" into
/// `other` and returns the section "wechat" (WeChat build) or "test" (other builds).
TqConfigSource LoadLocalConfigText(const std::string& text, TqBuildTarget target, TqOtherConfig& other);
/// Reads the native configuration text (Android build): the whole JSON object.
TqConfigSource LoadNativeConfigText(const std::string& text);

/// Validates the active configuration for `target` and fills its section of `config`.
/// Returns false (with the engine error line in `errors`) when a required key is missing.
bool ValidateTqConfig(const TqJson& active, TqBuildTarget target, TqCommonConfig& config,
                      std::vector<std::string>& errors);

/// The text form of a value: a string unchanged, a boolean "True"/"False", a number in decimal;
/// null gives "" and objects and arrays their JSON text.
std::string TqTextForm(const TqJson& value);
/// Strict parses of a text form; nullopt when the text does not parse.
std::optional<int> TqParseInt(const std::string& text);
std::optional<float> TqParseFloat(const std::string& text);
/// "true"/"false" in any case (surrounding spaces ignored).
std::optional<bool> TqParseBool(const std::string& text);

}  // namespace brassfang
