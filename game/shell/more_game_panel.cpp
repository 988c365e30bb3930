/*
 * Chooses which cached entries may be offered and deals them out at random to the panel's slots.
 * Start calls Fill, which gets its pool from Candidates and removes each entry it has dealt. Show
 * and OnClickClose only switch the object on and off, so opening the panel through Show does not
 * itself draw new entries.
 */
#include "game/shell/more_game_panel.h"

#include <algorithm>
#include <sstream>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/shell/config.h"

namespace brassfang {

namespace {

std::vector<std::string> SplitIds(const std::string& text) {
  std::vector<std::string> ids;
  std::string id;
  std::istringstream in(text);
  while (std::getline(in, id, ',')) {
    // Whitespace is removed inside an id as well as around it, and empty pieces are dropped: "3,
    // 7,,12" gives "3", "7" and "12".
    id.erase(std::remove_if(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c); }), id.end());
    if (!id.empty()) ids.push_back(id);
  }
  return ids;
}

}  // namespace

std::vector<AppInfo> MoreGamePanel::Candidates(const std::vector<AppInfo>& apps,
                                               const std::function<int(const std::string&)>& stateOf) {
  const std::string self = Config::package_name;
  std::vector<std::string> shown;
  for (const AppInfo& a : apps)
    if (a.PackageName == self) {
      // Only the first entry with this package counts. If it names no ids, or there is no such
      // entry, `shown` stays empty and the filter below lets every id through.
      shown = SplitIds(a.Display_App);
      break;
    }
  std::vector<AppInfo> out;
  for (const AppInfo& a : apps) {
    if (a.PackageName == self) continue;
    // A null `stateOf` skips the install test.
    if (stateOf && stateOf(a.PackageName) == static_cast<int>(AppInstallSate::Removed)) continue;
    if (!shown.empty() && std::find(shown.begin(), shown.end(), a.Id) == shown.end()) continue;
    out.push_back(a);
  }
  std::stable_sort(out.begin(), out.end(), [](const AppInfo& x, const AppInfo& y) { return x.zOrder < y.zOrder; });
  return out;
}

void MoreGamePanel::Fill() {
  engine::Engine& e = engine();
  std::vector<AppInfo> candidates =
      Candidates(DataManager::GetCachedAds(e), [&e](const std::string& p) { return DataManager::GetAppState(e, p); });
  // Must be read before the loop, which empties `candidates` as it deals.
  bool any = !candidates.empty();
  for (auto& slot : listGames) {
    AppInfoItem* item = slot.Get();
    // A slot with no item is passed over and uses up no candidate.
    if (!item) continue;
    if (candidates.empty()) {
      item->gameObject().SetActive(false);
      continue;
    }
    int pick = e.random().Range(0, static_cast<int>(candidates.size()));
    item->gameObject().SetActive(true);
    item->LoadInfo(candidates[static_cast<size_t>(pick)]);
    // Erasing the pick keeps a game from appearing twice. With five slots and three candidates,
    // the last two slots find the pool empty and are hidden.
    candidates.erase(candidates.begin() + pick);
  }
  if (auto* notice = emptyNotice.Get()) notice->SetActive(!any);
}

void MoreGamePanel::Start() { Fill(); }

void MoreGamePanel::Show() { gameObject().SetActive(true); }

void MoreGamePanel::OnClickClose() { gameObject().SetActive(false); }

bool MoreGamePanel::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "Show") {
    Show();
    return true;
  }
  if (method == "OnClickClose") {
    OnClickClose();
    return true;
  }
  return Component::OnAnimationEvent(method, argument);
}

}  // namespace brassfang
