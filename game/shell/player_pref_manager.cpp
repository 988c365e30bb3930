/*
 * Keeps the coin balance as one integer preference; adding reads the stored value and goes through
 * the setter, so 50 plus -20 stores 30.
 */
#include "game/shell/player_pref_manager.h"

#include "game/shell/pref_keys.h"
#include "game/shell/shell_services.h"

namespace brassfang {

int PlayerPrefManager::GetCoin(engine::Engine& engine) {
  return prefs::Get(Prefs(engine), prefs::USER_DATA_DOLLAR);
}

void PlayerPrefManager::SetCoin(engine::Engine& engine, int v) {
  engine::Preferences& store = Prefs(engine);
  prefs::Set(store, prefs::USER_DATA_DOLLAR, v);
  store.Save();
}

void PlayerPrefManager::AddCoin(engine::Engine& engine, int v) {
  SetCoin(engine, GetCoin(engine) + v);
}

}  // namespace brassfang
