/*
 * Scales the panel's object in and out. Each call kills the running tween before starting its own,
 * so the latest one wins.
 */
#include "game/level/level_panel.h"

#include "engine/core/engine.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"

namespace brassfang {

void LevelPanel::Show() {
  _hiding = false;
  engine::GameObject& o = gameObject();
  if (auto* tweens = engine::Tweens::Of(engine())) tweens->KillTarget(&o, false);
  o.SetActive(true);
  o.transform().SetLocalScale({hiddenScale, hiddenScale});
  engine::Tween::Scale(&o, 1.0f, seconds).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void LevelPanel::Hide() {
  engine::GameObject& o = gameObject();
  if (!o.activeSelf()) return;
  _hiding = true;
  if (auto* tweens = engine::Tweens::Of(engine())) tweens->KillTarget(&o, false);
  engine::Handle<LevelPanel> self(this);
  engine::Tween t = engine::Tween::Scale(&o, hiddenScale, seconds).SetEase(engine::Ease::InBack).SetUpdate(true);
  // With no running tween there is no completion to wait for, so the panel goes off at once.
  if (!t.IsActive()) {
    o.SetActive(false);
    _hiding = false;
    return;
  }
  t.OnComplete([self] {
    // A Show during the shrink clears _hiding, which keeps a late completion from deactivating the
    // panel.
    if (LevelPanel* p = self.Get(); p && p->_hiding) {
      p->_hiding = false;
      p->gameObject().SetActive(false);
    }
  });
}

}  // namespace brassfang
