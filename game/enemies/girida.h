#pragma once
// The mortar truck: patrols between the screen edges (4 units in, with the turn delay) and,
// with the player in range, lobs `maxBomb` bombs 0.3 s apart every `attackspeed` seconds.
#include "game/enemies/base_enemy.h"

namespace brassfang {

class Girida : public BaseEnemy {
 public:
  int maxBomb = 3;
  /// The hidden bomb template.
  engine::Handle<engine::GameObject> bomb;
  float attackspeed = 5;
  const std::string particleExplosion = "UnitExplosion";

  static void DeclareFields(engine::Fields<Girida>& f);
  void UpdateMoving() override;
  void UpdateAttack() override;
  void Kill() override;
  void OnEnableEnemy() override;

  int bombsThrown() const { return _bombsThrown; }

 protected:
  int _currentBomb = 0;
  float _currentTime = 0;
  float _currentAttackTime = 0;
  int _bombsThrown = 0;
};

}  // namespace brassfang
