// Small value types shared by the engine: vectors, colours and rectangles.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  // Compares exactly, with no tolerance: results that differ only by rounding are unequal, and a
  // NaN component makes a vector unequal even to itself.
  friend bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) = default;

  static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // t is not clamped, so values outside 0 to 1 extrapolate: from 2 to 6, a t of 0.25 gives 3 and
  // 1.5 gives 8.
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// Defaults to opaque white, whereas the vectors default to zero.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  friend bool operator==(Color x, Color y) = default;
  static Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  // Differs from Black only in alpha.
  static Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
};

// An axis-aligned rectangle: position of its lower-left corner and its size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  friend bool operator==(Rect a, Rect b) = default;
  // All four edges count as inside: with x 10 and width 5, both 10 and 15 match. Two touching
  // rectangles thus share their common edge, and a negative width or height contains nothing.
  bool Contains(Vec2 point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
};

}  // namespace engine
