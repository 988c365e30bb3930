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
  const std::shared_ptr<const SkeletonData>& dataPtr() const { return _data; }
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
  /// Seconds on the track before this entry starts (queued entries: counted from when the
  /// previous entry's current loop ends; a delay <= 0 means "at the previous entry's end + delay").
  float delay = 0;
  float trackTime = 0;  ///< seconds played
  float timeScale = 1;
  /// Seconds the previous animation fades into this one (0 = cut).
  float mixDuration = 0;
  float mixTime = 0;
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
  /// Queues `name` after the track's last entry; `delaySeconds` counts from the end of the last
  /// entry's current loop (<= 0: at that end, plus the delay). On an empty track it starts after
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
    bool started = false;
  };
  Track& GetTrack(int track);
  void EndEntry(std::unique_ptr<TrackEntry>& entry);
  void FireEvents(TrackEntry& e, float from, float to);

  std::shared_ptr<const SkeletonData> _data;
  std::vector<Track> _tracks;
  std::vector<std::unique_ptr<TrackEntry>> _ending;  ///< kept alive until the end of Update
};

}  // namespace engine
