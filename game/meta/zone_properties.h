#pragma once
// The zone records of the zone map (filled in the scene data of "MainMenu") and the rules that
// tie a zone index to its stored keys, its level scene and its unlocking.
#include <string>
#include <vector>

#include "engine/core/enum_field.h"
#include "engine/core/fields.h"

namespace engine {
class Preferences;
}

namespace brassfang {

enum class BonusTarget { Gold = 0, Character = 1 };

/// One progress milestone of a zone.
struct ZoneTarget {
  /// Progress (0..1) at which the milestone is reached; also its place along the bar.
  float Percent = 0;
  BonusTarget _bonusTarget = BonusTarget::Gold;
  /// Gold: the coins; Character: the character's skin index plus one.
  int BonusNumber = 0;
};

/// One zone of the map.
struct ZoneProperties {
  /// English description (three lines).
  std::string ZoneDetail;
  /// Coin price of "Unlock Now".
  int CoinToUnlock = 0;
  /// English unlock requirement.
  std::string ZoneRequest;
  /// Milestones in order.
  std::vector<ZoneTarget> _zoneTarget;
};

/// The number of zones on the map.
inline constexpr int kZoneCount = 5;
/// Progress of the previous zone that unlocks a zone.
inline constexpr float kUnlockProgress = 0.8f;

/// A stored or computed zone index kept inside the zone list (0..kZoneCount-1).
int ClampZoneIndex(int index);
/// "zone0" for index 0, "zone" + (index + 1) for the others ("zone1" is never used).
std::string ZoneUnlockKey(int index);
/// "MISSIONPROGRESS" for index 0, "MISSIONPROGRESS_ZONE" + (index + 1) for the others.
std::string ZoneProgressKey(int index);
/// "CHECKPOINT_NUMBER" for index 0, "CHECKPOINT_NUMBER_ZONE" + (index + 1) for the others.
std::string ZoneCheckpointKey(int index);
/// "ProcessBar" + index + "_" + milestone: present once the milestone is claimed.
std::string MilestoneKey(int zoneIndex, int milestone);

/// Zone 0 is always open; zones 1..3 open when the zone before them reached kUnlockProgress.
/// The last zone never opens by progress. Saves the store.
void UnlockZonesByProgress(engine::Preferences& store);
bool IsZoneUnlocked(const engine::Preferences& store, int index);
float ZoneProgress(const engine::Preferences& store, int index);

/// The amount a coin counter moves per frame for a change of `n` coins.
int CountUpStep(int n);

/// The Chinese description and requirement of the zone at `index` ("" outside the list; zone 0
/// has no requirement of its own).
std::string ZoneDetailChinese(int index);
std::string ZoneRequestChinese(int index);

}  // namespace brassfang

namespace engine {

template <>
struct FieldCodec<brassfang::BonusTarget> : NamedEnumCodec<brassfang::BonusTarget> {
  static constexpr const char* kNames[] = {"Gold", "Character"};
};

template <>
struct FieldCodec<brassfang::ZoneTarget> : FieldCodecDefaultCopy<brassfang::ZoneTarget> {
  static bool Read(const Json& j, brassfang::ZoneTarget& v, LoadContext& ctx);
  static Json Write(const brassfang::ZoneTarget& v);
};

template <>
struct FieldCodec<brassfang::ZoneProperties> : FieldCodecDefaultCopy<brassfang::ZoneProperties> {
  static bool Read(const Json& j, brassfang::ZoneProperties& v, LoadContext& ctx);
  static Json Write(const brassfang::ZoneProperties& v);
};

}  // namespace engine
