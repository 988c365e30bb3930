#include "game/publisher_sdk/tq_timer.h"

#include <algorithm>
#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace brassfang {

int TqTimer::SetInterval(float interval, std::function<void()> func, int times) {
  auto timer = std::make_shared<TimerComponent>();
  timer->tm = 0;
  timer->life = interval;
  timer->func = std::move(func);
  timer->count = times;
  _tagCount += 1;
  timer->tag = _tagCount;
  // A timer made inside a firing pass is visited by that same pass (its own time starts there).
  _components.push_back(timer);
  if (!_inited) Init();
  return timer->tag;
}

int TqTimer::SetTimeout(float delay, std::function<void()> func) {
  return SetInterval(delay, std::move(func), 1);
}

void TqTimer::CallerLate(float delay, const void* key, std::function<void()> func) {
  if (key && std::find(lateChannel.begin(), lateChannel.end(), key) != lateChannel.end()) return;
  if (key) lateChannel.push_back(key);
  int tag = SetTimeout(delay, std::move(func));
  if (TimerComponent* t = GetTimer(tag)) t->lateKey = key;
}

TimerComponent* TqTimer::GetTimer(int tag) {
  for (auto& t : _components)
    if (t->tag == tag) return t.get();
  return nullptr;
}

void TqTimer::ClearTimer(int tag) {
  for (size_t i = 0; i < _components.size(); ++i) {
    if (_components[i]->tag == tag) {
      RemoveAt(i);
      return;
    }
  }
}

void TqTimer::ClearTimers() {
  _components.clear();
  lateChannel.clear();
}

void TqTimer::RemoveAt(size_t index) {
  const void* key = _components[index]->lateKey;
  _components.erase(_components.begin() + static_cast<std::ptrdiff_t>(index));
  if (key) {
    auto it = std::find(lateChannel.begin(), lateChannel.end(), key);
    if (it != lateChannel.end()) lateChannel.erase(it);
  }
}

void TqTimer::Init() {
  if (_inited) return;
  if (!_engine) {
    // No engine yet: the timers wait in the list and Bind makes the frame object.
    return;
  }
  engine::GameObject* node = _engine->NewObject("TimerNode");
  node->AddComponent<TqTimer>();
  _engine->DontDestroyOnLoad(node);
  _inited = true;
}

void TqTimer::Bind(engine::Engine& engine) {
  if (_engine == &engine) return;
  _engine = &engine;
  _inited = false;
  _driver = nullptr;
  if (!_components.empty()) Init();
}

void TqTimer::ResetForTests() {
  _components.clear();
  lateChannel.clear();
  _tagCount = 1000;
  _inited = false;
  _engine = nullptr;
  _driver = nullptr;
  _pass = 0;
}

void TqTimer::Awake() {
  if (!_driver) _driver = this;
}

void TqTimer::Start() {
  if (_driver == this) _running = true;
}

void TqTimer::Update() {
  if (_driver != this || !_running) return;
  Advance(time().deltaTime);
}

void TqTimer::OnApplicationPause(bool paused) {
  // Background time is not counted: the loop stops and a new one starts on return.
  if (_driver == this) _running = !paused;
}

void TqTimer::OnDestroy() {
  if (_driver == this) {
    _driver = nullptr;
    _inited = false;
  }
}

void TqTimer::Advance(float deltaSeconds) {
  // Time scale 0 gives a zero frame time: nothing advances and nothing fires.
  if (deltaSeconds <= 0) return;
  ++_pass;
  size_t i = 0;
  while (i < _components.size()) {
    std::shared_ptr<TimerComponent> timer = _components[i];
    if (timer->visitedPass == _pass) {
      ++i;
      continue;
    }
    timer->visitedPass = _pass;
    timer->tm += deltaSeconds;
    if (timer->tm < timer->life) {
      ++i;
      continue;
    }
    timer->tm -= timer->life;  // the remainder carries over; at most one firing per frame
    if (timer->count == 1) RemoveAt(i);
    timer->count -= 1;
    std::function<void()> func = timer->func;  // the callback may clear its own timer
    if (func) {
      try {
        func();
      } catch (const std::exception& e) {
        engine::Log::Error("[TqCommon]:定时器回调异常 #tag=", timer->tag, " #msg=", e.what());
      } catch (...) {
        engine::Log::Error("[TqCommon]:定时器回调异常 #tag=", timer->tag);
      }
    }
    // The callback may have added or removed timers anywhere in the list: scan again from the
    // start; timers already visited in this pass are skipped, new ones are visited.
    i = 0;
  }
}

}  // namespace brassfang
