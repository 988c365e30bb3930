#pragma once
// Skeleton data, loaded from JSON (data/anim/NAME.json, or any data path). Shared by every
// skeleton instance made from it.
//
//   { "bones": [ {"name": "root"},
//                {"name": "body", "parent": "root", "x": 0, "y": 0.5, "rotation": 0,
//                 "scaleX": 1, "scaleY": 1, "length": 0.6} ],            // parents first
//     "slots": [ {"name": "body", "bone": "body", "attachment": "torso", "color": "#FFFFFFFF"} ],
//                                                                       // slots order = draw order
//     "skins": { "default": { "body": { "torso": {"path": "art/Soldier/torso.svg", "x": 0, "y": 0,
//                                                  "rotation": 0, "width": 0.5, "height": 0.7} } },
//                "red":     { ... } },
//     "events": { "shoot": {"int": 0, "float": 0, "string": ""} },
//     "animations": {
//       "run": { "bones": { "body": { "rotate":    [ {"time": 0, "angle": 0}, {"time": 0.5, "angle": 10} ],
//                                     "translate": [ {"time": 0, "x": 0, "y": 0, "curve": "stepped"} ],
//                                     "scale":     [ {"time": 0, "x": 1, "y": 1} ] } },
//                "slots": { "body": { "color":      [ {"time": 0, "color": "#FF0000FF"} ],
//                                     "attachment": [ {"time": 0.2, "name": null} ] } },
//                "events": [ {"time": 0.3, "name": "shoot", "string": "left"} ] } } }
//
// Units are world units and degrees (counter-clockwise). Rotate and translate keys are offsets
// from the bone's setup pose; scale keys multiply it. Keys interpolate linearly unless "curve" is
// "stepped" (hold until the next key). An animation lasts until its last key or event (or
// "duration" when given).
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine {

struct BoneData {
  std::string name;
  int parent = -1;
  float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, length = 0;
};

struct SlotData {
  std::string name;
  int bone = 0;
  std::string attachment;  ///< setup attachment name ("" = none)
  Color color;
};

/// A sprite attachment: art drawn centred at (x, y) in the bone's space, rotated and sized.
struct AttachmentData {
  std::string name;
  std::string path;  ///< art path ("art/Soldier/torso.svg")
  float x = 0, y = 0, rotation = 0, width = 1, height = 1;
};

struct SkinData {
  std::string name;
  /// slot index -> attachment name -> attachment
  std::vector<std::unordered_map<std::string, AttachmentData>> attachments;
  const AttachmentData* Find(int slot, const std::string& attachmentName) const;
};

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

enum class CurveType : uint8_t { Linear, Stepped };

struct FloatKey { float time; float value; CurveType curve; };
struct Vec2Key { float time; Vec2 value; CurveType curve; };
struct ColorKey { float time; Color value; CurveType curve; };
struct AttachmentKey { float time; std::string name; };

struct BoneTimeline {
  int bone = 0;
  std::vector<FloatKey> rotate;
  std::vector<Vec2Key> translate;
  std::vector<Vec2Key> scale;
};

struct SlotTimeline {
  int slot = 0;
  std::vector<ColorKey> color;
  std::vector<AttachmentKey> attachment;
};

struct EventKey {
  float time = 0;
  int event = 0;  ///< index into SkeletonData::events
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> bones;
  std::vector<SlotTimeline> slots;
  std::vector<EventKey> events;  ///< sorted by time
};

struct SkeletonData {
  std::string file;
  std::vector<BoneData> bones;
  std::vector<SlotData> slots;
  std::vector<SkinData> skins;  ///< skins[0] is "default" (possibly empty)
  std::vector<EventData> events;
  std::vector<SkeletonAnimationData> animations;

  int FindBone(const std::string& name) const;
  int FindSlot(const std::string& name) const;
  const SkinData* FindSkin(const std::string& name) const;
  const SkeletonAnimationData* FindAnimation(const std::string& name) const;
  int FindEvent(const std::string& name) const;

  /// True the first time `key` is asked for (warnings about a skeleton's use are given once).
  bool WarnOnce(const std::string& key) const { return _warned.insert(key).second; }

  /// Parses skeleton data; bad parts are logged with the file and JSON path and skipped.
  /// Returns nullptr only when the document is not an object.
  static std::shared_ptr<SkeletonData> FromJson(const Json& doc, const std::string& fileForErrors);

 private:
  mutable std::unordered_set<std::string> _warned;
};

}  // namespace engine
