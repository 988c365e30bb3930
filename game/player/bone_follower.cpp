/*
 * Places its object on a named bone, leaving it where it was when the skeleton, name or bone
 * position is unavailable.
 */
#include "game/player/bone_follower.h"

#include "engine/anim/skeleton_animation.h"

namespace brassfang {

void BoneFollower::Follow() {
  engine::SkeletonAnimation* s = skeleton.Get();
  if (!s || boneName.empty()) return;
  engine::Vec2 p;
  if (s->BoneWorldPosition(boneName, p)) transform().SetPosition(p);
}

}  // namespace brassfang
