#pragma once
// The weapon data: one record per weapon with its ordered levels. The level reads the current
// level of a weapon (its ammunition and shot lifetime), the shop sells the next one. The list is
// data (resources "Data/GunDatabase").
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Resources;
}  // namespace engine

namespace brassfang {

/// One level of a weapon.
struct GunLevel {
  /// Ammunition given with the weapon at this level (for "Geranade" the number of grenades);
  /// 0 or less shows as unlimited.
  int cap = 0;
  /// Lifetime of the weapon's shots in seconds; 0 or less shows "--".
  float range = 0;
  /// Coin price of the upgrade from this level to the next.
  int money = 0;
};

/// One weapon.
struct GunData {
  /// Weapon key ("BulletN", "BulletM", ..., "Geranade").
  std::string id;
  /// English display name.
  std::string bulletName;
  /// Art path of the picture in the shop.
  std::string previewIcon;
  /// English word for the weapon's trait.
  std::string special;
  /// Level 0 first.
  std::vector<GunLevel> gunList;

  /// The level the weapon stands at: the last one while "max" is 1 or while "DefaultBullet"
  /// names this weapon (and is not "BulletN"); otherwise the stored "GUN_LEVEL_" + id, kept
  /// inside the list. 0 for a record without levels.
  int Index(const engine::Engine& engine) const;
  int MaxIndex() const { return static_cast<int>(gunList.size()) - 1; }
  /// gunList[Index]; a zero level for a record without levels.
  GunLevel CurrentLevel(const engine::Engine& engine) const;
  GunLevel MaxLevel() const { return gunList.empty() ? GunLevel{} : gunList.back(); }
  /// Stores "GUN_LEVEL_" + id = Index + 1.
  void Upgrade(engine::Engine& engine) const;
  bool empty() const { return id.empty() || gunList.empty(); }
};

struct GunDatabase {
  /// Display order.
  std::vector<GunData> gunList;

  /// The last record whose id contains `bulletName`; nullptr when none does.
  const GunData* Find(const std::string& bulletName) const;

  /// Reads {"gunList":[{"id":..., "gunList":[{"cap":..,"range":..,"money":..}]}]}. Bad members
  /// are logged with `fileForErrors` and keep their defaults; nullopt for a text that is not a
  /// JSON object.
  static std::optional<GunDatabase> FromJson(const std::string& text, const std::string& fileForErrors);
  /// Loads resources "Data/GunDatabase"; an empty list (logged) when missing or broken.
  static GunDatabase Load(const engine::Resources& resources, const std::string& path = "Data/GunDatabase");
};

}  // namespace brassfang
