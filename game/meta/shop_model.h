#pragma once
// The shop's data: the characters, the weapons and the coin page's reward, loaded once when the
// shop starts.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/meta/gun_database.h"
#include "game/shell/character_database.h"

namespace brassfang {

struct MoneyDatabase {
  /// Coins granted by the coin page's video.
  int freeCoin = 200;
};

class ShopModel : public engine::Component {
 public:
  std::string characterDatabasePath = "Data/CharacterDatabase";
  std::string gunDatabasePath = "Data/GunDatabase";
  /// The coin page's reward (kept in the scene data).
  int freeCoin = 200;

  CharacterDatabase characterDatabase;
  GunDatabase gunDatabase;
  MoneyDatabase moneyDatabase;

  static void DeclareFields(engine::Fields<ShopModel>& f) {
    f.Add("characterDatabasePath", &ShopModel::characterDatabasePath)
        .Add("gunDatabasePath", &ShopModel::gunDatabasePath)
        .Add("freeCoin", &ShopModel::freeCoin);
  }
  void Awake() override;
};

}  // namespace brassfang
