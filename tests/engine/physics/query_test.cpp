#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine {
namespace {

using test::makeBall;
using test::makeWall;
using test::runSteps;
using Names = std::vector<std::string>;

template <class Hit>
Names namesOf(const std::vector<Hit>& hits) {
  Names out;
  for (const Hit& h : hits) out.push_back(h.entity->name());
  return out;
}

TEST(Raycast, FindsTheNearestWithPointNormalAndDistance) {
  Scene scene;
  makeWall(scene, "Far", {6, 0}, {1, 4});
  Entity& near = makeWall(scene, "Near", {3, 0}, {1, 4});
  PhysicsWorld& physics = scene.system<PhysicsWorld>();

  auto hit = physics.raycast({0, 1}, {2, 0}, 10);  // the direction need not be a unit vector
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->entity, near.ref());
  EXPECT_EQ(hit->collider.get(), near.get<Collider>());
  EXPECT_NEAR(hit->point.x, 2.5f, 1e-4f);
  EXPECT_NEAR(hit->point.y, 1, 1e-4f);
  EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
  EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit->fraction, 0.25f, 1e-5f);

  EXPECT_FALSE(physics.raycast({0, 1}, {1, 0}, 2.4f));  // too short
  EXPECT_FALSE(physics.raycast({0, 1}, {0, 0}, 10));    // no direction
  EXPECT_FALSE(physics.raycast({0, 1}, {1, 0}, 0));
  EXPECT_FALSE(physics.raycast({0, 3}, {1, 0}, 10));  // passes above both
  // From inside Near the ray leaves it unseen and meets Far.
  auto fromInside = physics.raycast({3, 0}, {1, 0}, 10);
  ASSERT_TRUE(fromInside);
  EXPECT_EQ(fromInside->entity->name(), "Far");
}

TEST(Raycast, SeesMovingBodiesWhereTheLastStepLeftThem) {
  Scene scene;
  Entity& ball = makeBall(scene, "Ball", {0, 0});
  ball.get<Body>()->setVelocity({0, 5});
  runSteps(scene, 50);
  auto hit = scene.system<PhysicsWorld>().raycast({-3, 5}, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.x, -0.5f, 1e-3f);
}

// Two crates whose near faces line up exactly, so a ray along y = 0 meets both at the same distance. The
// younger one takes a lower slot (freed by a destroyed filler), so only creation order puts the older first.
class TiedCrates : public testing::Test {
 protected:
  void SetUp() override {
    Entity& filler = makeWall(scene, "Filler", {-50, -50}, {1, 1});
    makeWall(scene, "Older", {3.5f, 0.25f}, {1, 1});
    scene.destroy(filler.ref());
    runSteps(scene, 1);
    Entity& younger = makeWall(scene, "Younger", {3.5f, -0.25f}, {1, 1});
    makeWall(scene, "Behind", {8, 0}, {1, 1});
    ASSERT_LT(younger.slot().index, scene.findByName("Older")->slot().index);
  }
  Scene scene;
};

TEST_F(TiedCrates, RaycastAllGoesNearestFirstThenByCreation) {
  PhysicsWorld& physics = scene.system<PhysicsWorld>();
  auto hits = physics.raycastAll({0, 0}, {1, 0}, 20);
  EXPECT_EQ(namesOf(hits), (Names{"Older", "Younger", "Behind"}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_FLOAT_EQ(hits[0].distance, 3);
  EXPECT_FLOAT_EQ(hits[2].distance, 7.5f);
  auto nearest = physics.raycast({0, 0}, {1, 0}, 20);
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest->entity->name(), "Older");
  EXPECT_EQ(namesOf(physics.raycastAll({20, 0}, {-1, 0}, 20)), (Names{"Behind", "Older", "Younger"}));
}

TEST_F(TiedCrates, OverlapPointGoesByCreation) {
  makeBall(scene, "Ball", {3.5f, 0}, 0.3f, BodyType::Kinematic);
  EXPECT_EQ(namesOf(scene.system<PhysicsWorld>().overlapPoint({3.5f, 0})),
            (Names{"Older", "Younger", "Ball"}));
}

TEST(OverlapCircle, TestsTheShapesNotTheirBoundingBoxes) {
  Scene scene;
  makeWall(scene, "Corner", {2, 2}, {1, 1});  // nearest corner at (1.5, 1.5), 2.12 from the centre
  makeBall(scene, "Close", {0, 1}, 0.25f, BodyType::Static);
  makeBall(scene, "Edge", {2.2f, 0}, 0.25f, BodyType::Static);
  makeBall(scene, "Outside", {0, -2.5f}, 0.25f, BodyType::Static);
  auto hits = scene.system<PhysicsWorld>().overlapCircle({0, 0}, 2);
  EXPECT_EQ(namesOf(hits), (Names{"Close", "Edge"}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_NEAR(hits[0].distance, 0.75f, 1e-4f);
  EXPECT_NEAR(hits[1].distance, 1.95f, 1e-4f);
  EXPECT_TRUE(scene.system<PhysicsWorld>().overlapCircle({0, 0}, 0).empty());
}

struct BoxQueryCase {
  const char* name;
  float angle;
  Names expected;
};

class OverlapBox : public testing::TestWithParam<BoxQueryCase> {};

TEST_P(OverlapBox, TurnsWithItsAngle) {
  const BoxQueryCase& c = GetParam();
  Scene scene;
  // (0.9, 0.9) lies in the corner of the turned box's bounding box but outside the diamond itself.
  makeBall(scene, "InTheCorner", {0.9f, 0.9f}, 0.05f, BodyType::Static);
  makeBall(scene, "OnTheAxis", {1.3f, 0}, 0.05f, BodyType::Static);
  makeBall(scene, "AtTheCentre", {0, 0}, 0.05f, BodyType::Static);
  EXPECT_EQ(namesOf(scene.system<PhysicsWorld>().overlapBox({0, 0}, {2, 2}, c.angle)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlapBox,
                         testing::Values(BoxQueryCase{"Square", 0, {"AtTheCentre", "InTheCorner"}},
                                         BoxQueryCase{"Diamond", 45, {"AtTheCentre", "OnTheAxis"}},
                                         BoxQueryCase{
                                             "DiamondTurnedBack", -315, {"AtTheCentre", "OnTheAxis"}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PointCase {
  const char* name;
  Vec2 point;
  bool hits;
};

class OverlapPoint : public testing::TestWithParam<PointCase> {};

TEST_P(OverlapPoint, FollowsATurnedCollider) {
  const PointCase& c = GetParam();
  Scene scene;
  makeWall(scene, "Crate", {0, 0}, {2, 2}, 45);
  EXPECT_EQ(!scene.system<PhysicsWorld>().overlapPoint(c.point).empty(), c.hits);
}

INSTANTIATE_TEST_SUITE_P(Cases, OverlapPoint,
                         testing::Values(PointCase{"Centre", {0, 0}, true},
                                         PointCase{"TipOfTheDiamond", {0, 1.4f}, true},
                                         PointCase{"CornerOfItsBoundingBox", {0.9f, 0.9f}, false},
                                         PointCase{"BeyondTheTip", {1.45f, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
