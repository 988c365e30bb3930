#pragma once
// The layered scrolling background: up to four layers of three tiles each. Layers 1 to 3 share
// one parent per tile index and scroll at their own speeds; layer 4's tiles move by themselves.
// A tile that falls behind the player is moved ahead again, so three tiles cover any length.
// While a stop zone holds the camera the background stands still.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine {
class Rigidbody2D;
}

namespace brassfang {

class BackgroundSpawner : public engine::Component {
 public:
  std::vector<engine::Handle<engine::GameObject>> layers1, layers2, layers3, layers4;
  float speed_1 = 0.05f, speed_2 = 0.1f, speed_3 = 0.15f, speed_4 = 0.15f;
  float _maxDis_1 = 21, _maxDis_2 = 21, _maxDis_3 = 24;
  bool isAutoCaculate = false;
  bool isAutoMove = false;

  static void DeclareFields(engine::Fields<BackgroundSpawner>& f);
  void Start() override;
  void FixedUpdate() override;

  /// Lays the tiles out from the camera (the level start calls it; the position is not used).
  void SetUpPos(engine::Vec2 _originPos);

  bool stopped() const { return _isStop; }
  float widthLayer1() const { return _width_layer1; }

 private:
  void Recycle(size_t i);
  float CameraX() const;
  float PlayerX() const;
  bool CameraFollowing() const;
  engine::Rigidbody2D* playerRig = nullptr;
  bool _isStop = false;
  float _width_layer1 = 0;
  float _width_layer4 = 0;
};

/// A small follower: each physics step it drifts toward `Player`, with a saw-tooth pull to the
/// left (clouds, birds, a drone that trails the soldier).
class CharacterMove : public engine::Component {
 public:
  engine::Handle<engine::GameObject> Player;
  float Speed = 1;
  engine::Vec2 MoveDirition;

  static void DeclareFields(engine::Fields<CharacterMove>& f) {
    f.Add("Player", &CharacterMove::Player).Add("Speed", &CharacterMove::Speed);
  }
  void FixedUpdate() override;
  /// Sets the direction.
  void UpdateStateMove(engine::Vec2 move) { MoveDirition = move; }
};

}  // namespace brassfang
