/*
 * Picks zh when the language is 0 and en for any other value.
 */
#include "game/shell/bilingual_label.h"

#include "game/shell/my_gamemanager.h"
#include "game/shell/ui_text.h"

namespace brassfang {

void BilingualLabel::Apply() { SetUiText(gameObject(), MyGamemanager::language == 0 ? zh : en); }

}  // namespace brassfang
