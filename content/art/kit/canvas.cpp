/*
 * Rasterises distance-field shapes into a float buffer and converts the result to an 8-bit image.
 * Drawing calls go through visit() or visitNear(), which turn an area in units into a clipped
 * pixel range and hand each pixel's centre and its four floats to a callback. Colours arrive with
 * straight alpha, are premultiplied as layOver() blends them, and are divided out again in
 * toImage(). Later calls cover earlier ones, so call order is layer order.
 */
#include "content/art/kit/canvas.h"

#include <algorithm>
#include <cmath>

namespace content::art {

// The edges may be given in descending order, which reverses the ramp: smoothstep(0.1, -0.1, d) is
// 1 at d = -0.1, 0.5 at 0 and 0 at 0.1.
float smoothstep(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Canvas::Canvas(int width, int height, float pixelsPerUnit, Vec2 originPx)
    : width_(width),
      height_(height),
      pixelsPerUnit_(pixelsPerUnit),
      origin_(originPx),
      premultiplied_(static_cast<size_t>(width) * height * 4, 0.0f) {}

Canvas::Canvas(int width, int height, float pixelsPerUnit)
    : Canvas(width, height, pixelsPerUnit, {width * 0.5f, height * 0.5f}) {}

Vec2 Canvas::toUnits(int x, int y) const {
  // The half pixel addresses the centre, and y is subtracted because rows count downwards. With
  // 100 pixels per unit and the origin at (50, 50), pixel (0, 0) maps to (-0.495, 0.495).
  return {(x + 0.5f - origin_.x) / pixelsPerUnit_, (origin_.y - (y + 0.5f)) / pixelsPerUnit_};
}

Bounds Canvas::area() const {
  return {{-origin_.x / pixelsPerUnit_, (origin_.y - height_) / pixelsPerUnit_},
          {(width_ - origin_.x) / pixelsPerUnit_, origin_.y / pixelsPerUnit_}};
}

template <class PerPixel>
void Canvas::visit(const Bounds& area, PerPixel&& perPixel) {
  Bounds clipped = area.intersected(this->area());
  if (clipped.empty()) return;
  // This inverts toUnits(). Rounding outward can include a pixel just beyond the area, and
  // clamping to the canvas keeps the row pointers inside the buffer.
  int x0 = std::max(0, static_cast<int>(std::floor(clipped.min.x * pixelsPerUnit_ + origin_.x - 0.5f)));
  int x1 =
      std::min(width_ - 1, static_cast<int>(std::ceil(clipped.max.x * pixelsPerUnit_ + origin_.x - 0.5f)));
  int y0 = std::max(0, static_cast<int>(std::floor(origin_.y - clipped.max.y * pixelsPerUnit_ - 0.5f)));
  int y1 =
      std::min(height_ - 1, static_cast<int>(std::ceil(origin_.y - clipped.min.y * pixelsPerUnit_ - 0.5f)));
  for (int y = y0; y <= y1; ++y) {
    float* row = &premultiplied_[static_cast<size_t>(y) * width_ * 4];
    for (int x = x0; x <= x1; ++x) perPixel(toUnits(x, y), row + x * 4);
  }
}

template <class PerPixel>
void Canvas::visitNear(const Shape& shape, float reach, PerPixel&& perPixel) {
  constexpr int kBlock = 8;
  // One extra pixel keeps smoothed edges from being cut off. Clipping to the canvas also makes
  // shapes with unlimited bounds finite.
  Bounds clipped = shape.bounds().expanded(reach + pixel()).intersected(area());
  if (clipped.empty()) return;
  int x0 = std::max(0, static_cast<int>(std::floor(clipped.min.x * pixelsPerUnit_ + origin_.x - 0.5f)));
  int x1 =
      std::min(width_ - 1, static_cast<int>(std::ceil(clipped.max.x * pixelsPerUnit_ + origin_.x - 0.5f)));
  int y0 = std::max(0, static_cast<int>(std::floor(origin_.y - clipped.max.y * pixelsPerUnit_ - 0.5f)));
  int y1 =
      std::min(height_ - 1, static_cast<int>(std::ceil(origin_.y - clipped.min.y * pixelsPerUnit_ - 0.5f)));
  // Half the block's diagonal, with a margin for fields that are only close to true distances.
  const float blockReach = kBlock * 0.71f * 1.3f * pixel() + reach + pixel();
  for (int by = y0; by <= y1; by += kBlock) {
    for (int bx = x0; bx <= x1; bx += kBlock) {
      int ex = std::min(bx + kBlock - 1, x1), ey = std::min(by + kBlock - 1, y1);
      Vec2 centre = (toUnits(bx, by) + toUnits(ex, ey)) * 0.5f;
      // One distance test at the centre rejects up to 64 pixels. With a reach of one pixel the
      // limit is about 9.4 pixels. A field that overstates distance by more than the margin would
      // lose whole blocks here.
      if (shape.distance(centre) > blockReach) continue;
      for (int y = by; y <= ey; ++y) {
        float* row = &premultiplied_[static_cast<size_t>(y) * width_ * 4];
        for (int x = bx; x <= ex; ++x) perPixel(toUnits(x, y), row + x * 4);
      }
    }
  }
}

namespace {

void layOver(float* dst, Color c, float coverage) {
  // Source-over blending, with the straight colour multiplied by its alpha on the way in.
  // Half-transparent red over opaque blue gives (0.5, 0, 0.5, 1).
  float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  float keep = 1 - a;
  dst[0] = c.r * a + dst[0] * keep;
  dst[1] = c.g * a + dst[1] * keep;
  dst[2] = c.b * a + dst[2] * keep;
  dst[3] = a + dst[3] * keep;
}

}  // namespace

void Canvas::over(const Bounds& area, const std::function<Color(Vec2)>& source) {
  visit(area, [&](Vec2 p, float* dst) { layOver(dst, source(p), 1); });
}

void Canvas::over(const Shape& shape, float reach, const std::function<Color(Vec2)>& source) {
  // A block that is kept is visited whole, so the source is also asked about points beyond reach
  // and must return zero alpha where nothing should appear.
  visitNear(shape, reach, [&](Vec2 p, float* dst) { layOver(dst, source(p), 1); });
}

void Canvas::fill(const Shape& shape, const Paint& paint, float opacity) {
  float ppu = pixelsPerUnit_;
  visitNear(shape, pixel(), [&](Vec2 p, float* dst) {
    // The edge ramp is one pixel wide: coverage is 0.5 on the edge, 1 from half a pixel inside and
    // 0 from half a pixel outside.
    float coverage = 0.5f - shape.distance(p) * ppu;
    if (coverage <= 0) return;
    layOver(dst, paint.at(p), std::min(coverage, 1.0f) * opacity);
  });
}

void Canvas::fillSoft(const Shape& shape, const Paint& paint, float feather, float opacity) {
  visitNear(shape, feather, [&](Vec2 p, float* dst) {
    float d = shape.distance(p);
    if (d >= feather) return;
    layOver(dst, paint.at(p), smoothstep(feather, -feather, d) * opacity);
  });
}

void Canvas::erase(const Shape& shape, float feather) {
  // At least half a pixel, so the default feather of 0 still gives a smooth edge and the ramp
  // never has zero width.
  float soft = std::max(feather, pixel() * 0.5f);
  visitNear(shape, soft, [&](Vec2 p, float* dst) {
    float d = shape.distance(p);
    if (d >= soft) return;
    float keep = 1 - smoothstep(soft, -soft, d);
    // Colour is premultiplied, so all four channels shrink together; scaling alpha alone would
    // brighten what remains.
    for (int i = 0; i < 4; ++i) dst[i] *= keep;
  });
}

void Canvas::fade(float opacity) {
  for (float& v : premultiplied_) v *= opacity;
}

namespace {

/// Gives fully transparent pixels the colour of their visible neighbours. Invisible as drawn, but a renderer
/// that filters between pixels then blends towards the sprite's own colour at its rim, not towards black.
void bleedEdges(engine::Image& image) {
  for (int pass = 0; pass < 2; ++pass) {
    // Reading from a copy keeps colours written in this pass from spreading further within it.
    engine::Image source = image;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        if (source.pixel(x, y)[3] != 0) continue;
        int sum[3] = {0, 0, 0}, count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            if (!source.contains(x + dx, y + dy)) continue;
            const uint8_t* n = source.pixel(x + dx, y + dy);
            // The first pass takes colour from visible neighbours only. The second also accepts
            // transparent ones that already have a colour, which carries the rim out to two
            // pixels. Alpha is left at 0 throughout.
            if (n[3] == 0 && (pass == 0 || (n[0] | n[1] | n[2]) == 0)) continue;
            for (int i = 0; i < 3; ++i) sum[i] += n[i];
            ++count;
          }
        }
        if (count == 0) continue;
        uint8_t* p = image.pixel(x, y);
        for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(sum[i] / count);
      }
    }
  }
}

}  // namespace

engine::Image Canvas::toImage() const {
  engine::Image image(width_, height_);
  for (size_t i = 0; i < premultiplied_.size(); i += 4) {
    float a = std::clamp(premultiplied_[i + 3], 0.0f, 1.0f);
    // Undoes the premultiplication: a stored 0.25 at alpha 0.5 becomes 0.5, written as 128. Empty
    // pixels get black here, which bleedEdges() reads as having no colour yet.
    float un = a > 0 ? 1.0f / a : 0.0f;
    auto to8 = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    image.rgba[i] = to8(premultiplied_[i] * un);
    image.rgba[i + 1] = to8(premultiplied_[i + 1] * un);
    image.rgba[i + 2] = to8(premultiplied_[i + 2] * un);
    image.rgba[i + 3] = to8(a);
  }
  bleedEdges(image);
  return image;
}

}  // namespace content::art
