#pragma once
// The bomber helicopter: patrols the view (turning 3 units in from each edge) and, when the
// player passes within 2 units below it, drops `maxBomb` bombs 0.3 s apart; the run completes
// even when the player leaves.
#include <vector>

#include "game/enemies/base_enemy.h"

namespace brassfang {

class Shobu : public BaseEnemy {
 public:
  int maxBomb = 3;
  engine::Handle<engine::GameObject> bomb;
  const std::string particleExplosion = "UnitExplosion";
  std::vector<engine::Handle<engine::GameObject>> smoke;

  static void DeclareFields(engine::Fields<Shobu>& f);
  void UpdateMoving() override;
  void UpdateAttack() override;
  void Kill() override;
  void OnEnableEnemy() override;

  int bombsDropped() const { return _bombsDropped; }

 protected:
  void ShowSmoke(bool show);
  int _currentBomb = 0;
  float _currentTime = 0;
  int _bombsDropped = 0;
};

}  // namespace brassfang
