/*
 * Feeds scenes chosen frame lengths and counts the physics steps and frames a behaviour receives,
 * which pins how the clock turns frame time into fixed steps. The fixture commits one StepCounter
 * and starts it with a zero-length tick, so a test that counts frame entries has to clear them
 * first. The tests then vary time scale, step length and frame length, and read the result from
 * the counter and the clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"

using namespace engine;

namespace {
struct StepCounter : Behaviour {
  int steps = 0;
  std::vector<float> frameDts;
  float lastStep = 0;
  void onPhysicsStep(float step) override {
    ++steps;
    lastStep = step;
  }
  void onFrame(float dt) override { frameDts.push_back(dt); }
};

struct LoopFixture : ::testing::Test {
  Scene scene;
  StepCounter* counter = nullptr;
  void SetUp() override {
    Entity& e = scene.create();
    counter = &e.add<StepCounter>();
    scene.commit(e);
    scene.tick(0);  // runs onStart
  }
};
}  // namespace

TEST_F(LoopFixture, StepsComeFromTheAccumulatorAtTheStepLength) {
  struct Case {
    float frame;
    int frames;
    int expectedSteps;
  };
  // The frames of a case add up to one second, so at 0.02 s a step about 50 are due; the tolerance
  // of 1 leaves room for float rounding.
  for (Case c : {Case{0.02f, 50, 50}, Case{0.01f, 100, 50}, Case{1 / 60.0f, 60, 50}, Case{0.05f, 20, 50}}) {
    counter->steps = 0;
    // A scene per case, so time left in one accumulator cannot add a step to the next.
    Scene fresh;
    Entity& e = fresh.create();
    auto& sc = e.add<StepCounter>();
    fresh.commit(e);
    for (int i = 0; i < c.frames; ++i) fresh.tick(c.frame);
    EXPECT_NEAR(sc.steps, c.expectedSteps, 1) << "frame " << c.frame;
  }
}

TEST_F(LoopFixture, TimeScaleZeroRunsNoStepsButFramesStillRunWithZeroTime) {
  scene.clock().setTimeScale(0);
  counter->frameDts.clear();
  for (int i = 0; i < 10; ++i) scene.tick(0.02f);
  EXPECT_EQ(counter->steps, 0);
  ASSERT_EQ(counter->frameDts.size(), 10u);
  for (float dt : counter->frameDts) EXPECT_EQ(dt, 0.0f);
  EXPECT_FLOAT_EQ(scene.clock().unscaledDt(), 0.02f);
  EXPECT_EQ(scene.clock().gameTime(), 0.0f);
}

TEST_F(LoopFixture, ALongFrameIsCappedAndTheBacklogDropped) {
  scene.tick(1.0f);  // fifty steps due
  EXPECT_EQ(counter->steps, Clock::kDefaultMaxSteps);
  counter->steps = 0;
  scene.tick(0.02f);
  EXPECT_EQ(counter->steps, 1) << "the dropped backlog does not come back";
}

TEST_F(LoopFixture, SlowMotionStepLengthScalesWithTime) {
  // Slow motion: a twentieth of the speed and a step a twentieth as long keeps one step per 0.02 s of real
  // time.
  scene.clock().setTimeScale(0.05f);
  // Each 0.02 s frame becomes 0.02 * 0.05 = 0.001 s of game time, exactly one step; 50 frames give
  // the 0.05 s checked below.
  scene.clock().setStepLength(0.001f);
  for (int i = 0; i < 50; ++i) scene.tick(0.02f);
  EXPECT_NEAR(counter->steps, 50, 1);
  EXPECT_FLOAT_EQ(counter->lastStep, 0.001f);
  EXPECT_NEAR(scene.clock().gameTime(), 0.05f, 1e-5f);
}

TEST(Clock, RefusesNonsense) {
  Clock clock;
  clock.setTimeScale(-1);
  EXPECT_EQ(clock.timeScale(), 1.0f);
  clock.setStepLength(0);
  EXPECT_GT(clock.stepLength(), 0.0f);
  clock.beginFrame(-5);
  EXPECT_EQ(clock.dt(), 0.0f);
}
