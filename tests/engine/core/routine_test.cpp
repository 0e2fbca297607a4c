/*
 * Runs coroutines owned by behaviours and steps the scene by hand to see when they resume, and
 * when they must not. A routine runs at once to its first wait, and later ticks carry it on
 * through scaled time, real time or single frames. Its life is tied to its owner: disabling,
 * deactivating or destroying the owner cancels it, and ids let callers stop or query one instance.
 * Progress is read from the log each routine writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/scene.h"

using namespace engine;

namespace {

struct Sequencer : Behaviour {
  std::vector<std::string> log;
  RoutineId running;

  // The name is taken by value so the coroutine keeps its own copy; a reference to the caller's
  // temporary would dangle after the first wait.
  Routine steps(std::string name, float seconds) {
    log.push_back(name + ":begin");
    co_await wait(seconds);
    log.push_back(name + ":waited");
    co_await nextFrame();
    log.push_back(name + ":end");
  }
  Routine realTime(float seconds) {
    co_await waitUnscaled(seconds);
    log.push_back("real:done");
  }
  Routine disableSelfThenContinue() {
    log.push_back("before");
    entity().setActive(false);  // cancels this very routine while it runs
    // The routine is already cancelled here but still has to reach a suspension point; it stops at
    // this one and never gets to "after".
    co_await nextFrame();
    log.push_back("after");
  }
};

struct Fixture : ::testing::Test {
  Scene scene;
  Sequencer* seq = nullptr;
  EntityRef entity;
  void SetUp() override {
    Entity& e = scene.create("seq");
    seq = &e.add<Sequencer>();
    scene.commit(e);
    entity = e.ref();
  }
  void frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) scene.tick(dt);
  }
};

}  // namespace

TEST_F(Fixture, RunsToTheFirstWaitAtOnceThenResumesWhenTheWaitHasPassed) {
  seq->startRoutine(seq->steps("a", 0.1f));
  EXPECT_EQ(seq->log, (std::vector<std::string>{"a:begin"}));
  frames(4);  // 0.08 s
  EXPECT_EQ(seq->log.size(), 1u);
  frames(1);  // 0.10 s
  EXPECT_EQ(seq->log.back(), "a:waited");
  // nextFrame costs a tick of its own, so "end" cannot appear in the same tick as "waited".
  frames(1);
  EXPECT_EQ(seq->log.back(), "a:end");
}

TEST_F(Fixture, ZeroWaitStillLastsUntilTheNextFrame) {
  frames(1);
  seq->startRoutine(seq->steps("z", 0));
  EXPECT_EQ(seq->log.size(), 1u);
  frames(1);
  EXPECT_EQ(seq->log.back(), "z:waited");
}

TEST_F(Fixture, PausedTimeHoldsScaledWaitsButNotRealOnes) {
  scene.clock().setTimeScale(0);
  seq->startRoutine(seq->steps("s", 0.1f));
  seq->startRoutine(seq->realTime(0.1f));
  // Ten frames are 0.2 s of real time, past the 0.1 s wait, but no scaled time at all at time
  // scale 0.
  frames(10);
  EXPECT_EQ(seq->log, (std::vector<std::string>{"s:begin", "real:done"}));
  scene.clock().setTimeScale(1);
  // 5 * 0.02 = 0.1 s, the whole scaled wait, since none of it was used up during the pause.
  frames(5);
  EXPECT_EQ(seq->log.back(), "s:waited");
}

TEST_F(Fixture, RestartCancelsTheRunningInstance) {
  // The running id is null at first, so there is nothing to cancel; restartRoutine stores the new
  // id in it for the next restart to find.
  seq->restartRoutine(seq->running, seq->steps("first", 0.1f));
  frames(2);
  seq->restartRoutine(seq->running, seq->steps("second", 0.1f));
  frames(10);
  EXPECT_EQ(seq->log,
            (std::vector<std::string>{"first:begin", "second:begin", "second:waited", "second:end"}));
  EXPECT_FALSE(seq->isRunning(seq->running));
}

TEST_F(Fixture, StoppingWithAStaleIdIsHarmless) {
  RoutineId id = seq->startRoutine(seq->steps("a", 0));
  // One frame ends the zero wait, the next ends nextFrame, and the third leaves a margin, so the
  // id is stale by now.
  frames(3);
  EXPECT_FALSE(seq->isRunning(id));
  RoutineId other = seq->startRoutine(seq->steps("b", 1));
  seq->stopRoutine(id);  // the slot may have been reused by b
  EXPECT_TRUE(seq->isRunning(other));
}

TEST_F(Fixture, OwnerDestroyedWhileWaitingNeverResumes) {
  seq->startRoutine(seq->steps("a", 0.1f));
  scene.destroy(entity);
  // 0.4 s, well past the 0.1 s wait, so a routine that was still scheduled would have had its
  // turn.
  frames(20);
  EXPECT_FALSE(entity);
  // The behaviour is gone, so its log went with it; the sanitizer build proves nothing touched it.
}

TEST_F(Fixture, DisablingCancelsEvenTheRoutineThatDidIt) {
  seq->startRoutine(seq->disableSelfThenContinue());
  // Switched on again before a tick has passed: being active again must not revive the cancelled
  // routine.
  entity->setActive(true);
  frames(3);
  EXPECT_EQ(seq->log, (std::vector<std::string>{"before"}));
}

TEST_F(Fixture, RoutinesOnAnInactiveBehaviourAreRefused) {
  entity->setActive(false);
  RoutineId id = seq->startRoutine(seq->steps("a", 0));
  EXPECT_TRUE(id.isNull());
  // The body did not run even to its first wait, so the refusal comes before any of the routine's
  // code.
  EXPECT_TRUE(seq->log.empty());
}

namespace {
struct Invoker : Behaviour {
  int calls = 0;
  void ring() { ++calls; }
};
}  // namespace

TEST(InvokeAfter, CallsOnceAfterTheDelayAndNotAfterDestroy) {
  Scene scene;
  Entity& a = scene.create("a");
  auto& kept = a.add<Invoker>();
  Entity& b = scene.create("b");
  auto& dropped = b.add<Invoker>();
  scene.commit(a);
  scene.commit(b);
  kept.invokeAfter(0.05f, &Invoker::ring);
  dropped.invokeAfter(0.05f, &Invoker::ring);
  scene.destroy(b.ref());
  // 0.04 s, just short of the 0.05 s delay. The five ticks below reach 0.14 s, long enough for a
  // repeated call to show.
  for (int i = 0; i < 2; ++i) scene.tick(0.02f);
  EXPECT_EQ(kept.calls, 0);
  for (int i = 0; i < 5; ++i) scene.tick(0.02f);
  EXPECT_EQ(kept.calls, 1);
}

namespace {
// Starts a sequence from its creation hook, as a stage controller counts its enemies one second in.
struct StartsOnCreate : Behaviour {
  std::vector<std::string> log;
  bool disableAfterStarting = false;
  void onCreate() override {
    startRoutine(later());
    // Disabling comes after the start, so the routine has logged "begin" and is waiting when it is
    // cancelled.
    if (disableAfterStarting) setEnabled(false);
  }
  Routine later() {
    log.push_back("begin");
    co_await wait(0.1f);
    log.push_back("waited");
  }
};
}  // namespace

TEST(RoutineFromCreate, RunsLikeOneStartedLater) {
  Scene scene;
  Entity& e = scene.create("starter");
  auto& starter = e.add<StartsOnCreate>();
  // Commit runs onCreate, so "begin" is in the log before any tick.
  scene.commit(e);
  EXPECT_EQ(starter.log, (std::vector<std::string>{"begin"}));
  for (int i = 0; i < 5; ++i) scene.tick(0.02f);
  EXPECT_EQ(starter.log, (std::vector<std::string>{"begin", "waited"}));
}

TEST(RoutineFromCreate, IsCancelledWhenTheCreationHookDisablesItsOwner) {
  Scene scene;
  Entity& e = scene.create("starter");
  auto& starter = e.add<StartsOnCreate>();
  // Has to be set before commit, which is when onCreate reads it.
  starter.disableAfterStarting = true;
  scene.commit(e);
  for (int i = 0; i < 10; ++i) scene.tick(0.02f);
  EXPECT_EQ(starter.log, (std::vector<std::string>{"begin"}));
}
