/*
 * Starts one asynchronous scene load in Start, then copies its progress to the bar's horizontal
 * scale on each Update. The destination is a static string that must be set before Start runs; an
 * empty or unknown name is replaced by the main menu, and the replacement stays in the static.
 */
#include "game/shell/loading_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/shell/my_gamemanager.h"
#include "game/shell/ui_text.h"

namespace brassfang {

std::string LoadingController::TipFor(const std::vector<std::string>& tips, int a, int language) {
  // The range check comes before the language, so with two tips index 2 gives an empty text in
  // Chinese too.
  if (a < 0 || a >= static_cast<int>(tips.size())) return {};
  if (language == 0) {
    switch (a) {
      case 0:
        return "尝试在暂停屏幕中设置按钮的位置和大小！";
      case 1:
        return "暂停屏幕中有“控制器配置”";
      case 2:
      case 3:
        return "你可以在商店升级你的武器和角色";
      // From index 4 on there is no Chinese text, so the entry of the list is used.
      default:
        break;
    }
  }
  return tips[static_cast<size_t>(a)];
}

void LoadingController::Start() {
  if (auto* image = loadingImage.Get()) image->SetActive(true);
  if (destinationSceneName.empty() || !engine().FindSceneInfo(destinationSceneName)) {
    engine::Log::Error("Loading: no scene named \"", destinationSceneName, "\"; going to \"MainMenu\"");
    destinationSceneName = "MainMenu";
  }
  async = engine().LoadSceneAsync(destinationSceneName);

  if (!tipContents.empty()) {
    int a = engine().random().Range(0, static_cast<int>(tipContents.size()));
    shownTip = TipFor(tipContents, a, MyGamemanager::language);
    if (auto* label = tipText.Get()) SetUiText(*label, shownTip);
  }
  ShowProgress();
}

void LoadingController::Update() { ShowProgress(); }

void LoadingController::ShowProgress() {
  // Update may only draw once Start has created the load.
  if (!async) return;
  if (auto* bar = loadingBar.Get()) bar->transform().SetLocalScale({async->progress, 1});
}

}  // namespace brassfang
