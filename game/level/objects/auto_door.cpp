/*
 * A gate built on BaseEnemy: enabling it resets the closed state, and Kill runs the base death and
 * the opening together.
 */
#include "game/level/objects/auto_door.h"

#include "engine/core/engine.h"
#include "engine/tween/tween.h"

namespace brassfang {

AutoDoor::AutoDoor() {
  hp = 3;
  runSpeed = 0.5f;
  delayDieAnimTime = 2;
  attackRange = 3;
  flipDelayTime = 1;
  destroyedOnOutOfScreen = true;
}

void AutoDoor::DeclareFields(engine::Fields<AutoDoor>& f) {
  f.Inherit<BaseEnemy>()
      .Add("explosionEffects", &AutoDoor::explosionEffects)
      .Add("doorObj", &AutoDoor::doorObj)
      .Add("invisibleObjt", &AutoDoor::invisibleObjt);
}

void AutoDoor::OnEnableEnemy() {
  BaseEnemy::OnEnableEnemy();
  _opened = false;
  if (auto* w = invisibleObjt.Get()) w->SetActive(true);
  if (auto* fx = explosionEffects.Get()) fx->SetActive(false);
  // The opening tween ends at height scale 0, so a reused gate needs its full scale back.
  if (auto* d = doorObj.Get()) d->transform().SetLocalScale({1, 1});
}

void AutoDoor::Kill() {
  // Does nothing before isDeath is set or after the first opening, so the tween starts once per
  // enabling.
  if (!isDeath || _opened) return;
  BaseEnemy::Kill();
  _opened = true;
  if (auto* fx = explosionEffects.Get()) fx->SetActive(true);
  if (auto* d = doorObj.Get()) {
    // The weak handle covers a gate destroyed during the tween.
    engine::Handle<engine::GameObject> self(&gameObject());
    engine::Tween::Scale(d, engine::Vec2{1, 0}, 1.5f).SetEase(engine::Ease::Linear).OnComplete([self] {
      if (auto* o = self.Get()) o->SetActive(false);
    });
  }
  if (auto* w = invisibleObjt.Get()) w->SetActive(false);
}

}  // namespace brassfang
