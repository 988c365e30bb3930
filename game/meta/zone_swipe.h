#pragma once
// Paged scrolling of the zone strip: a swipe across the zone view turns one page, left to the
// next zone, right to the previous one (the menu's animated zone change).
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/event_system.h"

namespace brassfang {

class ZoneSwipe : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler,
                  public engine::IEndDragHandler {
 public:
  /// The object that holds the MainMenuScript.
  engine::Handle<engine::GameObject> menu;
  /// Canvas pixels a swipe must cover to turn the page.
  float minSwipe = 80;

  static void DeclareFields(engine::Fields<ZoneSwipe>& f) {
    f.Add("menu", &ZoneSwipe::menu).Add("minSwipe", &ZoneSwipe::minSwipe);
  }
  void OnBeginDrag(engine::PointerEventData& e) override { _start = e.pressPosition; }
  void OnDrag(engine::PointerEventData&) override {}
  void OnEndDrag(engine::PointerEventData& e) override;

 private:
  engine::Vec2 _start;
};

}  // namespace brassfang
