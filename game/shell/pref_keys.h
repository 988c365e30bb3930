#pragma once
// Every key of the player's preferences store, with its type and the default read when the key
// is absent. All code reads and writes the store through these names, so a key has one spelling,
// one type and one default everywhere.
//
//   int coins = prefs::Get(store, prefs::USER_DATA_DOLLAR);
//   prefs::Set(store, prefs::CurrentStar, 0);
//   bool died = prefs::Has(store, prefs::IsFirstDie);
//
// Booleans are ints 1/0, or "presence" keys whose value is 1 and only whose existence counts.
#include <string>
#include <string_view>

#include "engine/platform/preferences.h"

namespace brassfang::prefs {

struct IntKey {
  const char* name;
  int defaultValue;
};
struct FloatKey {
  const char* name;
  float defaultValue;
};
struct StringKey {
  const char* name;
  const char* defaultValue;
};
/// Written as 1; only its existence is tested.
struct PresenceKey {
  const char* name;
};

// Economy ---------------------------------------------------------------------------------------
inline constexpr IntKey USER_DATA_DOLLAR{"USER_DATA_DOLLAR", 0};
/// Singular "HEART": a value under "USER_DATA_HEARTS" is a different key.
inline constexpr IntKey USER_DATA_HEART{"USER_DATA_HEART", 0};
/// Coins to earn in the current level to fill all its stars.
inline constexpr IntKey GoldChest{"GoldChest", 0};
/// Stars filled in the current level (reset when a level starts).
inline constexpr IntKey CurrentStar{"CurrentStar", 0};

// Level progress (per-zone keys: see KeyStringUtils::ForZone) ------------------------------------
/// Progress through a zone, 0..1. Base key of zone 1.
inline constexpr FloatKey MISSIONPROGRESS{"MISSIONPROGRESS", 0.0f};
/// Last checkpoint reached in a zone; -1 = none. Base key of zone 1.
inline constexpr IntKey CHECKPOINT_NUMBER{"CHECKPOINT_NUMBER", -1};
/// Zone unlock flags "zone0" .. "zone5" (1 = unlocked).
inline constexpr IntKey zone0{"zone0", 0};
inline constexpr IntKey zone1{"zone1", 0};
inline constexpr IntKey zone2{"zone2", 0};
inline constexpr IntKey zone3{"zone3", 0};
inline constexpr IntKey zone4{"zone4", 0};
inline constexpr IntKey zone5{"zone5", 0};
/// Zone index 0..4 shown by the zone map and being played.
inline constexpr IntKey Czone{"Czone", 0};
/// Continues used in the current level.
inline constexpr IntKey countTimeDie{"countTimeDie", 0};
/// Video continues used in the current level.
inline constexpr IntKey Ads{"Ads", 0};
inline constexpr PresenceKey IsFirstDie{"IsFirstDie"};
/// 1 while a maximum-level weapon from a video pickup is held.
inline constexpr IntKey max{"max", 0};
/// The character's starting weapon id while a level runs; "None" once it has ended.
inline constexpr StringKey DefaultBullet{"DefaultBullet", ""};
/// "GUN_LEVEL_" + weapon id: upgrade level (0-based), default 0.
inline constexpr const char* GUN_LEVEL_prefix = "GUN_LEVEL_";
inline constexpr int GUN_LEVEL_default = 0;
/// 1 while a character is being tried out.
inline constexpr IntKey istry{"istry", 0};
inline constexpr IntKey CounterDemo{"CounterDemo", 0};

// Characters --------------------------------------------------------------------------------------
/// Owned characters: 12 fields joined by "_".
inline constexpr StringKey OwnCharaCters{"OwnCharaCters", ""};
/// Videos watched towards each character: 12 fields joined by "_".
inline constexpr StringKey shopCharacterHasWatchVedio{"shopCharacterHasWatchVedio", ""};
/// List index of the selected character.
inline constexpr IntKey CURRENT_PAGE{"CURRENT_PAGE", 0};
/// 1 when the selected character is female.
inline constexpr IntKey sex{"sex", 0};
/// Per-character "0"/"1" flags of the try-a-character feature; its default is computed there.
inline constexpr StringKey KeyCharacter{"KeyCharacter", ""};
/// Date and time of the last try-out offer (absent until then).
inline constexpr StringKey TimeToTry{"TimeToTry", ""};
inline constexpr PresenceKey BuyAll{"BuyAll"};

// Settings and controls ---------------------------------------------------------------------------
/// Sound effects on (1) / off (0). Most readers default to 1 ...
inline constexpr IntKey sound{"sound", 1};
/// ... but the global pause switch reads an absent key as 0.
inline constexpr IntKey soundForGlobalPause{"sound", 0};
inline constexpr IntKey music{"music", 1};
/// "false" once the first start has been handled.
inline constexpr StringKey isFirstPlayGame{"isFirstPlayGame", ""};
inline constexpr StringKey CONFIG_CONTROLLER_SIZE{"CONFIG_CONTROLLER_SIZE", "0.3/0.3/0.3/0.3"};
inline constexpr StringKey CONFIG_CONTROLLER_POS{"CONFIG_CONTROLLER_POS", ""};
inline constexpr StringKey CONFIG_CONTROLLER_DEFAULT_POS{"CONFIG_CONTROLLER_DEFAULT_POS", ""};
inline constexpr StringKey CONFIG_CONTROLLER_DEFAULT_POS_NEW{"CONFIG_CONTROLLER_DEFAULT_POS_NEW", ""};
inline constexpr PresenceKey reconfig{"reconfig"};

// Tutorials ---------------------------------------------------------------------------------------
inline constexpr PresenceKey FirstTime{"FirstTime"};
inline constexpr IntKey IndexStep{"IndexStep", 0};
inline constexpr IntKey TutorialShow{"TutorialShow", 0};
inline constexpr PresenceKey FirstTimeGoShop{"FirstTimeGoShop"};

// Rewards and offers ------------------------------------------------------------------------------
inline constexpr IntKey dailyDay{"dailyDay", 1};
inline constexpr IntKey DayRewarded{"DayRewarded", 0};
inline constexpr StringKey SaveDate{"SaveDate", ""};
inline constexpr StringKey TimeToGift{"TimeToGift", ""};
/// "ProcessBar" + zone + "_" + target number: presence keys of the zone-map progress rewards.
inline std::string ProcessBarKey(const std::string& zone, int target) {
  return "ProcessBar" + zone + "_" + std::to_string(target);
}

// Statistics (raised by 1 at each event; nothing reads them) --------------------------------------
inline constexpr IntKey MonsterKilled{"MonsterKilled", 0};
inline constexpr IntKey TankKilled{"TankKilled", 0};
inline constexpr IntKey HelicopterKilled{"HelicopterKilled", 0};
inline constexpr IntKey HumanKilled{"HumanKilled", 0};
inline constexpr IntKey DeadTime{"DeadTime", 0};
inline constexpr IntKey BrokenObstacle{"BrokenObstacle", 0};

// Shell and services ------------------------------------------------------------------------------
/// 1 once the connectivity probe of this application run has answered.
inline constexpr IntKey CheckInternet{"CheckInternet", 0};
/// Version code of the first run; -1 until recorded.
inline constexpr IntKey NEW_USER{"NEW_USER", -1};
inline constexpr IntKey RATING_OPENED_COUNT{"RATING_OPENED_COUNT", 0};
/// Cross-promotion list as received (JSON text).
inline constexpr StringKey CACHED_ADS{"CACHED_ADS", ""};
/// "DOWNLOAD_" + package name: cross-promotion download state, default 0.
inline constexpr const char* DOWNLOAD_prefix = "DOWNLOAD_";
inline constexpr IntKey st_key_uid{"st_key_uid", 0};
inline constexpr StringKey st_key_uuid{"st_key_uuid", ""};

// Typed access ------------------------------------------------------------------------------------
inline int Get(const engine::Preferences& p, IntKey k) { return p.GetInt(k.name, k.defaultValue); }
inline float Get(const engine::Preferences& p, FloatKey k) { return p.GetFloat(k.name, k.defaultValue); }
inline std::string Get(const engine::Preferences& p, StringKey k) {
  return p.GetString(k.name, k.defaultValue);
}
inline bool Has(const engine::Preferences& p, PresenceKey k) { return p.HasKey(k.name); }
inline void Set(engine::Preferences& p, IntKey k, int v) { p.SetInt(k.name, v); }
inline void Set(engine::Preferences& p, FloatKey k, float v) { p.SetFloat(k.name, v); }
inline void Set(engine::Preferences& p, StringKey k, const std::string& v) { p.SetString(k.name, v); }
/// Marks a presence key (value 1).
inline void Mark(engine::Preferences& p, PresenceKey k) { p.SetInt(k.name, 1); }

}  // namespace brassfang::prefs
