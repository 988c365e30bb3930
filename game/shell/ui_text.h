#pragma once
// Small helpers for the shell's screens.
#include <string>

namespace engine {
class GameObject;
}

namespace brassfang {

/// Sets the text of the label on `object` (nothing when it has none).
void SetUiText(engine::GameObject& object, const std::string& text);

}  // namespace brassfang
