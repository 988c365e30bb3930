#pragma once
// The Animations subsystem: advances every enabled Animator and SkeletonAnimation in frame step 5
// and caches controller and skeleton files. Add it once:
//   engine.AddSubsystem(std::make_unique<engine::Animations>());
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/object.h"
#include "engine/core/subsystem.h"

namespace engine {

class Animator;
class SkeletonAnimation;
class Engine;

class Animations : public Subsystem {
 public:
  void OnAttach(Engine& engine) override;
  void Advance(float deltaSeconds, float unscaledDeltaSeconds) override;

  /// Controller file under the data root, parsed once; nullptr (logged) when missing or broken.
  std::shared_ptr<const AnimatorController> LoadController(const std::string& path);
  std::shared_ptr<const SkeletonData> LoadSkeleton(const std::string& path);

  void Add(Animator* animator);
  void Remove(Animator* animator);
  void Add(SkeletonAnimation* skeleton);
  void Remove(SkeletonAnimation* skeleton);

  /// Enabled skeletons (the renderer and the canvas draw from here).
  std::vector<SkeletonAnimation*> skeletons() const;

 private:
  Engine* _engine = nullptr;
  std::vector<Handle<Animator>> _animators;
  std::vector<Handle<SkeletonAnimation>> _skeletons;
  std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> _controllers;
  std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> _skeletonFiles;
};

/// Registers Animator, SkeletonAnimation and SkeletonGraphic.
void RegisterAnimComponents();

}  // namespace engine
