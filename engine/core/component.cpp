#include "engine/core/component.h"

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }
Engine& Component::engine() const { return _gameObject->engine(); }
const Time& Component::time() const { return _gameObject->engine().time(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (_gameObject) _gameObject->engine().SetComponentEnabled(*this, enabled);
}

bool Component::isActiveAndEnabled() const {
  return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

const std::string& Component::typeName() const {
  static const std::string kNone;
  const ComponentType* t = _gameObject ? _gameObject->engine().registry().TypeOf(*this) : nullptr;
  return t ? t->name : kNone;
}

RoutineId Component::StartCoroutine(Routine routine) { return engine().routines().Start(this, std::move(routine)); }
void Component::StopCoroutine(RoutineId id) { engine().routines().Stop(id); }
void Component::StopAllCoroutines() { engine().routines().StopAllOf(*this); }

DelayedCallId Component::Invoke(std::function<void()> fn, float delaySeconds, bool realtime) {
  return engine().routines().InvokeLater(this, std::move(fn), delaySeconds, realtime);
}
void Component::CancelInvoke(DelayedCallId id) { engine().routines().CancelDelayedCall(id); }
void Component::CancelInvoke() { engine().routines().CancelDelayedCallsOf(this); }

}  // namespace engine
