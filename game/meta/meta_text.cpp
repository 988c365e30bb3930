/*
 * Picks one of two wordings by the interface language and reads whole numbers back from text.
 */
#include "game/meta/meta_text.h"

#include <charconv>

#include "game/shell/my_gamemanager.h"

namespace brassfang {

std::string MetaText(const std::string& english, const std::string& chinese) {
  return MyGamemanager::language == 0 ? chinese : english;
}

int ParseShownNumber(const std::string& text, int fallback) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Leftover characters also give the fallback: "12a" with -1 returns -1.
  return ec == std::errc() && ptr == end ? value : fallback;
}

}  // namespace brassfang
