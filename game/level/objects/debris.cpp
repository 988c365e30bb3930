/*
 * Throws debris bodies when a pooled effect is shown, in a way that lets one effect be used again.
 * UnitExplosion rewinds its bodies at the start of a burst, while BreakEffect rewinds them when it
 * is hidden and so starts from gathered pieces the next time.
 */
#include "game/level/objects/debris.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"

namespace brassfang {

void UnitExplosion::OnEnable() {
  auto& rnd = engine().random();
  if (_imageItem.empty() && !Fragment.empty() && !_warnedEmpty) {
    _warnedEmpty = true;  // the pieces keep their own art
    engine::Log::Warn("UnitExplosion on \"" + gameObject().name + "\": no debris art listed (_imageItem is empty)");
  }
  for (auto& h : Fragment) {
    auto* b = h.Get();
    if (!b) continue;
    b->transform().SetLocalPosition({0, 0});
    if (auto* s = b->GetComponent<engine::SpriteRenderer>()) {
      // Relies on the integer Range leaving out its upper bound: with three sprites the index is
      // 0, 1 or 2.
      if (!_imageItem.empty()) s->sprite = _imageItem[rnd.Range(0, static_cast<int>(_imageItem.size()))];
      s->sortingOrder = 2;
    }
    b->SetMass(rnd.Range(0.2f, 0.4f));
    b->SetVelocity({0, 0});
    b->AddForce({rnd.Range(-1.0f, 1.0f), 1.5f}, engine::ForceMode2D::Impulse);
  }
}

void BreakEffect::Collect() {
  // Start and OnEnable both call this, and the flag keeps a body from being listed, and so kicked,
  // twice.
  if (_collected) return;
  _collected = true;
  for (const auto& c : gameObject().children())
    if (auto* b = c->GetComponent<engine::Rigidbody2D>()) childObjectArray.emplace_back(b);
}

void BreakEffect::Start() { Collect(); }

void BreakEffect::OnEnable() {
  Collect();
  auto& rnd = engine().random();
  for (auto& h : childObjectArray)
    if (auto* b = h.Get()) b->AddForce({static_cast<float>(rnd.Range(0, 10)), static_cast<float>(rnd.Range(0, 10))});
}

void BreakEffect::OnDisable() {
  for (auto& h : childObjectArray)
    if (auto* b = h.Get()) {
      b->transform().SetLocalPosition({0, 0});
      b->SetVelocity({0, 0});
    }
}

}  // namespace brassfang
