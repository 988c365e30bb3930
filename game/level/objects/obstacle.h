#pragma once
// A breakable obstacle (crates, barrels, sandbags). Shots and bombs that touch it knock off one
// point; the hit that finds no health left breaks it: the break effect, the broken art, the
// debris thrown away from the hit, the "BrokenObstacle" count, and then it is gone. It breaks
// once, however many hits arrive in the same step.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine {
class SpriteRenderer;
}

namespace brassfang {

class Obstacle : public engine::Component {
 public:
  int Hp = 1;
  /// Effect-pool names of the debris pieces.
  std::vector<std::string> fragmentsName;
  /// Art shown once broken ("" keeps the art).
  std::string damagedSprite;
  bool isDestroyImmediate = true;
  std::string effectName = "BreakBoxEffect";
  /// Played when it breaks ("" for none).
  std::string breakSound = "ObstacleBreak";

  static void DeclareFields(engine::Fields<Obstacle>& f);
  void Awake() override;
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;

  /// `_hitedForce`: where the hit came from; its x decides which way the debris flies.
  void Hit(int _dmg, engine::Vec2 _hitedForce);

  bool broken() const { return _broken; }

 private:
  void Break(engine::Vec2 from);
  engine::SpriteRenderer* _spriteRen = nullptr;
  int _currentDamageTime = 0;
  bool _broken = false;
};

}  // namespace brassfang
