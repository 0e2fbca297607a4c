/*
 * Checks the geometry of image fills: which part of a box a linear or radial fill covers for a
 * given amount, and how a UiImage clamps its amount and places the shape on screen. A fill is a
 * centre plus a rim of points, read as a fan of triangles, so the cases compare its bounds or end
 * point with the area that fanArea adds up. Canvas y runs up, screen y runs down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/image_fill.h"
#include "ui_test_scene.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Area of a triangle fan (shoelace per triangle), so a fill can be checked by how much it covers.
float fanArea(const FillShape& shape) {
  float area = 0;
  // Written as i + 1 < size() because size() - 1 would wrap around on an empty rim, which here
  // simply gives area 0. The last point is not joined back to the first.
  for (size_t i = 0; i + 1 < shape.rim.size(); ++i)
    area += std::abs(cross(shape.rim[i] - shape.centre, shape.rim[i + 1] - shape.centre)) * 0.5f;
  return area;
}

}  // namespace

TEST(ImageFill, LinearFillsKeepTheOriginEdgeAndCoverTheAmount) {
  const UiBox box{{100, 100}, {300, 200}};  // 200 x 100
  struct Case {
    const char* name;
    FillMethod method;
    FillOrigin origin;
    float amount;
    UiBox covered;
  };
  // A quarter of the 200 wide box is 50 units, so from the left x runs from 100 to 150 and the
  // expected area is 50 * 100 = 5000.
  const Case cases[] = {
      {"quarter from the left", FillMethod::Horizontal, FillOrigin::Left, 0.25f, {{100, 100}, {150, 200}}},
      {"quarter from the right", FillMethod::Horizontal, FillOrigin::Right, 0.25f, {{250, 100}, {300, 200}}},
      {"half from the bottom", FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {{100, 100}, {300, 150}}},
      {"half from the top", FillMethod::Vertical, FillOrigin::Top, 0.5f, {{100, 150}, {300, 200}}},
      {"over full clamps", FillMethod::Horizontal, FillOrigin::Left, 3.0f, box},
  };
  for (const Case& c : cases) {
    FillShape shape = fillShape(box, c.method, c.origin, c.amount);
    ASSERT_FALSE(shape.rim.empty()) << c.name;
    UiBox bounds{shape.rim[0], shape.rim[0]};
    for (Vec2 p : shape.rim) {
      bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
      bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    EXPECT_EQ(bounds, c.covered) << c.name;
    EXPECT_NEAR(fanArea(shape), c.covered.width() * c.covered.height(), 1e-2f) << c.name;
  }
  EXPECT_TRUE(fillShape(box, FillMethod::Horizontal, FillOrigin::Left, 0).rim.empty());
}

TEST(ImageFill, ARadialFillSweepsFromItsOriginEdgeInTheGivenDirection) {
  const UiBox box{{0, 0}, {200, 100}};
  const float whole = 200 * 100;
  struct Case {
    const char* name;
    FillOrigin origin;
    float amount;
    bool clockwise;
    Vec2 end;
    float area;
  };
  // The eighth shows that the sweep follows the box's proportions, not true angles: 45 degrees
  // from (100, 50) would meet the top edge at (150, 100), yet the fill ends in the corner (200,
  // 100). Its triangle is 100 * 50 / 2 = 2500, an eighth of 20000.
  const Case cases[] = {
      {"quarter clockwise from the top ends at the right",
       FillOrigin::Top,
       0.25f,
       true,
       {200, 50},
       whole / 4},
      {"quarter anticlockwise from the top ends at the left",
       FillOrigin::Top,
       0.25f,
       false,
       {0, 50},
       whole / 4},
      {"half from the bottom ends at the top", FillOrigin::Bottom, 0.5f, true, {100, 100}, whole / 2},
      {"eighth from the right reaches a corner", FillOrigin::Right, 0.125f, false, {200, 100}, whole / 8},
      {"all of it", FillOrigin::Left, 1.0f, true, {0, 50}, whole},
  };
  for (const Case& c : cases) {
    FillShape shape = fillShape(box, FillMethod::Radial360, c.origin, c.amount, c.clockwise);
    ASSERT_GE(shape.rim.size(), 2u) << c.name;
    EXPECT_EQ(shape.centre, (Vec2{100, 50})) << c.name;
    EXPECT_NEAR(shape.rim.back().x, c.end.x, 1e-2f) << c.name;
    EXPECT_NEAR(shape.rim.back().y, c.end.y, 1e-2f) << c.name;
    EXPECT_NEAR(fanArea(shape), c.area, 0.5f) << c.name;
  }
}

TEST(ImageFill, TheFillAmountIsClampedAndAFilledImageDrawsOnlyItsPart) {
  Scene scene;
  Entity& canvas = makeCanvas(scene);
  auto& bar = makeBox(scene, canvas.ref(), {960, 100}, {400, 40}, "health bar").add<UiImage>();
  // NAN compares false with everything, so a plain min/max clamp can let it through; here it has
  // to end up as 0.
  for (float amount : {-1.0f, NAN}) {
    bar.setFillAmount(amount);
    EXPECT_EQ(bar.fillAmount(), 0);
  }
  bar.setFillAmount(7);
  EXPECT_EQ(bar.fillAmount(), 1);
  bar.type = ImageType::Filled;
  bar.setFillAmount(0.5f);
  FillShape shape = bar.shapeOnScreen(kReferenceScreen);
  // The bar spans x 760 to 1160, so half of it from the left ends at 960. An empty rim would leave
  // these extremes in place and fail both checks.
  float left = 1e9f, right = -1e9f;
  for (Vec2 p : shape.rim) left = std::min(left, p.x), right = std::max(right, p.x);
  EXPECT_FLOAT_EQ(left, 760);
  EXPECT_FLOAT_EQ(right, 960);
  EXPECT_FLOAT_EQ(shape.centre.y, 1080 - 100) << "on screen, y down";
}
