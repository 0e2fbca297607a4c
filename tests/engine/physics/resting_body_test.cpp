// Bodies at rest: Box2D puts a still body to sleep and the world then leaves it alone after each step, so
// these check that nothing a resting body shows goes stale on the way in or out of rest.
#include <gtest/gtest.h>

#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "tests/engine/physics/physics_test_scene.h"

namespace engine {
namespace {

using test::makeBall;
using test::runSteps;

// Long enough for a damped ball to stop and for Box2D to call it asleep (half a second of stillness).
constexpr int kStepsToRest = 200;

Entity& makeSlidingBall(Scene& scene, Vec2 at) {
  Entity& ball = makeBall(scene, "Ball", at);
  Body& body = *ball.get<Body>();
  body.setLinearDamping(5);
  body.setVelocity({2, 0});
  return ball;
}

TEST(RestingBody, ComesToRestWhereTheWorldHasIt) {
  Scene scene;
  Entity& ball = makeSlidingBall(scene, {0, 0});
  Body& body = *ball.get<Body>();
  runSteps(scene, kStepsToRest);
  // Asleep: Box2D clears the velocity of a body it puts to sleep, and a damped one never reaches 0 itself.
  ASSERT_EQ(body.velocity(), (Vec2{}));
  EXPECT_GT(ball.transform().position().x, 0.3f);
  // Its last creep, in the step it fell asleep, is on the entity too.
  EXPECT_EQ(ball.transform().position(), body.position());
  const Vec2 rest = ball.transform().position();
  runSteps(scene, 20);
  EXPECT_EQ(ball.transform().position(), rest);
}

enum class Wake { Velocity, Struck, Teleport };

struct WakeCase {
  const char* name;
  Wake how;
};

class RestingBodyWakes : public testing::TestWithParam<WakeCase> {};

TEST_P(RestingBodyWakes, AndItsEntityFollowsAgain) {
  Scene scene;
  Entity& ball = makeSlidingBall(scene, {0, 0});
  Body& body = *ball.get<Body>();
  runSteps(scene, kStepsToRest);
  ASSERT_EQ(body.velocity(), (Vec2{}));
  const Vec2 rest = ball.transform().position();

  switch (GetParam().how) {
    case Wake::Velocity:
      body.setVelocity({0, 3});
      break;
    case Wake::Struck: {
      Entity& striker = makeBall(scene, "Striker", rest + Vec2{0, -3});
      striker.get<Body>()->setVelocity({0, 10});
      break;
    }
    case Wake::Teleport:
      ball.transform().setPosition(rest + Vec2{0, 1});
      body.setVelocity({0, 3});
      break;
  }
  // After every step, from the very first one it moves in.
  for (int step = 0; step < 30; ++step) {
    runSteps(scene, 1);
    ASSERT_EQ(ball.transform().position(), body.position()) << "after step " << step;
  }
  EXPECT_GT(ball.transform().position().y, rest.y + 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestingBodyWakes,
                         testing::Values(WakeCase{"Velocity", Wake::Velocity},
                                         WakeCase{"Struck", Wake::Struck},
                                         WakeCase{"Teleport", Wake::Teleport}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RestingBody, UnderAMovingBodyStillReadsWhereTheWorldHasIt) {
  Scene scene;
  Entity& carrier = makeBall(scene, "Carrier", {0, 0});
  Entity& post = makeBall(scene, "Post", {4, 0}, 0.5f, BodyType::Static);
  post.transform().setParent(carrier.ref());
  runSteps(scene, 1);
  const Vec2 placed = post.get<Body>()->position();

  carrier.get<Body>()->setVelocity({0, 2});
  runSteps(scene, 10);
  EXPECT_GT(carrier.transform().position().y, 0.3f);
  // The carrier's own moves are the world's: nobody set the post's transform, so nothing teleports it and
  // it reads where the world keeps it.
  EXPECT_EQ(post.get<Body>()->position(), placed);
}

// A resting body turned in place by its transform: a turn that swings a shape into a resting neighbour
// must wake the pair so they part; a round body turned about its centre covers what it covered.
enum class Shape { Box, OffsetCircle, CentredCircle };

struct TurnCase {
  const char* name;
  Shape shape;
  bool neighbourPushed;
};

class RestingBodyTurned : public testing::TestWithParam<TurnCase> {};

TEST_P(RestingBodyTurned, PartsFromANeighbourOnlyWhenItsShapeSwung) {
  Scene scene;
  Entity& turner = scene.create("Turner", {0, 0});
  turner.add<Body>().setLinearDamping(5);
  switch (GetParam().shape) {
    case Shape::Box:
      turner.add<BoxCollider>().setSize({1, 1});
      break;
    case Shape::OffsetCircle: {
      auto& circle = turner.add<CircleCollider>();
      circle.setRadius(0.5f);
      circle.setOffset({0, 0.5f});  // turned a quarter to the right, it swings into the neighbour
      break;
    }
    case Shape::CentredCircle:
      turner.add<CircleCollider>().setRadius(0.5f);
      break;
  }
  scene.commit(turner);
  // Just clear of the turner's reach before the turn, as near as Box2D lets shapes rest.
  Entity& neighbour = scene.create("Neighbour", {1.02f, 0});
  neighbour.add<Body>().setLinearDamping(5);
  neighbour.add<BoxCollider>().setSize({1, 1});
  scene.commit(neighbour);
  runSteps(scene, kStepsToRest);
  Body& body = *turner.get<Body>();
  ASSERT_EQ(neighbour.get<Body>()->velocity(), (Vec2{}));
  ASSERT_EQ(body.velocity(), (Vec2{}));

  turner.transform().setRotation(-45);
  runSteps(scene, 30);
  EXPECT_NEAR(body.rotation(), -45, 1e-3f);  // the world has the turn, woken or not
  if (GetParam().neighbourPushed) {
    EXPECT_GT(neighbour.transform().position().x, 1.1f);
  } else {
    EXPECT_EQ(neighbour.transform().position(), (Vec2{1.02f, 0}));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RestingBodyTurned,
                         testing::Values(TurnCase{"Box", Shape::Box, true},
                                         TurnCase{"OffsetCircle", Shape::OffsetCircle, true},
                                         TurnCase{"CentredCircle", Shape::CentredCircle, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
