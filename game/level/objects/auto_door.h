#pragma once
// The destructible gate: an enemy that never moves or attacks and blocks the way with an
// invisible wall. Shot down it bursts into flames, its door sinks into the ground in 1.5 s and
// the wall goes: the way is open.
#include "game/enemies/base_enemy.h"

namespace brassfang {

class AutoDoor : public BaseEnemy {
 public:
  AutoDoor();
  engine::Handle<engine::GameObject> explosionEffects;
  /// The door picture.
  engine::Handle<engine::GameObject> doorObj;
  /// The blocking wall.
  engine::Handle<engine::GameObject> invisibleObjt;

  static void DeclareFields(engine::Fields<AutoDoor>& f);
  void Kill() override;
  void OnEnableEnemy() override;

  bool opened() const { return _opened; }

 private:
  bool _opened = false;
};

}  // namespace brassfang
