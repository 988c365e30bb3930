#pragma once
// A named pool of ready copies (the level's enemies, shots and effects). At start it makes
// `numberObject` copies of every template as its own inactive children; GetObject hands out an
// inactive copy by name and the user places and activates it. Users return a copy by
// deactivating it; each copy resets itself when it is enabled again. Copies are never destroyed
// by the pool, so handing one out costs no instantiation.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brassfang {

class ObjectPooler : public engine::Component {
 public:
  /// Template paths ("Effects/Dollar", "Bullets/BulletM"); a copy is named after its template's
  /// root object plus " (Clone)".
  std::vector<std::string> pooledObjects;
  /// Copies made of each template at start.
  int numberObject = 5;
  /// Make a new copy when none is free.
  bool willGrow = true;

  static void DeclareFields(engine::Fields<ObjectPooler>& f) {
    f.Add("pooledObjects", &ObjectPooler::pooledObjects)
        .Add("numberObject", &ObjectPooler::numberObject)
        .Add("willGrow", &ObjectPooler::willGrow);
  }

  void Start() override;

  /// The first inactive copy whose name contains `_name`, or, when none is free and the pool
  /// grows, a new copy of the template whose name is exactly `_name` (made inactive). nullptr when
  /// neither. The caller places and activates it.
  engine::GameObject* GetObject(const std::string& _name);

  /// Adds a template prototype (code-built levels and tests); its copies are made at once when
  /// the pool has started, else at start.
  void AddTemplate(engine::GameObject* prototype);

  /// Every copy the pool made.
  const std::vector<engine::Handle<engine::GameObject>>& objectPooledList() const { return _objectPooledList; }
  /// Every copy handed out so far, in the order first handed out (each listed once; a copy stays
  /// listed after it is deactivated).
  const std::vector<engine::Handle<engine::GameObject>>& activeObjectList() const { return _activeObjectList; }
  /// The object tagged "Player" when the pool started.
  engine::GameObject* player() const { return _player.Get(); }

 private:
  void EnsureStarted();
  engine::GameObject* MakeCopy(engine::GameObject& prototype);
  void MarkHandedOut(engine::GameObject* o);

  std::vector<engine::Handle<engine::GameObject>> _templates;
  std::vector<engine::Handle<engine::GameObject>> _objectPooledList;
  std::vector<engine::Handle<engine::GameObject>> _activeObjectList;
  engine::Handle<engine::GameObject> _player;
  bool _started = false;
};

}  // namespace brassfang
