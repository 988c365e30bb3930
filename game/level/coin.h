#pragma once
// The flying coin of the effect pool ("Dollar"): released by the level controller where an
// enemy died, it flies to the HUD's coin counter and, on arrival, pays one coin's worth, pulses
// the counter and returns to the pool.
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace brassfang {

class Coin : public engine::Component {
 public:
  /// The object whose screen position the coin flies to (the coin label).
  engine::Handle<engine::GameObject> target;
  /// Units per second; 0 takes the controller's coin speed.
  float speed = 0;
  /// Sound played when the coin appears.
  std::string sound = "Coin";

  static void DeclareFields(engine::Fields<Coin>& f) {
    f.Add("target", &Coin::target).Add("speed", &Coin::speed).Add("sound", &Coin::sound);
  }

  void OnEnable() override;
  void Update() override;

  /// World point the coin flies to this frame (the target's canvas position seen through the
  /// main camera).
  engine::Vec2 TargetWorld() const;
};

}  // namespace brassfang
