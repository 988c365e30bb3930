#pragma once
// A milestone button on the zone map's progress bar: a coin amount or a character's avatar, the
// milestone's percentage, and a gift picture that shows while the pointer is over it. Once
// clicked it lifts the gift, fades away and hides itself after a second.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/routine.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"

namespace brassfang {

class ProgressBtn : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
 public:
  engine::Handle<engine::GameObject> gift;
  engine::Handle<engine::GameObject> Character;
  engine::Handle<engine::GameObject> Coin;
  engine::Handle<engine::GameObject> PercentText;
  engine::Handle<engine::Image> PlayerAvatar;
  bool isClick = false;
  bool isPointing = false;
  float PosY = 0;

  static void DeclareFields(engine::Fields<ProgressBtn>& f) {
    f.Add("gift", &ProgressBtn::gift)
        .Add("Character", &ProgressBtn::Character)
        .Add("Coin", &ProgressBtn::Coin)
        .Add("PercentText", &ProgressBtn::PercentText)
        .Add("PlayerAvatar", &ProgressBtn::PlayerAvatar);
  }

  void Awake() override;
  void Update() override;
  void Init(bool isCharacter, int numberCoin, const std::string& avatar);
  void SetPoint(bool pointing) { isPointing = pointing; }
  void Clicked();
  void OnPointerEnter(engine::PointerEventData&) override { SetPoint(true); }
  void OnPointerExit(engine::PointerEventData&) override { SetPoint(false); }

 private:
  engine::Routine HideLater();
  engine::Handle<engine::Image> _myImage;
  engine::RoutineId _c = 0;
};

}  // namespace brassfang
