/*
 * Routes button presses in SDK widgets to one virtual handler, keyed by the button object's name.
 * Awake does the binding for the whole subtree, and the derived classes decide the reaction:
 * opening a platform page, or logging and closing a mock-up.
 */
#include "game/publisher_sdk/tq_widgets.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/selectable.h"
#include "game/publisher_sdk/tq_utils.h"

namespace brassfang {

void TqButtonHost::Awake() {
  // The listener checks a handle instead of holding this, so a press after the component is gone
  // does nothing. The name is copied here, so later renames have no effect.
  engine::Handle<TqButtonHost> self(this);
  for (engine::Button* button : gameObject().GetComponentsInChildren<engine::Button>(true)) {
    std::string name = button->gameObject().name;
    button->onClick.AddListener([self, name] {
      if (TqButtonHost* host = self.Get()) host->OnBtnClickListener(name);
    });
  }
}

void MoreGameWidget::OnBtnClickListener(const std::string&) {
  // Without a platform tool the press is ignored.
  if (TqUtils::tqTool) TqUtils::tqTool->jumpMoreGame();
}

void PrivacyWidget::OnBtnClickListener(const std::string&) {
  if (TqUtils::tqTool) TqUtils::tqTool->jumpPravicy();
}

void TqNativeMockUp::OnBtnClickListener(const std::string& btnName) {
  // Every press is logged, including names that match no branch below.
  LogPress(btnName);
  if (btnName == "BtnClose") {
    engine().Destroy(&gameObject());
  } else if (btnName == "BtnDownLoad" || btnName == "BtnHideDownLoad") {
    TqUtils::showLog(ClickLine());
  }
}

void NativeBannerAd::LogPress(const std::string& btnName) { engine::Log::Info("NativeBanner btnName >>>" + btnName); }
void NativeIconAd::LogPress(const std::string& btnName) { engine::Log::Info("NativeIcon btnName >>>" + btnName); }
void NativeIntersititialAd::LogPress(const std::string& btnName) {
  TqUtils::showLog("NativeIntersititialAd btnName >>>" + btnName);
}

}  // namespace brassfang
