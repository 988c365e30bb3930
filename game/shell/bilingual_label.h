#pragma once
// Sets the label on its object to the Chinese or the English text by the interface language (the
// screens of the shell carry one per caption). Applied at creation and again at the first frame,
// after the start screen has decided the language.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brassfang {

class BilingualLabel : public engine::Component {
 public:
  std::string zh;
  std::string en;

  static void DeclareFields(engine::Fields<BilingualLabel>& f) {
    f.Add("zh", &BilingualLabel::zh).Add("en", &BilingualLabel::en);
  }

  void Awake() override { Apply(); }
  void Start() override { Apply(); }
  /// Shows the text of the current language.
  void Apply();
};

}  // namespace brassfang
