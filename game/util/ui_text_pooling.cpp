/*
 * Recycles text labels by recolouring them, so a free label stays active but cannot be seen. Init
 * must run first because Make needs the engine it stores and returns nullptr without it. Spawn
 * takes from the back of the free list and Despawn appends there, so the label returned last is
 * handed out next.
 */
#include "game/util/ui_text_pooling.h"

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"

namespace brassfang {

void UITextPooling::SetColor(engine::GameObject& label, engine::Color color) {
  for (auto* g : label.GetComponentsInChildren<engine::Graphic>(true)) g->color = color;
}

engine::GameObject* UITextPooling::Make(engine::Color color) {
  engine::GameObject* prefab = m_prefab.Get();
  if (!_engine || !prefab) return nullptr;
  engine::GameObject* copy = _engine->Instantiate(*prefab, m_spawnParent.Get());
  SetColor(*copy, color);
  copy->SetActive(true);
  return copy;
}

void UITextPooling::Init(engine::Engine& engine, engine::GameObject* spawnParent) {
  _engine = &engine;
  m_spawnParent = spawnParent;
  _listObjects.clear();
  // A null from Make is not stored, so without a live prefab the list simply stays empty.
  for (int i = 0; i < preloadAmount; ++i)
    if (engine::GameObject* o = Make(clear)) _listObjects.emplace_back(o);
}

engine::GameObject* UITextPooling::Spawn(bool activeIfInstance) {
  // Labels destroyed by their scene are dropped from the list.
  while (!_listObjects.empty() && !_listObjects.back().Get()) _listObjects.pop_back();
  if (_listObjects.empty()) {
    if (!autoInstance) return nullptr;
    return Make(activeIfInstance ? white : clear);
  }
  engine::GameObject* t = _listObjects.back().Get();
  _listObjects.pop_back();
  SetColor(*t, white);
  return t;
}

void UITextPooling::Despawn(engine::GameObject* t) {
  if (!t) return;
  SetColor(*t, clear);
  _listObjects.emplace_back(t);
}

}  // namespace brassfang
