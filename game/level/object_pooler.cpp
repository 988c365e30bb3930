#include "game/level/object_pooler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/level/level_hooks.h"

namespace brassfang {

void ObjectPooler::Start() { EnsureStarted(); }

void ObjectPooler::EnsureStarted() {
  if (_started) return;
  _started = true;
  _player = engine().FindWithTag("Player");
  for (const std::string& path : pooledObjects) {
    engine::GameObject* proto = engine().resources().LoadTemplate(path);
    if (!proto) {
      engine::Log::Error("ObjectPooler ", gameObject().name, ": template \"", path, "\" does not load");
      continue;
    }
    _templates.emplace_back(proto);
  }
  // Copies in template order, numberObject rounds, as the pool always laid them out.
  for (int round = 0; round < numberObject; ++round)
    for (const auto& t : _templates)
      if (engine::GameObject* proto = t.Get()) MakeCopy(*proto);
}

void ObjectPooler::AddTemplate(engine::GameObject* prototype) {
  if (!prototype) return;
  _templates.emplace_back(prototype);
  if (_started)
    for (int i = 0; i < numberObject; ++i) MakeCopy(*prototype);
}

engine::GameObject* ObjectPooler::MakeCopy(engine::GameObject& prototype) {
  engine::GameObject* copy = engine().Instantiate(prototype, &gameObject());
  copy->transform().SetLocalPosition({0, 0});
  copy->SetActive(false);
  if (auto* enemy = copy->GetComponent<ILevelEnemy>()) enemy->SetPlayerTarget(_player.Get());
  _objectPooledList.emplace_back(copy);
  return copy;
}

void ObjectPooler::MarkHandedOut(engine::GameObject* o) {
  for (const auto& h : _activeObjectList)
    if (h.Get() == o) return;
  _activeObjectList.emplace_back(o);
}

engine::GameObject* ObjectPooler::GetObject(const std::string& _name) {
  EnsureStarted();
  // Every name contains the empty one: a shot or an obstacle with no effect of its own ("") would
  // be handed whatever lies first in the pool, such as a spent coin, which then flew to the
  // counter and paid again at each enemy bullet that struck the ground.
  if (_name.empty()) return nullptr;
  for (const auto& h : _objectPooledList) {
    engine::GameObject* o = h.Get();
    if (o && !o->activeSelf() && !o->IsDestroyRequested() && o->name.find(_name) != std::string::npos) {
      MarkHandedOut(o);
      return o;
    }
  }
  if (!willGrow) return nullptr;
  for (const auto& t : _templates) {
    engine::GameObject* proto = t.Get();
    if (proto && proto->name == _name) {
      engine::GameObject* o = MakeCopy(*proto);
      MarkHandedOut(o);
      return o;
    }
  }
  return nullptr;
}

}  // namespace brassfang
