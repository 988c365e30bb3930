/*
 * Enters the component classes of the zone map and the shop in the registry, each under a text
 * name. Nothing is created here; the function only makes the calls on the registry it is given.
 * Some headers supply several classes, so there are more registrations than includes:
 * shop_controller.h alone brings ShopView, ShopController, ShopTabChoose, MoneyView and
 * NotiUpdate.
 */
#include "game/meta/register_meta.h"

#include "engine/core/component_registry.h"
#include "game/meta/character_view.h"
#include "game/meta/daily_reward.h"
#include "game/meta/free_coin_box.h"
#include "game/meta/gift_panel.h"
#include "game/meta/gun_view.h"
#include "game/meta/main_menu_script.h"
#include "game/meta/progress_btn.h"
#include "game/meta/shop_controller.h"
#include "game/meta/shop_model.h"
#include "game/meta/treasue_video.h"
#include "game/meta/try_character.h"
#include "game/meta/unlock_panel.h"
#include "game/meta/update_price_text.h"
#include "game/meta/watch_video_reward.h"
#include "game/meta/zone_swipe.h"

namespace brassfang {

// Each string repeats its class name letter for letter, unusual spellings such as TreasueVideo
// included. Renaming a class therefore leaves its registered name as it was until the string is
// changed too.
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
  r.Register<NewOfferPanel>("NewOfferPanel");
  r.Register<UnlockPanel>("UnlockPanel");
  r.Register<UpdatePriceText>("UpdatePriceText");
  r.Register<UpdatePriceHeart>("UpdatePriceHeart");
  r.Register<DailyRewardController>("DailyRewardController");
  r.Register<DailyItem>("DailyItem");
  r.Register<DailyBoard>("DailyBoard");
  r.Register<GiftPanel>("GiftPanel");
  r.Register<TreasueVideo>("TreasueVideo");
  r.Register<WatchVideoReward>("WatchVideoReward");
  r.Register<CharacterView>("CharacterView");
  r.Register<CharacterViewItem>("CharacterViewItem");
  r.Register<FreeCoinBox>("FreeCoinBox");
}

}  // namespace brassfang
