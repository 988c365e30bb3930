#pragma once
// Field codec for enumerations that data files name by word ("circle") and also by number.
//
//   enum class ShapeKind { Rect, Circle, Polygon };
//   template <> struct FieldCodec<ShapeKind> : NamedEnumCodec<ShapeKind> {
//     static constexpr const char* kNames[] = {"rect", "circle", "polygon"};
//   };
#include <cstddef>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/text.h"

namespace engine {

template <class E>
struct NamedEnumCodec : FieldCodecDefaultCopy<E> {
  static bool Read(const Json& j, E& v, LoadContext& ctx) {
    const auto& names = FieldCodec<E>::kNames;
    constexpr size_t n = sizeof(names) / sizeof(names[0]);
    if (j.is_number_integer()) {
      int64_t i = j.get<int64_t>();
      if (i >= 0 && static_cast<size_t>(i) < n) {
        v = static_cast<E>(i);
        return true;
      }
    } else if (j.is_string()) {
      std::string s = j.get<std::string>();
      for (size_t i = 0; i < n; ++i) {
        if (engine::EqualsIgnoreCase(s, names[i])) {
          v = static_cast<E>(i);
          return true;
        }
      }
    }
    std::string list;
    for (size_t i = 0; i < n; ++i) list += (i ? ", " : "") + std::string(names[i]);
    ctx.Error("expected one of " + list);
    return false;
  }
  static Json Write(const E& v) {
    const auto& names = FieldCodec<E>::kNames;
    constexpr size_t n = sizeof(names) / sizeof(names[0]);
    size_t i = static_cast<size_t>(v);
    return i < n ? Json(names[i]) : Json(static_cast<int64_t>(i));
  }
};

}  // namespace engine
