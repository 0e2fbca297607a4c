#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/player/turn_smoothing.h"

using game::smoothTurn;

namespace {

constexpr float kStep = 0.02f;

std::vector<float> turn(float from, float to, float smoothTime, int steps) {
  std::vector<float> path;
  float velocity = 0, at = from;
  for (int i = 0; i < steps; ++i) path.push_back(at = smoothTurn(at, to, velocity, smoothTime, kStep));
  return path;
}

}  // namespace

TEST(TurnSmoothing, GoesTheShortWayWithoutOvershootAndSettlesOnTheTarget) {
  struct Case {
    const char* name;
    float from, to;
    float settlesAt;  // the target as reached from `from`, maybe a whole turn away from `to`
  };
  const Case cases[] = {
      {"170 to -170 through 180", 170, -170, 190},
      {"-170 to 170 through -180", -170, 170, -190},
      {"10 to -10 through 0", 10, -10, -10},
      {"a quarter turn left", 0, 90, 90},
      {"half a turn goes the positive way", 0, 180, 180},
      {"and so does half a turn named negative", 0, -180, 180},
      {"from beyond a whole turn", 725, 0, 720},
  };
  for (const Case& c : cases) {
    std::vector<float> path = turn(c.from, c.to, 0.1f, 100);
    float lo = std::min(c.from, c.settlesAt), hi = std::max(c.from, c.settlesAt);
    float previous = c.from;
    for (float at : path) {
      EXPECT_GE(at, lo - 1e-4f) << c.name;
      EXPECT_LE(at, hi + 1e-4f) << c.name;
      // Monotonic: a critically damped spring from rest never turns back.
      EXPECT_GE((at - previous) * (c.settlesAt - c.from), -1e-4f) << c.name;
      previous = at;
    }
    EXPECT_NEAR(path.back(), c.settlesAt, 1e-3f) << c.name;
  }
}

TEST(TurnSmoothing, CoversAboutSixtyPercentInOneSmoothingTime) {
  // A critically damped spring from rest keeps (1 + 2) e^-2 of its gap after one smoothing time.
  std::vector<float> path = turn(0, 100, 0.1f, 5);
  EXPECT_NEAR(path.back(), 100 * (1 - 3 * std::exp(-2.0f)), 1.5f);
}

TEST(TurnSmoothing, AZeroSmoothingTimeAllButArrivesInOneStep) {
  float velocity = 0;
  EXPECT_NEAR(smoothTurn(0, 45, velocity, 0, kStep), 45, 0.01f);
  float slow = 0;
  EXPECT_LT(smoothTurn(0, 45, slow, 0.5f, kStep), 1) << "where an ordinary smoothing time has barely begun";
}

TEST(TurnSmoothing, KeepsItsVelocityWhenTheTargetJumpsBehind) {
  // Turning left fast, then asked to go right: the spin carries it on for a moment before it comes back.
  float velocity = 0, at = 0;
  for (int i = 0; i < 5; ++i) at = smoothTurn(at, 90, velocity, 0.2f, kStep);
  ASSERT_GT(velocity, 0);
  float before = at;
  at = smoothTurn(at, -90, velocity, 0.2f, kStep);
  EXPECT_GT(at, before);
}
