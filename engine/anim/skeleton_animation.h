#pragma once
// Skeleton players: a skeleton posed by an animation state. SkeletonAnimation draws in the world
// (a world renderer, sorted with the sprites); SkeletonGraphic (engine/ui/skeleton_graphic.h)
// draws inside a canvas. Both share the SkeletonPlayer interface, so game code can drive either:
//
//   auto* player = engine::SkeletonPlayer::Find(gameObject());
//   if (player && player->HasAnimation("die")) player->SetAnimation(0, "die", false);
//
// The Animations subsystem advances enabled players in frame step 5.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

class Renderer;

/// One sprite to draw.
struct PosedAttachment {
  std::string_view path;  ///< art path (valid while the skeleton data lives)
  /// Maps the unit square centred on the origin (-0.5..0.5) to world (or canvas) space; the
  /// attachment's size is already folded in.
  Affine transform;
  Color color;  ///< slot colour times the tint
  int slot = 0;
};

/// Draws posed attachments (unit quads) through `m`, each tinted by its colour times `tint`.
void DrawPosedAttachments(Renderer& renderer, const Affine& m, const std::vector<PosedAttachment>& posed,
                          Color tint = Color::White());


class SkeletonPlayer {
 public:
  virtual ~SkeletonPlayer();

  /// Skeleton data file under the data root ("anim/Soldier.json").
  std::string skeletonDataAsset;
  /// Skin at start ("" = default).
  std::string initialSkinName;
  /// Animation started on track 0 when enabled ("" = none) and its loop flag.
  std::string animationName;
  bool loop = true;
  /// Speed of every track.
  float timeScale = 1;
  /// Multiplies every slot's colour.
  Color tint = Color::White();
  /// Advance on real time.
  bool unscaledTime = false;

  /// The component this player is.
  virtual Component& owner() = 0;
  const Component& owner() const { return const_cast<SkeletonPlayer*>(this)->owner(); }
  /// The player on `object` (world or user interface), or nullptr.
  static SkeletonPlayer* Find(const GameObject& object);

  /// Uses `data` (replacing what was loaded); the pose resets. False for null data.
  bool Initialize(std::shared_ptr<const SkeletonData> data);
  /// Loads skeletonDataAsset if it changed; false when there is no skeleton.
  bool EnsureLoaded();
  bool valid() const { return _skeleton != nullptr; }
  Skeleton* skeleton() { return _skeleton.get(); }
  AnimationState* state() { return _state.get(); }

  /// Starts `name` on `track` now; nullptr (and nothing changes) for unknown names.
  TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  /// Queues `name` on `track` after what is queued (see AnimationState::AddAnimation).
  TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delaySeconds);
  void ClearTracks();
  bool HasAnimation(const std::string& name) const;
  /// Duration in seconds of animation `name` (0 when absent).
  float GetDuration(const std::string& name) const;
  /// Changes skin (false for unknown names); setup attachments follow it.
  bool SetSkin(const std::string& skinName);
  /// Name of the animation on track 0 ("" when none).
  const std::string& currentAnimationName() const;

  // Callbacks of every entry (per-entry callbacks live on TrackEntry).
  std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
  std::function<void(TrackEntry&, const EventKey&, const EventData&)> onEvent;

  /// Advances by `deltaSeconds` (times timeScale) and poses the skeleton.
  void Advance(float deltaSeconds);
  /// Re-poses from the current tracks without advancing time.
  void UpdatePose();

  /// World position of bone `boneName`'s origin (a muzzle, a hand) after the last pose; false
  /// (and `out` untouched) for unknown bones.
  bool BoneWorldPosition(const std::string& boneName, Vec2& out);

  /// Visible attachments in draw order, in the skeleton's own space (apply the object's world
  /// matrix, or the canvas matrix, to place them).
  const std::vector<PosedAttachment>& PosedAttachments();
  /// The same in world space (through the owner's transform).
  std::vector<PosedAttachment> WorldAttachments();

 protected:
  void PlayerEnable();
  void PlayerDisable();
  /// The fields every player declares.
  template <class C>
  static void DeclarePlayerFields(Fields<C>& f) {
    f.Add("skeletonDataAsset", &SkeletonPlayer::skeletonDataAsset)
        .Add("initialSkinName", &SkeletonPlayer::initialSkinName)
        .Add("animationName", &SkeletonPlayer::animationName)
        .Add("loop", &SkeletonPlayer::loop)
        .Add("timeScale", &SkeletonPlayer::timeScale)
        .Add("tint", &SkeletonPlayer::tint)
        .Add("unscaledTime", &SkeletonPlayer::unscaledTime);
  }

 private:
  std::shared_ptr<const SkeletonData> _data;
  std::unique_ptr<Skeleton> _skeleton;
  std::unique_ptr<AnimationState> _state;
  std::vector<PosedAttachment> _posed;
  bool _posedDirty = true;
  Color _posedTint;  ///< tint the posed list was made with
  std::string _loadedFrom;
  bool _loadTried = false;
  bool _registered = false;
};

/// A skeleton drawn in the world, sorted like a sprite (sorting layer, order, depth).
class SkeletonAnimation : public Renderer2D, public SkeletonPlayer, public IColorable {
 public:
  static void DeclareFields(Fields<SkeletonAnimation>& f);

  Component& owner() override { return *this; }
  void Awake() override { EnsureLoaded(); }
  void OnRendererEnable() override { PlayerEnable(); }
  void OnRendererDisable() override { PlayerDisable(); }
  void OnDestroy() override { PlayerDisable(); }

  // The tint, for colour tweens and hit flashes.
  Color GetColor() const override { return tint; }
  void SetColor(Color c) override { tint = c; }

  void Draw(Renderer& renderer, const Camera& camera, const Affine& worldToOutput) override;
  Rect WorldBounds() const override;
};

}  // namespace engine
