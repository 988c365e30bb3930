/*
 * Ties a skeleton and its animation state to a component and turns the result into textured quads.
 * Loading builds both from one shared data object. Advance then moves the tracks, UpdatePose
 * writes them into the skeleton and marks the posed list stale, and PosedAttachments rebuilds that
 * list only when it is next asked for. Drawing and bounds both read this cached list, so a change
 * made directly through skeleton() does not show until something marks the list stale.
 */
#include "engine/anim/skeleton_animation.h"

#include <cmath>

#include "engine/anim/animations.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {
// currentAnimationName returns a reference, so its empty result needs a string that outlives the
// call.
const std::string kEmpty;
}

SkeletonPlayer::~SkeletonPlayer() = default;

SkeletonPlayer* SkeletonPlayer::Find(const GameObject& object) {
  // A player is not itself a Component, so this casts sideways through the object's real type; the
  // first match in component order wins.
  for (const auto& c : object.components())
    if (auto* p = dynamic_cast<SkeletonPlayer*>(c.get())) return p;
  return nullptr;
}

bool SkeletonPlayer::Initialize(std::shared_ptr<const SkeletonData> data) {
  // Null is refused before any member changes, so a skeleton set up earlier stays in place.
  if (!data) return false;
  // Clears the old tracks while the data they were made from is still held here.
  if (_state) _state->ClearTracks();
  _data = std::move(data);
  _skeleton = std::make_unique<Skeleton>(_data);
  // The lambdas below capture a bare this, which works because the state is owned by this player
  // alone.
  _state = std::make_unique<AnimationState>(_data);
  // The player's callbacks see every entry; each reads the current std::function at call time.
  _state->onStart = [this](TrackEntry& e) { if (onStart) onStart(e); };
  _state->onComplete = [this](TrackEntry& e) { if (onComplete) onComplete(e); };
  _state->onEnd = [this](TrackEntry& e) { if (onEnd) onEnd(e); };
  _state->onEvent = [this](TrackEntry& e, const EventKey& k, const EventData& d) { if (onEvent) onEvent(e, k, d); };
  // An unknown skin only warns, once per name, and the load carries on.
  if (!initialSkinName.empty() && !_skeleton->SetSkin(initialSkinName) && _data->WarnOnce("skin|" + initialSkinName))
    Log::Warn("SkeletonAnimation: ", _data->file, ": no skin \"", initialSkinName, "\"");
  _skeleton->SetSlotsToSetupPose();
  _posedDirty = true;
  UpdatePose();
  return true;
}

bool SkeletonPlayer::EnsureLoaded() {
  // One attempt is made per asset name, failures included, so a missing file is not read again on
  // each call until the name changes.
  if (_loadTried && _loadedFrom == skeletonDataAsset) return _skeleton != nullptr;
  _loadTried = true;
  _loadedFrom = skeletonDataAsset;
  // With no asset named, a skeleton handed directly to Initialize still counts as loaded.
  if (skeletonDataAsset.empty()) return _skeleton != nullptr;
  Engine& engine = owner().engine();
  std::shared_ptr<const SkeletonData> data;
  if (Animations* anims = engine.Get<Animations>()) {
    data = anims->LoadSkeleton(skeletonDataAsset);
  } else if (auto text = engine.resources().ReadDataFile(skeletonDataAsset)) {
    if (auto doc = Resources::ParseJson(*text, skeletonDataAsset)) data = SkeletonData::FromJson(*doc, skeletonDataAsset);
  } else {
    Log::Error("SkeletonAnimation: no skeleton file \"", skeletonDataAsset, "\"");
  }
  return Initialize(std::move(data));
}

void SkeletonPlayer::PlayerEnable() {
  EnsureLoaded();
  if (!_registered)
    if (Animations* anims = owner().engine().Get<Animations>()) {
      anims->Add(this);
      _registered = true;
    }
  // Starts the configured animation only if track 0 holds a different one, so enabling again with
  // "run" already playing does not restart it.
  if (_state && !animationName.empty()) {
    TrackEntry* current = _state->GetCurrent(0);
    if (!current || current->name() != animationName) SetAnimation(0, animationName, loop);
  }
}

void SkeletonPlayer::PlayerDisable() {
  // SkeletonAnimation calls this on disable and again on destroy; the flag turns the second call
  // into a no-op.
  if (_registered)
    if (Animations* anims = owner().engine().Get<Animations>()) anims->Remove(this);
  _registered = false;
}

TrackEntry* SkeletonPlayer::SetAnimation(int track, const std::string& name, bool loopIt) {
  if (!EnsureLoaded()) return nullptr;
  // Checked before the slot reset below, so a misspelt name leaves the current look alone.
  if (!_data->FindAnimation(name)) {
    if (_data->WarnOnce("animation|" + name)) Log::Warn("SkeletonAnimation: ", _data->file, ": no animation \"", name, "\"");
    return nullptr;
  }
  // A new base animation starts from the setup look (attachments and colours it does not key).
  if (track == 0) _skeleton->SetSlotsToSetupPose();
  TrackEntry* e = _state->SetAnimation(track, name, loopIt);
  // PlayerEnable compares this field with track 0, so keeping it current stops a later enable from
  // switching back to the older animation.
  if (track == 0 && e) animationName = name;
  UpdatePose();
  return e;
}

TrackEntry* SkeletonPlayer::AddAnimation(int track, const std::string& name, bool loopIt, float delaySeconds) {
  if (!EnsureLoaded()) return nullptr;
  TrackEntry* e = _state->AddAnimation(track, name, loopIt, delaySeconds);
  if (!e && _data->WarnOnce("animation|" + name)) Log::Warn("SkeletonAnimation: ", _data->file, ": no animation \"", name, "\"");
  return e;
}

void SkeletonPlayer::ClearTracks() {
  if (!_state) return;
  _state->ClearTracks();
  _skeleton->SetToSetupPose();
  UpdatePose();
}

bool SkeletonPlayer::HasAnimation(const std::string& name) const {
  // A query may be the first use of the player, so this const method can trigger the load.
  const_cast<SkeletonPlayer*>(this)->EnsureLoaded();
  return _data && _data->FindAnimation(name) != nullptr;
}

float SkeletonPlayer::GetDuration(const std::string& name) const {
  const_cast<SkeletonPlayer*>(this)->EnsureLoaded();
  const SkeletonAnimationData* a = _data ? _data->FindAnimation(name) : nullptr;
  // An animation whose only keys are at time 0 also gives 0; HasAnimation tells the two cases
  // apart.
  return a ? a->duration : 0;
}

bool SkeletonPlayer::SetSkin(const std::string& skinName) {
  if (!EnsureLoaded()) return false;
  if (!_skeleton->SetSkin(skinName)) {
    if (_data->WarnOnce("skin|" + skinName)) Log::Warn("SkeletonAnimation: ", _data->file, ": no skin \"", skinName, "\"");
    return false;
  }
  // Initialize reads this field, so the chosen skin is applied again when other data is loaded.
  initialSkinName = skinName;
  _posedDirty = true;
  return true;
}

const std::string& SkeletonPlayer::currentAnimationName() const {
  if (!_state) return kEmpty;
  TrackEntry* e = _state->GetCurrent(0);
  return e ? e->name() : kEmpty;
}

void SkeletonPlayer::Advance(float deltaSeconds) {
  if (!_state) return;
  _state->timeScale = timeScale;
  _state->Update(deltaSeconds);
  // A callback may have destroyed or disabled us; the pose is still ours to update.
  if (_state) UpdatePose();
}

void SkeletonPlayer::UpdatePose() {
  if (!_state) return;
  _state->Apply(*_skeleton);
  _posedDirty = true;
}

const std::vector<PosedAttachment>& SkeletonPlayer::PosedAttachments() {
  // tint is a public field that can change without setting the dirty flag, hence the separate
  // comparison.
  if (!_posedDirty && _posedTint == tint) return _posed;
  _posedDirty = false;
  _posedTint = tint;
  _posed.clear();
  if (!_skeleton) return _posed;
  const auto& slots = _skeleton->slots();
  const auto& bones = _skeleton->bones();
  const SkeletonData& data = _skeleton->data();
  for (size_t i = 0; i < slots.size(); ++i) {
    const Slot& s = slots[i];
    // Slots skipped here or for zero alpha below are missing from WorldBounds too, not just from
    // drawing.
    if (!s.attachment || s.attachment->path.empty()) continue;
    const AttachmentData& a = *s.attachment;
    Color c{s.color.r * tint.r, s.color.g * tint.g, s.color.b * tint.b, s.color.a * tint.a};
    if (c.a <= 0) continue;
    const Bone& bone = bones[static_cast<size_t>(data.slots[i].bone)];
    PosedAttachment p;
    p.path = a.path;
    // The size acts as scale: with width 0.5 and height 0.7, corner (0.5, 0.5) becomes (0.25,
    // 0.35), then is rotated, offset by (x, y) and carried along by the bone.
    p.transform = bone.world * Affine::Trs({a.x, a.y}, a.rotation, {a.width, a.height});
    p.color = c;
    p.slot = static_cast<int>(i);
    _posed.push_back(p);
  }
  return _posed;
}

bool SkeletonPlayer::BoneWorldPosition(const std::string& boneName, Vec2& out) {
  if (!_skeleton) return false;
  const Bone* bone = _skeleton->FindBone(boneName);
  if (!bone) return false;
  out = owner().transform().WorldMatrix().Apply(bone->world.Apply({0, 0}));
  return true;
}

std::vector<PosedAttachment> SkeletonPlayer::WorldAttachments() {
  // Works on a copy because Draw and WorldBounds apply the world matrix themselves and need the
  // cached list in skeleton space. The copied paths still point into the skeleton data.
  std::vector<PosedAttachment> out = PosedAttachments();
  Affine world = owner().transform().WorldMatrix();
  for (auto& p : out) p.transform = world * p.transform;
  return out;
}

// World drawing ----------------------------------------------------------------------------------

void SkeletonAnimation::DeclareFields(Fields<SkeletonAnimation>& f) {
  f.Inherit<Renderer2D>();
  DeclarePlayerFields(f);
}

void SkeletonAnimation::Draw(Renderer& renderer, const Camera&, const Affine& worldToOutput) {
  // No tint is passed, since the posed colours already include it.
  DrawPosedAttachments(renderer, worldToOutput * transform().WorldMatrix(), PosedAttachments());
}

namespace {
// Attachments are unit quads centred on their transform.
const Vec2 kCorners[4] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}, {-0.5f, -0.5f}};
}  // namespace

void DrawPosedAttachments(Renderer& renderer, const Affine& m, const std::vector<PosedAttachment>& posed, Color tint) {
  for (const PosedAttachment& p : posed) {
    Affine full = m * p.transform;
    Vec2 out[4];
    for (int i = 0; i < 4; ++i) out[i] = full.Apply(kCorners[i]);
    // Corners 0 to 1 span the top edge and 0 to 3 the left edge, so art is requested at its size
    // after all transforms; an edge 50 long asks for 50 before snapping.
    int pw = SnapArtPixels((out[1] - out[0]).Length());
    int ph = SnapArtPixels((out[3] - out[0]).Length());
    if (pw <= 0 || ph <= 0) continue;
    TextureRef tex = renderer.GetArt(std::string(p.path), pw, ph);
    if (!tex) continue;
    Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
    renderer.DrawQuad(out, c, tex.texture);
  }
}

Rect SkeletonAnimation::WorldBounds() const {
  auto* self = const_cast<SkeletonAnimation*>(this);
  const auto& posed = self->PosedAttachments();
  Affine world = transform().WorldMatrix();
  BoundsBuilder bounds;
  for (const PosedAttachment& p : posed) {
    Affine full = world * p.transform;
    // All four corners are added because rotation can make any of them the extreme one.
    for (const Vec2& c : kCorners) bounds.Add(full.Apply(c));
  }
  return bounds.ToRect();
}

}  // namespace engine
