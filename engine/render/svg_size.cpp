#include "engine/render/svg_size.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace engine {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ','; }

// The value of attribute `name` in the element text `tag` (quoted with ' or "), or nullopt.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
  size_t at = 0;
  while ((at = tag.find(name, at)) != std::string_view::npos) {
    bool startsWord = at > 0 && (IsSpace(tag[at - 1]));
    size_t p = at + name.size();
    at = p;
    if (!startsWord) continue;
    while (p < tag.size() && IsSpace(tag[p])) ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && IsSpace(tag[p])) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    char quote = tag[p++];
    size_t end = tag.find(quote, p);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(p, end - p);
  }
  return std::nullopt;
}

// A number at the start of `s` (leading spaces skipped); `s` moves past it.
std::optional<float> Number(std::string_view& s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float v = 0;
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (error != std::errc() || !std::isfinite(v)) return std::nullopt;
  s.remove_prefix(static_cast<size_t>(end - s.data()));
  return v;
}

// A length in pixels; nullopt for a percentage, an unknown unit or no number.
std::optional<float> Length(std::string_view s) {
  std::optional<float> v = Number(s);
  if (!v) return std::nullopt;
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  struct Unit {
    std::string_view name;
    float pixels;
  };
  static constexpr Unit kUnits[] = {{"", 1},         {"px", 1},         {"pt", 96.0f / 72}, {"pc", 96.0f / 6},
                                    {"in", 96.0f}, {"cm", 96.0f / 2.54f}, {"mm", 96.0f / 25.4f}};
  for (const Unit& u : kUnits)
    if (s == u.name) return *v * u.pixels;
  return std::nullopt;
}

}  // namespace

std::optional<Vec2> SvgDeclaredSize(std::string_view doc) {
  // The root element: the first "<svg" that opens an element (declarations, comments and a
  // doctype may come first).
  size_t at = 0;
  while ((at = doc.find("<svg", at)) != std::string_view::npos) {
    size_t next = at + 4;
    if (next < doc.size() && (IsSpace(doc[next]) || doc[next] == '>' || doc[next] == '/')) break;
    at = next;
  }
  if (at == std::string_view::npos) return std::nullopt;
  size_t close = doc.find('>', at);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view tag = doc.substr(at + 4, close - at - 4);
  // A leading space lets the attribute search see the first attribute as a word.
  std::string padded = " " + std::string(tag);
  std::optional<float> w, h, vw, vh;
  if (auto a = Attribute(padded, "width")) w = Length(*a);
  if (auto a = Attribute(padded, "height")) h = Length(*a);
  if (auto a = Attribute(padded, "viewBox")) {
    std::string_view s = *a;
    auto x = Number(s), y = Number(s);
    vw = Number(s);
    vh = Number(s);
    if (!x || !y || !vw || !vh || *vw <= 0 || *vh <= 0) vw = vh = std::nullopt;
  }
  if (!w || *w <= 0) w = vw;
  if (!h || *h <= 0) h = vh;
  if (!w || !h || *w <= 0 || *h <= 0 || *w > 1e6f || *h > 1e6f) return std::nullopt;
  return Vec2{std::ceil(*w), std::ceil(*h)};
}

}  // namespace engine
