#pragma once
// A posed skeleton instance and its animation tracks.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"

namespace engine {

struct Bone {
  // Local pose (setup pose plus the animation's offsets).
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
  /// Skeleton-space transform (parent's world * local), updated by UpdateWorldTransform.
  Affine world;
};

struct Slot {
  Color color;
  const AttachmentData* attachment = nullptr;  ///< resolved through the skin, then the default skin
  std::string attachmentName;
};

class Skeleton {
 public:
  explicit Skeleton(std::shared_ptr<const SkeletonData> data);

  const SkeletonData& data() const { return *_data; }
  std::vector<Bone>& bones() { return _bones; }
  const std::vector<Bone>& bones() const { return _bones; }
  std::vector<Slot>& slots() { return _slots; }
  const std::vector<Slot>& slots() const { return _slots; }

  /// Bones and slots back to the setup pose (attachments through the current skin).
  void SetToSetupPose();
  void SetBonesToSetupPose();
  void SetSlotsToSetupPose();
  /// Switches skin; slots showing their setup attachment pick up the new skin's version. Returns
  /// false (skin unchanged) for unknown names.
  bool SetSkin(const std::string& skinName);
  const std::string& skinName() const;
  /// Sets slot `slot` to attachment `name` through the skin ("" = none).
  void SetAttachment(int slot, const std::string& name);
  const Bone* FindBone(const std::string& name) const;

  void UpdateWorldTransform();

 private:
  std::shared_ptr<const SkeletonData> _data;
  const SkinData* _skin = nullptr;
  std::vector<Bone> _bones;
  std::vector<Slot> _slots;
};

/// Samples `animation` at `time` (seconds) onto `skeleton`, blended by `alpha` (1 = replace).
/// Looping wraps the time into the duration. Deterministic: the same time gives the same pose.
void ApplyAnimation(const SkeletonAnimationData& animation, Skeleton& skeleton, float time, bool loop,
                    float alpha = 1);

/// One playing or queued animation on a track.
struct TrackEntry {
  const SkeletonAnimationData* animation = nullptr;
  int trackIndex = 0;
  bool loop = false;
  /// The delay it was queued with (see AnimationState::AddAnimation).
  float delay = 0;
  float trackTime = 0;  ///< seconds played
  float timeScale = 1;
  /// Seconds the previous animation fades into this one (0 = cut).
  float mixDuration = 0;
  float mixTime = 0;
  /// Track time of the previous entry at which this queued entry starts (set by AddAnimation).
  float startAt = 0;
  bool started = false;
  // Per-entry callbacks (in addition to the state's).
  std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
  std::function<void(TrackEntry&, const EventKey&, const EventData&)> onEvent;

  const std::string& name() const;
  float duration() const { return animation ? animation->duration : 0; }
  bool isComplete() const { return !loop && trackTime >= duration(); }
};

/// Tracks of animations layered in track order (higher tracks apply over lower ones).
class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

  /// Replaces whatever track `track` plays with `name`. Returns nullptr for unknown names (the
  /// track keeps playing). The entry stays valid until it ends.
  TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
  /// Queues `name` after the track's last entry: it starts `delaySeconds` after the end of that
  /// entry's current loop (a negative delay starts it earlier). On an empty track it starts after
  /// `delaySeconds`.
  TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delaySeconds);
  void ClearTrack(int track);
  void ClearTracks();
  /// The entry playing on `track`, or nullptr.
  TrackEntry* GetCurrent(int track);

  /// Fires start, event, complete (at each loop end) and end callbacks.
  void Update(float deltaSeconds);
  /// Poses the skeleton from the current entries (bones are reset to the setup pose first).
  void Apply(Skeleton& skeleton);

  float timeScale = 1;
  /// Default mix (crossfade) seconds between animations on a track.
  float defaultMix = 0;
  std::function<void(TrackEntry&)> onStart, onComplete, onEnd;
  std::function<void(TrackEntry&, const EventKey&, const EventData&)> onEvent;

 private:
  struct Track {
    std::unique_ptr<TrackEntry> current;
    std::unique_ptr<TrackEntry> previous;  ///< fading out while current mixes in
    std::deque<std::unique_ptr<TrackEntry>> queue;
    float emptyTime = 0;  ///< seconds since the track became empty (for queued delays)
  };
  Track& GetTrack(int track);
  std::unique_ptr<TrackEntry> MakeEntry(int track, const SkeletonAnimationData* anim, bool loop);
  /// Makes `next` the track's current entry (the old one ends, or mixes out).
  void Begin(Track& t, std::unique_ptr<TrackEntry> next);
  void End(std::unique_ptr<TrackEntry> entry);
  /// Fires events and completions between two track times; false when a callback replaced it.
  bool Progress(Track& t, TrackEntry& e, float from, float to);
  void FireStart(TrackEntry& e);

  std::shared_ptr<const SkeletonData> _data;
  std::deque<Track> _tracks;  ///< a deque: growing it keeps references to existing tracks
  std::vector<std::unique_ptr<TrackEntry>> _ending;  ///< kept alive until the end of Update
};

}  // namespace engine
