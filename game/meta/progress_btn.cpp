/*
 * Takes one button through a cycle: Init resets it for a milestone, Update lets the gift follow
 * the pointer, and Clicked ends that hover, lifts the gift and starts the routine that hides the
 * object. isClick separates the two phases, and _c holds the pending routine so that Init can
 * cancel it.
 */
#include "game/meta/progress_btn.h"

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"

namespace brassfang {

void ProgressBtn::Awake() {
  if (auto* button = GetComponent<engine::Button>()) {
    engine::Handle<ProgressBtn> self(this);
    button->onClick.AddListener([self] {
      if (ProgressBtn* b = self.Get()) b->Clicked();
    });
  }
  if (auto* g = gift.Get()) {
    g->SetActive(false);
    // Init puts the gift back at this height, so Awake has to run first.
    PosY = g->transform().localPosition().y;
  }
  _myImage = GetComponent<engine::Image>();
}

void ProgressBtn::Init(bool isCharacter, int numberCoin, const std::string& avatar) {
  // A hide left over from an earlier click would otherwise switch the reused button off.
  if (_c) StopCoroutine(_c);
  _c = 0;
  if (auto* c = Character.Get()) c->SetActive(isCharacter);
  if (auto* c = Coin.Get()) {
    c->SetActive(!isCharacter);
    if (engine::GameObject* t = c->Find("Text"))
      if (auto* l = t->GetComponent<engine::Label>()) l->SetText("+" + std::to_string(numberCoin));
  }
  if (isCharacter)
    if (auto* a = PlayerAvatar.Get(); a && !avatar.empty()) a->SetSprite(avatar);
  if (auto* g = gift.Get()) {
    // The lift may still be running and would move the gift away from PosY again.
    engine::Tween::KillAll(g);
    g->transform().SetLocalPosition({g->transform().localPosition().x, PosY});
    if (auto* img = g->GetComponent<engine::Image>()) img->SetEnabled(true);
    g->SetActive(false);
  }
  if (auto* img = _myImage.Get()) img->SetEnabled(true);
  if (auto* p = PercentText.Get()) p->SetActive(true);
  isClick = false;
}

void ProgressBtn::Update() {
  if (isClick) return;
  if (auto* g = gift.Get(); g && g->activeSelf() != isPointing) g->SetActive(isPointing);
}

void ProgressBtn::Clicked() {
  if (isClick) return;
  isClick = true;
  if (auto* img = _myImage.Get()) img->SetEnabled(false);
  if (auto* p = PercentText.Get()) p->SetActive(false);
  if (auto* g = gift.Get()) {
    g->SetActive(true);
    engine::Tween::MoveLocal(g, g->transform().localPosition() + engine::Vec2{0, 100}, 1.0f);
  }
  _c = StartCoroutine(HideLater());
}

engine::Routine ProgressBtn::HideLater() {
  co_await engine::WaitForSeconds(1.0f);
  _c = 0;
  gameObject().SetActive(false);
}

}  // namespace brassfang
