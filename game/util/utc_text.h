#pragma once
// A moment stored as text in the player's store ("TimeToGift", "TimeToTry"): UTC date and time
// in the form "2026-12-24 00:15:30".
#include <cstdint>
#include <optional>
#include <string>

namespace brassfang::utc_text {

/// "YYYY-MM-DD HH:MM:SS" of a moment given in UTC milliseconds since 1970 (earlier moments too).
std::string Format(int64_t utcMilliseconds);
/// The UTC milliseconds a stored text names; nothing for a text of another form (anything after
/// the seconds, a field out of range, a year before 1).
std::optional<int64_t> Parse(const std::string& text);

}  // namespace brassfang::utc_text
