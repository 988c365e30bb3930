#pragma once
// Keeps an object on a bone of a skeleton (the muzzle, the aim point, the hands), so shots leave
// the gun wherever the animation holds it.
#include <string>

#include "engine/core/component.h"
#include "engine/anim/skeleton_animation.h"
#include "engine/core/fields.h"


namespace brassfang {

class BoneFollower : public engine::Component {
 public:
  engine::Handle<engine::SkeletonAnimation> skeleton;
  std::string boneName;

  static void DeclareFields(engine::Fields<BoneFollower>& f) {
    f.Add("skeleton", &BoneFollower::skeleton).Add("boneName", &BoneFollower::boneName);
  }
  /// Moves the object onto the bone (after the animations advanced, and whenever asked).
  void Follow();
  void LateUpdate() override { Follow(); }
};

}  // namespace brassfang
