/*
 * Turns a target name into a BuildTarget by exact, case-sensitive match; for other text it returns
 * false and leaves `out` untouched.
 */
#include "game/shell/plat_utils.h"

namespace brassfang {

bool PlatUtils::ParseTarget(const std::string& text, BuildTarget& out) {
  if (text == "editor") {
    out = BuildTarget::Editor;
  } else if (text == "android") {
    out = BuildTarget::Android;
  } else if (text == "wechat") {
    out = BuildTarget::Wechat;
  } else {
    return false;
  }
  return true;
}

}  // namespace brassfang
