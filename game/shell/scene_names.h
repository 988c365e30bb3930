#pragma once
// The game's scenes, in build order, and the zone-to-scene rule.
#include <array>
#include <string>

namespace brassfang {

inline constexpr std::array<const char*, 9> kSceneNames = {
    "Start", "Shop", "MainMenu", "Loading", "MainGame",
    "MainGame_zone2", "MainGame_zone3", "MainGame_zone4", "MainGame_zone5"};

/// Level scene of zone index 0..4: "MainGame" for 0, else "MainGame_zone" + (index + 1).
inline std::string ZoneSceneName(int zoneIndex) {
  return zoneIndex == 0 ? std::string("MainGame") : "MainGame_zone" + std::to_string(zoneIndex + 1);
}

/// Level number 1..5 of a level scene name; 0 when it is not a level scene.
inline int LevelNumberOfScene(const std::string& scene) {
  if (scene == "MainGame") return 1;
  const std::string prefix = "MainGame_zone";
  if (scene.size() == prefix.size() + 1 && scene.rfind(prefix, 0) == 0) {
    char d = scene.back();
    if (d >= '2' && d <= '5') return d - '0';
  }
  return 0;
}

}  // namespace brassfang
