#include "engine/core/fields.h"

#include <cstdlib>

#include "engine/core/log.h"

namespace engine {

void LoadContext::Error(const std::string& message) {
  std::string line = file + ": " + JsonPath() + ": " + message;
  Log::Error(line);
  errors.push_back(std::move(line));
}

std::string LoadContext::JsonPath() const {
  std::string out = "$";
  for (const auto& p : path) {
    if (!p.empty() && p[0] == '[')
      out += p;
    else
      out += "." + p;
  }
  return out;
}

bool FieldCodec<Vec2>::Read(const Json& j, Vec2& v, LoadContext& ctx) {
  if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
    v = {j[0].get<float>(), j[1].get<float>()};
    return true;
  }
  if (j.is_object() && j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number()) {
    v = {j["x"].get<float>(), j["y"].get<float>()};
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
      if (end && *end == '\0') {
        if (s.size() == 7) value = (value << 8) | 0xff;
        v = Color::FromHex(static_cast<uint32_t>(value));
        return true;
      }
    }
  } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    bool numbers = true;
    for (const auto& e : j) numbers = numbers && e.is_number();
    if (numbers) {
      v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
      return true;
    }
  }
  ctx.Error("expected a colour [r, g, b(, a)] or \"#RRGGBB(AA)\"");
  return false;
}

bool FieldCodec<Rect>::Read(const Json& j, Rect& v, LoadContext& ctx) {
  if (j.is_array() && j.size() == 4) {
    bool numbers = true;
    for (const auto& e : j) numbers = numbers && e.is_number();
    if (numbers) {
      v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
      return true;
    }
  }
  ctx.Error("expected a rectangle [x, y, width, height]");
  return false;
}

}  // namespace engine
