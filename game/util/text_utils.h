#pragma once
// Small text helpers shared by the game code.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace brassfang {

inline std::string ToLower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

inline bool ContainsText(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

/// Case-insensitive "contains".
inline bool ContainsIgnoreCase(std::string_view haystack, std::string_view needle) {
  return ContainsText(ToLower(std::string(haystack)), ToLower(std::string(needle)));
}

}  // namespace brassfang
