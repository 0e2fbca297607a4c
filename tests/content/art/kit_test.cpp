/*
 * Checks the drawing kit from the bottom up: shapes as signed distances, then the canvas that
 * turns them into pixels, then the noise functions. Distances are negative inside a shape and
 * positive outside, and the combining and moving operations are tested by the distances they give.
 * The canvas tests fill shapes in units, with the origin in the middle and y upwards, then convert
 * to an image and read its RGBA bytes. The noise tests look at range, repetition and dependence on
 * the seed. No test depends on another having run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/art/kit/canvas.h"
#include "content/art/kit/noise.h"
#include "content/art/kit/shape.h"

namespace content::art {
namespace {

struct DistanceCase {
  const char* name;
  Shape shape;
  Vec2 point;
  float expected;
};

// Holds no state; it only gives the parameterised test a name and its row type.
class ShapeDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(ShapeDistance, IsSignedDistanceToTheEdge) {
  const DistanceCase& c = GetParam();
  EXPECT_NEAR(c.shape.distance(c.point), c.expected, 1e-3f);
}

// Boxes take a centre and half extents, and rounding stays within them: a radius of 0.5 on a half
// extent of 1 puts the corner's centre at (0.5, 0.5), so (1, 1) is sqrt(0.5) - 0.5 outside. Rings
// and polylines take a full width: the ring's middle is 1 - 0.1 = 0.9 from its edge. An
// intersection takes the larger distance: at (-0.5, 0) the boxes give -0.5 and 0.5, so 0.5.
// Turning by 90 is counter-clockwise and moves the box from the x axis to the y axis.
INSTANTIATE_TEST_SUITE_P(
    Primitives, ShapeDistance,
    ::testing::Values(
        DistanceCase{"circle_outside", circle({1, 1}, 0.5f), {1, 2}, 0.5f},
        DistanceCase{"circle_centre", circle({1, 1}, 0.5f), {1, 1}, -0.5f},
        DistanceCase{"box_side", box({0, 0}, {1, 0.5f}), {0, 0.8f}, 0.3f},
        DistanceCase{"box_corner", box({0, 0}, {1, 1}), {2, 2}, std::sqrt(2.0f)},
        DistanceCase{"rounded_box_corner", box({0, 0}, {1, 1}, 0.5f), {1, 1}, std::sqrt(0.5f) - 0.5f},
        DistanceCase{"capsule_side", capsule({0, 0}, {2, 0}, 0.25f), {1, 1}, 0.75f},
        DistanceCase{"capsule_end", capsule({0, 0}, {2, 0}, 0.25f), {3, 0}, 0.75f},
        DistanceCase{"tapered_wide_end", taperedCapsule({0, 0}, 0.5f, {0, 2}, 0.1f), {0, -1}, 0.5f},
        DistanceCase{"tapered_narrow_end", taperedCapsule({0, 0}, 0.5f, {0, 2}, 0.1f), {0, 3}, 0.9f},
        DistanceCase{"polygon_inside", polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), {1, 1.5f}, -0.5f},
        DistanceCase{"polygon_clockwise", polygon({{0, 0}, {0, 2}, {2, 2}, {2, 0}}), {3, 1}, 1.0f},
        DistanceCase{"ellipse_long_axis", ellipse({0, 0}, {2, 1}), {3, 0}, 1.0f},
        DistanceCase{"ring_hole", ring({0, 0}, 1, 0.2f), {0, 0}, 0.9f},
        DistanceCase{"half_plane_behind", halfPlane({0, 1}, {0, 1}), {0, 0.25f}, -0.75f},
        DistanceCase{"half_plane_ahead", halfPlane({0, 1}, {0, 1}), {5, 3}, 2.0f},
        DistanceCase{"union_nearest", circle({0, 0}, 1) | circle({4, 0}, 1), {2.5f, 0}, 0.5f},
        DistanceCase{"subtracted_hole", circle({0, 0}, 1) - circle({0, 0}, 0.5f), {0, 0}, 0.5f},
        DistanceCase{"intersection", box({0, 0}, {1, 1}) & box({1, 0}, {1, 1}), {-0.5f, 0}, 0.5f},
        DistanceCase{"moved", circle({0, 0}, 1).moved({3, 0}), {3, 0}, -1.0f},
        DistanceCase{"rotated", box({1, 0}, {1, 0.1f}).rotated(90), {0, 1.5f}, -0.1f},
        DistanceCase{"scaled", circle({0, 0}, 1).scaled(2), {3, 0}, 1.0f},
        DistanceCase{"mirrored", circle({2, 0}, 0.5f).mirroredX(), {-2, 0}, -0.5f},
        DistanceCase{"polyline_corner",
                     polyline({{0, 0}, {1, 0}, {1, 1}}, 0.2f),
                     {1.5f, -0.5f},
                     std::sqrt(0.5f) - 0.1f},
        DistanceCase{
            "united_many", unite({circle({0, 0}, 1), circle({5, 0}, 1), circle({10, 0}, 1)}), {7, 0}, 1.0f},
        DistanceCase{"sector_inside", sector({0, 0}, 1, 0, 90), {0.5f, 0.5f}, -0.2929f},
        DistanceCase{"sector_outside_wedge", sector({0, 0}, 1, 0, 90), {-0.5f, 0.5f}, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeBounds, HoldEveryPointOfTheShape) {
  // Drawing visits only a shape's bounds; a box too small would clip the sprite.
  for (const Shape& shape :
       {taperedCapsule({0, 0}, 0.3f, {1, 1}, 0.1f), circle({0, 0}, 1).rotated(30, {2, 0}),
        star({0, 0}, 1, 0.4f, 5, 10), ellipse({1, 0}, {0.5f, 0.2f}).stretched({2, 1})}) {
    // The small margin absorbs rounding, so a point right at the edge does not fail the test.
    Bounds b = shape.bounds().expanded(1e-3f);
    for (float y = -3; y <= 3; y += 0.05f) {
      for (float x = -3; x <= 3; x += 0.05f) {
        // Only points strictly inside count. Bounds larger than the shape therefore pass; bounds
        // that cut off a sampled point do not.
        if (shape.distance({x, y}) < 0) {
          ASSERT_TRUE(x >= b.min.x && x <= b.max.x && y >= b.min.y && y <= b.max.y) << x << "," << y;
        }
      }
    }
  }
}

TEST(ShapeBaking, MatchesTheShapeItSampled) {
  Shape original = polyline({{-1, 0}, {0, 1}, {1, 0}}, 0.3f) | circle({0, -0.5f}, 0.3f);
  Shape baked = original.baked(0.05f, 0.2f);
  // The square reaches beyond the shape on all sides, so distances outside it are compared as well
  // as those within.
  for (float y = -1.5f; y <= 1.5f; y += 0.07f) {
    for (float x = -1.5f; x <= 1.5f; x += 0.07f)
      ASSERT_NEAR(baked.distance({x, y}), original.distance({x, y}), 0.02f);
  }
}

TEST(CanvasFill, CoversTheShapeAreaWithSoftEdges) {
  // 64 pixels at 64 per unit make a canvas one unit wide, so the circle's radius of 0.3 is 19.2
  // pixels.
  Canvas canvas(64, 64, 64);
  canvas.fill(circle({0, 0}, 0.3f), engine::Color::hex(0xff0000));
  engine::Image img = canvas.toImage();
  double coverage = 0;
  int partial = 0;
  // Starts at the alpha byte of the first pixel and steps from one RGBA pixel to the next. Partly
  // covered pixels add their fraction, so the sum estimates the area: about 1158 pixels here, give
  // or take 1%.
  for (size_t i = 3; i < img.rgba.size(); i += 4) {
    coverage += img.rgba[i] / 255.0;
    partial += img.rgba[i] > 0 && img.rgba[i] < 255;
  }
  const double area = 3.14159265 * (0.3 * 64) * (0.3 * 64);
  EXPECT_NEAR(coverage, area, area * 0.01);
  EXPECT_GT(partial, 60);  // an anti-aliased rim all the way round
  // Straight alpha: a partly covered edge pixel keeps the full colour.
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    // Nearly transparent pixels are left out; in the rest, red must be full and not scaled down by
    // alpha.
    if (img.rgba[i + 3] > 20) {
      ASSERT_EQ(img.rgba[i], 255);
    }
  }
}

TEST(CanvasFill, UpIsTheTopOfTheImage) {
  Canvas canvas(32, 32, 32);
  // The box spans y 0.3..0.5, which is roughly the top six rows; a canvas drawn upside down would
  // fill row 30 instead of row 1.
  canvas.fill(box({0, 0.4f}, {0.5f, 0.1f}), engine::Color::white());
  engine::Image img = canvas.toImage();
  EXPECT_EQ(img.pixel(16, 1)[3], 255);
  EXPECT_EQ(img.pixel(16, 30)[3], 0);
}

TEST(CanvasFill, LaysColourOverWhatIsThere) {
  Canvas canvas(4, 4, 4);
  canvas.fill(box({0, 0}, {1, 1}), engine::Color::hex(0x0000ff));
  canvas.fill(box({0, 0}, {1, 1}), engine::Color::hex(0xff0000), 0.5f);
  // Clears x 0..0.5, the right two of the four columns, so pixel (0, 0) keeps its mix and (3, 0)
  // becomes transparent. Half red over solid blue gives 127.5 in both channels, hence the
  // tolerance of 1.
  canvas.erase(box({0.25f, 0}, {0.25f, 1}));
  engine::Image img = canvas.toImage();
  const uint8_t* mixed = img.pixel(0, 0);
  EXPECT_NEAR(mixed[0], 128, 1);
  EXPECT_NEAR(mixed[2], 128, 1);
  EXPECT_EQ(mixed[3], 255);
  EXPECT_EQ(img.pixel(3, 0)[3], 0);
}

TEST(Noise, StaysInRangeAndRepeatsOverItsPeriod) {
  // Starting below zero covers negative coordinates, where a careless remainder would break the
  // repetition.
  for (float y = -2; y < 2; y += 0.13f) {
    for (float x = -2; x < 2; x += 0.11f) {
      float v = fractalNoise({x, y}, 3, 7, 4);
      ASSERT_GE(v, 0);
      ASSERT_LE(v, 1);
      // The shifts are whole multiples of the period 4, in either direction; the cell noise has a
      // separate period for each axis, 2 across and 3 up.
      EXPECT_NEAR(valueNoise({x, y}, 7, 4), valueNoise({x + 4, y - 8}, 7, 4), 1e-5f);
      EXPECT_NEAR(fractalNoise({x, y}, 3, 7, 4), fractalNoise({x - 4, y + 4}, 3, 7, 4), 1e-5f);
      EXPECT_NEAR(cellNoise({x, y}, 9, {2, 3}), cellNoise({x + 2, y + 3}, 9, {2, 3}), 1e-5f);
    }
  }
  EXPECT_NE(valueNoise({0.5f, 0.5f}, 1), valueNoise({0.5f, 0.5f}, 2));
}

}  // namespace
}  // namespace content::art
