#pragma once
// The character records: eleven playable characters, each a skin of the soldier's skeleton with
// its shield bonus and bullet type. The list is data (resources "Data/CharacterDatabase"); the
// start scene copies the selected record into Context, the shop and the level read it.
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Resources;
}

namespace brassfang {

/// The character record's bullet type (not the soldier's weapon enumeration).
enum class BulletType { Basic = 0, CType = 1, LType = 2, DType = 3, SType = 4, MType = 5 };

/// One character.
struct SkinData {
  std::string SkinName;
  /// English quote, stored with a double quotation mark at each end.
  std::string Decription;
  /// Skeleton data of the character (resource path).
  std::string skeletonDataAsset;
  int coinBonus = 0;
  /// Skin name inside the skeleton data.
  std::string skinState;
  /// Shield bonus in a level; 0 or less means none.
  int shieldAmount = 0;
  BulletType bulletType = BulletType::Basic;
  /// Icon of the bullet type (art path).
  std::string bulletIcon;
  /// The character's key; the level picks its soldier template "Players/" + id.
  std::string id;
  int coinPrice = -1;
  int numberStar = 1;
  bool isFemale = false;
  bool HasMark = false;
  std::string MarkString;
  float SellOfPercent = 0;
  bool isNotAvailable = false;
};

/// The player's own selection, kept while another character is tried out.
struct DefaultSkinData {
  std::string id;
  std::string _skinstate;
  int numberSheild = 0;
  BulletType _bullet = BulletType::Basic;
  void Set(const std::string& Id, const std::string& skinstate, int number, BulletType bulletitem) {
    id = Id;
    _skinstate = skinstate;
    numberSheild = number;
    _bullet = bulletitem;
  }
};

struct CharacterDatabase {
  std::vector<SkinData> skinList;

  /// Reads the list from its JSON text ({"skinList":[{...}, ...]}). Bad members are logged with
  /// `fileForErrors` and keep their defaults; a text that is not a JSON object gives nullopt.
  static std::optional<CharacterDatabase> FromJson(const std::string& text,
                                                   const std::string& fileForErrors);
  /// Loads resources "Data/CharacterDatabase"; an empty list (logged) when missing or broken.
  static CharacterDatabase Load(const engine::Resources& resources,
                                const std::string& path = "Data/CharacterDatabase");
};

}  // namespace brassfang
