#include "game/meta/register_meta.h"

#include "engine/core/component_registry.h"
#include "game/meta/gun_view.h"
#include "game/meta/main_menu_script.h"
#include "game/meta/progress_btn.h"
#include "game/meta/shop_controller.h"
#include "game/meta/shop_model.h"
#include "game/meta/try_character.h"
#include "game/meta/zone_swipe.h"

namespace brassfang {

void RegisterMetaComponents(engine::ComponentRegistry& r) {
  r.Register<MainMenuScript>("MainMenuScript");
  r.Register<ProgressBtn>("ProgressBtn");
  r.Register<ZoneSwipe>("ZoneSwipe");
  r.Register<ShopController>("ShopController");
  r.Register<ShopView>("ShopView");
  r.Register<ShopModel>("ShopModel");
  r.Register<ShopTabChoose>("ShopTabChoose");
  r.Register<MoneyView>("MoneyView");
  r.Register<NotiUpdate>("NotiUpdate");
  r.Register<GunView>("GunView");
  r.Register<GunItem>("GunItem");
  r.Register<TryCharacter>("TryCharacter");
}

}  // namespace brassfang
