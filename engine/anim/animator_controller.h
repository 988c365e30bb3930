#pragma once
// Frame-animation controllers, loaded from JSON (data/anim/NAME.json):
//
//   { "parameters": [ {"name": "speed", "type": "float", "default": 0},
//                     {"name": "jump", "type": "trigger"}, {"name": "grounded", "type": "bool"},
//                     {"name": "weapon", "type": "int"} ],
//     "clips": [ {"name": "run", "frames": ["art/Player/run_0.svg", "art/Player/run_1.svg"],
//                 "length": 0.4, "loop": true,
//                 "events": [ {"time": 0.2, "function": "Footstep", "argument": "left"} ]},
//                {"name": "Show", "curves": [ {"path": "Board", "property": "scale",
//                    "keys": [ {"time": 0, "value": [0.2, 0.2]}, {"time": 0.3, "value": [1, 1]} ]} ]} ],
//     "states": [ {"name": "Run", "clip": "run", "speed": 1} ],
//     "defaultState": "Idle",
//     "transitions": [ {"from": "Idle", "to": "Run",                 // "from": "Any" for any state
//                       "conditions": [ {"parameter": "speed", "mode": "greater", "value": 0.1} ],
//                       "hasExitTime": false, "exitTime": 1.0} ] }
//
// Frames share the clip's length evenly ("fps" may replace "length"; without either the length is
// the last curve key's time). Curves animate a property of the animator's object or of a
// descendant named by path: "position" and "scale" (local, [x, y]), "rotation" (degrees),
// "anchoredPosition" ([x, y], of the RectTransform) and "alpha" (of the first component with
// alpha: an image, label or fading group). Keys interpolate linearly unless "curve" is "stepped". Condition modes: "if" and
// "ifNot" (bool or trigger), "greater", "less", "equals", "notEqual" (float or int). A transition
// with exit time waits until the state's normalised time reaches exitTime (1 = the clip's end).
// Triggers stay set until a transition consumes them or ResetTrigger clears them.
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/fields.h"
#include "engine/core/math.h"

namespace engine {

struct AnimationEventData {
  float time = 0;  ///< seconds into the clip
  std::string function;
  std::string argument;
};

enum class CurveProperty { Position, Scale, Rotation, AnchoredPosition, Alpha };

struct PropertyKey {
  float time = 0;
  Vec2 value;  ///< x only for rotation and alpha
  bool stepped = false;
};

struct PropertyCurve {
  std::string path;  ///< descendant of the animator's object ("" = the object itself)
  CurveProperty property = CurveProperty::Position;
  std::vector<PropertyKey> keys;  ///< by time
  /// The value at `time` (clamped to the keys).
  Vec2 Sample(float time) const;
};

struct AnimationClipData {
  std::string name;
  std::vector<std::string> frames;  ///< art paths; may be empty (an event-only or timing clip)
  float length = 0;                 ///< seconds
  bool loop = false;
  std::vector<AnimationEventData> events;  ///< sorted by time
  std::vector<PropertyCurve> curves;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameterData {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorConditionData {
  int parameter = -1;  ///< index into parameters
  ConditionMode mode = ConditionMode::If;
  float value = 0;
};

struct AnimatorStateData {
  std::string name;
  int clip = -1;  ///< index into clips, -1 = none
  float speed = 1;
};

struct AnimatorTransitionData {
  int from = -1;  ///< state index, -1 = any state
  int to = -1;
  std::vector<AnimatorConditionData> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
};

struct AnimatorController {
  std::string file;
  std::vector<AnimatorParameterData> parameters;
  std::vector<AnimationClipData> clips;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransitionData> transitions;
  int defaultState = 0;

  int FindState(const std::string& name) const;
  int FindParameter(const std::string& name) const;
  /// The last clip called `name`, or nullptr.
  const AnimationClipData* FindClip(const std::string& name) const;

  /// True the first time `key` is asked for: warnings about a controller's use (a missing state
  /// or parameter asked for every frame) are given once.
  bool WarnOnce(const std::string& key) const { return _warned.insert(key).second; }

  /// Parses a controller; errors are logged with the file and JSON path and the parts that
  /// parsed are kept. Returns nullptr only when the document is not an object.
  static std::shared_ptr<AnimatorController> FromJson(const Json& doc, const std::string& fileForErrors);

 private:
  mutable std::unordered_set<std::string> _warned;
};

}  // namespace engine
