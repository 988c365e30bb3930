#pragma once
// Two small parts that are not enemies: a ship steered straight from the joystick
// (`MainSpaceShip`) and a skeleton that wears one borrowed attachment (`Chimera`).
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {
class Rigidbody2D;
struct SkeletonData;
}  // namespace engine

namespace brassfang {

/// Each frame the joystick's "Horizontal" and "Vertical" axes set the ship's velocity, scaled by
/// the two speeds; with both axes at rest the velocity is left as it is (the ship drifts on).
class MainSpaceShip : public engine::Component {
 public:
  float movementSpeedX = 2;
  float movementSpeedY = 2;

  static void DeclareFields(engine::Fields<MainSpaceShip>& f) {
    f.Add("movementSpeedX", &MainSpaceShip::movementSpeedX).Add("movementSpeedY", &MainSpaceShip::movementSpeedY);
  }
  void Start() override;
  void Update() override;

 private:
  engine::Handle<engine::Rigidbody2D> _body;
};

/// At start, the slot `targetSlot` of the skeleton on its own object shows the attachment named
/// `attachmentPath` from the skeleton file `skeletonDataSource` ("" = the object's own skeleton
/// file). The attachment becomes the slot's setup attachment, so animations and skin changes
/// keep it. A missing slot or attachment is logged once per skeleton file and nothing changes.
class Chimera : public engine::Component {
 public:
  std::string skeletonDataSource;
  std::string attachmentPath;
  std::string targetSlot;

  static void DeclareFields(engine::Fields<Chimera>& f) {
    f.Add("skeletonDataSource", &Chimera::skeletonDataSource)
        .Add("attachmentPath", &Chimera::attachmentPath)
        .Add("targetSlot", &Chimera::targetSlot);
  }
  void Start() override;

  /// Whether the attachment was put on.
  bool applied() const { return _applied; }

 private:
  bool _applied = false;
};

}  // namespace brassfang
