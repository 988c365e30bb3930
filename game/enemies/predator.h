#pragma once
// An inert target (a sandbag dummy, a supply crate that counts as an enemy): it never moves,
// attacks, flashes or leaves the screen, but is hit and killed, and rewards, like any enemy.
#include "game/enemies/base_enemy.h"

namespace brassfang {

class Predator : public BaseEnemy {
 public:
  static void DeclareFields(engine::Fields<Predator>& f) { f.Inherit<BaseEnemy>(); }
  void Start() override {}
  void Update() override {}
};

}  // namespace brassfang
