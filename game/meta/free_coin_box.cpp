/*
 * Fills the offer list with other apps from the cached advert data, leaving out this app and those
 * marked as removed. Start() builds the list once: it selects the apps, makes one element for each
 * from the template, then stretches the content to fit them. Open() and Close() only show and hide
 * the panel, so they do not refresh the offers.
 */
#include "game/meta/free_coin_box.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/config.h"
#include "game/shell/game_element.h"

namespace brassfang {

namespace {

// Splits on commas and drops blank parts: "3, ,5" gives "3" and "5".
std::vector<std::string> SplitIds(const std::string& text) {
  std::vector<std::string> ids;
  size_t start = 0;
  // With no comma left, end becomes the text's size and start moves one past it, which ends the
  // loop after the last id.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::string id = text.substr(start, end - start);
    // Ids may come with spaces around them ("3, 5").
    id.erase(0, id.find_first_not_of(" \t"));
    // For a part made only of blanks the line above has emptied the string; npos + 1 then wraps to
    // 0 and the erase is harmless.
    id.erase(id.find_last_not_of(" \t") + 1);
    if (!id.empty()) ids.push_back(id);
    start = end + 1;
  }
  return ids;
}

}  // namespace

void FreeCoinBox::DeclareFields(engine::Fields<FreeCoinBox>& f) {
  f.Add("Content", &FreeCoinBox::Content)
      .Add("gameElementTemplate", &FreeCoinBox::gameElementTemplate)
      .Add("panel", &FreeCoinBox::panel)
      .Add("emptyText", &FreeCoinBox::emptyText)
      .Add("spacing", &FreeCoinBox::spacing);
}

// This app's own entry names the ids to offer. Without that entry, or with an empty Display_App,
// every other app is chosen, in the order given. A Display_App of only commas and blanks is not
// empty but names nothing, so nothing is chosen.
std::vector<AppInfo> FreeCoinBox::ChooseOffers(const std::vector<AppInfo>& apps, const std::string& ownPackage) {
  auto own = std::find_if(apps.begin(), apps.end(), [&](const AppInfo& a) { return a.PackageName == ownPackage; });
  std::vector<std::string> named;
  if (own != apps.end()) named = SplitIds(own->Display_App);
  std::vector<AppInfo> chosen;
  for (const AppInfo& a : apps) {
    if (a.PackageName == ownPackage) continue;
    if (own != apps.end() && !own->Display_App.empty() &&
        std::find(named.begin(), named.end(), a.Id) == named.end())
      continue;
    chosen.push_back(a);
  }
  return chosen;
}

void FreeCoinBox::Start() {
  engine::Engine& e = engine();
  engine::GameObject* content = Content.Get();
  if (!content) return;
  for (const AppInfo& a : ChooseOffers(DataManager::GetCachedAds(e), Config::package_name)) {
    if (DataManager::GetAppState(e, a.PackageName) == static_cast<int>(AppInstallSate::Removed)) continue;
    engine::GameObject* made = e.Instantiate(gameElementTemplate, content);
    if (!made) {
      engine::Log::Warn("FreeCoinBox: no offer template \"", gameElementTemplate, "\"");
      // Every offer uses the same template, so the remaining ones are not tried.
      break;
    }
    made->SetActive(true);
    made->transform().SetLocalScale({1, 1});
    auto* element = made->GetComponent<GameElement>();
    if (!element) continue;
    element->SetInfo(a.Name, a.Description, a.IconURL, a.Gold, a.URL, a.PackageName);
    _offers.emplace_back(element);
  }
  // The list's rect holds every offer, so the scroll view can reach the last one.
  if (auto* rect = content->GetComponent<engine::RectTransform>(); rect && !_offers.empty()) {
    float height = 0;
    for (auto& o : _offers)
      if (auto* r = o ? o->GetComponent<engine::RectTransform>() : nullptr) height += r->sizeDelta.y;
    height += spacing * static_cast<float>(_offers.size() - 1);
    // The rect only grows. Three offers 120 high with a spacing of 10 need 380: a height of 300
    // becomes 380, while 500 stays.
    rect->sizeDelta.y = std::max(rect->sizeDelta.y, height);
  }
  if (auto* t = emptyText.Get()) t->SetActive(_offers.empty());
}

void FreeCoinBox::Open() {
  if (auto* p = panel.Get()) p->SetActive(true);
}

void FreeCoinBox::Close() {
  if (auto* p = panel.Get()) p->SetActive(false);
}

bool FreeCoinBox::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "Open") {
    Open();
    return true;
  }
  if (method == "Close") {
    Close();
    return true;
  }
  return Component::OnAnimationEvent(method, argument);
}

}  // namespace brassfang
