#pragma once
// Which characters are owned and how many rewarded videos were watched towards each. Entry k of
// each array belongs to the character with identifier number k (list index + 1); entry 0 is never
// used. Both arrays are stored as their 12 entries in decimal joined by "_"
// ("OwnCharaCters", "shopCharacterHasWatchVedio").
#include <array>
#include <string>

#include "engine/core/component.h"

namespace brassfang {

class MyGameDataManager : public engine::Component {
 public:
  static constexpr int kEntries = 12;
  using Entries = std::array<int, kEntries>;

  /// The one manager of this engine: found in the loaded scenes, or made on first use on a
  /// persistent object "MyGameDataManager".
  static MyGameDataManager& Instance(engine::Engine& engine);

  /// Reads both arrays from the store, records the first start ("isFirstPlayGame" = "false",
  /// "sound" = 1) and applies the global sound switch.
  void Init();
  /// Reads both arrays from the store (the first-start state where nothing is stored).
  void LoadArrays();

  /// The arrays; a manager asked before Init (a scene opened without the start scene) reads
  /// them from the store first, so it never works on, or stores, empty arrays.
  Entries& OwnCharacters() {
    EnsureLoaded();
    return _ownCharacters;
  }
  Entries& ShopCharacterHasWatchVedio() {
    EnsureLoaded();
    return _shopCharacterHasWatchVedio;
  }
  /// Marks character `charaID` (1..11) owned and stores the whole array.
  void GetNewCharacter(int charaID);
  /// Counts one more video towards character `charaID` (1..11) and stores the whole array.
  void AddShopCharacterHasWatchVedio(int charaID);

  /// The 12-entry text form ("0_1_0_0_0_0_0_0_0_0_0_0").
  static std::string Join(const Entries& entries);
  /// Reads fields 1..11 of `text` into entries 1..11 of `out` (field 0 is ignored). A field that
  /// is missing or not a decimal number keeps the value `out` holds (the first-start state).
  /// Returns false when any field was damaged.
  static bool ParseInto(const std::string& text, Entries& out);

 private:
  void LoadArray(const char* key, Entries& out, const Entries& firstStart);
  void EnsureLoaded();
  bool _loaded = false;
  Entries _ownCharacters{};
  Entries _shopCharacterHasWatchVedio{};
};

}  // namespace brassfang
