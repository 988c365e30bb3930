/*
 * Turns JSON values into field values for the codecs and collects readable errors about where a
 * value was wrong. Each reader checks the shape and range of the JSON first and assigns its output
 * only once the whole value is accepted, so a failed read leaves the field as it was. A failure
 * goes through LoadContext::Error, which logs it and adds it to the context's list, and the reader
 * returns false so that the load can carry on and report more.
 */
#include "engine/core/fields.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

void LoadContext::Error(const std::string& message) {
  std::string line;
  if (!place.empty()) {
    // Drops the leading "$", and a dot after it, since the place stands in for the root: "$[2]"
    // becomes "[2]", and a bare "$" adds nothing.
    std::string where = JsonPath();  // "$" then the segments
    line = file + ": " + place + ": " + (where.size() > 1 ? where.substr(where[1] == '.' ? 2 : 1) + ": " : std::string()) + message;
  } else {
    line = file + ": " + JsonPath() + ": " + message;
  }
  Log::Error(line);
  errors.push_back(std::move(line));
}

std::string LoadContext::JsonPath() const {
  std::string out = "$";
  for (const auto& p : path) {
    // Index segments carry their own bracket and join without a dot, so "a" and "[2]" give
    // "$.a[2]".
    if (!p.empty() && p[0] == '[')
      out += p;
    else
      out += "." + p;
  }
  return out;
}

namespace {

// A JSON number as a float, when it is one: finite and within the float range.
bool NumberToFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  // Checked before the cast, because converting a double outside the float range is undefined.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

// The caller must have checked that j holds count elements. On failure out may be partly filled,
// so callers pass a scratch array.
bool NumbersToFloats(const Json& j, float* out, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (!NumberToFloat(j[i], out[i])) return false;
  return true;
}

}  // namespace

bool ReadIntegerInRange(const Json& j, int64_t lo, uint64_t hi, int64_t& out, LoadContext& ctx,
                        const char* expected) {
  std::string range = std::to_string(lo) + ".." + std::to_string(hi);
  // Tested first because is_number_integer is also true for unsigned numbers, and reading a large
  // one as signed would wrap.
  if (j.is_number_unsigned()) {
    uint64_t u = j.get<uint64_t>();
    if (u > hi) {
      ctx.Error("value " + std::to_string(u) + " out of range " + range);
      return false;
    }
    // Values above the signed maximum wrap to negative here; the codec's cast back to an unsigned
    // 64-bit field restores them.
    out = static_cast<int64_t>(u);
    return true;
  }
  if (j.is_number_integer()) {
    int64_t i = j.get<int64_t>();
    // Only a non-negative i is compared with hi, since a negative one would become huge as
    // unsigned.
    if (i < lo || (i >= 0 && static_cast<uint64_t>(i) > hi)) {
      ctx.Error("value " + std::to_string(i) + " out of range " + range);
      return false;
    }
    out = i;
    return true;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // 3.0 is accepted as 3, while 3.5 falls through to the expected message.
    if (std::isfinite(d) && d == std::floor(d)) {
      // Compared as doubles before any cast: a double beyond the 64-bit range has no integer.
      if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) {
        ctx.Error("value " + j.dump() + " out of range " + range);
        return false;
      }
      // The upper bound is exclusive: 2^63 is exact as a double but one past the largest int64_t.
      if (d >= -9223372036854775808.0 && d < 9223372036854775808.0) {
        int64_t i = static_cast<int64_t>(d);
        // Repeats the range test on integers, because large limits may have been rounded when
        // converted to double.
        if (i >= lo && (i < 0 || static_cast<uint64_t>(i) <= hi)) {
          out = i;
          return true;
        }
      }
      ctx.Error("value " + j.dump() + " out of range " + range);
      return false;
    }
  }
  ctx.Error(expected);
  return false;
}

bool ReadFloatValue(const Json& j, float& out, LoadContext& ctx) {
  if (!j.is_number()) {
    ctx.Error("expected a number");
    return false;
  }
  if (!NumberToFloat(j, out)) {
    ctx.Error("value " + j.dump() + " out of range for a float");
    return false;
  }
  return true;
}

bool FieldCodec<Vec2>::Read(const Json& j, Vec2& v, LoadContext& ctx) {
  float xy[2];
  if (j.is_array() && j.size() == 2 && NumbersToFloats(j, xy, 2)) {
    v = {xy[0], xy[1]};
    return true;
  }
  // Tests for both keys first, since operator[] on a const object requires the key to exist.
  if (j.is_object() && j.contains("x") && j.contains("y") && NumberToFloat(j["x"], xy[0]) &&
      NumberToFloat(j["y"], xy[1])) {
    v = {xy[0], xy[1]};
    return true;
  }
  ctx.Error("expected a vector [x, y]");
  return false;
}

bool FieldCodec<Color>::Read(const Json& j, Color& v, LoadContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#' && (s.size() == 7 || s.size() == 9)) {
      char* end = nullptr;
      unsigned long value = std::strtoul(s.c_str() + 1, &end, 16);
      // strtoul would skip leading spaces and accept a sign, so both are refused; stopping before
      // the end means a non-hex character.
      if (end && *end == '\0' && s[1] != '-' && s[1] != '+' && !std::isspace(static_cast<unsigned char>(s[1]))) {
        // Six digits get an opaque alpha: 0x336699 becomes 0x336699ff.
        if (s.size() == 7) value = (value << 8) | 0xff;
        v = Color::FromHex(static_cast<uint32_t>(value));
        return true;
      }
    }
  } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // With three numbers the preset alpha of 1 remains.
    float c[4] = {0, 0, 0, 1};
    if (NumbersToFloats(j, c, j.size())) {
      v = {c[0], c[1], c[2], c[3]};
      return true;
    }
  }
  ctx.Error("expected a colour [r, g, b(, a)] or \"#RRGGBB(AA)\"");
  return false;
}

bool FieldCodec<Rect>::Read(const Json& j, Rect& v, LoadContext& ctx) {
  float r[4];
  if (j.is_array() && j.size() == 4 && NumbersToFloats(j, r, 4)) {
    v = {r[0], r[1], r[2], r[3]};
    return true;
  }
  ctx.Error("expected a rectangle [x, y, width, height]");
  return false;
}

bool FieldCodec<LayerMask>::Read(const Json& j, LayerMask& v, LoadContext& ctx) {
  if (j.is_number_integer()) {
    int64_t n = j.get<int64_t>();
    // An unsigned number too big for int64_t arrives negative and is refused too.
    if (n < 0 || n > 0xffffffffll) {
      ctx.Error("layer mask out of range");
      return false;
    }
    v.value = static_cast<uint32_t>(n);
    return true;
  }
  auto bit = [&](const Json& name, uint32_t& mask) {
    if (!name.is_string()) {
      ctx.Error("expected a layer name");
      return false;
    }
    // Without an engine there are no settings to look names up in, so each name counts as unknown.
    int layer = ctx.engine ? ctx.engine->settings().NameToLayer(name.get<std::string>()) : -1;
    if (layer < 0) {
      ctx.Error("unknown layer \"" + name.get<std::string>() + "\"");
      return false;
    }
    mask |= 1u << layer;
    return true;
  };
  // Gathered locally so that one bad name leaves v unchanged; an empty array gives mask 0.
  uint32_t mask = 0;
  if (j.is_string()) {
    if (!bit(j, mask)) return false;
  } else if (j.is_array()) {
    for (const Json& name : j)
      if (!bit(name, mask)) return false;
  } else {
    ctx.Error("expected a layer mask (number, layer name or array of names)");
    return false;
  }
  v.value = mask;
  return true;
}

}  // namespace engine
