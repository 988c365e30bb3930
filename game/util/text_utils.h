#pragma once
// Small text helpers shared by the game code.
#include <string>
#include <string_view>

#include "engine/core/text.h"

namespace brassfang {

/// The ASCII letters lowered (the engine's one case rule; the locale plays no part).
inline std::string ToLower(std::string_view s) { return engine::AsciiLower(s); }

inline bool ContainsText(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

/// Case-insensitive "contains".
inline bool ContainsIgnoreCase(std::string_view haystack, std::string_view needle) {
  return ContainsText(ToLower(haystack), ToLower(needle));
}

}  // namespace brassfang
