/*
 * Keeps the version of first play in the preferences, where -1 means not yet recorded.
 */
#include "game/shell/analytics.h"

#include "engine/platform/preferences.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_services.h"

namespace brassfang {

int Analytics::FirstPlay_Version(engine::Engine& engine) {
  return prefs::Get(Prefs(engine), prefs::NEW_USER);
}

void Analytics::SetFirstPlay_Version(engine::Engine& engine, int version) {
  engine::Preferences& store = Prefs(engine);
  if (prefs::Get(store, prefs::TutorialShow) != 0) return;
  // With -1 stored, a call with 12 writes 12; a later call with 13 returns here.
  if (prefs::Get(store, prefs::NEW_USER) != -1) return;
  prefs::Set(store, prefs::NEW_USER, version);
  store.Save();
}

}  // namespace brassfang
