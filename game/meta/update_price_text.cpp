#include "game/meta/update_price_text.h"

#include <string>

#include "game/level/game_controller.h"

namespace brassfang {

void UpdatePriceText::Awake() { _text = GetComponent<engine::Label>(); }

void UpdatePriceText::Start() {
  GameController* gc = GameController::instance.Get();
  if (!gc) return;
  // The level keeps its listeners for its whole life; a label that is gone or hidden is skipped,
  // so it hears the announcements only while it is shown.
  engine::Handle<UpdatePriceText> self(this);
  gc->_updatePrice.push_back([self](int price) {
    UpdatePriceText* label = self.Get();
    if (label && label->enabled() && label->gameObject().activeInHierarchy()) label->UpdatePrice(price);
  });
  gc->UpdatePriceLife();
}

void UpdatePriceText::UpdatePrice(int price) {
  if (engine::Label* t = _text.Get()) t->SetText(std::to_string(price));
}

void UpdatePriceHeart::OnEnable() {
  GameController* gc = GameController::instance.Get();
  auto* t = GetComponent<engine::Label>();
  if (gc && t) t->SetText(std::to_string(gc->getHeartRequiet()));
}

}  // namespace brassfang
