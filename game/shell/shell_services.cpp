#include "game/shell/shell_services.h"

#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"

namespace brassfang {

engine::Preferences& Prefs(engine::Engine& engine) {
  if (auto* p = engine.Get<engine::Preferences>()) return *p;
  engine::Log::Warn("no preferences store in this engine; an unsaved in-memory store is used");
  return engine.AddSubsystem(std::make_unique<engine::Preferences>(std::string()));
}

}  // namespace brassfang
