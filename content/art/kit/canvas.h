#pragma once

#include <functional>
#include <vector>

#include "content/art/kit/paint.h"
#include "content/art/kit/shape.h"
#include "engine/core/image.h"

namespace content::art {

/// Where sprites are drawn: premultiplied colour in floats, addressed in sprite units with +y up (the
/// game's world axes), so a drawing reads the same at any resolution and "forward" is up the image.
class Canvas {
 public:
  /// `originPx` is where the unit frame's (0, 0) sits, in pixels from the top-left corner.
  Canvas(int width, int height, float pixelsPerUnit, Vec2 originPx);
  /// With the origin at the centre.
  Canvas(int width, int height, float pixelsPerUnit);

  int width() const { return width_; }
  int height() const { return height_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  /// The size of one pixel in units: how wide an edge's smoothing is.
  float pixel() const { return 1.0f / pixelsPerUnit_; }
  /// The centre of pixel (x, y) in units.
  Vec2 toUnits(int x, int y) const;
  /// The whole canvas in units.
  Bounds area() const;

  /// Lays the colour from `source` (straight alpha) over each pixel whose centre lies in `area`.
  void over(const Bounds& area, const std::function<Color(Vec2)>& source);
  /// As over(), visiting only pixels within `reach` units of the shape: blocks of pixels found far from it
  /// are skipped whole, since a distance field changes no faster than the distance moved.
  void over(const Shape& shape, float reach, const std::function<Color(Vec2)>& source);
  /// Fills the shape with a smooth one-pixel edge.
  void fill(const Shape& shape, const Paint& paint, float opacity = 1);
  /// Fills the shape with an edge that fades out over `feather` units on both sides of it (glows, shadows).
  void fillSoft(const Shape& shape, const Paint& paint, float feather, float opacity = 1);
  /// Removes what is drawn inside the shape (holes, broken edges), fading over `feather` units.
  void erase(const Shape& shape, float feather = 0);
  /// Scales the alpha of every pixel: sprites that the game draws faded (decals, markers).
  void fade(float opacity);
  /// Straight-alpha RGBA8, top row first.
  engine::Image toImage() const;

 private:
  template <class PerPixel>
  void visit(const Bounds& area, PerPixel&& perPixel);
  template <class PerPixel>
  void visitNear(const Shape& shape, float reach, PerPixel&& perPixel);

  int width_;
  int height_;
  float pixelsPerUnit_;
  Vec2 origin_;
  std::vector<float> premultiplied_;
};

float smoothstep(float edge0, float edge1, float x);

}  // namespace content::art
