/*
 * Keeps the ownership and video counters in memory and writes an array back to the preferences in
 * full after each change. Reads go through LoadArrays, either from Init or on demand through
 * EnsureLoaded, and the writers call EnsureLoaded first so that a save cannot overwrite stored
 * progress with blanks. Join and ParseInto convert between an array and its text form.
 */
#include "game/shell/my_game_data_manager.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/preferences.h"
#include "game/shell/my_sound_manager.h"
#include "game/shell/pref_keys.h"
#include "game/shell/shell_services.h"

namespace brassfang {

MyGameDataManager& MyGameDataManager::Instance(engine::Engine& engine) {
  if (auto* found = engine.FindObjectOfType<MyGameDataManager>(true)) return *found;
  engine::GameObject* holder = engine.NewObject("MyGameDataManager");
  auto* manager = holder->AddComponent<MyGameDataManager>();
  // The manager made here must survive scene changes, as it holds the loaded arrays.
  engine.DontDestroyOnLoad(holder);
  return *manager;
}

std::string MyGameDataManager::Join(const Entries& entries) {
  std::string text;
  for (int k = 0; k < kEntries; ++k) {
    if (k) text += '_';
    text += std::to_string(entries[k]);
  }
  return text;
}

bool MyGameDataManager::ParseInto(const std::string& text, Entries& out) {
  std::vector<std::string_view> fields;
  std::string_view rest(text);
  while (true) {
    // On the last field `cut` is npos, so substr takes all that is left and the loop ends. Empty
    // text still gives one empty field.
    size_t cut = rest.find('_');
    fields.push_back(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  // Surplus fields also count as damage: with 13 fields, entries 1 to 11 are still read but the
  // result is false.
  bool intact = fields.size() == kEntries;
  for (int k = 1; k < kEntries; ++k) {
    if (k >= static_cast<int>(fields.size())) {
      intact = false;
      continue;
    }
    std::string_view f = fields[k];
    // Parsed into a local first, so a bad field never touches `out`. For "0_1_x", entry 1 becomes
    // 1, entries 2 to 11 keep their values and the result is false.
    int value = 0;
    auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), value);
    // The whole field must be consumed: "12a" is refused, while "-1" is accepted as a number.
    if (f.empty() || ec != std::errc() || end != f.data() + f.size()) {
      intact = false;
      continue;
    }
    out[k] = value;
  }
  return intact;
}

void MyGameDataManager::LoadArray(const char* key, Entries& out, const Entries& firstStart) {
  engine::Preferences& store = Prefs(engine());
  // The defaults go in first because ParseInto leaves damaged fields as they are. The repaired
  // array is not written back here; the stored text changes at the next save.
  out = firstStart;
  std::string text = store.GetString(key, "");
  if (text.empty()) return;
  if (!ParseInto(text, out)) {
    engine::Log::Warn("stored \"", key, "\" is damaged (\"", text,
                      "\"): missing or non-numeric fields read as at first start");
  }
}

void MyGameDataManager::Init() {
  LoadArrays();
  engine::Preferences& store = Prefs(engine());
  // The sound preference has to be written before SetSound below, which would otherwise read the
  // default 0 and pause the audio on the first start.
  if (prefs::Get(store, prefs::isFirstPlayGame).empty()) {
    prefs::Set(store, prefs::isFirstPlayGame, "false");
    prefs::Set(store, prefs::sound, 1);
    store.Save();
  }
  MySoundManager::SetSound(engine());
}

void MyGameDataManager::EnsureLoaded() {
  if (!_loaded) LoadArrays();
}

// Reads again even when already loaded, so changes made through the accessors' references but not
// saved are lost.
void MyGameDataManager::LoadArrays() {
  _loaded = true;
  Entries ownAtFirstStart{};
  ownAtFirstStart[1] = 1;  // character 1 is owned from the start
  LoadArray(prefs::OwnCharaCters.name, _ownCharacters, ownAtFirstStart);
  _ownCharacters[0] = 0;
  LoadArray(prefs::shopCharacterHasWatchVedio.name, _shopCharacterHasWatchVedio, Entries{});
  _shopCharacterHasWatchVedio[0] = 0;
}

void MyGameDataManager::GetNewCharacter(int charaID) {
  // Entry 0 is refused along with numbers beyond the array, since it belongs to no character.
  if (charaID < 1 || charaID >= kEntries) {
    engine::Log::Warn("GetNewCharacter: character number ", charaID, " is outside 1..11; ignored");
    return;
  }
  EnsureLoaded();
  _ownCharacters[charaID] = 1;
  engine::Preferences& store = Prefs(engine());
  prefs::Set(store, prefs::OwnCharaCters, Join(_ownCharacters));
  store.Save();
}

void MyGameDataManager::AddShopCharacterHasWatchVedio(int charaID) {
  if (charaID < 1 || charaID >= kEntries) {
    engine::Log::Warn("AddShopCharacterHasWatchVedio: character number ", charaID,
                      " is outside 1..11; ignored");
    return;
  }
  EnsureLoaded();
  // Adds up without an upper limit; nothing here turns a count into ownership.
  _shopCharacterHasWatchVedio[charaID] += 1;
  engine::Preferences& store = Prefs(engine());
  prefs::Set(store, prefs::shopCharacterHasWatchVedio, Join(_shopCharacterHasWatchVedio));
  store.Save();
}

}  // namespace brassfang
