#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/vec2.h"

namespace content::art {

using engine::Vec2;

/// An axis-aligned box in sprite units; drawing only visits the pixels inside a shape's bounds.
struct Bounds {
  Vec2 min{};
  Vec2 max{};

  static Bounds around(Vec2 centre, Vec2 halfSize) { return {centre - halfSize, centre + halfSize}; }
  /// Large enough to hold any sprite: for shapes with no natural edge, such as a half-plane.
  static Bounds everywhere() { return {{-1e6f, -1e6f}, {1e6f, 1e6f}}; }

  Vec2 centre() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  Bounds expanded(float by) const { return {min - Vec2{by, by}, max + Vec2{by, by}}; }
  Bounds united(const Bounds& o) const;
  Bounds intersected(const Bounds& o) const;
};

/// A signed distance field in sprite units: negative inside, zero on the edge, positive outside. The
/// primitives are exact; after combining, the value is a close bound near the edge, which is all the
/// anti-aliasing, outlines and soft shadows need.
class Shape {
 public:
  using Field = std::function<float(Vec2)>;

  Shape(Field field, Bounds bounds) : field_(std::move(field)), bounds_(bounds) {}

  float distance(Vec2 p) const { return field_(p); }
  const Bounds& bounds() const { return bounds_; }

  Shape operator|(const Shape& other) const;  ///< union
  Shape operator&(const Shape& other) const;  ///< intersection
  Shape operator-(const Shape& other) const;  ///< this with the other cut away
  /// Union that blends into a fillet of about `radius` where the two meet (for flesh and cloth).
  Shape blended(const Shape& other, float radius) const;

  Shape moved(Vec2 offset) const;
  /// Counter-clockwise by degrees about a point.
  Shape rotated(float degrees, Vec2 about = {}) const;
  Shape scaled(float factor, Vec2 about = {}) const;
  /// Stretched independently along x and y about a point; distances become approximate.
  Shape stretched(Vec2 factors, Vec2 about = {}) const;
  /// Grows the edge outwards (negative shrinks); rounds corners as it grows.
  Shape grown(float by) const;
  /// A band of the given thickness centred on the edge.
  Shape shell(float thickness) const;
  /// The shape plus its mirror image across the vertical axis x = 0: one side drawn, both sides shown.
  Shape mirroredX() const;
  /// Samples the field once on a grid of `cellSize` (a pixel, usually) over the bounds grown by `margin`, so
  /// a complex shape drawn in several passes costs one lookup a pixel; elsewhere it asks the shape itself.
  Shape baked(float cellSize, float margin) const;
  /// Pushes the edge in and out by up to `amount` with a smooth wobble (torn cloth, splats, rocks).
  Shape roughened(float amount, float frequency, uint32_t seed) const;

 private:
  Field field_;
  Bounds bounds_;
};

Shape circle(Vec2 centre, float radius);
Shape ellipse(Vec2 centre, Vec2 radii);
/// A box given by its centre and half size, with rounded corners of the given radius.
Shape box(Vec2 centre, Vec2 halfSize, float cornerRadius = 0);
/// The points within `radius` of the segment a-b.
Shape capsule(Vec2 a, Vec2 b, float radius);
/// A capsule whose radius changes from `radiusA` at a to `radiusB` at b (limbs, flames, blades).
Shape taperedCapsule(Vec2 a, float radiusA, Vec2 b, float radiusB);
/// A simple polygon in either winding.
Shape polygon(std::vector<Vec2> points);
/// A band of the given thickness around a circle of the given radius.
Shape ring(Vec2 centre, float radius, float thickness);
/// A star with `points` tips; the first tip points up, then turned by `rotationDeg`.
Shape star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotationDeg = 0);
/// A stroke of the given width through the points, with round joints and ends.
Shape polyline(const std::vector<Vec2>& points, float width);
/// The union of many shapes at once; cheaper than chaining | when most of them lie far from any one point.
Shape unite(std::vector<Shape> shapes);
/// Everything behind the line through `point`, as seen from the side `outward` points to (cuts with &).
Shape halfPlane(Vec2 point, Vec2 outward);
/// A pie slice of a circle between two angles (degrees from +x, counter-clockwise from `fromDeg`).
Shape sector(Vec2 centre, float radius, float fromDeg, float toDeg);

}  // namespace content::art
