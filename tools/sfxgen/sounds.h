#pragma once
// The game's sound effects and music, each made from seeded voices.
#include <functional>
#include <string>
#include <vector>

namespace sfxgen {

struct SoundRecipe {
  std::string name;  ///< file name under data/audio, without extension
  std::function<std::vector<float>(int rate)> make;
  bool music = false;  ///< long loop (encoded to Ogg by make_sounds.sh)
};

/// Every effect and both themes, in a fixed order.
const std::vector<SoundRecipe>& Recipes();

std::vector<float> LevelTheme(int rate);
std::vector<float> MenuTheme(int rate);

}  // namespace sfxgen
