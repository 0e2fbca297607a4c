// Bodies at rest: Box2D puts a still body to sleep and the world then leaves it alone after each step, so
// these check that nothing a resting body shows goes stale on the way in or out of rest.
#include <gtest/gtest.h>

#include "engine/physics/body.h"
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

}  // namespace
}  // namespace engine
