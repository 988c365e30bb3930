/*
 * Turns configuration text into an active JSON section, then checks that section for a build
 * target and copies it into typed structs. Nothing is logged here: error lines go back to the
 * caller, and broken JSON becomes such a line because parsing runs with exceptions off. The text
 * form and the strict parsers at the end bridge loosely typed JSON and C++ types, so a number and
 * its quoted form read alike.
 */
#include "game/publisher_sdk/tq_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/text.h"

namespace brassfang {

const char* TqBuildTargetName(TqBuildTarget target) {
  switch (target) {
    case TqBuildTarget::Android: return "android";
    case TqBuildTarget::Wechat: return "wechat";
    // Editor shares the return below with values outside the enum.
    case TqBuildTarget::Editor: break;
  }
  return "editor";
}

// The match is exact and case-sensitive; on false, out keeps its old value.
bool ParseTqBuildTarget(const std::string& text, TqBuildTarget& out) {
  if (text == "editor") out = TqBuildTarget::Editor;
  else if (text == "android") out = TqBuildTarget::Android;
  else if (text == "wechat") out = TqBuildTarget::Wechat;
  else return false;
  return true;
}

namespace {

// The casts matter because isspace is undefined for negative char values, which UTF-8 bytes can
// be.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}

// Null counts as missing. Other types go through the text form, so a numeric 5 arrives as "5".
std::string StringMember(const TqJson& object, const char* key, const std::string& fallback) {
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return fallback;
  return TqTextForm(*it);
}

}  // namespace

TqConfigSource LoadLocalConfigText(const std::string& text, TqBuildTarget target, TqOtherConfig& other) {
  TqConfigSource out;
  TqJson doc = TqJson::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    out.errors.push_back("TqConfig/configs 不是有效的JSON对象！");
    return out;
  }
  auto otherIt = doc.find("other");
  // Only the presence of the key is tested, so a null value passes and gives empty text.
  bool hasId = otherIt != doc.end() && otherIt->is_object() && otherIt->contains("rn_app_id");
  if (!hasId) {
    out.errors.push_back("rn_app_id 未配置！组件不执行初始化！");
    return out;
  }
  other.rn_app_id = TqTextForm((*otherIt)["rn_app_id"]);
  const char* section = target == TqBuildTarget::Wechat ? "wechat" : "test";
  auto it = doc.find(section);
  // A missing section adds no error line, so callers have to look at config and not only at
  // errors.
  if (it != doc.end() && it->is_object()) out.config = *it;
  return out;
}

TqConfigSource LoadNativeConfigText(const std::string& text) {
  TqConfigSource out;
  TqJson doc = TqJson::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    out.errors.push_back("原生端配置不是有效的JSON对象！");
    return out;
  }
  out.config = std::move(doc);
  return out;
}

bool ValidateTqConfig(const TqJson& active, TqBuildTarget target, TqCommonConfig& config,
                      std::vector<std::string>& errors) {
  switch (target) {
    case TqBuildTarget::Wechat: {
      // Fails without adding an error line.
      if (!active.is_object()) return false;
      // Stops at the first missing key, so a call adds at most one line. It must run before the
      // reads below, since operator[] on a const JSON object requires the key to exist.
      for (const char* key : {"app_id", "banner_configs", "version", "reward_video_pos_id", "interstitial_configs"}) {
        if (!active.contains(key)) {
          errors.push_back(std::string("本地配置数据不包含‘") + key + "’字段，联系运营获取并配置");
          return false;
        }
      }
      TqWechatConfig w;
      w.appId = TqTextForm(active["app_id"]);
      w.bannerAdConfigs = active["banner_configs"];
      w.version = TqTextForm(active["version"]);
      w.reward_video_pos_id = TqTextForm(active["reward_video_pos_id"]);
      w.intersitialAdConfigs = active["interstitial_configs"];
      config.wechatConfig = std::move(w);
      return true;
    }
    case TqBuildTarget::Android: {
      // Starts from the struct's defaults, so an absent or null member keeps them, for example
      // version "1.0.0". This target has no required keys and cannot fail.
      TqNativeAndroidConfig a;
      if (active.is_object()) {
        a.appId = StringMember(active, "app_id", a.appId);
        a.version = StringMember(active, "version", a.version);
        a.channel = StringMember(active, "channel", a.channel);
      }
      config.androidConfig = std::move(a);
      return true;
    }
    case TqBuildTarget::Editor:
      // Resets the section to its defaults; the active configuration is not read.
      config.debugConfig = TqDebugConfig{};
      return true;
  }
  return false;
}

std::string TqTextForm(const TqJson& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  if (value.is_number_integer()) return value.dump();
  if (value.is_number_float()) {
    double d = value.get<double>();
    // Whole floats lose their fraction, so 3.0 becomes "3" and TqParseInt accepts it. Below 1e15
    // such values print exactly and fit the buffer; larger ones, like 2.5, keep their JSON form.
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.0f", d);
      return buffer;
    }
    return value.dump();
  }
  if (value.is_null()) return "";
  return value.dump();
}

std::optional<int> TqParseInt(const std::string& text) {
  std::string s = Trim(text);
  // from_chars does not accept a leading plus, so one is removed first.
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty()) return std::nullopt;
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Requiring the parse to reach the end refuses "12px" and "2.5"; a number too large for int
  // comes back as an error code.
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

std::optional<float> TqParseFloat(const std::string& text) {
  std::string s = Trim(text);
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  if (s.empty()) return std::nullopt;
  float value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars also reads "inf" and "nan", which the finite test turns away.
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> TqParseBool(const std::string& text) {
  std::string s = Trim(text);
  // Lowering lets the "True" and "False" of TqTextForm parse back; "1" or "yes" gives nullopt.
  s = engine::AsciiLower(s);
  if (s == "true") return true;
  if (s == "false") return false;
  return std::nullopt;
}

}  // namespace brassfang
