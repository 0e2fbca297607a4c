#pragma once

#include <cmath>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2& operator+=(Vec2 o) {
    x += o.x, y += o.y;
    return *this;
  }
  constexpr Vec2& operator-=(Vec2 o) {
    x -= o.x, y -= o.y;
    return *this;
  }
  constexpr Vec2& operator*=(float s) {
    x *= s, y *= s;
    return *this;
  }
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  constexpr float lengthSquared() const { return x * x + y * y; }
  /// Unit vector along this one; the zero vector stays zero rather than becoming NaN.
  Vec2 normalized() const {
    float len = length();
    return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
  }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }
constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
inline float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

/// Rotates counter-clockwise by the angle in degrees.
inline Vec2 rotated(Vec2 v, float degrees) {
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

/// Angle of the vector from the +x axis, in degrees (atan2).
inline float angleOf(Vec2 v) { return std::atan2(v.y, v.x) * kRadToDeg; }

/// Unit vector at the angle in degrees from the +x axis.
inline Vec2 directionAt(float degrees) {
  return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
}

/// Clamps the vector's length to at most maxLength.
inline Vec2 clampLength(Vec2 v, float maxLength) {
  float len = v.length();
  return len > maxLength && len > 0 ? v * (maxLength / len) : v;
}

}  // namespace engine
