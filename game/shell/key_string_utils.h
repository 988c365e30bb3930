#pragma once
// Names of the store keys that several screens share, and the per-zone key rule.
#include <string>

#include "game/shell/pref_keys.h"

namespace brassfang {

class KeyStringUtils {
 public:
  static inline const std::string MISSIONPROGRESS = "MISSIONPROGRESS";
  static inline const std::string CHECKPOINT_NUMBER = "CHECKPOINT_NUMBER";
  static inline const std::string RESPAWNED = "RESPAWNED";
  static inline const std::string CONFIG_CONTROLLER_SIZE = "CONFIG_CONTROLLER_SIZE";
  static inline const std::string CONFIG_CONTROLLER_POS = "CONFIG_CONTROLLER_POS";
  static inline const std::string CONFIG_CONTROLLER_DEFAULT_POS = "CONFIG_CONTROLLER_DEFAULT_POS";
  static inline const std::string CONFIG_CONTROLLER_DEFAULT_POS_NEW = "CONFIG_CONTROLLER_DEFAULT_POS_NEW";
  static inline const std::string USER_DATA_DOLLAR = "USER_DATA_DOLLAR";
  /// The heart balance lives under the singular "USER_DATA_HEART".
  static inline const std::string USER_DATA_HEARTS = "USER_DATA_HEART";
  static inline const std::string RATING_OPENED_COUNT = "RATING_OPENED_COUNT";

  /// The per-zone form of `baseKey`: the base key itself for "zone1" (and for an empty zone
  /// name), else base + "_" + the zone name in upper case ("MISSIONPROGRESS_ZONE3").
  static std::string ForZone(const std::string& baseKey, const std::string& zoneName);
  /// Zone progress 0..1 of `zoneName` (default 0).
  static float GetMissionProgress(const engine::Preferences& p, const std::string& zoneName);
  static void SetMissionProgress(engine::Preferences& p, const std::string& zoneName, float v);
  /// Last checkpoint of `zoneName`; -1 when none.
  static int GetCheckpointNumber(const engine::Preferences& p, const std::string& zoneName);
  static void SetCheckpointNumber(engine::Preferences& p, const std::string& zoneName, int v);
};

}  // namespace brassfang
