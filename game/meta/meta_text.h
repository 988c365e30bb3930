#pragma once
// Small helpers of the zone map and the shop.
#include <string>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace brassfang {

/// `chinese` when the interface language is Chinese (0), else `english`.
std::string MetaText(const std::string& english, const std::string& chinese);
/// A whole number written back from a label; `fallback` when the label holds none.
int ParseShownNumber(const std::string& text, int fallback);

}  // namespace brassfang
