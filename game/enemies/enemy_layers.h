#pragma once
// The project's layer numbers that enemy and level-object code tests against (data/project.json
// names them; the numbers are fixed there).
#include <cstdint>

namespace brassfang::layers {

inline constexpr int Default = 0;
inline constexpr int Water = 4;  ///< dead enemies
inline constexpr int Ground = 8;
inline constexpr int PlayerBullet = 9;
inline constexpr int Character = 10;  ///< the player while shots can hit it
inline constexpr int Enemy = 11;
inline constexpr int EnemyBullet = 12;
inline constexpr int NotCollisionWithBullet = 14;  ///< the immune player; freed hostages
inline constexpr int HalfGround = 15;
inline constexpr int Item = 16;
inline constexpr int Fragment = 19;

inline constexpr uint32_t Mask(int layer) { return 1u << layer; }

}  // namespace brassfang::layers
