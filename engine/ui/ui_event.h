#pragma once
// A list of listeners called in the order they were added (button clicks, value changes, page
// changes). Listeners may add or remove listeners while being called; the change applies from
// the next Invoke.
#include <functional>
#include <utility>
#include <vector>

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

  void Invoke(Args... args) const {
    auto copy = _listeners;
    for (auto& e : copy)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> _listeners;
  int _nextId = 1;
};

}  // namespace engine
