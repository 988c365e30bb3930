/*
 * Shows one install offer and runs its button. SetInfo fills the labels and starts the icon load;
 * UpdateButton and OnOpenButtonClick both ask DataManager for the package's state, so the stored
 * state decides what the button does. A successful click moves that state to Installing, which
 * makes later clicks do nothing. OfferPreview feeds one element from the cached list.
 */
#include "game/shell/game_element.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/shell/app_info_item.h"
#include "game/shell/config.h"
#include "game/shell/data_manager.h"
#include "game/shell/icon_cache.h"
#include "game/shell/my_gamemanager.h"

namespace brassfang {

void GameElement::SetInfo(const std::string& title, const std::string& descrtiption, const std::string& iconURL,
                          int price, const std::string& url, const std::string& packageName) {
  if (auto* t = Title.Get()) t->SetText(title);
  if (auto* d = Description.Get()) d->SetText(descrtiption);
  if (auto* p = Price.Get()) p->SetText("+" + std::to_string(price));
  URL = url;
  PackageName = packageName;
  gold = price;
  // Comes after PackageName is set, because the state is looked up by that name.
  UpdateButton();
  // The icon may arrive on a later frame, when this element can be gone, so the callback holds a
  // handle and not `this`.
  engine::Handle<GameElement> self(this);
  LoadIcon(engine(), Icon, iconURL, [self](bool ok) {
    if (GameElement* element = self.Get(); element && !ok) element->gameObject().SetActive(false);
  });
}

void GameElement::UpdateButton() {
  auto* label = ButtonText.Get();
  if (!label) return;
  const bool chinese = MyGamemanager::language == 0;
  int state = DataManager::GetAppState(engine(), PackageName);
  if (state == static_cast<int>(AppInstallSate::Removed)) {
    label->SetText(chinese ? "已移除" : "Removed");
  } else if (state > 2 || state < 0) {
    label->SetText(chinese ? "安装" : "Install");
  }
}

void GameElement::OnOpenButtonClick() {
  engine::Engine& e = engine();
  int state = DataManager::GetAppState(e, PackageName);
  if (state == static_cast<int>(AppInstallSate::Installing) || state == static_cast<int>(AppInstallSate::Removed))
    return;
  // An address the browser may not be handed is no install: the state stays as it is.
  if (!URL.empty() && !OpenListedUrl(e, URL, "GameElement")) return;
  DataManager::SetAppState(e, PackageName, static_cast<int>(AppInstallSate::Installing));
  UpdateButton();
}

// The stored state may have changed since the button was last drawn, so it is read again on pause
// and on focus.
void GameElement::OnApplicationPause(bool) { UpdateButton(); }

void GameElement::OnApplicationFocus(bool) { UpdateButton(); }

bool GameElement::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "OnOpenButtonClick") {
    OnOpenButtonClick();
    return true;
  }
  return Component::OnAnimationEvent(method, argument);
}

void OfferPreview::Start() {
  GameElement* element = offer.Get();
  if (!element) return;
  for (const AppInfo& a : DataManager::GetCachedAds(engine())) {
    if (a.PackageName == Config::package_name) continue;
    element->SetInfo(a.Name, a.Description, a.IconURL, a.Gold, a.URL, a.PackageName);
    return;
  }
  // Reached when the cached list is empty or names no game but this one: with nothing to offer,
  // the element hides.
  element->gameObject().SetActive(false);
}

}  // namespace brassfang
