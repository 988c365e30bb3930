#pragma once
// The character ownership flags ("KeyCharacter"): a text of '0' and '1', one per character of the
// character list, position 0 (the starting character) always '1'. Milestone rewards write it;
// the try-a-character offers will read it. `TryCharacter` is the one object that keeps the text
// in shape for the whole run; it also stores the coins a zone's level asks for its stars.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/shell/character_database.h"

namespace engine {
class Engine;
}

namespace brassfang {

/// The flags text rules on their own, for any stored text (what a damaged store gives included).
/// A position holding anything but '1' reads as not owned; a text longer than the list keeps its
/// extra positions, so flags of characters a later list brings back are not thrown away.
namespace key_character {
/// The stored text brought into shape for a list of `count` characters: missing → "1" + '0's,
/// shorter → padded with '0', every position '0' or '1', position 0 '1', never shorter than
/// before. `count` below 1 counts as 1.
std::string Normalised(const std::string& stored, int count);
/// Position `index` of `stored` is '1'; position 0 always is, outside the text never is.
bool IsOwned(const std::string& stored, int index);
/// `Normalised(stored, count)` with position `index` set to '1'. An index outside the list
/// (below 0, or `count` and up) changes nothing else and gives the normalised text.
std::string WithOwned(const std::string& stored, int count, int index);
}  // namespace key_character

class TryCharacter : public engine::Component {
 public:
  /// The key of the flags text.
  static constexpr const char* KeyCharacter = "KeyCharacter";

  std::string characterDatabasePath = "Data/CharacterDatabase";
  /// Coins to earn in each zone's level (zone index order) to fill all its stars (scene data).
  std::vector<int> SumGoldChest;
  CharacterDatabase _characterDatabase;

  static void DeclareFields(engine::Fields<TryCharacter>& f) {
    f.Add("characterDatabasePath", &TryCharacter::characterDatabasePath)
        .Add("SumGoldChest", &TryCharacter::SumGoldChest);
  }

  /// The one instance of this engine: the first one made (it survives scene loads), or made on
  /// first use on a persistent object "TryCharacter".
  static TryCharacter& Instance(engine::Engine& engine);

  /// Loads the character list and brings the stored text into shape (created or padded; a
  /// damaged text is logged and rewritten with every '1' it held kept). The first instance stays
  /// for the whole run; a later copy (a scene loaded again) removes its own object.
  void Awake() override;

  /// Stores "GoldChest" for the level of zone `zoneIndex` about to start: its `SumGoldChest`, 0
  /// (logged) for a zone the list does not reach or a negative entry.
  void UpdateGoldChest(int zoneIndex);
  /// The stored "GoldChest" (default 0).
  int GetGoldChest();

  /// The character at list index `index` is owned. Index 0 always is.
  bool CheckBought(int index);
  /// Marks the character at list index `index` owned (and the starting character) and saves.
  /// An index outside the list is logged and changes nothing.
  void BoughtItemAtIndex(int index);
  /// Characters in the list (at least 1: the starting character).
  int CharacterCount() const;
  /// This is the engine's instance (false for a copy that removes itself).
  bool isInstance() const { return _isInstance; }

 private:
  bool _isInstance = false;
};

}  // namespace brassfang
