/*
 * Checks placeIndicator, which turns a target's viewport position, its world position and the
 * player's into an arrow's viewport position and rotation. On screen the arrow keeps the target's
 * place; off screen each coordinate is clamped to the margin and the rotation follows the world
 * direction.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/blackmarket/market_indicator.h"

using engine::Vec2;
using game::IndicatorPlacement;
using game::placeIndicator;

TEST(MarketIndicator, OnScreenTheArrowSitsOnTheTargetPointingDown) {
  IndicatorPlacement at = placeIndicator({0.3f, 0.6f}, {2, 1}, {0, 0}, 0.1f);
  EXPECT_FLOAT_EQ(at.viewport.x, 0.3f);
  EXPECT_FLOAT_EQ(at.viewport.y, 0.6f);
  EXPECT_FLOAT_EQ(at.rotation, 180);
}

TEST(MarketIndicator, OffScreenItStandsAtTheMarginPointingFromThePlayerToTheTarget) {
  struct Case {
    const char* name;
    Vec2 viewport, target;
    Vec2 expected;
    float rotation;  // up points left at 90, down at 180, right at -90 (270)
  };
  const Case cases[] = {
      {"left, above the view's middle", {-0.4f, 0.7f}, {-20, 3}, {0.1f, 0.7f}, 90 - 8.53f},
      {"straight left", {-0.4f, 0.5f}, {-20, 0}, {0.1f, 0.5f}, 90},
      {"far right and below", {1.8f, -0.5f}, {30, -12}, {0.9f, 0.1f}, 270 - 21.8f},
      {"straight up", {0.5f, 1.5f}, {0, 12}, {0.5f, 0.9f}, 0},
  };
  for (const Case& c : cases) {
    IndicatorPlacement at = placeIndicator(c.viewport, c.target, {0, 0}, 0.1f);
    EXPECT_NEAR(at.viewport.x, c.expected.x, 1e-5f) << c.name;
    EXPECT_NEAR(at.viewport.y, c.expected.y, 1e-5f) << c.name;
    // Folds both angles into 0 to 360, so -90 and 270 count as equal.
    float turn = std::fmod(at.rotation + 720.0f, 360.0f);
    EXPECT_NEAR(turn, std::fmod(c.rotation + 720.0f, 360.0f), 0.05f) << c.name;
  }
}

TEST(MarketIndicator, AMarginPastTheMiddleKeepsTheArrowInTheView) {
  // A margin of 0.8 would put the lower limit above the upper one, 0.8 against 0.2; both axes
  // settle at 0.5.
  IndicatorPlacement at = placeIndicator({-1, 2}, {-9, 9}, {0, 0}, 0.8f);
  EXPECT_FLOAT_EQ(at.viewport.x, 0.5f);
  EXPECT_FLOAT_EQ(at.viewport.y, 0.5f);
}
