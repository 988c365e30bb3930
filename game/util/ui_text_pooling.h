#pragma once
// A pool of on-screen text labels (the toast messages). Free labels are never deactivated: a
// free label is fully transparent, a label in use is white. Plain object, owned by its screen.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
class Engine;
}  // namespace engine

namespace brassfang {

class UITextPooling {
 public:
  /// Make a new label when the pool is empty.
  bool autoInstance = true;
  /// Labels made by Init.
  int preloadAmount = 1;
  /// The label object to copy (a template prototype or a live object).
  engine::Handle<engine::GameObject> m_prefab;

  static constexpr engine::Color clear{0, 0, 0, 0};
  static constexpr engine::Color white{1, 1, 1, 1};

  /// Remembers `spawnParent`, empties the free list and makes `preloadAmount` transparent copies
  /// under it.
  void Init(engine::Engine& engine, engine::GameObject* spawnParent);
  /// The last free label, coloured white; when none is free, a new copy (white when
  /// `activeIfInstance`, transparent otherwise, not listed), or nullptr without `autoInstance`.
  engine::GameObject* Spawn(bool activeIfInstance);
  /// Makes `t` transparent and puts it back at the end of the free list.
  void Despawn(engine::GameObject* t);
  int Count() const { return static_cast<int>(_listObjects.size()); }
  const std::vector<engine::Handle<engine::GameObject>>& listObjects() const { return _listObjects; }

  /// Colours every graphic (labels, images) of `label`'s subtree.
  static void SetColor(engine::GameObject& label, engine::Color color);

 private:
  engine::GameObject* Make(engine::Color color);
  engine::Engine* _engine = nullptr;
  engine::Handle<engine::GameObject> m_spawnParent;
  std::vector<engine::Handle<engine::GameObject>> _listObjects;
};

}  // namespace brassfang
