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

namespace engine {
namespace {

// A query for one rare layer reads the layer index; one that takes in the crowded layer asks the tree.
// Both must name exactly the colliders the shapes say, whatever changed since the colliders joined.
class NarrowQueries : public testing::Test {
 protected:
  static constexpr int kRare = 3;
  static constexpr int kCrowd = 4;
  NarrowQueries() {
    for (int i = 0; i < 40; ++i) {  // more than the index reads one by one
      Entity& e = scene.create("Crowd", {static_cast<float>(i % 8), static_cast<float>(i / 8)});
      e.setLayer(kCrowd);
      e.add<CircleCollider>().setRadius(0.3f);
      scene.commit(e);
    }
    for (float x : {1.0f, 9.0f}) {
      Entity& e = scene.create(x < 5 ? "Near" : "Far", {x, 0});
      e.setLayer(kRare);
      e.add<CircleCollider>().setRadius(0.3f);
      scene.commit(e);
    }
  }
  std::vector<std::string> circle(LayerMask mask) {
    std::vector<std::string> out;
    for (const OverlapHit& hit : scene.system<PhysicsWorld>().overlapCircle({1, 0}, 1.5f, mask))
      out.push_back(hit.entity->name());
    return out;
  }
  Scene scene;
};

TEST_F(NarrowQueries, FindWhatTheTreeFindsAndFollowLayerChanges) {
  EXPECT_EQ(circle(LayerMask::of(kRare)), (std::vector<std::string>{"Near"}));
  std::vector<std::string> wide = circle(LayerMask::of(kRare) | LayerMask::of(kCrowd));
  EXPECT_EQ(wide.front(), "Crowd");  // centred on it like Near, and made first
  EXPECT_EQ(std::count(wide.begin(), wide.end(), "Near"), 1);

  // Moved to the rare layer after joining: the next query finds it there, and no longer in the crowd.
  Entity* crowd = scene.findByName("Crowd").get();
  ASSERT_NE(crowd, nullptr);
  crowd->setLayer(kRare);
  std::vector<std::string> rare = circle(LayerMask::of(kRare));
  EXPECT_EQ(rare, (std::vector<std::string>{"Near", "Crowd"}));  // nearest first

  // A body switched off takes its colliders out of the world, for the index as for the tree.
  Entity& moving = test::makeBall(scene, "Moving", {1.5f, 0}, 0.3f, BodyType::Kinematic);
  moving.setLayer(kRare);
  EXPECT_EQ(circle(LayerMask::of(kRare)).size(), 3u);
  moving.get<Body>()->setEnabled(false);
  EXPECT_EQ(circle(LayerMask::of(kRare)), (std::vector<std::string>{"Near", "Crowd"}));
}

// The yes-or-no question stops at the first collider found, from the index or from the tree; its answer
// must still be the list's, near edges, on other layers and past triggers alike.
TEST_F(NarrowQueries, OverlapsCircleAnswersWhatTheListWouldSay) {
  Entity& zone = scene.create("Zone", {12, 0});
  zone.setLayer(kRare);
  zone.add<CircleCollider>().setRadius(0.5f);
  zone.get<CircleCollider>()->setTrigger(true);
  scene.commit(zone);
  const PhysicsWorld& physics = scene.system<PhysicsWorld>();
  EXPECT_TRUE(physics.overlapsCircle({9, 1}, 0.75f, LayerMask::of(kRare)));  // Far, by 0.05
  EXPECT_FALSE(physics.overlapsCircle({9, 1}, 0.65f, LayerMask::of(kRare)));
  EXPECT_FALSE(physics.overlapsCircle({12, 0}, 1, LayerMask::all(), false));  // only the trigger is there
  EXPECT_TRUE(physics.overlapsCircle({12, 0}, 1));
  EXPECT_FALSE(physics.overlapsCircle({1, 0}, 0));
  int asked = 0, found = 0;
  for (LayerMask mask : {LayerMask::of(kRare), LayerMask::of(kCrowd), LayerMask::all()})
    for (bool triggers : {true, false})
      for (float radius : {0.2f, 0.69f, 1.5f})
        for (float x = -1; x <= 13; x += 0.5f)
          for (float y : {-1.0f, 0.0f, 0.5f, 5.5f}) {
            const bool listed = !physics.overlapCircle({x, y}, radius, mask, triggers).empty();
            ASSERT_EQ(physics.overlapsCircle({x, y}, radius, mask, triggers), listed)
                << x << "," << y << " r " << radius << " mask " << mask.bits << " triggers " << triggers;
            ++asked;
            found += listed ? 1 : 0;
          }
  EXPECT_GT(found, asked / 5);  // the grid meets both answers often
  EXPECT_LT(found, asked * 4 / 5);
}

}  // namespace
}  // namespace engine

namespace engine {

TEST(QueryWatcher, HearsEveryQueryAsItWasAskedUntilItIsTakenAway) {
  Scene scene;
  PhysicsWorld& physics = scene.system<PhysicsWorld>();
  std::vector<QueryAsked> heard;
  physics.setQueryWatcher([&](const QueryAsked& q) { heard.push_back(q); });
  const LayerMask walls = LayerMask::of(3);
  physics.raycast({1, 2}, {0, 1}, 7, walls, false);
  physics.raycastAll({1, 2}, {1, 0}, 5);
  physics.overlapCircle({3, 4}, 2.5f, walls);
  physics.overlapBox({5, 6}, {2, 1}, 30, walls, false);
  physics.overlapPoint({7, 8});
  physics.overlapsCircle({9, 10}, 1.5f);
  using Kind = QueryAsked::Kind;
  ASSERT_EQ(heard.size(), 6u);
  const std::vector<Kind> kinds{Kind::Ray, Kind::RayAll, Kind::Circle,
                                Kind::Box, Kind::Point,  Kind::AnyCircle};
  for (size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(heard[i].kind, kinds[i]) << i;
  EXPECT_EQ(heard[0].at, (Vec2{1, 2}));
  EXPECT_EQ(heard[0].along, (Vec2{0, 1}));
  EXPECT_EQ(heard[0].extent, 7);
  EXPECT_EQ(heard[0].mask.bits, walls.bits);
  EXPECT_FALSE(heard[0].includeTriggers);
  EXPECT_TRUE(heard[1].includeTriggers);
  EXPECT_EQ(heard[1].mask.bits, LayerMask::all().bits);
  EXPECT_EQ(heard[2].extent, 2.5f);
  EXPECT_EQ(heard[3].along, (Vec2{2, 1}));
  EXPECT_EQ(heard[3].extent, 30);
  EXPECT_EQ(heard[4].at, (Vec2{7, 8}));
  EXPECT_EQ(heard[5].extent, 1.5f);

  physics.setQueryWatcher({});
  physics.overlapCircle({0, 0}, 1);
  EXPECT_EQ(heard.size(), 6u);
}

}  // namespace engine
