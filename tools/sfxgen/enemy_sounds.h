#pragma once
// The enemies', hazards' and level objects' sounds (their recipes join the generator's list).
#include <vector>

#include "sounds.h"

namespace sfxgen {

std::vector<SoundRecipe> EnemyRecipes();

}  // namespace sfxgen
