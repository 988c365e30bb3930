#pragma once
// SkeletonAnimation: a skeleton posed by an animation state on its object. Advanced by the
// Animations subsystem in frame step 5. Drawing reads PosedAttachments(): every visible sprite
// attachment in draw order with its world transform and tinted colour. SkeletonGraphic is the
// same runtime placed in the user interface (its transform is canvas space).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"

namespace engine {

/// One sprite to draw.
struct PosedAttachment {
  std::string_view path;  ///< art path (valid while the skeleton data lives)
  /// Maps the unit square centred on the origin (-0.5..0.5) to world (or canvas) space; the
  /// sprite's size is already folded in.
  Affine transform;
  Color color;  ///< slot colour times the tint
  int slot = 0;
};

class SkeletonAnimation : public Component {
 public:
  /// Skeleton data file under the data root ("anim/Soldier.json").
  std::string skeletonDataAsset;
  /// Skin at start ("" = default).
  std::string initialSkinName;
  /// Animation started on track 0 at start ("" = none) and its loop flag.
  std::string animationName;
  bool loop = true;
  /// Speed of every track.
  float timeScale = 1;
  /// Multiplies every slot's colour.
  Color color = Color::White();
  /// Advance on real time.
  bool unscaledTime = false;
  /// Draw order among sprites of the same sorting layer (the renderer reads it).
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;

  static void DeclareFields(Fields<SkeletonAnimation>& f);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Loads (or replaces) the skeleton data; the pose resets. False when it does not load.
  bool Initialize(std::shared_ptr<const SkeletonData> data);
  bool valid() const { return _skeleton != nullptr; }
  Skeleton* skeleton() { return _skeleton.get(); }
  AnimationState* state() { return _state.get(); }

  TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delaySeconds);
  void ClearTracks();
  bool HasAnimation(const std::string& name) const;
  /// Duration in seconds of animation `name` (0 when absent).
  float GetDuration(const std::string& name) const;
  /// Changes skin (false for unknown names); the setup attachments follow it.
  bool SetSkin(const std::string& skinName);
  /// Name of the animation on track 0 ("" when none).
  const std::string& currentAnimationName() const;

  // Callbacks of every entry (per-entry callbacks live on TrackEntry).
  std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
  std::function<void(TrackEntry&, const EventKey&, const EventData&)> onEvent;

  /// Advances and poses (the Animations subsystem calls this each frame).
  void Advance(float deltaSeconds);
  /// Re-poses from the current tracks without advancing time.
  void UpdatePose();

  /// The visible attachments in draw order, in world space (canvas space for SkeletonGraphic).
  const std::vector<PosedAttachment>& PosedAttachments();

  /// True for SkeletonGraphic.
  virtual bool inUserInterface() const { return false; }

 private:
  void LoadIfNeeded();
  void WireCallbacks();

  std::shared_ptr<const SkeletonData> _data;
  std::unique_ptr<Skeleton> _skeleton;
  std::unique_ptr<AnimationState> _state;
  std::vector<PosedAttachment> _posed;
  uint64_t _posedVersion = 0;  ///< transform version the posed list was built for
  bool _poseDirty = true;
  std::string _loadedFrom;
  bool _registered = false;
  bool _startedInitial = false;
};

/// The skeleton runtime inside the user interface (drawn by the canvas).
class SkeletonGraphic : public SkeletonAnimation {
 public:
  static void DeclareFields(Fields<SkeletonGraphic>& f) { f.Inherit<SkeletonAnimation>(); }
  bool inUserInterface() const override { return true; }
};

}  // namespace engine
