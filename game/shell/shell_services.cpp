#include "game/shell/shell_services.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"

namespace brassfang {

engine::Preferences& Prefs(engine::Engine& engine) {
  if (auto* p = engine.Get<engine::Preferences>()) return *p;
  engine::Log::Warn("no preferences store in this engine; an unsaved in-memory store is used");
  return engine.AddSubsystem(std::make_unique<engine::Preferences>(std::string()));
}

std::string StorePageUrl(engine::Engine& engine) {
  auto text = engine.resources().ReadDataFile("settings.json");
  if (!text) return {};
  nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
  if (!doc.is_object()) return {};
  auto shell = doc.find("shell");
  if (shell == doc.end() || !shell->is_object()) return {};
  auto url = shell->find("storePageUrl");
  return url != shell->end() && url->is_string() ? url->get<std::string>() : std::string();
}

}  // namespace brassfang
