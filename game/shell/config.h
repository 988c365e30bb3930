#pragma once
// Facts of this build of the game.
namespace brassfang {

struct Config {
  /// Version code of this release; recorded as the first-play version of a new player.
  static constexpr int versionCode = 90;
};

}  // namespace brassfang
