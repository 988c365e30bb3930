/*
 * Turns advert requests and permissions into text for logs and the Android request, and builds the
 * location-to-permission table from JSON. Loading takes each value's text form and parses that
 * strictly, so 3, "3" and 3.0 name the same location. An element is taken whole or skipped with an
 * error line, and a lookup that finds nothing allows both advert kinds.
 */
#include "game/publisher_sdk/tq_ad_types.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "game/publisher_sdk/tq_config.h"
#include "game/publisher_sdk/tq_utils.h"

namespace brassfang {

namespace {
std::string Number(float v) {
  char buffer[32];
  // %g drops trailing zeros and keeps six significant digits, so the unset margin -1 prints as
  // "-1" and a half as "0.5".
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
  return buffer;
}
const char* TrueFalse(bool b) { return b ? "True" : "False"; }
}  // namespace

TqAdParame::TqAdParame(engine::GameObject* parent_, float left_, float top_, float right_, float bottom_, float scale_)
    : parent(parent_), left(left_), top(top_), right(right_), bottom(bottom_), scale(scale_) {}

std::string TqAdParame::ToString() const {
  engine::GameObject* p = parent.Get();
  return "adParame: #location=" + std::to_string(location) + "  #parent=" + (p ? p->name : std::string("null")) +
         " #left=" + Number(left) + " #top=" + Number(top) + " #right=" + Number(right) +
         " #bottom=" + Number(bottom) + " #scale=" + Number(scale);
}

std::string TqAdParame::ToJsonText() const {
  // ordered_json keeps insertion order; plain nlohmann::json would sort the keys by name.
  nlohmann::ordered_json j;
  j["location"] = location;
  j["isTimeRefresh"] = isTimeRefresh;
  j["parent"] = nullptr;
  j["left"] = left;
  j["top"] = top;
  j["right"] = right;
  j["bottom"] = bottom;
  j["scale"] = scale;
  j["winSizeWidth"] = winSizeWidth;
  j["winSizeHeight"] = winSizeHeight;
  return j.dump();
}

std::string TqAdConfig::ToString() const {
  return "#location=" + std::to_string(location) + " #show_banner_ad=" + TrueFalse(show_banner_ad) +
         " #show_intersitial_ad=" + TrueFalse(show_intersitial_ad);
}

void TqAdConfigTable::Load(const nlohmann::json& list) {
  // Cleared before the checks, so a missing or malformed list leaves an empty table, not the
  // entries of an earlier load.
  _configs.clear();
  if (!list.is_array()) {
    // Null counts as no list and stays silent.
    if (!list.is_null()) TqUtils::showLog("ad_location_configs 不是数组，忽略！ #value=" + list.dump(), TqLogType::Error);
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& element = list[i];
    std::string where = "ad_location_configs[" + std::to_string(i) + "]";
    if (!element.is_object() || !element.contains("location")) {
      TqUtils::showLog(where + " 配置无效，已跳过！ #value=" + element.dump(), TqLogType::Error);
      continue;
    }
    std::optional<int> location = TqParseInt(TqTextForm(element["location"]));
    if (!location) {
      TqUtils::showLog(where + " location无法解析，已跳过！ #value=" + element.dump(), TqLogType::Error);
      continue;
    }
    // The first accepted element wins. One skipped for a bad switch was never stored, so a later
    // element may still claim its location.
    if (_configs.count(*location)) {
      TqUtils::showLog(where + " location重复，已跳过！ #location=" + std::to_string(*location), TqLogType::Error);
      continue;
    }
    TqAdConfig config;
    config.location = *location;
    bool ok = true;
    for (auto [key, target] : {std::pair{"show_banner_ad", &config.show_banner_ad},
                               std::pair{"show_intersitial_ad", &config.show_intersitial_ad}}) {
      auto it = element.find(key);
      if (it == element.end() || it->is_null()) continue;  // absent: allowed
      std::optional<bool> b = TqParseBool(TqTextForm(*it));
      if (!b) {
        TqUtils::showLog(where + " " + key + "无法解析，已跳过！ #value=" + element.dump(), TqLogType::Error);
        // The break leaves only the switch loop; this flag makes the outer loop drop the whole
        // element, even when its other switch parsed.
        ok = false;
        break;
      }
      *target = *b;
    }
    if (ok) _configs[*location] = config;
  }
}

TqAdConfig TqAdConfigTable::Get(int location) const {
  auto it = _configs.find(location);
  if (it != _configs.end()) return it->second;
  (void)location;
  // The default carries location -1, not the number asked for.
  return TqAdConfig{};
}

}  // namespace brassfang
