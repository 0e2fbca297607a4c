/*
 * Draws shapes onto a canvas in the house style. part() works out shading, outline and edge
 * coverage for each pixel from the shape's distance field, while shadows, glows and details pass
 * adjusted values to the canvas fills. The tiled variants repeat a drawing through wrapped().
 * Later calls paint over earlier ones, so shadows go first and parts follow from bottom to top.
 */
#include "content/art/kit/style.h"

#include <algorithm>
#include <cmath>

#include "content/art/kit/palette.h"

namespace content::art {

Vec2 lightDirection() { return Vec2{-0.6f, 0.8f}; }

float outlineWidth(const Canvas& canvas) {
  // The floor of 1.6 pixels keeps the line visible on small sprites. At 64 pixels per unit, 64 /
  // 34 gives about 1.9 pixels; below about 54 the floor takes over.
  return std::max(1.6f, canvas.pixelsPerUnit() / 34.0f) * canvas.pixel();
}

void part(Canvas& canvas, const Shape& shape, const Paint& paint, Look look) {
  const float ppu = canvas.pixelsPerUnit();
  const float eps = canvas.pixel() * 0.5f;
  const float outlinePx = look.outline * outlineWidth(canvas) * ppu;
  const Vec2 light = lightDirection();
  const Bounds& b = shape.bounds();
  const Vec2 centre = b.centre();
  const float extent = std::max(std::max(b.size().x, b.size().y) * 0.5f, canvas.pixel());
  const Vec2 spot = centre + light * (std::min(b.size().x, b.size().y) * 0.22f);
  const float spotRadius = std::min(b.size().x, b.size().y) * 0.3f;

  canvas.over(shape, canvas.pixel(), [&](Vec2 p) {
    float d = shape.distance(p);
    float dpx = d * ppu;
    // Dropping pixels from half a pixel outside onwards also keeps the coverage factor at the end
    // from going negative.
    if (dpx >= 0.5f) return Color::clear();
    Color c = paint.at(p);
    float tone = dot(p - centre, light) / extent * 0.07f * look.bevel;
    float inside = -d;
    if (look.bevel > 0 && inside < look.depth) {
      // The slope of the field points straight out of the edge; normalizing cancels the step
      // length.
      Vec2 normal =
          Vec2{shape.distance(p + Vec2{eps, 0}) - d, shape.distance(p + Vec2{0, eps}) - d}.normalized();
      float rim = 1 - std::max(inside, 0.0f) / look.depth;
      tone += dot(normal, light) * 0.28f * look.bevel * rim * rim;
    }
    if (look.gloss > 0) {
      float g = 1 - smoothstep(0, spotRadius, (p - spot).length());
      tone += look.gloss * g * g * 0.6f;
    }
    c = toned(c, std::clamp(tone, -0.6f, 0.8f));
    float inner = std::clamp(0.5f - (dpx + outlinePx), 0.0f, 1.0f);
    // With no outline the blend above would still darken the edge pixels, so the paint is used in
    // full.
    if (outlinePx <= 0) inner = 1;
    Color edge = palette::outline.withAlpha(std::max(c.a, 0.85f));
    Color out = engine::lerp(edge, c, inner);
    out.a *= std::min(0.5f - dpx, 1.0f);
    return out;
  });
}

namespace {

// Offers the shape and its eight neighbours, one canvas size away, to `draw`. Copies whose bounds,
// grown by two pixels for the soft edge, miss the canvas are skipped.
template <class Draw>
void wrapped(const Canvas& canvas, const Shape& shape, Draw&& draw) {
  Vec2 size = canvas.area().size();
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      Shape copy = dx == 0 && dy == 0 ? shape : shape.moved({size.x * dx, size.y * dy});
      if (!copy.bounds().expanded(canvas.pixel() * 2).intersected(canvas.area()).empty()) draw(copy);
    }
  }
}

}  // namespace

void partTiled(Canvas& canvas, const Shape& shape, const Paint& paint, Look look) {
  wrapped(canvas, shape, [&](const Shape& s) { part(canvas, s, paint, look); });
}

void fillTiled(Canvas& canvas, const Shape& shape, const Paint& paint, float opacity) {
  wrapped(canvas, shape, [&](const Shape& s) { canvas.fill(s, paint, opacity); });
}

void dropShadow(Canvas& canvas, const Shape& shape, float strength, float lift) {
  Vec2 offset = Vec2{0.045f, -0.065f} * lift;
  canvas.fillSoft(shape.moved(offset), palette::shadow, 0.05f * lift + canvas.pixel(), 0.32f * strength);
}

void glow(Canvas& canvas, const Shape& shape, Color color, float radius, float strength) {
  canvas.fillSoft(shape.grown(radius * 0.5f), color, radius * 0.5f, strength * color.a);
}

void detail(Canvas& canvas, const Shape& shape, Color color, float opacity) {
  canvas.fill(shape, color, opacity);
}

}  // namespace content::art
