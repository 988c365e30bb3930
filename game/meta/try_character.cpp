#include "game/meta/try_character.h"

#include <algorithm>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_services.h"

namespace brassfang {

namespace key_character {

std::string Normalised(const std::string& stored, int count) {
  const size_t length = std::max(stored.size(), static_cast<size_t>(std::max(count, 1)));
  std::string text(length, '0');
  for (size_t i = 0; i < stored.size(); ++i)
    if (stored[i] == '1') text[i] = '1';
  text[0] = '1';
  return text;
}

bool IsOwned(const std::string& stored, int index) {
  if (index == 0) return true;
  return index > 0 && static_cast<size_t>(index) < stored.size() && stored[static_cast<size_t>(index)] == '1';
}

std::string WithOwned(const std::string& stored, int count, int index) {
  std::string text = Normalised(stored, count);
  if (index >= 0 && index < count) text[static_cast<size_t>(index)] = '1';
  return text;
}

}  // namespace key_character

TryCharacter& TryCharacter::Instance(engine::Engine& engine) {
  for (TryCharacter* t : engine.FindObjectsOfType<TryCharacter>(true))
    if (t->_isInstance) return *t;
  engine::GameObject* holder = engine.NewObject("TryCharacter");
  return *holder->AddComponent<TryCharacter>();  // its Awake makes it the instance and keeps it
}

int TryCharacter::CharacterCount() const {
  return std::max(1, static_cast<int>(_characterDatabase.skinList.size()));
}

void TryCharacter::Awake() {
  _characterDatabase = CharacterDatabase::Load(engine().resources(), characterDatabasePath);
  engine::Preferences& store = Prefs(engine());
  const char* type = store.TypeName(KeyCharacter);
  const bool isText = type && std::string_view(type) == "string";
  const std::string stored = store.GetString(KeyCharacter, "");
  const std::string shaped = key_character::Normalised(stored, CharacterCount());
  if (type && !isText) {
    engine::Log::Warn("stored \"", KeyCharacter, "\" is a number, not a text of flags; stored as \"", shaped, "\"");
  } else if (type && shaped.compare(0, stored.size(), stored) != 0) {
    engine::Log::Warn("stored \"", KeyCharacter, "\" is damaged (\"", stored,
                      "\"): positions other than '1' read as not owned; stored as \"", shaped, "\"");
  }
  if (!(isText && shaped == stored)) {
    store.SetString(KeyCharacter, shaped);
    store.Save();
  }

  for (TryCharacter* t : engine().FindObjectsOfType<TryCharacter>(true)) {
    if (t != this && t->_isInstance) {
      engine().Destroy(&gameObject());
      return;
    }
  }
  _isInstance = true;
  if (!gameObject().parent()) engine().DontDestroyOnLoad(&gameObject());
}

void TryCharacter::UpdateGoldChest(int zoneIndex) {
  int coins = 0;
  if (zoneIndex < 0 || zoneIndex >= static_cast<int>(SumGoldChest.size())) {
    engine::Log::Warn("TryCharacter: no star target for zone ", zoneIndex, " (", SumGoldChest.size(),
                      " zones listed); GoldChest 0");
  } else if (SumGoldChest[static_cast<size_t>(zoneIndex)] < 0) {
    engine::Log::Warn("TryCharacter: star target ", SumGoldChest[static_cast<size_t>(zoneIndex)], " of zone ",
                      zoneIndex, " is negative; GoldChest 0");
  } else {
    coins = SumGoldChest[static_cast<size_t>(zoneIndex)];
  }
  prefs::Set(Prefs(engine()), prefs::GoldChest, coins);
}

int TryCharacter::GetGoldChest() { return prefs::Get(Prefs(engine()), prefs::GoldChest); }

bool TryCharacter::CheckBought(int index) {
  return key_character::IsOwned(Prefs(engine()).GetString(KeyCharacter, "1"), index);
}

void TryCharacter::BoughtItemAtIndex(int index) {
  const int count = CharacterCount();
  if (index < 0 || index >= count) {
    engine::Log::Warn("BoughtItemAtIndex: character ", index, " is outside the list of ", count, "; ignored");
    return;
  }
  engine::Preferences& store = Prefs(engine());
  store.SetString(KeyCharacter, key_character::WithOwned(store.GetString(KeyCharacter, ""), count, index));
  store.Save();
}

}  // namespace brassfang
