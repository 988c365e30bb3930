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
class SkeletonPlayer;
class Component;
class ComponentRegistry;
class Engine;

class Animations : public Subsystem {
 public:
  FrameStep frameStep() const override { return FrameStep::Animation; }
  void OnAttach(Engine& engine) override;
  void Advance(float deltaSeconds, float unscaledDeltaSeconds) override;

  /// Controller file under the data root, parsed once; nullptr (logged) when missing or broken.
  std::shared_ptr<const AnimatorController> LoadController(const std::string& path);
  std::shared_ptr<const SkeletonData> LoadSkeleton(const std::string& path);

  void Add(Animator* animator);
  void Remove(Animator* animator);
  void Add(SkeletonPlayer* skeleton);
  void Remove(SkeletonPlayer* skeleton);

  /// Enabled skeletons (world and user interface).
  std::vector<SkeletonPlayer*> skeletons() const;

 private:
  Engine* _engine = nullptr;
  std::vector<Handle<Animator>> _animators;
  std::vector<Handle<Component>> _skeletons;  ///< liveness of each player's component
  std::vector<SkeletonPlayer*> _players;
  std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> _controllers;
  std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> _skeletonFiles;
};

/// Registers Animator and SkeletonAnimation with the component registry.
void RegisterAnimComponents(ComponentRegistry& r);

}  // namespace engine
