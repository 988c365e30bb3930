#pragma once
// The gunship helicopter: patrols between the screen edges (turning 4 units in from each) and,
// while on screen, fires a burst of `maxBomb` aimed shots 0.1 s apart every `attackspeed`
// seconds from a barrel that follows the player. Shot down it falls ever faster and explodes on
// the ground. It aims and shoots like the turret, so it shares the turret's gun code.
#include "game/enemies/automatic_gun.h"

namespace brassfang {

class Masknell : public AutomaticGun {
 public:
  const std::string particleExplosion = "UnitExplosion";

  static void DeclareFields(engine::Fields<Masknell>& f);
  void Update() override;
  void UpdateMoving() override;
  void UpdateAttack() override;
  void OnEnableEnemy() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  bool exploded() const { return _exploded; }

 protected:
  void Explosion();
  bool _exploded = false;
};

}  // namespace brassfang
