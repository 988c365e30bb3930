#pragma once
// The missile carrier: patrols the view and at each screen edge (3 units in) turns, stands and
// launches `maxBomb` homing missiles 0.7 s apart before it moves on. It attacks only there,
// which happens while moving, so the on-screen gate does not apply.
#include <vector>

#include "game/enemies/base_enemy.h"

namespace brassfang {

class Tara : public BaseEnemy {
 public:
  /// The hidden missile template (it carries a Missle).
  engine::Handle<engine::GameObject> bombPrefab;
  int maxBomb = 2;
  const std::string particleExplosion = "UnitExplosion";
  /// Smoke shown after death.
  std::vector<engine::Handle<engine::GameObject>> smoke;

  static void DeclareFields(engine::Fields<Tara>& f);
  void UpdateMoving() override;
  void Kill() override;
  void OnEnableEnemy() override;

  bool stopToAttack() const { return _stopToAttack; }
  int missilesLaunched() const { return _missilesLaunched; }

 protected:
  void StopAndWaitToSpawnMissle();
  void ShowSmoke(bool show);
  bool _stopToAttack = false;
  float _currentAttackTime = 0;
  int _currentBomb = 0;
  int _missilesLaunched = 0;
};

}  // namespace brassfang
