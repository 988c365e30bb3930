/*
 * Fills a promotion slot from an AppInfo record and opens its page on a click, whether the click
 * arrives as a direct call or as an animation event. Opening goes through OpenListedUrl, which
 * filters the address first.
 */
#include "game/shell/app_info_item.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/platform/device.h"
#include "game/shell/icon_cache.h"
#include "game/shell/shell_services.h"

namespace brassfang {

bool OpenListedUrl(engine::Engine& engine, const std::string& url, const char* who) {
  // An entry without an address is normal, so it returns without a warning.
  if (url.empty()) return false;
  if (!IsWebAddress(url)) {
    engine::Log::Warn(who, ": \"", url, "\" is not an http or https address; not opened");
    return false;
  }
  auto* device = engine.Get<engine::Device>();
  // Also false when the engine has no Device.
  return device && device->OpenUrl(url);
}

void AppInfoItem::LoadInfo(const AppInfo& info) {
  openURL = info.URL;
  packageName = info.PackageName;
  if (auto* n = Name.Get()) n->SetText(info.Name);
  // The icon result may arrive after the slot is destroyed; the handle then yields null and the
  // result is dropped.
  engine::Handle<AppInfoItem> self(this);
  LoadIcon(engine(), Icon, info.IconURL, [self](bool ok) {
    if (AppInfoItem* item = self.Get(); item && !ok) item->gameObject().SetActive(false);
  });
}

void AppInfoItem::OnOpenButtonClick() { OpenListedUrl(engine(), openURL, "AppInfoItem"); }

bool AppInfoItem::OnAnimationEvent(const std::string& method, const std::string& argument) {
  if (method == "OnOpenButtonClick") {
    OnOpenButtonClick();
    return true;
  }
  // Other event names go on to the base class.
  return Component::OnAnimationEvent(method, argument);
}

}  // namespace brassfang
