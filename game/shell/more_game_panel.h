#pragma once
// The cross-promotion panel: the studio's other games from the cached list, one per slot, in a
// random order. The zone map opens it; it fills its slots when it starts.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "game/shell/app_info_item.h"
#include "game/shell/data_manager.h"

namespace brassfang {

class MoreGamePanel : public engine::Component {
 public:
  /// The slots, filled in order.
  std::vector<engine::Handle<AppInfoItem>> listGames;
  /// Shown instead when there is no game to offer (optional).
  engine::Handle<engine::GameObject> emptyNotice;

  static void DeclareFields(engine::Fields<MoreGamePanel>& f) {
    f.Add("listGames", &MoreGamePanel::listGames).Add("emptyNotice", &MoreGamePanel::emptyNotice);
  }

  /// The entries the panel may show, ordered by zOrder (ascending, stable). When this game's own
  /// entry (package Config::package_name) names ids in its "displayApp" (comma-separated, spaces
  /// ignored), only those entries; otherwise every entry. Never this game, never an entry whose
  /// install state (`stateOf` its package) is Removed.
  static std::vector<AppInfo> Candidates(const std::vector<AppInfo>& apps,
                                         const std::function<int(const std::string&)>& stateOf);

  /// Fills the slots from the cached list: a uniformly random candidate per slot, each used
  /// once; slots left over are hidden.
  void Fill();
  /// Opens the panel (activates its object); "Show" from a button.
  void Show();
  /// Closes the panel; "OnClickClose" from a button.
  void OnClickClose();

  void Start() override;
  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;
};

}  // namespace brassfang
