#pragma once
// Base of game objects and components, and the weak handle that reads as null once its
// target is destroyed.
#include <memory>
#include <type_traits>

namespace engine {

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// True once Destroy was requested (the object still exists until the end of the frame).
  bool IsDestroyRequested() const { return _destroyRequested; }

 protected:
  friend class Engine;
  template <class T>
  friend class Handle;
  /// Shared cell pointing at this object; cleared when the object dies. Made on first use.
  const std::shared_ptr<Object*>& Token() const;
  bool _destroyRequested = false;

 private:
  mutable std::shared_ptr<Object*> _token;
};

/// A weak reference to a game object or component. Copyable; reads as null after the target
/// is destroyed. Comparing to nullptr tests liveness.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target) _cell = static_cast<const Object*>(target)->Token();
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
  Handle(const Handle<U>& other) : _cell(other._cell) {}

  T* Get() const { return _cell && *_cell ? static_cast<T*>(*_cell) : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const Handle& o) const { return Get() == o.Get(); }
  bool operator==(const T* o) const { return Get() == o; }
  void Reset() { _cell.reset(); }

 private:
  template <class U>
  friend class Handle;
  std::shared_ptr<Object*> _cell;
};

}  // namespace engine
