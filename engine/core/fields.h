#pragma once
// Declared fields of components: each component class lists its data fields once, and the
// loader (JSON to object), the state dump (object to JSON) and Instantiate (copy) use that list.
//
//   class Mover : public engine::Component {
//    public:
//     float speed = 2;
//     engine::Handle<engine::GameObject> target;
//     static void DeclareFields(engine::Fields<Mover>& f) {
//       f.Add("speed", &Mover::speed).Add("target", &Mover::target);
//     }
//   };
//
// Field types are read and written by FieldCodec<T>; other modules add codecs for their own
// value types by specialising FieldCodec.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

using Json = nlohmann::json;

class Engine;
class Component;
class GameObject;

/// Where a load is: the file and the JSON path, for error messages.
class LoadContext {
 public:
  LoadContext(Engine* engine, std::string file) : engine(engine), file(std::move(file)) {}
  Engine* engine;
  std::string file;
  std::vector<std::string> path;  ///< JSON path segments
  /// When set, errors name this place ("object 12 (Spawn)") in place of the JSON path, followed
  /// by the path segments pushed since (".field"): files that are not our JSON (maps) use it.
  std::string place;
  std::vector<std::string> errors;
  /// Nesting of the object being built (0: a root); the loader refuses documents deeper than
  /// kMaxObjectDepth rather than recursing until the stack runs out.
  int depth = 0;
  static constexpr int kMaxObjectDepth = 128;
  /// Reference fixups run once the whole document is built; `root` is the document's root for
  /// templates, nullptr for scenes (paths then start with a root object's name).
  std::vector<std::function<void(GameObject* root, LoadContext&)>> fixups;

  /// Records and logs "file: $.a.b[2]: message" (or "file: place: a.b: message").
  void Error(const std::string& message);
  std::string JsonPath() const;
  bool ok() const { return errors.empty(); }

  /// Pushes a path segment for the lifetime of the guard.
  struct Scope {
    Scope(LoadContext& c, std::string segment) : ctx(c) { ctx.path.push_back(std::move(segment)); }
    ~Scope() { ctx.path.pop_back(); }
    LoadContext& ctx;
  };
};

/// Maps objects of a copied subtree to their copies (Instantiate remaps internal references).
struct CloneMap {
  std::unordered_map<const Object*, Object*> map;
  template <class T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    auto it = map.find(original);
    return it == map.end() ? original : static_cast<T*>(it->second);
  }
};

/// Resolves an object path within a document (template root or scene). Defined by the loader.
GameObject* ResolveObjectPath(LoadContext& ctx, GameObject* root, const std::string& path);
/// The path the dump writes for a referenced object.
std::string ObjectPathForDump(const GameObject* object);

template <class T, class Enable = void>
struct FieldCodec;

/// Reads the members of a plain record's object for a FieldCodec: `member(name, value)` reads
/// one member named in `names`; any other member is an error naming it (and the rest are still
/// read). False when the value is not an object or any member failed.
template <class Fn>
bool ReadRecord(const Json& j, LoadContext& ctx, std::initializer_list<const char*> names, Fn&& member) {
  if (!j.is_object()) {
    ctx.Error("expected an object");
    return false;
  }
  bool ok = true;
  for (auto it = j.begin(); it != j.end(); ++it) {
    LoadContext::Scope s(ctx, "." + it.key());
    bool known = false;
    for (const char* n : names) known = known || it.key() == n;
    if (!known) {
      ctx.Error("unknown member");
      ok = false;
      continue;
    }
    ok = member(it.key(), it.value()) && ok;
  }
  return ok;
}

template <class T>
struct FieldCodecDefaultCopy {
  static void Copy(T& dst, const T& src, const CloneMap&) { dst = src; }
};

template <>
struct FieldCodec<bool> : FieldCodecDefaultCopy<bool> {
  static bool Read(const Json& j, bool& v, LoadContext& ctx) {
    if (j.is_boolean()) { v = j.get<bool>(); return true; }
    if (j.is_number_integer()) { v = j.get<int64_t>() != 0; return true; }
    ctx.Error("expected a boolean");
    return false;
  }
  static Json Write(const bool& v) { return v; }
};

/// Reads a JSON number as an integer in [lo, hi]: integers, or floats with no fraction. A value
/// outside the range (or not an integer) is an error naming the value; `out` is then untouched.
bool ReadIntegerInRange(const Json& j, int64_t lo, uint64_t hi, int64_t& out, LoadContext& ctx,
                        const char* expected = "expected an integer");
/// Reads a JSON number that must fit a float (finite, within its range).
bool ReadFloatValue(const Json& j, float& out, LoadContext& ctx);

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
    : FieldCodecDefaultCopy<T> {
  static bool Read(const Json& j, T& v, LoadContext& ctx) {
    int64_t value = 0;
    if (!ReadIntegerInRange(j, static_cast<int64_t>(std::numeric_limits<T>::min()),
                            static_cast<uint64_t>(std::numeric_limits<T>::max()), value, ctx))
      return false;
    v = static_cast<T>(value);
    return true;
  }
  static Json Write(const T& v) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> : FieldCodecDefaultCopy<T> {
  static bool Read(const Json& j, T& v, LoadContext& ctx) {
    if constexpr (std::is_same_v<T, float>) {
      return ReadFloatValue(j, v, ctx);
    } else {
      if (j.is_number()) { v = static_cast<T>(j.get<double>()); return true; }
      ctx.Error("expected a number");
      return false;
    }
  }
  static Json Write(const T& v) { return v; }
};

/// Enumerations read by number: any value of the underlying type. Enumerations with names (or a
/// known set of values) use NamedEnumCodec from enum_field.h instead.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> : FieldCodecDefaultCopy<T> {
  static bool Read(const Json& j, T& v, LoadContext& ctx) {
    using U = std::underlying_type_t<T>;
    int64_t value = 0;
    if (!ReadIntegerInRange(j, static_cast<int64_t>(std::numeric_limits<U>::min()),
                            static_cast<uint64_t>(std::numeric_limits<U>::max()), value, ctx,
                            "expected an enumeration value (integer)"))
      return false;
    v = static_cast<T>(value);
    return true;
  }
  static Json Write(const T& v) { return static_cast<int64_t>(v); }
};

template <>
struct FieldCodec<std::string> : FieldCodecDefaultCopy<std::string> {
  static bool Read(const Json& j, std::string& v, LoadContext& ctx) {
    if (j.is_string()) { v = j.get<std::string>(); return true; }
    if (j.is_null()) { v.clear(); return true; }
    ctx.Error("expected a string");
    return false;
  }
  static Json Write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> : FieldCodecDefaultCopy<Vec2> {
  static bool Read(const Json& j, Vec2& v, LoadContext& ctx);
  static Json Write(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Color> : FieldCodecDefaultCopy<Color> {
  /// [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
  static bool Read(const Json& j, Color& v, LoadContext& ctx);
  static Json Write(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct FieldCodec<Rect> : FieldCodecDefaultCopy<Rect> {
  static bool Read(const Json& j, Rect& v, LoadContext& ctx);
  static Json Write(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.is_array()) { ctx.Error("expected an array"); return false; }
    v.clear();
    v.resize(j.size());
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::Scope s(ctx, "[" + std::to_string(i) + "]");
      ok = FieldCodec<T>::Read(j[i], v[i], ctx) && ok;
    }
    return ok;
  }
  static Json Write(const std::vector<T>& v) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(FieldCodec<T>::Write(e));
    return out;
  }
  static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& map) {
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldCodec<T>::Copy(dst[i], src[i], map);
  }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
  static bool Read(const Json& j, std::array<T, N>& v, LoadContext& ctx) {
    if (!j.is_array() || j.size() > N) { ctx.Error("expected an array of at most " + std::to_string(N)); return false; }
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
      LoadContext::Scope s(ctx, "[" + std::to_string(i) + "]");
      ok = FieldCodec<T>::Read(j[i], v[i], ctx) && ok;
    }
    return ok;
  }
  static Json Write(const std::array<T, N>& v) {
    Json out = Json::array();
    for (const auto& e : v) out.push_back(FieldCodec<T>::Write(e));
    return out;
  }
  static void Copy(std::array<T, N>& dst, const std::array<T, N>& src, const CloneMap& map) {
    for (size_t i = 0; i < N; ++i) FieldCodec<T>::Copy(dst[i], src[i], map);
  }
};

/// A set of layers (bit n: layer n). In data: a number (the mask), a layer name ("Ground") or an
/// array of names (["Ground", "HalfGround"]); the state dump writes the number.
struct LayerMask {
  uint32_t value = 0;
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  constexpr bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldCodec<LayerMask> : FieldCodecDefaultCopy<LayerMask> {
  static bool Read(const Json& j, LayerMask& v, LoadContext& ctx);
  static Json Write(const LayerMask& v) { return v.value; }
};

/// References to objects or components by path inside the document ("Container/Image").
/// A component reference names the object; the first component of the type on it is used.
template <class T>
struct FieldCodec<Handle<T>> {
  static bool Read(const Json& j, Handle<T>& v, LoadContext& ctx) {
    if (j.is_null()) { v = nullptr; return true; }
    if (!j.is_string()) { ctx.Error("expected an object path (string) or null"); return false; }
    std::string path = j.get<std::string>();
    std::string where = ctx.JsonPath();
    ctx.fixups.push_back([&v, path, where](GameObject* root, LoadContext& c) {
      GameObject* target = ResolveObjectPath(c, root, path);
      if (!target) {
        c.Error("no object at path \"" + path + "\" (field " + where + ")");
        return;
      }
      if constexpr (std::is_same_v<T, GameObject>) {
        v = target;
      } else {
        T* comp = target->template GetComponent<T>();
        if (!comp) c.Error("object \"" + path + "\" has no component of the referenced type (field " + where + ")");
        v = comp;
      }
    });
    return true;
  }
  static Json Write(const Handle<T>& v) {
    T* t = v.Get();
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, GameObject>) {
      return ObjectPathForDump(t);
    } else {
      return ObjectPathForDump(&t->gameObject());
    }
  }
  static void Copy(Handle<T>& dst, const Handle<T>& src, const CloneMap& map) { dst = map.Map(src.Get()); }
};

/// One declared field, type-erased.
struct FieldInfo {
  std::string name;
  std::function<bool(Component&, const Json&, LoadContext&)> read;
  std::function<Json(const Component&)> write;
  std::function<void(Component&, const Component&, const CloneMap&)> copy;
};

template <class C>
class Fields {
 public:
  explicit Fields(std::vector<FieldInfo>& list) : _list(list) {}

  template <class B, class F>
  Fields& Add(const char* name, F B::*member) {
    static_assert(std::is_base_of_v<B, C>);
    FieldInfo info;
    info.name = name;
    info.read = [member](Component& c, const Json& j, LoadContext& ctx) {
      return FieldCodec<F>::Read(j, static_cast<C&>(c).*member, ctx);
    };
    info.write = [member](const Component& c) { return FieldCodec<F>::Write(static_cast<const C&>(c).*member); };
    info.copy = [member](Component& dst, const Component& src, const CloneMap& map) {
      FieldCodec<F>::Copy(static_cast<C&>(dst).*member, static_cast<const C&>(src).*member, map);
    };
    _list.push_back(std::move(info));
    return *this;
  }

  /// Declares the fields of base class B (which must have its own DeclareFields).
  template <class B>
  Fields& Inherit() {
    static_assert(std::is_base_of_v<B, C>);
    Fields<B> base(_list);
    B::DeclareFields(base);
    return *this;
  }

 private:
  std::vector<FieldInfo>& _list;
};

}  // namespace engine
