#pragma once
// A list of listeners called in the order they were added (button clicks, value changes, page
// changes). Listeners may add or remove listeners while being called; the change applies from
// the next Invoke.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/guard.h"

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    int id = _nextId++;
    _listeners.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { _listeners.clear(); }
  size_t listenerCount() const { return _listeners.size(); }

  /// Calls every listener; one that throws is logged and the rest still run.
  void Invoke(Args... args) const {
    InvokeDescribed([] { return std::string("a UI event listener"); }, args...);
  }
  /// The same, naming the event and the component that raises it in the log line
  /// ("onClick listener of Button on 'Canvas/Play'").
  template <class Owner>
  void InvokeFor(const Owner& owner, const char* eventName, Args... args) const {
    InvokeDescribed(
        [&] {
          const std::string& type = owner.typeName();
          return std::string(eventName) + " listener of " + (type.empty() ? std::string("component") : type) +
                 " on '" + owner.gameObject().Path() + "'";
        },
        args...);
  }

 private:
  template <class Describe>
  void InvokeDescribed(Describe&& describe, Args... args) const {
    auto copy = _listeners;
    for (auto& e : copy)
      if (e.fn) Guarded(describe, [&] { e.fn(args...); });
  }
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> _listeners;
  int _nextId = 1;
};

}  // namespace engine
