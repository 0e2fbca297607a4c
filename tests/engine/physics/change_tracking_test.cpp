// The world looks only at what changed since the last step. Each case here changes one thing after the
// world has settled (so nothing is left over from joining) and fails if that change were not carried in.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "tests/engine/physics/physics_test_scene.h"

namespace engine {
namespace {

using test::makeBall;
using test::makeWall;
using test::runSteps;

constexpr int kEnemy = 2;

std::string whoIsAt(Scene& scene, Vec2 point) {
  auto hits = scene.system<PhysicsWorld>().overlapPoint(point);
  return hits.empty() ? "" : hits.front().entity->name();
}

// A ball rolling right at 10 units/s towards a wall at x = 3; after half a second it is either held at the
// wall or well past it.
struct Lane {
  Scene scene;
  Entity* wall = nullptr;
  Entity* ball = nullptr;
  Lane() {
    wall = &makeWall(scene, "Wall", {3, 0}, {1, 4});
    ball = &makeBall(scene, "Ball", {-20, 0});
    runSteps(scene, 5);  // settled: the ball is far away and at rest
  }
  // Puts the ball back at a start, unturned and unspun, and throws it.
  void throwBall(Vec2 from, Vec2 velocity, int steps) {
    Body& body = *ball->get<Body>();
    ball->transform().setPosition(from);
    ball->transform().setRotation(0);
    body.setAngularVelocity(0);
    body.setVelocity(velocity);
    runSteps(scene, steps);
  }
  bool ballGetsThrough() {
    throwBall({0, 0}, {10, 0}, 25);
    return ball->transform().position().x > 4;
  }
  // Straight at the wall: a ball that does not give comes to rest against it.
  bool ballBouncesBack() {
    throwBall({0, 0}, {10, 0}, 25);
    return ball->get<Body>()->velocity().x < -5;
  }
  // Slantwise at the wall (it meets it at y = 0 going up at 4): friction on the face turns the slide into
  // a slower roll.
  bool ballSlidesAlongTheWall() {
    throwBall({0, -1}, {10, 4}, 20);
    return ball->get<Body>()->velocity().y > 3.9f;
  }
};

struct LaneCase {
  const char* name;
  std::function<void(Lane&)> change;
  bool before;
  bool after;
  bool (Lane::*observe)() = &Lane::ballGetsThrough;
};

class ChangedBetweenSteps : public testing::TestWithParam<LaneCase> {};

TEST_P(ChangedBetweenSteps, ReachesTheWorld) {
  const LaneCase& c = GetParam();
  Lane lane;
  EXPECT_EQ((lane.*c.observe)(), c.before);
  c.change(lane);
  EXPECT_EQ((lane.*c.observe)(), c.after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangedBetweenSteps,
    testing::Values(
        LaneCase{"WallTurnedTrigger", [](Lane& l) { l.wall->get<Collider>()->setTrigger(true); }, false,
                 true},
        LaneCase{"TriggerTurnedSolid",
                 [](Lane& l) {
                   l.wall->get<Collider>()->setTrigger(true);
                   EXPECT_TRUE(l.ballGetsThrough());
                   l.wall->get<Collider>()->setTrigger(false);
                 },
                 false, false},
        LaneCase{"WallMovedAside",
                 [](Lane& l) {
                   l.wall->transform().setPosition({3, 10});
                 },
                 false, true},
        LaneCase{"WallGrownIntoThePath",
                 [](Lane& l) {
                   l.wall->get<Collider>()->setOffset({0, 3});  // spans y 1 to 5: the ball passes below
                   EXPECT_TRUE(l.ballGetsThrough());
                   l.wall->get<BoxCollider>()->setSize({1, 8});
                 },
                 false, false},
        LaneCase{"WallShiftedOnItsEntity",
                 [](Lane& l) {
                   l.wall->get<Collider>()->setOffset({0, 10});
                 },
                 false, true},
        LaneCase{"WallOnALayerThatIgnoresTheBall",
                 [](Lane& l) {
                   l.scene.system<PhysicsWorld>().setLayersCollide(0, kEnemy, false);
                   runSteps(l.scene, 2);
                   l.wall->setLayer(kEnemy);
                 },
                 false, true},
        LaneCase{"WallDisabled", [](Lane& l) { l.wall->get<Collider>()->setEnabled(false); }, false, true},
        LaneCase{"WallDisabledAndEnabledAgain",
                 [](Lane& l) {
                   l.wall->get<Collider>()->setEnabled(false);
                   EXPECT_TRUE(l.ballGetsThrough());
                   l.wall->get<Collider>()->setEnabled(true);
                 },
                 false, false},
        LaneCase{"BallMadeBouncy", [](Lane& l) { l.ball->get<Collider>()->setRestitution(1); }, false, true,
                 &Lane::ballBouncesBack},
        LaneCase{"WallMadeSlippery", [](Lane& l) { l.wall->get<Collider>()->setFriction(0); }, false, true,
                 &Lane::ballSlidesAlongTheWall}),
    [](const auto& info) { return std::string(info.param.name); });

// A body's own setting changed once it has joined and settled. The ball is made where its throw starts,
// so nothing moves it by hand afterwards: a teleport would send the body to the world anyway and hide a
// setter that failed to.
struct Yard {
  Scene scene;
  Entity* ball = nullptr;
  Entity* plank = nullptr;  // thin and pushable, far above the wall
  explicit Yard(Vec2 ballAt) {
    makeWall(scene, "Wall", {3, 0}, {1, 4});
    plank = &scene.create("Plank", {3, 50});
    plank->add<Body>();
    plank->add<BoxCollider>().setSize({0.1f, 4});
    scene.commit(*plank);
    ball = &makeBall(scene, "Ball", ballAt);
    runSteps(scene, 2);
  }
  Body& body() { return *ball->get<Body>(); }
};

struct ThrowCase {
  const char* name;
  std::function<void(Body&)> change;
  Vec2 from;
  Vec2 velocity;
  float spin;  // degrees per second
  int steps;
  std::function<bool(Yard&)> seen;
  bool before;
  bool after;
};

class BodyChangedBetweenSteps : public testing::TestWithParam<ThrowCase> {};

TEST_P(BodyChangedBetweenSteps, ReachesTheWorld) {
  const ThrowCase& c = GetParam();
  for (bool changed : {false, true}) {
    Yard yard(c.from);
    if (changed) c.change(yard.body());
    yard.body().setVelocity(c.velocity);
    yard.body().setAngularVelocity(c.spin);
    runSteps(yard.scene, c.steps);
    EXPECT_EQ(c.seen(yard), changed ? c.after : c.before) << (changed ? "after the change" : "before it");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BodyChangedBetweenSteps,
    testing::Values(
        // Slantwise at the wall: friction on its face sets the ball rolling.
        ThrowCase{"KeptFromTurning",
                  [](Body& b) { b.setFixedRotation(true); },
                  {0, -1},
                  {10, 4},
                  0,
                  20,
                  [](Yard& y) { return std::abs(y.body().angularVelocity()) > 30; },
                  true,
                  false},
        // Spun on the spot far from anything, a ball without damping keeps its whole turn rate.
        ThrowCase{"GivenAngularDamping",
                  [](Body& b) { b.setAngularDamping(5); },
                  {-20, 0},
                  {},
                  360,
                  25,
                  [](Yard& y) { return y.body().angularVelocity() > 300; },
                  true,
                  false},
        // Two units a step at a plank a tenth of a unit thick: unless the ball sweeps, no step finds them
        // touching.
        ThrowCase{
            "MadeABullet",
            [](Body& b) { b.setBullet(true); },
            {0, 50},
            {100, 0},
            0,
            3,
            [](Yard& y) { return y.ball->transform().position().x > y.plank->transform().position().x; },
            true,
            false},
        // A kinematic body is pushed by nothing, so the wall no longer holds it.
        ThrowCase{"MadeKinematic",
                  [](Body& b) { b.setType(BodyType::Kinematic); },
                  {0, 0},
                  {10, 0},
                  0,
                  25,
                  [](Yard& y) { return y.ball->transform().position().x > 4; },
                  false,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither side is moved or changed: only the matrix says they no longer meet.
TEST(ChangedBetweenSteps, LayersThatStopCollidingLetARollingBallThrough) {
  constexpr int kBall = 4, kWall = 5;
  Lane lane;
  lane.ball->setLayer(kBall);
  lane.wall->setLayer(kWall);
  lane.ball->transform().setPosition({0, 0});
  runSteps(lane.scene, 2);
  lane.scene.system<PhysicsWorld>().setLayersCollide(kBall, kWall, false);
  lane.ball->get<Body>()->setVelocity({10, 0});
  runSteps(lane.scene, 25);
  EXPECT_GT(lane.ball->transform().position().x, 4);
}

TEST(ChangedBetweenSteps, AStaticBallStaysWhereItWasPut) {
  Lane lane;
  lane.ball->get<Body>()->setType(BodyType::Static);
  runSteps(lane.scene, 1);
  lane.ball->transform().setPosition({0, 0});
  lane.ball->get<Body>()->setVelocity({10, 0});
  runSteps(lane.scene, 25);
  EXPECT_EQ(lane.ball->transform().position(), (Vec2{0, 0}));
  EXPECT_EQ(whoIsAt(lane.scene, {0, 0}), "Ball");
}

TEST(ChangedBetweenSteps, AShapeGrownOrMovedIsWhereQueriesLook) {
  Scene scene;
  Entity& mine = makeWall(scene, "Mine", {0, 0}, {1, 1});
  Entity& coin = scene.create("Coin", {10, 0});
  coin.add<CircleCollider>().setRadius(0.5f);
  scene.commit(coin);
  runSteps(scene, 3);
  mine.get<BoxCollider>()->setAngle(90);
  mine.get<BoxCollider>()->setSize({3, 1});  // turned: now 1 wide, 3 tall
  coin.get<CircleCollider>()->setRadius(2);
  runSteps(scene, 1);
  EXPECT_EQ(whoIsAt(scene, {0, 1.2f}), "Mine");
  EXPECT_EQ(whoIsAt(scene, {1.2f, 0}), "");
  EXPECT_EQ(whoIsAt(scene, {8.5f, 0}), "Coin");
}

TEST(ChangedBetweenSteps, DensityAndMassReweighTheBody) {
  Scene scene;
  Entity& crate = scene.create("Crate");
  Body& body = crate.add<Body>();
  BoxCollider& box = crate.add<BoxCollider>();  // 1 x 1, density 1
  scene.commit(crate);
  runSteps(scene, 2);
  ASSERT_FLOAT_EQ(body.currentMass(), 1);
  box.setDensity(3);
  runSteps(scene, 1);
  EXPECT_FLOAT_EQ(body.currentMass(), 3);
  body.setMass(10);
  runSteps(scene, 1);
  EXPECT_FLOAT_EQ(body.currentMass(), 10);
}

TEST(ChangedBetweenSteps, DampingSetLaterSlowsTheBody) {
  Scene scene;
  Entity& puck = makeBall(scene, "Puck", {0, 0});
  Body& body = *puck.get<Body>();
  runSteps(scene, 2);
  body.setLinearDamping(5);
  body.setVelocity({10, 0});
  runSteps(scene, 10);
  EXPECT_LT(body.velocity().x, 5);
}

// Moving an entity that carries no physics itself moves what hangs below it.
TEST(ParentMoved, SceneryBelowMovesWithIt) {
  Scene scene;
  Entity& room = scene.create("Room", {0, 0});
  Entity& floor = scene.create("Floor", {}, 0, room.ref());
  Entity& crate = scene.create("Crate", {2, 0}, 0, floor.ref());
  crate.add<BoxCollider>();
  scene.commit(room);
  runSteps(scene, 3);
  ASSERT_EQ(whoIsAt(scene, {2, 0}), "Crate");

  room.transform().setPosition({0, 50});  // the grandparent
  runSteps(scene, 1);
  EXPECT_EQ(whoIsAt(scene, {2, 0}), "");
  EXPECT_EQ(whoIsAt(scene, {2, 50}), "Crate");

  floor.transform().setLocalRotation(90);  // the parent turns: the crate swings round it
  runSteps(scene, 1);
  EXPECT_EQ(whoIsAt(scene, {0, 52}), "Crate");
}

TEST(ParentMoved, ABodyBelowIsTeleportedAndAChildShapeReplaced) {
  Scene scene;
  Entity& rig = scene.create("Rig", {0, 0});
  Entity& cart = scene.create("Cart", {1, 0}, 0, rig.ref());
  Body& body = cart.add<Body>();
  body.setType(BodyType::Kinematic);
  Entity& hook = scene.create("Hook", {2, 0}, 0, cart.ref());  // a world position
  hook.add<CircleCollider>().setRadius(0.25f);
  scene.commit(rig);
  runSteps(scene, 3);
  ASSERT_EQ(whoIsAt(scene, {2, 0}), "Hook");

  rig.transform().setPosition({0, 20});
  runSteps(scene, 1);
  EXPECT_EQ(whoIsAt(scene, {2, 20}), "Hook");
  EXPECT_NEAR(body.position().y, 20, 1e-4f);

  hook.transform().setLocalPosition({-1, 0});  // moved on its body
  runSteps(scene, 1);
  EXPECT_EQ(whoIsAt(scene, {0, 20}), "Hook");
  EXPECT_EQ(whoIsAt(scene, {2, 20}), "");
}

TEST(ParentMoved, ReparentingUnderAMovedEntityPlacesTheShapeThere) {
  Scene scene;
  Entity& far = scene.create("Far", {100, 0});
  scene.commit(far);
  Entity& post = makeWall(scene, "Post", {1, 0}, {1, 1});
  runSteps(scene, 2);
  post.transform().setParent(far.ref(), false);  // keeps its local place, now relative to Far
  runSteps(scene, 1);
  EXPECT_EQ(whoIsAt(scene, {101, 0}), "Post");
  EXPECT_EQ(whoIsAt(scene, {1, 0}), "");
}

// What comes to hang below an entity after the tree joined the scene, by a part added to a child or by a
// re-parenting, moves with it as what was built there from the start does.
TEST(ParentMoved, WhatCameBelowLaterMovesWithIt) {
  Scene scene;
  Entity& rig = makeBall(scene, "Rig", {0, 0}, 0.5f, BodyType::Kinematic);
  Entity& arm = scene.create("Arm", {3, 0}, 0, rig.ref());
  scene.commit(arm);
  Entity& room = scene.create("Room", {0, -10});
  scene.commit(room);
  runSteps(scene, 2);

  Entity& claw = scene.create("Claw", {3, 0}, 0, arm.ref());  // a body below a body, added late
  claw.add<Body>().setType(BodyType::Kinematic);
  claw.add<CircleCollider>().setRadius(0.25f);
  scene.commit(claw);
  Entity& post = makeWall(scene, "Post", {6, -10}, {1, 1});
  post.transform().setParent(room.ref(), true);
  runSteps(scene, 1);
  ASSERT_EQ(whoIsAt(scene, {3, 0}), "Claw");
  ASSERT_EQ(whoIsAt(scene, {6, -10}), "Post");

  rig.transform().setPosition({0, 30});
  room.transform().setPosition({0, 40});
  runSteps(scene, 1);
  EXPECT_EQ(whoIsAt(scene, {3, 30}), "Claw");
  EXPECT_EQ(whoIsAt(scene, {6, 40}), "Post");
  EXPECT_EQ(whoIsAt(scene, {3, 0}), "");
}

TEST(ParentMoved, ADisabledBodyMovedMeanwhileWakesWhereItWasPut) {
  Scene scene;
  Entity& ball = makeBall(scene, "Ball", {0, 0});
  Body& body = *ball.get<Body>();
  runSteps(scene, 2);
  body.setEnabled(false);
  ball.transform().setPosition({7, 7});
  runSteps(scene, 2);
  EXPECT_EQ(whoIsAt(scene, {7, 7}), "");  // out of the world while disabled
  body.setEnabled(true);
  runSteps(scene, 1);
  EXPECT_EQ(whoIsAt(scene, {7, 7}), "Ball");
}

TEST(KinematicMove, AMoveAskedAfterIdleStepsArrives) {
  Scene scene;
  Entity& lift = makeBall(scene, "Lift", {0, 0}, 0.5f, BodyType::Kinematic);
  Body& body = *lift.get<Body>();
  runSteps(scene, 5);
  body.movePosition({0, 1});
  body.moveRotation(45);
  runSteps(scene, 1);
  EXPECT_NEAR(lift.transform().position().y, 1, 1e-4f);
  EXPECT_NEAR(lift.transform().rotation(), 45, 1e-3f);
  runSteps(scene, 3);  // the velocity it had (none) is back
  EXPECT_NEAR(lift.transform().position().y, 1, 1e-4f);
}

// Something noted as changed that goes before the step is dropped from the list, not reached through.
TEST(DestroyedWhileNoted, NothingIsReachedAfterItHasGone) {
  Scene scene;
  Entity& wall = makeWall(scene, "Wall", {3, 0}, {1, 4});
  Entity& ball = makeBall(scene, "Ball", {0, 0});
  Entity& other = makeBall(scene, "Other", {0, 10});
  runSteps(scene, 3);

  wall.get<BoxCollider>()->setSize({2, 2});
  wall.transform().setPosition({3, 1});
  ball.get<Body>()->movePosition({1, 0});
  ball.get<Body>()->setBullet(true);
  other.get<Collider>()->setFriction(0.9f);
  scene.destroy(wall.ref());
  scene.destroy(*ball.get<Body>());
  scene.destroy(*other.get<Collider>());
  runSteps(scene, 1);  // marked, then gone at the end of the step
  runSteps(scene, 2);  // and the next steps do not look for them

  EXPECT_EQ(whoIsAt(scene, {3, 1}), "");
  EXPECT_EQ(whoIsAt(scene, {0, 10}), "");
  EXPECT_EQ(whoIsAt(scene, {0, 0}), "Ball");  // its collider stands alone now, where it was
}

// Marked for destruction before the step: it takes no part in that step already.
TEST(DestroyedWhileNoted, AWallMarkedBeforeTheStepLetsTheBallThroughThatStep) {
  Lane lane;
  Body& body = *lane.ball->get<Body>();
  lane.ball->transform().setPosition({1.5f, 0});  // a step's travel short of the wall's face at 2.5
  body.setVelocity({50, 0});
  lane.scene.destroy(lane.wall->ref());
  runSteps(lane.scene, 1);
  EXPECT_GT(lane.ball->transform().position().x, 2.3f);  // a standing wall holds it at 2
}

// A static pad meets kinematic movers only; with few of them it looks at each, with many it searches the
// tree. Either way every mover that crosses it is heard once.
class StaticPad : public testing::TestWithParam<int> {};

TEST_P(StaticPad, HearsEveryKinematicMoverThatCrossesIt) {
  const int movers = GetParam();
  Scene scene;
  test::Journal journal = test::makeJournal();
  Entity& pad = makeWall(scene, "Pad", {0, 0}, {2, 2});
  pad.get<Collider>()->setTrigger(true);
  pad.add<test::Listener>(journal);
  for (int i = 0; i < movers; ++i) {
    // Every other one passes far from the pad.
    float y = i % 2 == 0 ? 0.0f : 30.0f;
    Entity& cart = makeBall(scene, "Cart" + std::to_string(i), {-5, y}, 0.25f, BodyType::Kinematic);
    cart.get<Body>()->setVelocity({10, 0});
  }
  runSteps(scene, 50);
  int heard = 0;
  for (int i = 0; i < movers; ++i) {
    int times = test::countHeard(*journal, "Pad", "enter", "Cart" + std::to_string(i));
    EXPECT_EQ(times, i % 2 == 0 ? 1 : 0) << "Cart" << i;
    heard += times;
  }
  EXPECT_EQ(heard, (movers + 1) / 2);
}

INSTANTIATE_TEST_SUITE_P(Counts, StaticPad, testing::Values(1, 5, 300));

}  // namespace
}  // namespace engine
