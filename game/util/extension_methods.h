#pragma once
// List helpers. The shuffle is the simple one the lucky wheel orders its items with: each place
// swaps with any place of the list, so not every order is equally likely.
#include <utility>
#include <vector>

#include "engine/core/random.h"

namespace brassfang {

class ExtensionMethods {
 public:
  template <class T>
  static void Swap(std::vector<T>& list, int i, int j) {
    std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
  }
  template <class T>
  static void Shuffle(std::vector<T>& list, engine::Random& random) {
    int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) Swap(list, i, random.Range(0, count));
  }
};

/// A whole-number range drawn from uniformly: minNumber included, maxNumber excluded (the
/// chests' coin ranges). An empty range returns minNumber.
struct RandomNumber {
  int minNumber = 0;
  int maxNumber = 0;
  int Number(engine::Random& random) const {
    return maxNumber <= minNumber ? minNumber : random.Range(minNumber, maxNumber);
  }
};

}  // namespace brassfang
