/*
 * Poses a skeleton from keyed animations and runs the tracks that decide which animations play.
 * Update advances track times, fires callbacks and starts queued entries; Apply then resets the
 * bones, layers the tracks through ApplyAnimation and recomputes world transforms. Callbacks may
 * change tracks in the middle of an update, so code that runs after one checks whether its entry
 * is still current. Ended entries move to a holding list that Update clears last, which keeps
 * references to them valid until then.
 */
#include "engine/anim/skeleton.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
const std::string kNoName;
/// Loops crossed in one update that still fire their events and completions.
constexpr int kMaxLoopsPerUpdate = 16;

/// Index of the last key at or before `time` (-1 when `time` is before the first key).
template <class K>
int KeyAt(const std::vector<K>& keys, float time) {
  // Needs keys sorted by time. With keys at 0, 0.5 and 1, time 0.5 finds the key at 1 and returns
  // index 1; among equal times the last key is chosen.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const K& k) { return t < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

// Needs at least one key, which callers check first, because front() on an empty vector is
// undefined. Times outside the keys hold the first or last value.
template <class K, class V, class L>
V Sample(const std::vector<K>& keys, float time, L&& lerp) {
  int i = KeyAt(keys, time);
  if (i < 0) return keys.front().value;
  const K& a = keys[static_cast<size_t>(i)];
  if (static_cast<size_t>(i) + 1 >= keys.size() || a.curve == CurveType::Stepped) return a.value;
  const K& b = keys[static_cast<size_t>(i) + 1];
  float span = b.time - a.time;
  // Keys at 1 and 3 sampled at 1.5 give 0.25.
  float f = span > 0 ? (time - a.time) / span : 1.0f;
  return lerp(a.value, b.value, f);
}
}  // namespace

// Skeleton ---------------------------------------------------------------------------------------

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
  // The skin must be set before the setup pose, which resolves attachments through it. The pointer
  // goes into the shared data, which _data keeps alive. The data must have at least one skin.
  _skin = &_data->skins[0];
  _bones.resize(_data->bones.size());
  _slots.resize(_data->slots.size());
  SetToSetupPose();
  UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

// Changes local values only; `world` stays stale until UpdateWorldTransform runs.
void Skeleton::SetBonesToSetupPose() {
  for (size_t i = 0; i < _bones.size(); ++i) {
    const BoneData& d = _data->bones[i];
    Bone& b = _bones[i];
    b.x = d.x;
    b.y = d.y;
    b.rotation = d.rotation;
    b.scaleX = d.scaleX;
    b.scaleY = d.scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (size_t i = 0; i < _slots.size(); ++i) {
    _slots[i].color = _data->slots[i].color;
    // Going through SetAttachment keeps the stored name and the resolved pointer in step.
    SetAttachment(static_cast<int>(i), _data->slots[i].attachment);
  }
}

bool Skeleton::SetSkin(const std::string& skinName) {
  const SkinData* skin = skinName.empty() ? &_data->skins[0] : _data->FindSkin(skinName);
  if (!skin) return false;
  _skin = skin;
  // Resolves again by name, so a slot whose attachment was not found before can gain one from the
  // new skin. The argument is the slot's own string, so SetAttachment must not clear that string
  // before using it.
  for (size_t i = 0; i < _slots.size(); ++i) SetAttachment(static_cast<int>(i), _slots[i].attachmentName);
  return true;
}

const std::string& Skeleton::skinName() const { return _skin->name; }

void Skeleton::SetAttachment(int slot, const std::string& name) {
  if (slot < 0 || static_cast<size_t>(slot) >= _slots.size()) return;
  Slot& s = _slots[static_cast<size_t>(slot)];
  // The name is kept even when the lookup fails, which lets a later SetSkin retry it.
  s.attachmentName = name;
  s.attachment = nullptr;
  if (name.empty()) return;
  s.attachment = _skin->Find(slot, name);
  if (!s.attachment && _skin != &_data->skins[0]) s.attachment = _data->skins[0].Find(slot, name);
}

const Bone* Skeleton::FindBone(const std::string& name) const {
  int i = _data->FindBone(name);
  return i < 0 ? nullptr : &_bones[static_cast<size_t>(i)];
}

// A single forward pass, so parents must come before their children in the data; otherwise a child
// would use its parent's transform from the previous call.
void Skeleton::UpdateWorldTransform() {
  for (size_t i = 0; i < _bones.size(); ++i) {
    Bone& b = _bones[i];
    Affine local = Affine::Trs({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
    int parent = _data->bones[i].parent;
    b.world = parent < 0 ? local : _bones[static_cast<size_t>(parent)].world * local;
  }
}

// Sampling -------------------------------------------------------------------------------------

void ApplyAnimation(const SkeletonAnimationData& animation, Skeleton& skeleton, float time, bool loop, float alpha) {
  float duration = animation.duration;
  // fmod keeps the sign, so with duration 1 a time of -0.25 is shifted to 0.75. A looping
  // animation without duration takes the clamp branch, which avoids a zero divisor.
  if (loop && duration > 0) {
    time = std::fmod(time, duration);
    if (time < 0) time += duration;
  } else {
    time = std::clamp(time, 0.0f, duration);
  }
  const SkeletonData& data = skeleton.data();
  auto& bones = skeleton.bones();
  auto lerpF = [](float a, float b, float f) { return a + (b - a) * f; };
  auto lerpV = [](Vec2 a, Vec2 b, float f) { return Vec2::Lerp(a, b, f); };
  for (const BoneTimeline& tl : animation.bones) {
    Bone& bone = bones[static_cast<size_t>(tl.bone)];
    const BoneData& setup = data.bones[static_cast<size_t>(tl.bone)];
    if (!tl.rotate.empty()) {
      // Rotation keys are offsets added to the setup pose, and the result is blended from the
      // bone's present value. With setup 10, key 20 and a bone at 10, alpha 0.5 gives 20.
      float r = setup.rotation + Sample<FloatKey, float>(tl.rotate, time, lerpF);
      bone.rotation += (r - bone.rotation) * alpha;
    }
    if (!tl.translate.empty()) {
      Vec2 t = Sample<Vec2Key, Vec2>(tl.translate, time, lerpV);
      bone.x += (setup.x + t.x - bone.x) * alpha;
      bone.y += (setup.y + t.y - bone.y) * alpha;
    }
    if (!tl.scale.empty()) {
      Vec2 s = Sample<Vec2Key, Vec2>(tl.scale, time, lerpV);
      // Scale keys multiply the setup scale: setup 2 and key 1.5 make 3.
      bone.scaleX += (setup.scaleX * s.x - bone.scaleX) * alpha;
      bone.scaleY += (setup.scaleY * s.y - bone.scaleY) * alpha;
    }
  }
  auto& slots = skeleton.slots();
  for (const SlotTimeline& tl : animation.slots) {
    Slot& slot = slots[static_cast<size_t>(tl.slot)];
    if (!tl.color.empty()) {
      // Colour keys are absolute values, not relative to the setup colour.
      Color c = Sample<ColorKey, Color>(tl.color, time, [](Color a, Color b, float f) { return Color::Lerp(a, b, f); });
      slot.color = Color::Lerp(slot.color, c, alpha);
    }
    // Attachments switch, they do not blend: the stronger side of a mix decides.
    if (!tl.attachment.empty() && alpha >= 0.5f) {
      // Before the first key the slot shows its setup attachment.
      int k = KeyAt(tl.attachment, time);
      const std::string& name =
          k < 0 ? data.slots[static_cast<size_t>(tl.slot)].attachment : tl.attachment[static_cast<size_t>(k)].name;
      if (name != slot.attachmentName) skeleton.SetAttachment(tl.slot, name);
    }
  }
}

// Animation state ------------------------------------------------------------------------------

const std::string& TrackEntry::name() const { return animation ? animation->name : kNoName; }

// Negative indices mean track 0, and missing tracks up to the index are created, so asking for
// track 3 first makes four.
AnimationState::Track& AnimationState::GetTrack(int track) {
  track = std::max(track, 0);
  if (static_cast<size_t>(track) >= _tracks.size()) _tracks.resize(static_cast<size_t>(track) + 1);
  return _tracks[static_cast<size_t>(track)];
}

std::unique_ptr<TrackEntry> AnimationState::MakeEntry(int track, const SkeletonAnimationData* anim, bool loop) {
  auto e = std::make_unique<TrackEntry>();
  e->animation = anim;
  e->trackIndex = track;
  e->loop = loop;
  // Copied at creation, so later changes to defaultMix affect new entries only.
  e->mixDuration = defaultMix;
  return e;
}

// Moving the pointer leaves the entry at the same address, so `e` stays valid even if a callback
// ends more entries. Entries that never started, such as queued ones, end without callbacks.
void AnimationState::End(std::unique_ptr<TrackEntry> entry) {
  if (!entry) return;
  TrackEntry& e = *entry;
  _ending.push_back(std::move(entry));  // alive until the end of Update: callbacks may hold it
  if (e.started) {
    if (e.onEnd) e.onEnd(e);
    if (onEnd) onEnd(e);
  }
}

void AnimationState::FireStart(TrackEntry& e) {
  // Set before the callbacks so that an entry replaced from its own start callback still gets its
  // end callback.
  e.started = true;
  if (e.onStart) e.onStart(e);
  if (onStart) onStart(e);
}

// `next` must not be null. Start callbacks are left to the caller, which runs FireStart
// afterwards.
void AnimationState::Begin(Track& t, std::unique_ptr<TrackEntry> next) {
  // The new entry is current before any end callback runs, so a callback that sets another
  // animation replaces the new one, not a half-installed track.
  std::unique_ptr<TrackEntry> old = std::move(t.current);
  t.current = std::move(next);
  t.emptyTime = 0;
  if (old && t.current->mixDuration > 0 && old->started) {
    // A track fades out one entry at a time: starting a third animation during a mix ends the
    // oldest at once. The new pair is in place before End runs callbacks.
    std::unique_ptr<TrackEntry> fading = std::move(t.previous);
    t.previous = std::move(old);
    End(std::move(fading));
  } else {
    End(std::move(old));
  }
}

TrackEntry* AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
  const SkeletonAnimationData* anim = _data->FindAnimation(name);
  if (!anim) return nullptr;
  Track& t = GetTrack(track);
  // Queued entries have not started, so End runs no callbacks between the move and pop_front.
  while (!t.queue.empty()) {
    End(std::move(t.queue.front()));
    t.queue.pop_front();
  }
  auto e = MakeEntry(std::max(track, 0), anim, loop);
  TrackEntry* raw = e.get();
  Begin(t, std::move(e));
  FireStart(*raw);
  // An end or start callback may already have replaced the new entry, in which case the caller
  // gets nullptr.
  return t.current.get() == raw ? raw : nullptr;
}

TrackEntry* AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delaySeconds) {
  const SkeletonAnimationData* anim = _data->FindAnimation(name);
  if (!anim) return nullptr;
  Track& t = GetTrack(track);
  auto e = MakeEntry(std::max(track, 0), anim, loop);
  e->delay = delaySeconds;
  TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
  if (!last) {
    // Empty track: starts after the delay, counted from now.
    e->startAt = t.emptyTime + std::max(0.0f, delaySeconds);
  } else if (last == t.current.get()) {
    float d = last->duration();
    float loopEnd = d;
    // Rounds up to the end of the loop being played: with duration 2 and track time 5 this gives
    // 6, and a delay of -0.5 makes the start 5.5.
    if (last->loop && d > 0) loopEnd = (std::floor(last->trackTime / d) + 1) * d;
    e->startAt = std::max(0.0f, loopEnd + delaySeconds);
  } else {
    // The entry ahead is still waiting, so one full play of it is counted, even if it loops.
    e->startAt = std::max(0.0f, last->duration() + delaySeconds);
  }
  TrackEntry* raw = e.get();
  t.queue.push_back(std::move(e));
  return raw;
}

void AnimationState::ClearTrack(int track) {
  if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return;
  Track& t = _tracks[static_cast<size_t>(track)];
  while (!t.queue.empty()) {
    End(std::move(t.queue.front()));
    t.queue.pop_front();
  }
  End(std::move(t.previous));
  End(std::move(t.current));
  t.emptyTime = 0;
}

void AnimationState::ClearTracks() {
  // The size is read again on each pass, so tracks added by end callbacks are cleared too.
  for (size_t i = 0; i < _tracks.size(); ++i) ClearTrack(static_cast<int>(i));
}

TrackEntry* AnimationState::GetCurrent(int track) {
  if (track < 0 || static_cast<size_t>(track) >= _tracks.size()) return nullptr;
  return _tracks[static_cast<size_t>(track)].current.get();
}

// Covers times from `from` up to but not including `to`, so an event on the border of two updates
// fires in the second one only.
bool AnimationState::Progress(Track& t, TrackEntry& e, float from, float to) {
  float d = e.duration();
  auto still = [&] { return t.current.get() == &e; };
  // A callback may replace the entry; the state-wide listener is then skipped and false tells the
  // caller to stop.
  auto fireEvent = [&](const EventKey& k) {
    const EventData& def = _data->events[static_cast<size_t>(k.event)];
    if (e.onEvent) e.onEvent(e, k, def);
    if (still() && onEvent) onEvent(e, k, def);
    return still();
  };
  auto complete = [&] {
    if (e.onComplete) e.onComplete(e);
    if (still() && onComplete) onComplete(e);
    return still();
  };
  if (to <= from) return true;
  if (!e.loop || d <= 0) {
    if (from > d || (from == d && from > 0)) return true;  // finished earlier: holds its last pose
    // The step that reaches the end also takes events exactly at the duration, since later steps
    // return early.
    for (const EventKey& k : e.animation->events)
      if (k.time >= from && (k.time < to || (to >= d && k.time <= d)))
        if (!fireEvent(k)) return false;
    if (from < d && to >= d) return complete();
    // An animation without duration completes once, on its first step from 0.
    if (d <= 0 && from == 0) return complete();
    return true;
  }
  float cycle = std::floor(from / d) * d;
  // Starts at the loop containing `from`: 2.5 with duration 1 starts at 2. Past the cap the
  // remaining loops fire nothing, although the track time still moves on.
  for (int n = 0; n < kMaxLoopsPerUpdate && cycle < to; ++n, cycle += d) {
    for (const EventKey& k : e.animation->events) {
      float at = cycle + k.time;
      if (at >= from && at < to)
        if (!fireEvent(k)) return false;
    }
    // Unlike events, a loop end reached exactly at `to` counts now, and the next step excludes it.
    if (cycle + d > from && cycle + d <= to)
      if (!complete()) return false;
  }
  return true;
}

void AnimationState::Update(float deltaSeconds) {
  float dt = deltaSeconds * timeScale;
  for (size_t ti = 0; ti < _tracks.size(); ++ti) {
    Track* t = &_tracks[ti];
    if (t->previous) {
      // The fading entry keeps moving but does not go through Progress, so it fires no events or
      // completions.
      t->previous->trackTime += dt * t->previous->timeScale;
      if (t->current) t->current->mixTime += dt;
      if (!t->current || t->current->mixTime >= t->current->mixDuration) End(std::move(t->previous));
      t = &_tracks[ti];
    }
    TrackEntry* e = t->current.get();
    if (!e) {
      t->emptyTime += dt;
      if (!t->queue.empty() && t->emptyTime >= t->queue.front()->startAt) {
        auto next = std::move(t->queue.front());
        t->queue.pop_front();
        // The time past the planned start carries over: a start at 0.5 noticed at 0.52 begins 0.02
        // seconds in, before time scaling.
        float over = t->emptyTime - next->startAt;
        TrackEntry* raw = next.get();
        Begin(*t, std::move(next));
        FireStart(*raw);
        t = &_tracks[ti];
        if (t->current.get() == raw) {
          float from = 0;
          raw->trackTime = over * raw->timeScale;
          Progress(*t, *raw, from, raw->trackTime);
        }
      }
      continue;
    }
    float from = e->trackTime;
    float to = from + dt * e->timeScale;
    e->trackTime = to;
    // False means a callback replaced the entry, so the queue check for `e` no longer applies.
    if (!Progress(*t, *e, from, to)) continue;
    t = &_tracks[ti];
    // A queued entry takes over once the current one reaches its start time.
    if (!t->queue.empty() && t->current.get() == e && e->trackTime >= t->queue.front()->startAt) {
      auto next = std::move(t->queue.front());
      t->queue.pop_front();
      float over = e->trackTime - next->startAt;
      TrackEntry* raw = next.get();
      Begin(*t, std::move(next));
      FireStart(*raw);
      t = &_tracks[ti];
      if (t->current.get() == raw) {
        raw->trackTime = over * raw->timeScale;
        // Progress runs from 0 so that events within the carried-over time are not lost.
        Progress(*t, *raw, 0, raw->trackTime);
      }
    }
  }
  // Pointers to ended entries become invalid here.
  _ending.clear();
}

void AnimationState::Apply(Skeleton& skeleton) {
  // Slots are not reset, so colours and attachments last until a timeline or caller changes them.
  skeleton.SetBonesToSetupPose();
  for (auto& t : _tracks) {
    // During a mix the old animation fades out towards the pose below it (the setup pose on
    // track 0) while the new one fades in over that: every value moves smoothly from the old
    // pose to the new one, including values only one of them keys.
    float alpha = 1;
    if (t.previous && t.current && t.current->mixDuration > 0)
      alpha = std::clamp(t.current->mixTime / t.current->mixDuration, 0.0f, 1.0f);
    // Example on track 0: at alpha 0.25 a bone with setup 0, old value 100 and new value 40 goes
    // to 75 here, then to 66.25 below.
    if (t.previous && t.previous->animation)
      ApplyAnimation(*t.previous->animation, skeleton, t.previous->trackTime, t.previous->loop, 1 - alpha);
    if (t.current && t.current->animation)
      ApplyAnimation(*t.current->animation, skeleton, t.current->trackTime, t.current->loop, alpha);
  }
  // Runs after the last track because the layers change local values only.
  skeleton.UpdateWorldTransform();
}

}  // namespace engine
