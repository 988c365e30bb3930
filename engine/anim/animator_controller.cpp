/*
 * Turns a JSON document into an AnimatorController and answers name lookups on the result.
 * FromJson reads parameters, clips, states, the default state and then transitions, in that order,
 * because states store clip indices and transitions store state and parameter indices, so names
 * are resolved against vectors that are already filled. Nested LoadContext scopes record where in
 * the document an error lies, and a rejected element is skipped while parsing goes on. Indices
 * therefore count kept elements, not positions in the JSON arrays. PropertyCurve::Sample evaluates
 * the curves later and relies on the key order enforced while loading.
 */
#include "engine/anim/animator_controller.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

/// Reads an optional member of the expected kind; a wrong kind is an error naming the path.
template <class T>
void Read(const Json& obj, const char* key, T& out, LoadContext& ctx) {
  auto it = obj.find(key);
  // An absent or null member leaves `out` as the caller set it, so the value assigned before the
  // call acts as the default.
  if (it == obj.end() || it->is_null()) return;
  LoadContext::Scope s(ctx, key);
  FieldCodec<T>::Read(*it, out, ctx);
}

// Returns nullptr both for an absent member and for one of the wrong kind, but reports just the
// second, so callers skip the section either way. Unlike in Read, an explicit null counts as the
// wrong kind. The result points into `doc` and must not outlive it.
const Json* Array(const Json& doc, const char* key, LoadContext& ctx) {
  auto it = doc.find(key);
  if (it == doc.end()) return nullptr;
  if (!it->is_array()) {
    LoadContext::Scope s(ctx, key);
    ctx.Error("expected an array");
    return nullptr;
  }
  return &*it;
}

}  // namespace

// Finds the first pair of neighbouring keys whose later key lies after `time` and interpolates
// between them. With keys 0.2 at 0 s and 1 at 0.3 s, time 0.15 gives the factor 0.5 and the value
// 0.6.
Vec2 PropertyCurve::Sample(float time) const {
  if (keys.empty()) return {};
  // Clamps before the first key and also ensures that the loop starts with a.time below `time`,
  // which keeps the factor from going negative.
  if (time <= keys.front().time) return keys.front().value;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const PropertyKey& a = keys[i];
    const PropertyKey& b = keys[i + 1];
    // The strict comparison passes over keys that share a time, so after the first key the later
    // duplicate wins at exactly that time. Two keys at one time thus make a sudden jump.
    if (time < b.time) {
      if (a.stepped || b.time <= a.time) return a.value;
      return Vec2::Lerp(a.value, b.value, (time - a.time) / (b.time - a.time));
    }
  }
  // Reached at or past the last key, which includes a curve with a single key.
  return keys.back().value;
}

// The first of several equal names wins, so later duplicates can't be reached by name. The -1 for
// a miss equals the "any state" mark of AnimatorTransitionData::from, so a miss must be rejected
// before it is stored there.
int AnimatorController::FindState(const std::string& name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// Conditions store this index, so reordering `parameters` after loading would make them test the
// wrong parameter.
int AnimatorController::FindParameter(const std::string& name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

const AnimationClipData* AnimatorController::FindClip(const std::string& name) const {
  // Counts down with a test before the decrement because size_t can't go below zero: three clips
  // are visited as 2, 1, 0. The pointer returned is invalidated when `clips` reallocates.
  for (size_t i = clips.size(); i-- > 0;)
    if (clips[i].name == name) return &clips[i];
  return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const Json& doc, const std::string& file) {
  LoadContext ctx(nullptr, file);
  if (!doc.is_object()) {
    ctx.Error("expected an object");
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  c->file = file;

  if (const Json* params = Array(doc, "parameters", ctx)) {
    LoadContext::Scope s(ctx, "parameters");
    for (size_t i = 0; i < params->size(); ++i) {
      LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
      const Json& p = (*params)[i];
      if (!p.is_object()) { ctx.Error("expected an object"); continue; }
      AnimatorParameterData d;
      Read(p, "name", d.name, ctx);
      std::string type = "float";
      Read(p, "type", type, ctx);
      // An unknown type is reported but the parameter is kept as a Float, so conditions that name
      // it still resolve.
      if (type == "float") d.type = AnimatorParameterType::Float;
      else if (type == "int") d.type = AnimatorParameterType::Int;
      else if (type == "bool") d.type = AnimatorParameterType::Bool;
      else if (type == "trigger") d.type = AnimatorParameterType::Trigger;
      else { LoadContext::Scope t(ctx, "type"); ctx.Error("unknown parameter type \"" + type + "\""); }
      if (p.contains("default")) {
        LoadContext::Scope t(ctx, "default");
        const Json& v = p["default"];
        // Defaults are stored as float for each parameter type, so true becomes 1 and false 0.
        if (v.is_boolean()) d.defaultValue = v.get<bool>() ? 1.0f : 0.0f;
        else if (v.is_number()) d.defaultValue = v.get<float>();
        else ctx.Error("expected a number or boolean");
      }
      // Tested after the other members so that their errors are reported too.
      if (d.name.empty()) { ctx.Error("parameter without a name"); continue; }
      c->parameters.push_back(std::move(d));
    }
  }

  if (const Json* clips = Array(doc, "clips", ctx)) {
    LoadContext::Scope s(ctx, "clips");
    for (size_t i = 0; i < clips->size(); ++i) {
      LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
      const Json& j = (*clips)[i];
      if (!j.is_object()) { ctx.Error("expected an object"); continue; }
      AnimationClipData clip;
      Read(j, "name", clip.name, ctx);
      Read(j, "frames", clip.frames, ctx);
      Read(j, "loop", clip.loop, ctx);
      float fps = 0;
      Read(j, "fps", fps, ctx);
      Read(j, "length", clip.length, ctx);
      // An explicit length takes precedence over fps. Eight frames at 10 fps give 0.8 seconds.
      if (!j.contains("length") && fps > 0) clip.length = static_cast<float>(clip.frames.size()) / fps;
      if (clip.length < 0) { LoadContext::Scope t(ctx, "length"); ctx.Error("negative length"); clip.length = 0; }
      if (const Json* events = Array(j, "events", ctx)) {
        LoadContext::Scope es(ctx, "events");
        for (size_t k = 0; k < events->size(); ++k) {
          LoadContext::Scope ev(ctx, "[" + std::to_string(k) + "]");
          const Json& e = (*events)[k];
          if (!e.is_object()) { ctx.Error("expected an object"); continue; }
          AnimationEventData d;
          Read(e, "time", d.time, ctx);
          Read(e, "function", d.function, ctx);
          Read(e, "argument", d.argument, ctx);
          if (d.function.empty()) { ctx.Error("event without a function"); continue; }
          clip.events.push_back(std::move(d));
        }
        // The sort is stable, so events at the same time keep their order from the document.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEventData& a, const AnimationEventData& b) { return a.time < b.time; });
      }
      if (const Json* curves = Array(j, "curves", ctx)) {
        LoadContext::Scope cs(ctx, "curves");
        for (size_t k = 0; k < curves->size(); ++k) {
          LoadContext::Scope ci(ctx, "[" + std::to_string(k) + "]");
          const Json& cj = (*curves)[k];
          if (!cj.is_object()) { ctx.Error("expected an object"); continue; }
          PropertyCurve curve;
          Read(cj, "path", curve.path, ctx);
          std::string property;
          Read(cj, "property", property, ctx);
          // Rotation and alpha are single numbers read into value.x; the other properties read a
          // whole vector.
          bool isVector = true;
          if (property == "position") curve.property = CurveProperty::Position;
          else if (property == "scale") curve.property = CurveProperty::Scale;
          else if (property == "anchoredPosition") curve.property = CurveProperty::AnchoredPosition;
          else if (property == "rotation") { curve.property = CurveProperty::Rotation; isVector = false; }
          else if (property == "alpha") { curve.property = CurveProperty::Alpha; isVector = false; }
          else {
            LoadContext::Scope ps(ctx, "property");
            ctx.Error("unknown property \"" + property + "\"");
            continue;
          }
          if (const Json* keys = Array(cj, "keys", ctx)) {
            LoadContext::Scope ks(ctx, "keys");
            for (size_t q = 0; q < keys->size(); ++q) {
              LoadContext::Scope kq(ctx, "[" + std::to_string(q) + "]");
              const Json& kj = (*keys)[q];
              if (!kj.is_object()) { ctx.Error("expected an object"); continue; }
              PropertyKey key;
              Read(kj, "time", key.time, ctx);
              std::string mode = "linear";
              Read(kj, "curve", mode, ctx);
              key.stepped = mode == "stepped";
              if (isVector) Read(kj, "value", key.value, ctx);
              else Read(kj, "value", key.value.x, ctx);
              // Compares with the last kept key, so after times 0 and 0.5 both 0.3 and 0.4 are
              // dropped. Equal times pass. Sample depends on this order.
              if (!curve.keys.empty() && key.time < curve.keys.back().time) { ctx.Error("keys go back in time"); continue; }
              curve.keys.push_back(key);
            }
          }
          if (curve.keys.empty()) { ctx.Error("a curve needs keys"); continue; }
          // Grows to the latest curve end: curves ending at 0.3 and 0.5 give 0.5. The check above
          // guarantees that back() has a key.
          if (!j.contains("length") && !j.contains("fps")) clip.length = std::max(clip.length, curve.keys.back().time);
          clip.curves.push_back(std::move(curve));
        }
      }
      if (clip.name.empty()) { ctx.Error("clip without a name"); continue; }
      c->clips.push_back(std::move(clip));
    }
  }

  if (const Json* states = Array(doc, "states", ctx)) {
    LoadContext::Scope s(ctx, "states");
    for (size_t i = 0; i < states->size(); ++i) {
      LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
      const Json& j = (*states)[i];
      if (!j.is_object()) { ctx.Error("expected an object"); continue; }
      AnimatorStateData st;
      Read(j, "name", st.name, ctx);
      Read(j, "speed", st.speed, ctx);
      // The state's own name serves as the clip name when "clip" is absent.
      std::string clip = st.name;
      Read(j, "clip", clip, ctx);
      // The state plays the first clip of that name (GetClipLength reports the last).
      for (size_t k = 0; k < c->clips.size(); ++k)
        if (c->clips[k].name == clip) { st.clip = static_cast<int>(k); break; }
      // Only a clip that was asked for by name is an error; a state without one keeps clip -1.
      if (st.clip < 0 && j.contains("clip")) {
        LoadContext::Scope t(ctx, "clip");
        ctx.Error("no clip \"" + clip + "\"");
      }
      if (st.name.empty()) { ctx.Error("state without a name"); continue; }
      c->states.push_back(std::move(st));
    }
  }
  // The controller is still returned, with defaultState 0 and no states, so the index needs a
  // range check before use.
  if (c->states.empty()) ctx.Error("no states");

  std::string def;
  Read(doc, "defaultState", def, ctx);
  if (!def.empty()) {
    int d = c->FindState(def);
    if (d < 0) { LoadContext::Scope t(ctx, "defaultState"); ctx.Error("no state \"" + def + "\""); }
    // An unknown name gives -1, which is raised to 0 so that the first kept state becomes the
    // default.
    c->defaultState = std::max(d, 0);
  }

  if (const Json* transitions = Array(doc, "transitions", ctx)) {
    LoadContext::Scope s(ctx, "transitions");
    for (size_t i = 0; i < transitions->size(); ++i) {
      LoadContext::Scope item(ctx, "[" + std::to_string(i) + "]");
      const Json& j = (*transitions)[i];
      if (!j.is_object()) { ctx.Error("expected an object"); continue; }
      AnimatorTransitionData t;
      std::string from, to;
      Read(j, "from", from, ctx);
      Read(j, "to", to, ctx);
      Read(j, "hasExitTime", t.hasExitTime, ctx);
      Read(j, "exitTime", t.exitTime, ctx);
      // Errors clear this flag instead of leaving at once, so one pass reports several problems. A
      // bad condition drops the whole transition, since without that condition it could fire too
      // easily.
      bool ok = true;
      // "Any" leaves `from` at -1. A missing "from" stays empty, which matches no kept state
      // because unnamed states were dropped, so it is an error and not a wildcard.
      if (from != "Any") {
        t.from = c->FindState(from);
        if (t.from < 0) { LoadContext::Scope f(ctx, "from"); ctx.Error("no state \"" + from + "\""); ok = false; }
      }
      t.to = c->FindState(to);
      if (t.to < 0) { LoadContext::Scope f(ctx, "to"); ctx.Error("no state \"" + to + "\""); ok = false; }
      if (const Json* conds = Array(j, "conditions", ctx)) {
        LoadContext::Scope cs(ctx, "conditions");
        for (size_t k = 0; k < conds->size(); ++k) {
          LoadContext::Scope ci(ctx, "[" + std::to_string(k) + "]");
          const Json& cj = (*conds)[k];
          if (!cj.is_object()) { ctx.Error("expected an object"); ok = false; continue; }
          AnimatorConditionData cd;
          std::string param, mode = "if";
          Read(cj, "parameter", param, ctx);
          Read(cj, "mode", mode, ctx);
          if (cj.contains("value")) {
            LoadContext::Scope v(ctx, "value");
            const Json& vj = cj["value"];
            if (vj.is_boolean()) cd.value = vj.get<bool>() ? 1.0f : 0.0f;
            else if (vj.is_number()) cd.value = vj.get<float>();
            else ctx.Error("expected a number or boolean");
          }
          cd.parameter = c->FindParameter(param);
          if (cd.parameter < 0) { ctx.Error("no parameter \"" + param + "\""); ok = false; continue; }
          if (mode == "if") cd.mode = ConditionMode::If;
          else if (mode == "ifNot") cd.mode = ConditionMode::IfNot;
          else if (mode == "greater") cd.mode = ConditionMode::Greater;
          else if (mode == "less") cd.mode = ConditionMode::Less;
          else if (mode == "equals") cd.mode = ConditionMode::Equals;
          else if (mode == "notEqual") cd.mode = ConditionMode::NotEqual;
          else { ctx.Error("unknown condition mode \"" + mode + "\""); ok = false; continue; }
          t.conditions.push_back(cd);
        }
      }
      // Such a transition would have nothing to wait for. This also triggers when each listed
      // condition was rejected, adding a second error.
      if (t.conditions.empty() && !t.hasExitTime) {
        ctx.Error("a transition needs conditions or an exit time");
        ok = false;
      }
      if (ok) c->transitions.push_back(std::move(t));
    }
  }
  return c;
}

}  // namespace engine
