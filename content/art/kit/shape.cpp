/*
 * Describes shapes as signed distance fields, negative inside and positive outside, each paired
 * with a bounding box. Primitives build a field directly; operators and modifiers wrap copies of
 * their operands in a new field, so a combined shape does not depend on the originals staying
 * alive. Evaluating one therefore runs through the whole nest of functions at each point. The
 * bounds decide which pixels are considered and which union members can be skipped, so they must
 * enclose the shape, though they may be loose.
 */
#include "content/art/kit/shape.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "content/art/kit/noise.h"

namespace content::art {

namespace {

Vec2 absolute(Vec2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }
Vec2 maxZero(Vec2 v) { return {std::max(v.x, 0.0f), std::max(v.y, 0.0f)}; }

float segmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 pa = p - a, ba = b - a;
  float len2 = dot(ba, ba);
  // Clamping picks the nearest end when p lies past the segment. A segment of zero length is
  // treated as the point a.
  float h = len2 > 0 ? std::clamp(dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
  return (pa - ba * h).length();
}

/// How far p lies outside the box (0 inside): no point of a shape within the box can be nearer than this.
float outsideDistance(const Bounds& b, Vec2 p) {
  float dx = std::max({b.min.x - p.x, 0.0f, p.x - b.max.x});
  float dy = std::max({b.min.y - p.y, 0.0f, p.y - b.max.y});
  return std::sqrt(dx * dx + dy * dy);
}

Bounds boundsOf(const std::vector<Vec2>& points) {
  // Starts from the first point, so the list must not be empty.
  Bounds b{points.front(), points.front()};
  for (Vec2 p : points) {
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  return b;
}

}  // namespace

Bounds Bounds::united(const Bounds& o) const {
  return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)},
          {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
}

// Boxes that do not overlap give a minimum above the maximum, so test the result with empty()
// before use.
Bounds Bounds::intersected(const Bounds& o) const {
  return {{std::max(min.x, o.min.x), std::max(min.y, o.min.y)},
          {std::min(max.x, o.max.x), std::min(max.y, o.max.y)}};
}

Shape Shape::operator|(const Shape& other) const {
  return {[a = *this, b = other](Vec2 p) {
            // Skip the second shape when its box is already further away than the first shape's edge.
            float da = a.distance(p);
            // Inside the first shape da is negative while the box distance is at least 0, so the
            // second shape is skipped and the depth is the first one's own.
            if (outsideDistance(b.bounds(), p) >= da) return da;
            return std::min(da, b.distance(p));
          },
          bounds_.united(other.bounds_)};
}

// A point is inside only when both distances are negative, hence the larger one.
Shape Shape::operator&(const Shape& other) const {
  return {[a = *this, b = other](Vec2 p) { return std::max(a.distance(p), b.distance(p)); },
          bounds_.intersected(other.bounds_)};
}

Shape Shape::operator-(const Shape& other) const {
  // Negating the second field turns it inside out. Cutting can only remove area, so the first
  // shape's bounds still hold.
  return {[a = *this, b = other](Vec2 p) { return std::max(a.distance(p), -b.distance(p)); }, bounds_};
}

Shape Shape::blended(const Shape& other, float radius) const {
  return {[a = *this, b = other, radius](Vec2 p) {
            float da = a.distance(p), db = b.distance(p);
            // Where the two distances differ by radius or more, the nearer shape wins outright.
            // Where they are equal, h is 0.5 and the result drops by a quarter of the radius,
            // which fills the joint: 0.02 each with a radius of 0.1 gives -0.005. The radius must
            // not be 0.
            float h = std::clamp(0.5f + 0.5f * (db - da) / radius, 0.0f, 1.0f);
            return db + (da - db) * h - radius * h * (1 - h);
          },
          bounds_.united(other.bounds_)};
}

Shape Shape::moved(Vec2 offset) const {
  return {[s = *this, offset](Vec2 p) { return s.distance(p - offset); },
          {bounds_.min + offset, bounds_.max + offset}};
}

Shape Shape::rotated(float degrees, Vec2 about) const {
  Vec2 corners[4] = {
      bounds_.min, {bounds_.max.x, bounds_.min.y}, bounds_.max, {bounds_.min.x, bounds_.max.y}};
  std::vector<Vec2> turned;
  for (Vec2 c : corners) turned.push_back(about + engine::rotated(c - about, degrees));
  return {[s = *this, degrees, about](Vec2 p) {
            // The point is turned backwards instead of the shape forwards. The bounds enclose the
            // four turned corners, so they can be looser than the shape itself.
            return s.distance(about + engine::rotated(p - about, -degrees));
          },
          boundsOf(turned)};
}

Shape Shape::scaled(float factor, Vec2 about) const {
  // The point is shrunk into the original's space and the distance scaled back into current units.
  // For a circle of radius 0.5 scaled by 2, a point 2 from the centre is looked up at 1, giving
  // 0.5 and then 1. The factor must be positive.
  return {[s = *this, factor, about](Vec2 p) { return s.distance(about + (p - about) / factor) * factor; },
          {about + (bounds_.min - about) * factor, about + (bounds_.max - about) * factor}};
}

Shape Shape::stretched(Vec2 factors, Vec2 about) const {
  // Uneven stretching spoils true distances, and using the smaller factor keeps them from being
  // overstated. A unit circle stretched by (2, 1) reports 1 at (4, 0), where the real gap is 2, so
  // pixel blocks are not skipped wrongly.
  float least = std::min(factors.x, factors.y);
  auto stretch = [&](Vec2 v) {
    return Vec2{about.x + (v.x - about.x) * factors.x, about.y + (v.y - about.y) * factors.y};
  };
  return {[s = *this, factors, about, least](Vec2 p) {
            Vec2 q{about.x + (p.x - about.x) / factors.x, about.y + (p.y - about.y) / factors.y};
            return s.distance(q) * least;
          },
          {stretch(bounds_.min), stretch(bounds_.max)}};
}

Shape Shape::grown(float by) const {
  // Lowering the field moves the edge outward and rounds convex corners. A negative amount shrinks
  // the shape and leaves the bounds as they were, merely loose.
  return {[s = *this, by](Vec2 p) { return s.distance(p) - by; }, bounds_.expanded(std::max(by, 0.0f))};
}

Shape Shape::shell(float thickness) const {
  // The absolute value makes the old edge the centre line of a band: a thickness of 0.02 reaches
  // 0.01 to either side.
  return {[s = *this, half = thickness * 0.5f](Vec2 p) { return std::fabs(s.distance(p)) - half; },
          bounds_.expanded(thickness * 0.5f)};
}

Shape Shape::mirroredX() const {
  Bounds mirror{{-bounds_.max.x, bounds_.min.y}, {-bounds_.min.x, bounds_.max.y}};
  return {[s = *this](Vec2 p) {
            // Keeps the original and adds its reflection across x = 0, so a shape drawn on one
            // side appears on both.
            return std::min(s.distance(p), s.distance({-p.x, p.y}));
          },
          bounds_.united(mirror)};
}

// Trades memory for speed by sampling the field once on a grid. Copies of the result share the
// grid through the shared pointer, and details smaller than a cell are smoothed away.
Shape Shape::baked(float cellSize, float margin) const {
  Bounds area = bounds_.expanded(margin);
  // One more sample than cells: a width of 1 with cells of 0.25 needs 5 columns.
  int columns = static_cast<int>(std::ceil(area.size().x / cellSize)) + 1;
  int rows = static_cast<int>(std::ceil(area.size().y / cellSize)) + 1;
  auto grid = std::make_shared<std::vector<float>>(static_cast<size_t>(columns) * rows);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i)
      (*grid)[j * columns + i] = field_(area.min + Vec2{i * cellSize, j * cellSize});
  }
  return {[grid, area, cellSize, columns, rows, original = *this](Vec2 p) {
            float gx = (p.x - area.min.x) / cellSize, gy = (p.y - area.min.y) / cellSize;
            // Interpolation reads the next column and row too, so the last ones cannot start a
            // cell. Points off the grid fall back to the exact field.
            if (gx < 0 || gy < 0 || gx >= columns - 1 || gy >= rows - 1) return original.distance(p);
            int i = static_cast<int>(gx), j = static_cast<int>(gy);
            float fx = gx - i, fy = gy - j;
            const float* at = &(*grid)[j * columns + i];
            float low = at[0] + (at[1] - at[0]) * fx;
            float high = at[columns] + (at[columns + 1] - at[columns]) * fx;
            return low + (high - low) * fy;
          },
          bounds_};
}

Shape Shape::roughened(float amount, float frequency, uint32_t seed) const {
  return {[s = *this, amount, frequency, seed](Vec2 p) {
            // Noise in [0, 1] is remapped to [-1, 1], so the edge value shifts by at most amount
            // either way, and the bounds grow to match.
            float wobble = fractalNoise(p * frequency, 2, seed) * 2 - 1;
            return s.distance(p) + wobble * amount;
          },
          bounds_.expanded(amount)};
}

Shape circle(Vec2 centre, float radius) {
  return {[centre, radius](Vec2 p) { return (p - centre).length() - radius; },
          Bounds::around(centre, {radius, radius})};
}

Shape ellipse(Vec2 centre, Vec2 radii) {
  // Nearly equal radii use the exact circle, since the general formula below is only an estimate
  // away from the edge.
  if (std::fabs(radii.x - radii.y) < 1e-5f) return circle(centre, radii.x);
  return {[centre, radii](Vec2 p) {
            Vec2 q = p - centre;
            float k0 = Vec2{q.x / radii.x, q.y / radii.y}.length();
            float k1 = Vec2{q.x / (radii.x * radii.x), q.y / (radii.y * radii.y)}.length();
            // Both lengths vanish at the centre, where the quotient would be 0 / 0; the depth
            // there is the smaller radius.
            if (k1 < 1e-6f) return -std::min(radii.x, radii.y);
            return k0 * (k0 - 1) / k1;
          },
          Bounds::around(centre, radii)};
}

Shape box(Vec2 centre, Vec2 halfSize, float cornerRadius) {
  // Limiting the radius to the shorter half side turns an oversized value into fully rounded ends.
  // Rounding is cut from within, so halfSize remains the outer size.
  float r = std::min({cornerRadius, halfSize.x, halfSize.y});
  return {[centre, halfSize, r](Vec2 p) {
            Vec2 q = absolute(p - centre) - halfSize + Vec2{r, r};
            // The first term handles points inside, the second points beyond a side or corner.
            return std::min(std::max(q.x, q.y), 0.0f) + maxZero(q).length() - r;
          },
          Bounds::around(centre, halfSize)};
}

Shape capsule(Vec2 a, Vec2 b, float radius) {
  Bounds bounds = Bounds{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  return {[a, b, radius](Vec2 p) { return segmentDistance(p, a, b) - radius; }, bounds.expanded(radius)};
}

Shape taperedCapsule(Vec2 a, float radiusA, Vec2 b, float radiusB) {
  Vec2 axis = b - a;
  float h = dot(axis, axis);
  float dr = radiusA - radiusB;
  // One circle contains the other when their centres are no further apart than the radii differ,
  // so the larger circle is the whole shape. Radii of 0.2 and 0.05 at a distance of 0.1 compare
  // 0.01 with 0.0225. This also keeps the square root below from going negative.
  if (h <= dr * dr + 1e-8f) return radiusA > radiusB ? circle(a, radiusA) : circle(b, radiusB);
  float big = std::max(radiusA, radiusB);
  Bounds bounds = Bounds{{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  return {[a, axis, h, radiusA, radiusB, dr](Vec2 p) {
            Vec2 d = p - a;
            // Measures p in lengths of the axis, with q.y running from 0 at a to 1 at b.
            Vec2 q = Vec2{dot(d, Vec2{axis.y, -axis.x}), dot(d, axis)} / h;
            q.x = std::fabs(q.x);
            Vec2 c{std::sqrt(h - dr * dr), dr};
            float k = cross(c, q);
            float m = dot(c, q);
            float n = dot(q, q);
            // The sign and size of k tell whether the nearest part is the round end at a, the one
            // at b, or the straight side between them.
            if (k < 0) return std::sqrt(h * n) - radiusA;
            if (k > c.x) return std::sqrt(h * (n + 1 - 2 * q.y)) - radiusB;
            return m - radiusA;
          },
          bounds.expanded(big)};
}

// The outline closes itself from the last point to the first, and either winding works.
// Consecutive points must differ, because each edge's squared length is a divisor.
Shape polygon(std::vector<Vec2> points) {
  Bounds bounds = boundsOf(points);
  return {[v = std::move(points)](Vec2 p) {
            float d = dot(p - v[0], p - v[0]);
            float sign = 1;
            size_t n = v.size();
            for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
              Vec2 e = v[j] - v[i], w = p - v[i];
              Vec2 b = w - e * std::clamp(dot(w, e) / dot(e, e), 0.0f, 1.0f);
              d = std::min(d, dot(b, b));
              bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
              // Each edge crossed by a ray from p flips the sign, so an odd number of crossings
              // means inside.
              if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
            }
            return sign * std::sqrt(d);
          },
          bounds};
}

Shape ring(Vec2 centre, float radius, float thickness) { return circle(centre, radius).shell(thickness); }

Shape star(Vec2 centre, float outerRadius, float innerRadius, int points, float rotationDeg) {
  std::vector<Vec2> corners;
  for (int i = 0; i < points * 2; ++i) {
    float radius = i % 2 == 0 ? outerRadius : innerRadius;
    // Corners alternate between the two radii at equal angles: five points make ten corners 36
    // degrees apart, the first an outer one at 90 degrees plus the rotation.
    corners.push_back(centre + engine::directionAt(90 + rotationDeg + 180.0f * i / points) * radius);
  }
  return polygon(std::move(corners));
}

Shape polyline(const std::vector<Vec2>& points, float width) {
  float radius = width * 0.5f;
  return {[points, radius](Vec2 p) {
            float nearest = (p - points.front()).length();
            for (size_t i = 1; i < points.size(); ++i)
              nearest = std::min(nearest, segmentDistance(p, points[i - 1], points[i]));
            // Taking the nearest segment gives round joints and ends; a single point becomes a
            // disc. The list must not be empty.
            return nearest - radius;
          },
          boundsOf(points).expanded(radius)};
}

Shape unite(std::vector<Shape> shapes) {
  // Read before the list is moved into the field, and needs at least one shape.
  Bounds bounds = shapes.front().bounds();
  for (const Shape& s : shapes) bounds = bounds.united(s.bounds());
  return {[shapes = std::move(shapes)](Vec2 p) {
            float nearest = 1e9f;
            for (const Shape& s : shapes) {
              // A box no nearer than the best distance so far cannot improve it, so placing large
              // or likely shapes first saves work.
              if (outsideDistance(s.bounds(), p) < nearest) nearest = std::min(nearest, s.distance(p));
            }
            return nearest;
          },
          bounds};
}

Shape halfPlane(Vec2 point, Vec2 outward) {
  // Normalising keeps the field in real units. The filled side is the one opposite outward, and
  // its bounds are unlimited.
  Vec2 n = outward.normalized();
  return {[point, n](Vec2 p) { return dot(p - point, n); }, Bounds::everywhere()};
}

Shape sector(Vec2 centre, float radius, float fromDeg, float toDeg) {
  // Angles must ascend: a slice across zero is written -10 to 10, since 350 to 10 would put the
  // middle at 180.
  float mid = (fromDeg + toDeg) * 0.5f, half = (toDeg - fromDeg) * 0.5f * engine::kDegToRad;
  Vec2 cs{std::sin(half), std::cos(half)};
  return {[centre, radius, mid, cs](Vec2 p) {
            // Turn the slice to open along +y, then use the symmetric pie distance.
            Vec2 q = engine::rotated(p - centre, 90 - mid);
            q.x = std::fabs(q.x);
            float l = q.length() - radius;
            float m = (q - cs * std::clamp(dot(q, cs), 0.0f, radius)).length();
            // The sign is positive outside the slice's straight edges. Taking the larger value
            // intersects the wedge with the full circle.
            return std::max(l, m * (cs.y * q.x - cs.x * q.y > 0 ? 1.0f : -1.0f));
          },
          Bounds::around(centre, {radius, radius})};
}

}  // namespace content::art
