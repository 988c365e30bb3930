/*
 * Takes the two download addresses from Config, sends the requests and hands each answer to its
 * own Apply function. An answer passes its checks before anything changes: transport result, then
 * size, then JSON shape. The switches end up in static members of Context, while the list goes to
 * DataManager as raw text. An empty address or an engine without an HTTP client ends a load before
 * any request is made.
 */
#include "game/shell/more_game_context.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/http_client.h"
#include "game/shell/config.h"
#include "game/shell/context.h"
#include "game/shell/data_manager.h"

namespace brassfang {

namespace {

// Null when the engine has no HTTP client; `what` only names the skipped download in the log.
engine::HttpClient* Http(engine::Engine& engine, const char* what) {
  auto* http = engine.Get<engine::HttpClient>();
  if (!http) engine::Log::Warn("MoreGameContext: no HTTP client; ", what, " not loaded");
  return http;
}

/// True when `text` has the shape of a cross-promotion list: an object whose "_embedded"
/// object holds an "apps" array.
bool IsAppList(const std::string& text) {
  // With exceptions turned off, a parse error yields a discarded value. That is not an object, so
  // broken text is refused by the next line without a throw.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!doc.is_object()) return false;
  auto embedded = doc.find("_embedded");
  if (embedded == doc.end() || !embedded->is_object()) return false;
  auto apps = embedded->find("apps");
  return apps != embedded->end() && apps->is_array();
}

}  // namespace

void MoreGameContext::LoadGameConfig(engine::Engine& engine) {
  std::string url = Config::GAME_CONFIG_URI(engine);
  if (url.empty()) return;
  if (auto* http = Http(engine, "the remote switches")) http->Get(url, [](const engine::HttpResponse& r) { ApplyGameConfig(r); });
}

void MoreGameContext::ApplyGameConfig(const engine::HttpResponse& response) {
  if (!response.ok) {
    engine::Log::Warn("WWW Error: ", response.error);
    return;
  }
  // The size is tested before parsing, so an oversized body costs no parse. A body of exactly
  // 16384 bytes still passes; 16385 is refused.
  if (response.body.size() > kMaxConfigBytes) {
    engine::Log::Warn("MoreGameContext: the switches file is ", response.body.size(), " bytes (at most ",
                      kMaxConfigBytes, "); the switches are kept");
    return;
  }
  nlohmann::json doc = nlohmann::json::parse(response.body, nullptr, false);
  if (!doc.is_object()) {
    engine::Log::Warn("MoreGameContext: the switches file is not a JSON object; the switches are kept");
    return;
  }
  // Each switch is handled on its own: {"video": true, "facebook": 1} sets video, then warns about
  // facebook and leaves it as it was.
  auto apply = [&doc](const char* name, bool& target) {
    auto it = doc.find(name);
    if (it == doc.end()) return;
    if (it->is_boolean()) {
      target = it->get<bool>();
    } else {
      engine::Log::Warn("MoreGameContext: \"", name, "\" of the switches file is not a boolean; kept");
    }
  };
  apply("video", Context::video);
  apply("facebook", Context::facebook);
}

void MoreGameContext::LoadJSON(engine::Engine& engine) {
  std::string url = Config::MORE_GAME_URI(engine);
  if (url.empty()) return;
  auto* http = Http(engine, "the cross-promotion list");
  if (!http) return;
  // The callback runs later, so the engine must outlive the request: only its pointer is captured.
  engine::Engine* e = &engine;
  // The callback holds the engine, not a screen: the list is stored even when the map is gone.
  http->Get(url + "?type=0", [e](const engine::HttpResponse& r) { ApplyList(*e, r); });
}

bool MoreGameContext::ApplyList(engine::Engine& engine, const engine::HttpResponse& response) {
  if (!response.ok) {
    engine::Log::Warn("WWW Error: ", response.error);
    return false;
  }
  if (response.body.size() > kMaxListBytes) {
    engine::Log::Warn("MoreGameContext: the cross-promotion list is ", response.body.size(), " bytes (at most ",
                      kMaxListBytes, "); the stored list is kept");
    return false;
  }
  // Last check before the old list is replaced. An empty "apps" array passes, so a valid but empty
  // list does replace the stored one.
  if (!IsAppList(response.body)) {
    engine::Log::Warn("MoreGameContext: the answer is not a list of applications; the stored list is kept");
    return false;
  }
  DataManager::SetCachedAds(engine, response.body);
  return true;
}

// Makes none of ApplyList's checks; the text goes to the cache whatever it holds.
void MoreGameContext::Processjson(engine::Engine& engine, const std::string& jsonString) {
  DataManager::SetCachedAds(engine, jsonString);
}

}  // namespace brassfang
