/*
 * Checks that a collider finds the body it belongs to and that its shape stands in the right place
 * as bodies, transforms and fields change or go. Each test builds its own scene, runs some steps
 * and asks the world what lies at chosen points, both where the shape should be and where it
 * should no longer be. Fifty steps make one second, so a body at speed 5 travels 5 units in them.
 * Edits to a shape already in the world get at least one step before they are queried.
 */
#include "engine/physics/collider.h"

#include <gtest/gtest.h>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine {
namespace {

using test::makeBall;
using test::makeWall;
using test::runSteps;

// The collider found at a point, by entity name ("" when none).
std::string whoIsAt(Scene& scene, Vec2 point) {
  // Only the first hit is named, so ask about points that lie in one shape at most.
  auto hits = scene.system<PhysicsWorld>().overlapPoint(point);
  return hits.empty() ? "" : hits.front().entity->name();
}

struct AttachOrderCase {
  const char* name;
  bool colliderFirst;
  // True commits the entity while it is still empty, so each part joins a live scene; false
  // commits once, with both parts on it.
  bool entityAlreadyInScene;
};

class ColliderAttachment : public testing::TestWithParam<AttachOrderCase> {};

TEST_P(ColliderAttachment, EndsOnTheBodyWhateverTheOrder) {
  const AttachOrderCase& c = GetParam();
  Scene scene;
  Entity& drone = scene.create("Drone", {2, 0});
  if (c.entityAlreadyInScene) scene.commit(drone);
  CircleCollider* hull = nullptr;
  Body* body = nullptr;
  if (c.colliderFirst) {
    hull = &drone.add<CircleCollider>();
    body = &drone.add<Body>();
  } else {
    body = &drone.add<Body>();
    hull = &drone.add<CircleCollider>();
  }
  if (!c.entityAlreadyInScene) scene.commit(drone);

  // Asked before any step has run: adding and committing alone must make the link, even when the
  // body came second.
  EXPECT_EQ(hull->attachedBody(), body);
  body->setVelocity({0, 5});
  runSteps(scene, 50);
  EXPECT_EQ(whoIsAt(scene, {2, 5}), "Drone");  // the shape went with the body
  EXPECT_EQ(whoIsAt(scene, {2, 0}), "");       // and left nothing standing behind
}

INSTANTIATE_TEST_SUITE_P(Cases, ColliderAttachment,
                         testing::Values(AttachOrderCase{"BodyFirstWhileBuilding", false, false},
                                         AttachOrderCase{"ColliderFirstWhileBuilding", true, false},
                                         AttachOrderCase{"BodyFirstInScene", false, true},
                                         AttachOrderCase{"ColliderFirstInScene", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColliderAttachment, AChildsColliderRidesOnTheParentsBody) {
  Scene scene;
  Entity& tank = scene.create("Tank", {0, 0}, 90);
  Body& body = tank.add<Body>();
  tank.add<BoxCollider>().setDensity(0);  // only the child weighs anything
  Entity& turret = scene.create("Turret", {}, 0, tank.ref());
  turret.transform().setLocalPosition({2, 0});  // ahead of the tank, which faces +y
  CircleCollider& barrel = turret.add<CircleCollider>();
  barrel.setRadius(0.5f);
  barrel.setDensity(4);
  scene.commit(tank);

  EXPECT_EQ(barrel.attachedBody(), &body);
  // Area times density: pi * 0.5 * 0.5 * 4, about 3.14. The tank's own box adds nothing.
  EXPECT_NEAR(body.currentMass(), 4 * kPi * 0.25f, 1e-3f);
  EXPECT_EQ(whoIsAt(scene, {0, 2}), "Turret");

  body.setVelocity({1, 0});
  runSteps(scene, 50);
  EXPECT_EQ(whoIsAt(scene, {1, 2}), "Turret");
  EXPECT_NEAR(turret.transform().position().x, 1, 1e-3f);

  // Moving the child on its parent re-places the shape before the next step.
  turret.transform().setLocalPosition({-2, 0});
  runSteps(scene, 1);
  // The body was at x = 1 and one more step adds 0.02; local (-2, 0) turned by 90 degrees points
  // to -y.
  EXPECT_EQ(whoIsAt(scene, {1.02f, -2}), "Turret");
  EXPECT_EQ(whoIsAt(scene, {1.02f, 2}), "");
}

TEST(ColliderAttachment, RemovingTheBodyLeavesTheColliderStandingAlone) {
  Scene scene;
  Entity& crate = makeBall(scene, "Crate", {0, 0});
  Collider& shape = *crate.get<Collider>();
  crate.get<Body>()->setVelocity({1, 0});
  runSteps(scene, 50);
  scene.destroy(*crate.get<Body>());
  // A shape still moving at 1 unit/s would be near x = 2 after these steps.
  runSteps(scene, 50);
  EXPECT_TRUE(shape.isInWorld());
  EXPECT_EQ(shape.attachedBody(), nullptr);
  EXPECT_EQ(whoIsAt(scene, {1, 0}), "Crate");  // static now, where the body left it
}

TEST(ColliderFields, ChangesReachTheWorldBeforeTheNextStep) {
  Scene scene;
  Entity& mine = makeWall(scene, "Mine", {0, 0}, {1, 1});
  BoxCollider& box = *mine.get<BoxCollider>();
  // One unit wide, the box ends at x = 0.5; three wide, it ends at 1.5 and covers 1.2.
  ASSERT_EQ(whoIsAt(scene, {1.2f, 0}), "");
  box.setSize({3, 1});
  box.setOffset({0, 5});
  runSteps(scene, 1);
  EXPECT_EQ(whoIsAt(scene, {1.2f, 5}), "Mine");
  EXPECT_EQ(whoIsAt(scene, {0, 0}), "");
}

TEST(ColliderRemoval, AWallTakenAwayMidGameLetsThingsThrough) {
  Scene scene;
  auto journal = test::makeJournal();
  Entity& door = makeWall(scene, "Door", {3, 0}, {1, 4});
  Entity& ball = makeBall(scene, "Ball", {0, 0});
  ball.add<test::Listener>(journal);
  Body& body = *ball.get<Body>();

  body.setVelocity({10, 0});
  runSteps(scene, 25);
  EXPECT_LT(ball.transform().position().x, 2.02f);  // held at the door
  ASSERT_EQ(test::countHeard(*journal, "Ball", "begin", "Door"), 1);

  scene.destroy(*door.get<Collider>());
  // The door stopped the ball, so it has to be thrown again.
  body.setVelocity({10, 0});
  runSteps(scene, 50);
  EXPECT_GT(ball.transform().position().x, 6);
  EXPECT_TRUE(door.ref());  // the entity stays; only its collider went
  // At y = 1 the ray would cross the door's old face but passes above the ball.
  EXPECT_FALSE(scene.system<PhysicsWorld>().raycast({0, 1}, {1, 0}, 10));
  // Drops whatever the removal itself reported; the steps after it must stay silent.
  journal->clear();
  runSteps(scene, 5);
  EXPECT_TRUE(journal->empty());
}

TEST(ColliderRemoval, ALoneColliderMovedByItsTransformGoesWithIt) {
  Scene scene;
  Entity& crate = makeWall(scene, "Crate", {0, 0}, {1, 1});
  crate.transform().setPosition({4, 4});
  crate.transform().setRotation(45);
  runSteps(scene, 1);
  // The corner reaches 4 + 0.707; unturned, the top edge would end at 4.5 and miss this point.
  EXPECT_EQ(whoIsAt(scene, {4, 4.65f}), "Crate");  // a corner, now pointing up
  EXPECT_EQ(whoIsAt(scene, {0, 0}), "");
}

}  // namespace
}  // namespace engine
