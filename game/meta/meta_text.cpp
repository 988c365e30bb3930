#include "game/meta/meta_text.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "game/shell/my_gamemanager.h"

namespace brassfang {

std::string MetaText(const std::string& english, const std::string& chinese) {
  return MyGamemanager::language == 0 ? chinese : english;
}

std::string RateGameUrl(engine::Engine& engine) {
  auto text = engine.resources().ReadDataFile("settings.json");
  if (!text) return {};
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) return {};
  auto shell = doc.find("shell");
  if (shell == doc.end() || !shell->is_object()) return {};
  auto url = shell->find("storePageUrl");
  return url != shell->end() && url->is_string() ? url->get<std::string>() : std::string();
}

int ParseShownNumber(const std::string& text, int fallback) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end ? value : fallback;
}

}  // namespace brassfang
