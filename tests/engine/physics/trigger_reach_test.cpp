// Where a trigger's reach ends: shapes within the touching gap meet it, shapes farther off do not, however
// their boxes lie. The trigger here sits on a dynamic body (as a bullet does) beside a lone collider.
#include <gtest/gtest.h>

#include "engine/physics/physics_internal.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine {
namespace {

using test::countHeard;
using test::makeJournal;
using test::runSteps;

constexpr float kBulletRadius = 0.25f;

enum class Scenery { Box, Circle };

struct ReachCase {
  const char* name;
  Scenery scenery;
  float sceneryRotation;  // degrees
  Vec2 bullet;            // where the trigger's centre stands
  bool meets;
};

class TriggerReach : public testing::TestWithParam<ReachCase> {};

TEST_P(TriggerReach, EndsAtTheTouchingGap) {
  const ReachCase& c = GetParam();
  Scene scene;
  auto journal = makeJournal();
  // A 2 x 2 box or a circle of radius 1, centred on the origin.
  Entity& scenery = scene.create("Scenery", {0, 0}, c.sceneryRotation);
  if (c.scenery == Scenery::Box) {
    scenery.add<BoxCollider>().setSize({2, 2});
  } else {
    scenery.add<CircleCollider>().setRadius(1);
  }
  scene.commit(scenery);
  Entity& bullet = scene.create("Bullet", c.bullet);
  bullet.add<Body>();
  CircleCollider& trigger = bullet.add<CircleCollider>();
  trigger.setRadius(kBulletRadius);
  trigger.setTrigger(true);
  bullet.add<test::Listener>(journal);
  scene.commit(bullet);

  runSteps(scene, 3);
  EXPECT_EQ(countHeard(*journal, "Bullet", "enter", "Scenery"), c.meets ? 1 : 0);
}

constexpr float kGap = physics_detail::kTouchingGap;
// The bullet's centre on the diagonal out of the box's corner, and out of the middle of a turned box's edge
// (one unit from the centre), where the turned box's own box reaches much farther.
constexpr float kCornerOffset = 0.2f;  // 0.28 from the corner: apart, though the boxes overlap
constexpr float kHalfDiagonal = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerReach,
    testing::Values(
        ReachCase{"OverlappingABox", Scenery::Box, 0, {1.2f, 0}, true},
        ReachCase{"TouchingABoxsSide", Scenery::Box, 0, {1 + kBulletRadius, 0.5f}, true},
        ReachCase{"WithinTheGapOfABox", Scenery::Box, 0, {1 + kBulletRadius + kGap / 2, -0.5f}, true},
        ReachCase{"JustBeyondABox", Scenery::Box, 0, {1 + kBulletRadius + 0.005f, 0}, false},
        ReachCase{"OffABoxsCorner", Scenery::Box, 0, {1 + kCornerOffset, 1 + kCornerOffset}, false},
        ReachCase{"OffATurnedBoxsEdge",
                  Scenery::Box,
                  45,
                  {(1 + kBulletRadius + 0.05f) * kHalfDiagonal, (1 + kBulletRadius + 0.05f) * kHalfDiagonal},
                  false},
        ReachCase{"TouchingATurnedBoxsEdge",
                  Scenery::Box,
                  45,
                  {(1 + kBulletRadius - 0.01f) * kHalfDiagonal, (1 + kBulletRadius - 0.01f) * kHalfDiagonal},
                  true},
        ReachCase{"WithinTheGapOfACircle", Scenery::Circle, 0, {0, 1 + kBulletRadius + kGap / 2}, true},
        ReachCase{"JustBeyondACircle", Scenery::Circle, 0, {0, -(1 + kBulletRadius + 0.002f)}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
