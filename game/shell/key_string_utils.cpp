/*
 * Builds the store key of a zone and reads or writes its progress and checkpoint through that one
 * rule, so getters and setters agree on the key. The setters do not call Save themselves.
 */
#include "game/shell/key_string_utils.h"

#include <cctype>

namespace brassfang {

std::string KeyStringUtils::ForZone(const std::string& baseKey, const std::string& zoneName) {
  // The comparison is case-sensitive: "Zone1" does not match and gets the suffix "_ZONE1".
  if (zoneName.empty() || zoneName == "zone1") return baseKey;
  std::string upper = zoneName;
  // toupper is undefined for negative values other than EOF, hence the unsigned cast.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return baseKey + "_" + upper;
}

float KeyStringUtils::GetMissionProgress(const engine::Preferences& p, const std::string& zoneName) {
  return p.GetFloat(ForZone(MISSIONPROGRESS, zoneName), prefs::MISSIONPROGRESS.defaultValue);
}

void KeyStringUtils::SetMissionProgress(engine::Preferences& p, const std::string& zoneName, float v) {
  p.SetFloat(ForZone(MISSIONPROGRESS, zoneName), v);
}

int KeyStringUtils::GetCheckpointNumber(const engine::Preferences& p, const std::string& zoneName) {
  return p.GetInt(ForZone(CHECKPOINT_NUMBER, zoneName), prefs::CHECKPOINT_NUMBER.defaultValue);
}

void KeyStringUtils::SetCheckpointNumber(engine::Preferences& p, const std::string& zoneName, int v) {
  p.SetInt(ForZone(CHECKPOINT_NUMBER, zoneName), v);
}

}  // namespace brassfang
