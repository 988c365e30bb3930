/*
 * Ties a zero-based zone index to its saved keys, its unlock state and its Chinese texts, and
 * reads and writes the zone records. Unlocking rests on two stored values: the progress of one
 * zone, a float, decides whether the unlock flag of the next, an int, is set to 1. The key
 * functions are the single source of those names here, so reading and unlocking agree. The codecs
 * report an out-of-range number, put it back in range and still return false.
 */
#include "game/meta/zone_properties.h"

#include <algorithm>

#include "engine/platform/preferences.h"
#include "game/shell/key_string_utils.h"

namespace brassfang {

int ClampZoneIndex(int index) { return std::clamp(index, 0, kZoneCount - 1); }

// These strings name saved data: changing how one is built cuts players off from what they stored
// under the old name. Index 1 gives "zone2", since the number is the one-based place.
std::string ZoneUnlockKey(int index) { return index <= 0 ? "zone0" : "zone" + std::to_string(index + 1); }

std::string ZoneProgressKey(int index) {
  return index <= 0 ? KeyStringUtils::MISSIONPROGRESS : KeyStringUtils::MISSIONPROGRESS + "_ZONE" + std::to_string(index + 1);
}

std::string ZoneCheckpointKey(int index) {
  return index <= 0 ? KeyStringUtils::CHECKPOINT_NUMBER
                    : KeyStringUtils::CHECKPOINT_NUMBER + "_ZONE" + std::to_string(index + 1);
}

std::string MilestoneKey(int zoneIndex, int milestone) {
  return "ProcessBar" + std::to_string(zoneIndex) + "_" + std::to_string(milestone);
}

void UnlockZonesByProgress(engine::Preferences& store) {
  // Written on each call, so the first zone is open even in an empty store.
  store.SetInt(ZoneUnlockKey(0), 1);
  // Zones 1..3 follow the zone before them; the last zone is bought (or opened in secret).
  for (int i = 1; i <= 3; ++i) {
    // Looks at the progress of the previous zone, not at its flag: 0.8 in zone 0 opens zone 1,
    // while 0.79 leaves it shut. A flag is never taken back, so a zone opened in another way stays
    // open.
    if (store.GetInt(ZoneUnlockKey(i), 0) != 1 && ZoneProgress(store, i - 1) >= kUnlockProgress)
      store.SetInt(ZoneUnlockKey(i), 1);
  }
  store.Save();
}

bool IsZoneUnlocked(const engine::Preferences& store, int index) {
  return store.GetInt(ZoneUnlockKey(index), 0) == 1;
}

float ZoneProgress(const engine::Preferences& store, int index) {
  // A zone with no stored progress counts as 0, which is below the unlock threshold.
  return store.GetFloat(ZoneProgressKey(index), 0.0f);
}

// Integer division makes a change of 100 move 6 per frame. Below 15 it would give 0 and the
// counter would never arrive, hence the floor of 1. The step is always positive, so the caller
// supplies the direction.
int CountUpStep(int n) { return std::max(1, n / 15); }

std::string ZoneDetailChinese(int index) {
  // Entries stand in zone index order, and kZoneCount sizes the table; a zone added without a text
  // would leave a null pointer here.
  static const char* kDetails[kZoneCount] = {
      "位置: (-19.09 19.89) 热带丛林\n目标: 保护专家\n任务等级: 中等",
      "位置: (18.01 -19.93) 巴伦特铁路\n目标: 攻破堡垒\n任务等级: 困难",
      "位置: (25.10 -19.90) 死亡矿井\n目标: 外星人巢穴\n任务等级: 困难",
      "位置: (-20.06 -19.91) 疯狂实验室\n目标: 外星人坦克\n任务等级: 困难",
      "位置: (23.08 -19.88) 混乱之地\n目标: 未知\n任务等级: 噩梦",
  };
  return index >= 0 && index < kZoneCount ? kDetails[index] : "";
}

std::string ZoneRequestChinese(int index) {
  static const char* kRequests[kZoneCount] = {"", "任务1完成80%解锁", "任务2完成80%解锁", "任务3完成80%解锁",
                                              "只能通过金币解锁"};
  return index >= 0 && index < kZoneCount ? kRequests[index] : "";
}

}  // namespace brassfang

namespace engine {

bool FieldCodec<brassfang::ZoneTarget>::Read(const Json& j, brassfang::ZoneTarget& v, LoadContext& ctx) {
  return ReadRecord(j, ctx, {"Percent", "_bonusTarget", "BonusNumber"}, [&](const std::string& k, const Json& m) {
    if (k == "Percent") {
      if (!FieldCodec<float>::Read(m, v.Percent, ctx)) return false;
      if (v.Percent < 0 || v.Percent > 1) {
        ctx.Error("a milestone lies between 0 and 1");
        // A Percent of 1.2 becomes 1, yet the read still fails, so the mistake in the data is not
        // hidden by the repair.
        v.Percent = std::clamp(v.Percent, 0.0f, 1.0f);
        return false;
      }
      return true;
    }
    if (k == "_bonusTarget") return FieldCodec<brassfang::BonusTarget>::Read(m, v._bonusTarget, ctx);
    // BonusNumber is what remains of the three names given to ReadRecord; a new name needs its own
    // branch above.
    return FieldCodec<int>::Read(m, v.BonusNumber, ctx);
  });
}

// The names must match those in Read, or written data would not load again.
Json FieldCodec<brassfang::ZoneTarget>::Write(const brassfang::ZoneTarget& v) {
  return Json{{"Percent", v.Percent},
              {"_bonusTarget", FieldCodec<brassfang::BonusTarget>::Write(v._bonusTarget)},
              {"BonusNumber", v.BonusNumber}};
}

bool FieldCodec<brassfang::ZoneProperties>::Read(const Json& j, brassfang::ZoneProperties& v, LoadContext& ctx) {
  return ReadRecord(j, ctx, {"ZoneDetail", "CoinToUnlock", "ZoneRequest", "_zoneTarget"},
                    [&](const std::string& k, const Json& m) {
                      if (k == "ZoneDetail") return FieldCodec<std::string>::Read(m, v.ZoneDetail, ctx);
                      if (k == "ZoneRequest") return FieldCodec<std::string>::Read(m, v.ZoneRequest, ctx);
                      if (k == "CoinToUnlock") {
                        if (!FieldCodec<int>::Read(m, v.CoinToUnlock, ctx)) return false;
                        if (v.CoinToUnlock < 0) {
                          ctx.Error("a price is not negative");
                          v.CoinToUnlock = 0;
                          return false;
                        }
                        return true;
                      }
                      // _zoneTarget remains here; the vector codec reads the milestones, which
                      // brings in the range check on Percent.
                      return FieldCodec<std::vector<brassfang::ZoneTarget>>::Read(m, v._zoneTarget, ctx);
                    });
}

Json FieldCodec<brassfang::ZoneProperties>::Write(const brassfang::ZoneProperties& v) {
  return Json{{"ZoneDetail", v.ZoneDetail},
              {"CoinToUnlock", v.CoinToUnlock},
              {"ZoneRequest", v.ZoneRequest},
              {"_zoneTarget", FieldCodec<std::vector<brassfang::ZoneTarget>>::Write(v._zoneTarget)}};
}

}  // namespace engine
