/*
 * Loads both databases from their paths and passes the scene's reward amount on to the coin page's
 * data.
 */
#include "game/meta/shop_model.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace brassfang {

void ShopModel::Awake() {
  characterDatabase = CharacterDatabase::Load(engine().resources(), characterDatabasePath);
  gunDatabase = GunDatabase::Load(engine().resources(), gunDatabasePath);
  // Corrected before the copy, or the reward would carry a negative amount.
  if (freeCoin < 0) {
    engine::Log::Warn("ShopModel: freeCoin ", freeCoin, " is negative; 0 is used");
    freeCoin = 0;
  }
  moneyDatabase.freeCoin = freeCoin;
}

}  // namespace brassfang
