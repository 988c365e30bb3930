/*
 * Does plane geometry on plain values, with no state shared between calls. Affine packs a
 * position, rotation and scale into one matrix; Apply uses it for points, while ApplyVector leaves
 * out the translation for directions. TransformRect ties the types together by sending a Rect's
 * corners through an Affine into a BoundsBuilder. Normalizing a near-zero vector or inverting a
 * singular matrix gives a fixed fallback instead of dividing by almost zero.
 */
#pragma once
// Small value types shared by every subsystem. Units: world units (1 unit = 100 reference
// pixels at the default camera), degrees for angles, colours as 0..1 floats.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const {
    float len = Length();
    // Lengths up to 1e-6 give the zero vector, so the result does not always have length 1.
    return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // t is not clamped; values outside 0..1 run past the end points.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDelta) {
    Vec2 d = to - from;
    float len = d.Length();
    // Returning the target itself prevents overshoot, and the tiny-length test guards the division
    // below. From (0, 0) to (3, 4) with maxDelta 2, len is 5 and the step ends at (1.2, 1.6).
    if (len <= maxDelta || len < 1e-6f) return to;
    return from + d / len * maxDelta;
  }
};

inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  /// "#RRGGBB" or "#RRGGBBAA".
  static Color FromHex(uint32_t rgba) {
    // Red is the top byte and alpha the lowest: 0xFF000080 gives r = 1 and a = 128/255.
    return {((rgba >> 24) & 0xff) / 255.0f, ((rgba >> 16) & 0xff) / 255.0f, ((rgba >> 8) & 0xff) / 255.0f,
            (rgba & 0xff) / 255.0f};
  }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  ///< x, y: the minimum corner
  constexpr bool operator==(const Rect&) const = default;
  // Edges count as inside, so a point on a border shared by two rects is in both.
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr Vec2 Center() const { return {x + width / 2, y + height / 2}; }
  // Strict comparisons: rects that merely touch along an edge do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
};

/// 2D affine transform: [a c tx; b d ty].
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // Scales first, then rotates, then translates. At 90 degrees with unit scale, (1, 0) turns to
  // (0, 1) before t is added.
  static Affine Trs(Vec2 t, float rotationDeg, Vec2 s) {
    float r = rotationDeg * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  // The product applies `o` first and this transform second, so a parent goes on the left of its
  // child.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  float Determinant() const { return a * d - b * c; }
  Affine Inverse() const {
    float det = Determinant();
    // A collapsed transform, such as one with a zero scale, yields the identity; test
    // Determinant() first where that matters.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
    // The translation is undone through the inverted linear part, so r.a to r.d must be set
    // already. Scale 2 with tx 4 inverts to scale 0.5 with tx -2.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

/// Grows to hold every point given; empty until the first one.
struct BoundsBuilder {
  // The limits start inverted so that the first point replaces both; minX > maxX therefore marks
  // the empty state.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  void Add(Vec2 p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
  bool empty() const { return minX > maxX; }
  Rect ToRect() const { return empty() ? Rect{} : Rect{minX, minY, maxX - minX, maxY - minY}; }
};

/// The axis-aligned bounds of `r` after `m`.
inline Rect TransformRect(const Affine& m, const Rect& r) {
  // All four corners are needed, because rotation can make any of them the extreme one. A unit
  // square turned 45 degrees gets bounds about 1.414 wide.
  BoundsBuilder b;
  b.Add(m.Apply({r.x, r.y}));
  b.Add(m.Apply({r.x + r.width, r.y}));
  b.Add(m.Apply({r.x + r.width, r.y + r.height}));
  b.Add(m.Apply({r.x, r.y + r.height}));
  return b.ToRect();
}

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float MoveTowards(float from, float to, float maxDelta) {
  if (std::fabs(to - from) <= maxDelta) return to;
  return from + (to > from ? maxDelta : -maxDelta);
}
/// Wraps an angle into (-180, 180].
inline float WrapAngle(float deg) {
  // fmod keeps the sign and leaves less than a full turn, so one correction is enough: 190 becomes
  // -170, and -180 becomes 180.
  deg = std::fmod(deg, 360.0f);
  if (deg > 180.0f) deg -= 360.0f;
  if (deg <= -180.0f) deg += 360.0f;
  return deg;
}

}  // namespace engine
