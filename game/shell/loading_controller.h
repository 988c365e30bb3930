#pragma once
// The loading screen: loads destinationSceneName asynchronously behind a progress bar and shows
// one random tip. The scene that loads "Loading" sets destinationSceneName first; it keeps its
// last value for the whole process.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/scene.h"

namespace brassfang {

class LoadingController : public engine::Component {
 public:
  /// The bar, scaled horizontally by the load progress (0..1).
  engine::Handle<engine::GameObject> loadingBar;
  /// The loading picture, shown when the load begins.
  engine::Handle<engine::GameObject> loadingImage;
  /// The object whose label shows the tip.
  engine::Handle<engine::GameObject> tipText;
  /// The English tips.
  std::vector<std::string> tipContents;
  /// The running load.
  std::shared_ptr<engine::AsyncOperation> async;
  /// The tip shown (empty when there are no tips).
  std::string shownTip;

  static inline std::string destinationSceneName;

  static void DeclareFields(engine::Fields<LoadingController>& f) {
    f.Add("loadingBar", &LoadingController::loadingBar)
        .Add("loadingImage", &LoadingController::loadingImage)
        .Add("tipText", &LoadingController::tipText)
        .Add("tipContents", &LoadingController::tipContents);
  }

  void Start() override;
  void Update() override;

  /// The tip for index `a`: the Chinese text for indices 0 to 3 when `language` is 0, else
  /// tipContents[a].
  static std::string TipFor(const std::vector<std::string>& tips, int a, int language);

 private:
  void ShowProgress();
};

}  // namespace brassfang
