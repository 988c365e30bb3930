#pragma once
// One slot of the cross-promotion panel: a game's icon and name, and a button that opens its
// page.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "game/shell/data_manager.h"

namespace brassfang {

class AppInfoItem : public engine::Component {
 public:
  engine::Handle<engine::Image> Icon;
  engine::Handle<engine::Label> Name;
  std::string openURL;
  std::string packageName;

  static void DeclareFields(engine::Fields<AppInfoItem>& f) {
    f.Add("Icon", &AppInfoItem::Icon)
        .Add("Name", &AppInfoItem::Name)
        .Add("openURL", &AppInfoItem::openURL)
        .Add("packageName", &AppInfoItem::packageName);
  }

  /// Remembers the game's page and package, shows its name and loads its icon (the slot hides
  /// when the icon cannot be shown).
  void LoadInfo(const AppInfo& info);
  /// Opens the game's page when there is one. The address comes from the downloaded list, so
  /// only http and https addresses are opened; others are logged and ignored.
  void OnOpenButtonClick();

  bool OnAnimationEvent(const std::string& method, const std::string& argument) override;
};

/// Opens `url` from the downloaded list in the browser when it is an http or https address;
/// otherwise logs (naming `who`) and does nothing. Returns whether the address was handed on.
bool OpenListedUrl(engine::Engine& engine, const std::string& url, const char* who);

}  // namespace brassfang
