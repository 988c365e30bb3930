/*
 * Lets screens set a text by object, without looking up the label themselves.
 */
#include "game/shell/ui_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/label.h"

namespace brassfang {

void SetUiText(engine::GameObject& object, const std::string& text) {
  if (auto* label = object.GetComponent<engine::Label>()) label->SetText(text);
}

}  // namespace brassfang
