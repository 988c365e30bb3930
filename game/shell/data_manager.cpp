/*
 * Keeps the promotion list in the preference store as raw text and parses it on each read, so a
 * broken text is noticed when the list is read and not when it is stored. ParseApps walks down to
 * the array of records and builds each AppInfo through Member and NumberMember, which tolerate
 * absent or mistyped members. Install states sit under one key per package, so storing a new list
 * leaves them as they were.
 */
#include "game/shell/data_manager.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_services.h"

namespace brassfang {

namespace {

// Absent and null members both give empty text, so a caller cannot tell them apart.
std::string Member(const nlohmann::json& record, const char* name) {
  auto it = record.find(name);
  if (it == record.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  return it->dump();  // a number sent without quotes still reads as its text
}

int NumberMember(const nlohmann::json& record, const char* name) {
  std::string text = Member(record, name);
  int value = 0;
  // from_chars stops at the first character that does not fit, so "12px" would yield 12; the
  // comparison of `end` below turns it into 0. A number too large for int is reported through
  // `ec`.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
    if (!text.empty()) engine::Log::Warn("CACHED_ADS: \"", name, "\" is not a number (\"", text, "\"); 0 used");
    return 0;
  }
  return value;
}

}  // namespace

void DataManager::SetCachedAds(engine::Engine& engine, const std::string& json) {
  engine::Preferences& store = Prefs(engine);
  prefs::Set(store, prefs::CACHED_ADS, json);
  store.Save();
}

std::vector<AppInfo> DataManager::ParseApps(const std::string& json) {
  std::vector<AppInfo> out;
  // The last argument turns exceptions off: broken text gives a discarded value, which the next
  // line tests.
  nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::Log::Warn("CACHED_ADS: the stored list is not a JSON object; no applications");
    return out;
  }
  auto embedded = doc.find("_embedded");
  if (embedded == doc.end() || !embedded->is_object()) return out;
  auto apps = embedded->find("apps");
  if (apps == embedded->end() || !apps->is_array()) return out;
  for (const auto& r : *apps) {
    if (!r.is_object()) continue;
    AppInfo a;
    a.Id = Member(r, "id");
    a.AppId = Member(r, "appId");
    a.PackageName = Member(r, "packageName");
    a.Description = Member(r, "description");
    a.IconURL = Member(r, "icon");
    a.Name = Member(r, "name");
    a.URL = Member(r, "url");
    a.Display_App = Member(r, "displayApp");
    a.zOrder = NumberMember(r, "zorder");
    a.Gold = NumberMember(r, "gold");
    out.push_back(std::move(a));
  }
  return out;
}

std::vector<AppInfo> DataManager::GetCachedAds(engine::Engine& engine) {
  engine::Preferences& store = Prefs(engine);
  // Without this test a list that was never stored could reach the parser and be logged as broken.
  if (!store.HasKey(prefs::CACHED_ADS.name)) return {};
  return ParseApps(prefs::Get(store, prefs::CACHED_ADS));
}

int DataManager::GetAppState(engine::Engine& engine, const std::string& PackageName) {
  // The default 0 is NotInstall, so a package with no record reads as not installed.
  return Prefs(engine).GetInt(prefs::DOWNLOAD_prefix + PackageName, 0);
}

void DataManager::SetAppState(engine::Engine& engine, const std::string& PackageName, int state) {
  engine::Preferences& store = Prefs(engine);
  store.SetInt(prefs::DOWNLOAD_prefix + PackageName, state);
  store.Save();
}

}  // namespace brassfang
