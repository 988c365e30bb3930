/*
 * Turns a JSON document into skeleton data in which bones, slots and events refer to each other by
 * vector index. FromJson reads bones, slots, skins, events and animations in that order, because
 * later sections look up names in the vectors filled by earlier ones. Entries of the wrong shape
 * or with unknown names are reported and dropped, and loading goes on with the rest. The nested
 * Scope objects track the current JSON path for those reports, so each must live exactly as long
 * as the element it names is being read.
 */
#include "engine/anim/skeleton_data.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

// Leaves `out` untouched when the key is absent or null, so whatever the caller put there
// beforehand serves as the default.
template <class T>
void Read(const Json& obj, const char* key, T& out, LoadContext& ctx) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return;
  LoadContext::Scope s(ctx, key);
  FieldCodec<T>::Read(*it, out, ctx);
}

// Returns null silently for an absent member but reports one of the wrong type, and an explicit
// null counts as wrong here, unlike in Read. The scope covers only the error; callers open their
// own before going into the member.
const Json* Member(const Json& obj, const char* key, bool array, LoadContext& ctx) {
  auto it = obj.find(key);
  if (it == obj.end()) return nullptr;
  if (array ? !it->is_array() : !it->is_object()) {
    LoadContext::Scope s(ctx, key);
    ctx.Error(array ? "expected an array" : "expected an object");
    return nullptr;
  }
  return &*it;
}

CurveType ReadCurve(const Json& key, LoadContext& ctx) {
  std::string curve = "linear";
  Read(key, "curve", curve, ctx);
  if (curve == "stepped") return CurveType::Stepped;
  // A misspelt curve is reported but the key survives as linear.
  if (curve != "linear") {
    LoadContext::Scope s(ctx, "curve");
    ctx.Error("unknown curve \"" + curve + "\" (linear or stepped)");
  }
  return CurveType::Linear;
}

/// Reads an array of keys with `read(key, time)`; keys must not go back in time.
template <class K, class F>
void ReadKeys(const Json& timelines, const char* name, std::vector<K>& out, float& duration, LoadContext& ctx, F&& read) {
  const Json* keys = Member(timelines, name, true, ctx);
  if (!keys) return;
  LoadContext::Scope s(ctx, name);
  // Starts below zero so that a first key at time 0 passes the order check.
  float last = -1;
  for (size_t i = 0; i < keys->size(); ++i) {
    LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
    const Json& k = (*keys)[i];
    if (!k.is_object()) { ctx.Error("expected an object"); continue; }
    float time = 0;
    Read(k, "time", time, ctx);
    // Equal times are allowed. A dropped key does not move `last`: times 0, 0.5, 0.3, 0.6 keep 0,
    // 0.5 and 0.6.
    if (time < last) { ctx.Error("keys go back in time"); continue; }
    last = time;
    // The caller passes the same variable for all timelines of an animation, so it ends up as the
    // latest key time among them.
    duration = std::max(duration, time);
    out.push_back(read(k, time));
  }
}

}  // namespace

const AttachmentData* SkinData::Find(int slot, const std::string& attachmentName) const {
  // Any slot out of range, including the -1 that FindSlot gives for an unknown name, yields null.
  if (slot < 0 || static_cast<size_t>(slot) >= attachments.size()) return nullptr;
  const auto& m = attachments[static_cast<size_t>(slot)];
  auto it = m.find(attachmentName);
  return it == m.end() ? nullptr : &it->second;
}

// The result is the position that BoneData::parent, SlotData::bone and BoneTimeline::bone store,
// so reordering bones after loading would break them all.
int SkeletonData::FindBone(const std::string& name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return static_cast<int>(i);
  return -1;
}

int SkeletonData::FindSlot(const std::string& name) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}

// The pointer leads into the vector and goes stale if skins is added to afterwards.
const SkinData* SkeletonData::FindSkin(const std::string& name) const {
  for (const auto& s : skins)
    if (s.name == name) return &s;
  return nullptr;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

int SkeletonData::FindEvent(const std::string& name) const {
  for (size_t i = 0; i < events.size(); ++i)
    if (events[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<SkeletonData> SkeletonData::FromJson(const Json& doc, const std::string& file) {
  LoadContext ctx(nullptr, file);
  if (!doc.is_object()) {
    ctx.Error("expected an object");
    return nullptr;
  }
  auto d = std::make_shared<SkeletonData>();
  d->file = file;

  if (const Json* bones = Member(doc, "bones", true, ctx)) {
    LoadContext::Scope s(ctx, "bones");
    for (size_t i = 0; i < bones->size(); ++i) {
      LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
      const Json& j = (*bones)[i];
      if (!j.is_object()) { ctx.Error("expected an object"); continue; }
      BoneData b;
      Read(j, "name", b.name, ctx);
      std::string parent;
      Read(j, "parent", parent, ctx);
      Read(j, "x", b.x, ctx);
      Read(j, "y", b.y, ctx);
      Read(j, "rotation", b.rotation, ctx);
      Read(j, "scaleX", b.scaleX, ctx);
      Read(j, "scaleY", b.scaleY, ctx);
      Read(j, "length", b.length, ctx);
      // The first bone of a given name wins; later ones are dropped, which keeps lookup by name
      // unambiguous.
      if (b.name.empty() || d->FindBone(b.name) >= 0) { ctx.Error("missing or repeated bone name"); continue; }
      if (!parent.empty()) {
        // Only bones accepted so far are searched, so dropping one bone also drops its
        // descendants: if "body" is rejected, an "arm" with parent "body" fails here, and so do
        // the slots on it.
        b.parent = d->FindBone(parent);
        // Parents come first, so world transforms compute in one pass.
        if (b.parent < 0) { ctx.Error("parent \"" + parent + "\" is not an earlier bone"); continue; }
      }
      d->bones.push_back(std::move(b));
    }
  }
  // Guarantees at least one bone; slots in such a document are kept only if they name "root".
  if (d->bones.empty()) {
    ctx.Error("no bones; a root bone is made");
    d->bones.push_back(BoneData{"root"});
  }

  if (const Json* slots = Member(doc, "slots", true, ctx)) {
    LoadContext::Scope s(ctx, "slots");
    for (size_t i = 0; i < slots->size(); ++i) {
      LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
      const Json& j = (*slots)[i];
      if (!j.is_object()) { ctx.Error("expected an object"); continue; }
      SlotData sl;
      Read(j, "name", sl.name, ctx);
      std::string bone;
      Read(j, "bone", bone, ctx);
      Read(j, "attachment", sl.attachment, ctx);
      Read(j, "color", sl.color, ctx);
      // An omitted bone name fails as well, because no bone with an empty name is ever stored.
      sl.bone = d->FindBone(bone);
      if (sl.bone < 0) { ctx.Error("no bone \"" + bone + "\""); continue; }
      if (sl.name.empty() || d->FindSlot(sl.name) >= 0) { ctx.Error("missing or repeated slot name"); continue; }
      // Indices count accepted slots, not JSON positions: if the second of three is dropped, the
      // third gets index 1. Later sections must therefore go through FindSlot.
      d->slots.push_back(std::move(sl));
    }
  }

  // Added before the JSON is read, so index 0 is the default skin wherever it appears in the
  // document, or if it is absent.
  d->skins.push_back(SkinData{"default", {}});
  if (const Json* skins = Member(doc, "skins", false, ctx)) {
    LoadContext::Scope s(ctx, "skins");
    for (auto it = skins->begin(); it != skins->end(); ++it) {
      LoadContext::Scope sk(ctx, it.key());
      if (!it->is_object()) { ctx.Error("expected an object of slots"); continue; }
      SkinData* skin = it.key() == "default" ? &d->skins[0] : nullptr;
      if (!skin) {
        d->skins.push_back(SkinData{it.key(), {}});
        // Taken after the push, since growing the vector may move its elements.
        skin = &d->skins.back();
      }
      // The loop below indexes this vector by slot, so it needs its full size first; the slot list
      // is already final here.
      skin->attachments.resize(d->slots.size());
      for (auto slotIt = it->begin(); slotIt != it->end(); ++slotIt) {
        LoadContext::Scope ss(ctx, slotIt.key());
        int slot = d->FindSlot(slotIt.key());
        if (slot < 0) { ctx.Error("no slot \"" + slotIt.key() + "\""); continue; }
        if (!slotIt->is_object()) { ctx.Error("expected an object of attachments"); continue; }
        for (auto a = slotIt->begin(); a != slotIt->end(); ++a) {
          LoadContext::Scope as(ctx, a.key());
          if (!a->is_object()) { ctx.Error("expected an object"); continue; }
          AttachmentData att;
          att.name = a.key();
          Read(*a, "path", att.path, ctx);
          Read(*a, "x", att.x, ctx);
          Read(*a, "y", att.y, ctx);
          Read(*a, "rotation", att.rotation, ctx);
          Read(*a, "width", att.width, ctx);
          Read(*a, "height", att.height, ctx);
          // Without a path, the attachment's own name is used as the art path.
          if (att.path.empty()) att.path = att.name;
          // std::move is only a cast, so the name is still intact when it is used as the map key;
          // the contents move in the assignment afterwards.
          skin->attachments[static_cast<size_t>(slot)][att.name] = std::move(att);
        }
      }
    }
  }
  // Covers a default skin that the document left out, so every skin ends up with one map per slot,
  // even if empty.
  for (auto& skin : d->skins) skin.attachments.resize(d->slots.size());

  if (const Json* events = Member(doc, "events", false, ctx)) {
    LoadContext::Scope s(ctx, "events");
    for (auto it = events->begin(); it != events->end(); ++it) {
      LoadContext::Scope es(ctx, it.key());
      EventData e;
      e.name = it.key();
      // An event whose value is not an object is still declared, with the defaults of EventData,
      // so that animation keys can refer to it.
      if (it->is_object()) {
        Read(*it, "int", e.intValue, ctx);
        Read(*it, "float", e.floatValue, ctx);
        Read(*it, "string", e.stringValue, ctx);
      }
      d->events.push_back(std::move(e));
    }
  }

  if (const Json* anims = Member(doc, "animations", false, ctx)) {
    LoadContext::Scope s(ctx, "animations");
    for (auto it = anims->begin(); it != anims->end(); ++it) {
      LoadContext::Scope as(ctx, it.key());
      if (!it->is_object()) { ctx.Error("expected an object"); continue; }
      SkeletonAnimationData a;
      a.name = it.key();
      // Collects the latest time over bone keys, slot keys and events of this animation.
      float duration = 0;
      if (const Json* bones = Member(*it, "bones", false, ctx)) {
        LoadContext::Scope bs(ctx, "bones");
        for (auto b = bones->begin(); b != bones->end(); ++b) {
          LoadContext::Scope bn(ctx, b.key());
          BoneTimeline tl;
          tl.bone = d->FindBone(b.key());
          if (tl.bone < 0) { ctx.Error("no bone \"" + b.key() + "\""); continue; }
          if (!b->is_object()) { ctx.Error("expected an object"); continue; }
          ReadKeys(*b, "rotate", tl.rotate, duration, ctx, [&](const Json& k, float t) {
            // A key without an angle means no offset from the setup pose.
            FloatKey key{t, 0, ReadCurve(k, ctx)};
            Read(k, "angle", key.value, ctx);
            return key;
          });
          ReadKeys(*b, "translate", tl.translate, duration, ctx, [&](const Json& k, float t) {
            Vec2Key key{t, {0, 0}, ReadCurve(k, ctx)};
            Read(k, "x", key.value.x, ctx);
            Read(k, "y", key.value.y, ctx);
            return key;
          });
          ReadKeys(*b, "scale", tl.scale, duration, ctx, [&](const Json& k, float t) {
            // Scale multiplies the setup pose, so a missing axis has to default to 1: a key with
            // only "x": 2 gives (2, 1).
            Vec2Key key{t, {1, 1}, ReadCurve(k, ctx)};
            Read(k, "x", key.value.x, ctx);
            Read(k, "y", key.value.y, ctx);
            return key;
          });
          a.bones.push_back(std::move(tl));
        }
      }
      if (const Json* slots = Member(*it, "slots", false, ctx)) {
        LoadContext::Scope ss(ctx, "slots");
        for (auto sl = slots->begin(); sl != slots->end(); ++sl) {
          LoadContext::Scope sn(ctx, sl.key());
          SlotTimeline tl;
          tl.slot = d->FindSlot(sl.key());
          if (tl.slot < 0) { ctx.Error("no slot \"" + sl.key() + "\""); continue; }
          if (!sl->is_object()) { ctx.Error("expected an object"); continue; }
          ReadKeys(*sl, "color", tl.color, duration, ctx, [&](const Json& k, float t) {
            ColorKey key{t, Color::White(), ReadCurve(k, ctx)};
            Read(k, "color", key.value, ctx);
            return key;
          });
          ReadKeys(*sl, "attachment", tl.attachment, duration, ctx, [&](const Json& k, float t) {
            // A null or absent name leaves the string empty, the same value SlotData uses for no
            // attachment. There is no curve to read, as names cannot be blended.
            AttachmentKey key{t, {}};
            Read(k, "name", key.name, ctx);
            return key;
          });
          a.slots.push_back(std::move(tl));
        }
      }
      if (const Json* evs = Member(*it, "events", true, ctx)) {
        LoadContext::Scope es(ctx, "events");
        for (size_t i = 0; i < evs->size(); ++i) {
          LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
          const Json& k = (*evs)[i];
          if (!k.is_object()) { ctx.Error("expected an object"); continue; }
          EventKey key;
          std::string name;
          Read(k, "time", key.time, ctx);
          Read(k, "name", name, ctx);
          key.event = d->FindEvent(name);
          if (key.event < 0) { ctx.Error("no event \"" + name + "\""); continue; }
          const EventData& def = d->events[static_cast<size_t>(key.event)];
          // The event's own values go in first and the key then overrides those it gives: with
          // "int" 3 on the event and only "string" on the key, the key still carries 3.
          key.intValue = def.intValue;
          key.floatValue = def.floatValue;
          key.stringValue = def.stringValue;
          Read(k, "int", key.intValue, ctx);
          Read(k, "float", key.floatValue, ctx);
          Read(k, "string", key.stringValue, ctx);
          // An event after the last pose key lengthens the animation: keys up to 1.0 and an event
          // at 1.2 give 1.2.
          duration = std::max(duration, key.time);
          a.events.push_back(std::move(key));
        }
        // Unlike the keys in ReadKeys, events may be listed in any order. The stable sort keeps
        // file order for events at the same time.
        std::stable_sort(a.events.begin(), a.events.end(),
                         [](const EventKey& x, const EventKey& y) { return x.time < y.time; });
      }
      a.duration = duration;
      // Read last so that a given duration replaces the computed one: keys ending at 0.5 with
      // "duration" 0.8 give 0.8.
      Read(*it, "duration", a.duration, ctx);
      d->animations.push_back(std::move(a));
    }
  }
  return d;
}

}  // namespace engine
