/*
 * These tests fix the rules for removing things from a scene: destroy only marks an entity or
 * behaviour, lookups stop finding it at once, and a tick later frees it. Handles read as empty
 * after that, so the tests keep handles and do not touch plain references to what they destroyed.
 * Small behaviours defined here act or write to a log from their hooks, which makes the order of
 * events inside a frame visible. A destroy with a delay follows the scene's scaled clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

using namespace engine;

namespace {

struct Counter : Behaviour {
  int frames = 0;
  int disables = 0;
  void onFrame(float) override { ++frames; }
  void onDisable() override { ++disables; }
};

// Destroys a target (and optionally itself) from inside its frame hook, and spawns a replacement.
struct Reaper : Behaviour {
  EntityRef target;
  bool destroySelf = false;
  bool spawnReplacement = false;
  EntityRef spawned;
  void onFrame(float) override {
    // Runs on every frame with whatever target holds. RemovingOneBehaviourKeepsTheEntity never
    // sets one, so destroy has to take an empty handle without harm.
    scene().destroy(target);
    if (destroySelf) scene().destroy(self());
    // The handle doubles as a guard: no second replacement is made while the first one lives.
    if (spawnReplacement && !spawned) {
      Entity& e = scene().create("replacement");
      e.add<Counter>();
      spawned = e.ref();
    }
  }
};

}  // namespace

TEST(Destroy, IsDeferredToTheEndOfTheFrameAndHandlesForget) {
  Scene scene;
  Entity& victim = scene.create("victim");
  auto& counter = victim.add<Counter>();
  // The handle is what gets checked after the tick; the plain reference beside it no longer refers
  // to a live object by then.
  Ref<Counter> counterRef(counter);
  scene.commit(victim);
  EntityRef ref = victim.ref();
  scene.destroy(ref);
  EXPECT_TRUE(ref.get()) << "still there until the frame ends";
  EXPECT_TRUE(ref->isBeingDestroyed());
  EXPECT_FALSE(scene.findByName("victim")) << "but no longer found";
  scene.tick(0.016f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(counterRef);
  EXPECT_EQ(scene.entityCount(), 0u);
}

TEST(Destroy, SlotReuseDoesNotRevivePreviousHandles) {
  Scene scene;
  Entity& first = scene.create("first");
  scene.commit(first);
  EntityRef old = first.ref();
  scene.destroy(old);
  scene.tick(0.016f);
  Entity& second = scene.create("second");
  // The stale handle still gives its old index. As both share that index, something beyond it must
  // tell the two entities apart, or the old handle would name the new one.
  EXPECT_EQ(second.slot().index, old.id().index) << "the slot is reused";
  EXPECT_FALSE(old) << "but the old handle still reads as gone";
  EXPECT_TRUE(second.ref());
}

TEST(Destroy, DestroyingInsideAFrameHookSkipsTheVictimsLaterHooks) {
  Scene scene;
  Entity& killer = scene.create("killer");
  auto& reaper = killer.add<Reaper>();
  Entity& victim = scene.create("victim");
  auto& counter = victim.add<Counter>();
  Ref<Counter> counterRef(counter);
  reaper.target = victim.ref();
  // In one frame hook the reaper destroys the victim, destroys its own entity while still running,
  // and creates another, so the scene goes from two entities to one.
  reaper.destroySelf = true;
  reaper.spawnReplacement = true;
  scene.commit(killer);
  scene.commit(victim);
  scene.tick(0.016f);
  EXPECT_FALSE(counterRef) << "gone";
  EXPECT_EQ(scene.entityCount(), 1u) << "only the replacement is left";
  EntityRef replacement = scene.findByName("replacement");
  ASSERT_TRUE(replacement);
  scene.tick(0.016f);
  // Two ticks have run since the test began, and a count of 1 shows that the spawning tick did not
  // reach the new entity.
  EXPECT_EQ(replacement->get<Counter>()->frames, 1) << "a spawned entity runs from the next frame";
}

namespace {
// Records, at its own onDisable, whether its sibling entity still exists.
struct SiblingCheck : Behaviour {
  EntityRef sibling;
  std::vector<std::string>* log = nullptr;
  void onDisable() override {
    // Reads its own entity's name and the sibling's handle during onDisable, so both must still be
    // valid at that point. The log pointer has no null check and must be set before the entity can
    // be disabled.
    log->push_back(entity().name() + (sibling ? ":sibling-alive" : ":sibling-gone"));
  }
};
}  // namespace

TEST(Destroy, ChildrenGoWithTheirParentAndAllDisableBeforeAnyIsFreed) {
  Scene scene;
  std::vector<std::string> log;
  Entity& parent = scene.create("parent");
  Entity& child = scene.create("child", {}, 0, parent.ref());
  auto& p = parent.add<SiblingCheck>();
  auto& c = child.add<SiblingCheck>();
  p.sibling = child.ref();
  c.sibling = parent.ref();
  p.log = c.log = &log;
  // Only the parent is committed, yet the child's onDisable is logged as well, so committing a
  // parent covers its children.
  scene.commit(parent);
  EntityRef childRef = child.ref();
  scene.destroy(parent.ref());
  scene.tick(0.016f);
  EXPECT_FALSE(childRef);
  // If each entity were freed straight after its own onDisable, the child would have found its
  // parent gone. The parent's entry comes first.
  EXPECT_EQ(log, (std::vector<std::string>{"parent:sibling-alive", "child:sibling-alive"}));
  EXPECT_EQ(scene.entityCount(), 0u);
}

TEST(Destroy, DelayedDestroyWaitsScaledTime) {
  Scene scene;
  Entity& e = scene.create("timed");
  scene.commit(e);
  EntityRef ref = e.ref();
  scene.destroy(ref, 0.5f);
  for (int i = 0; i < 24; ++i) scene.tick(0.02f);
  EXPECT_TRUE(ref) << "0.48 s passed";
  scene.clock().setTimeScale(0);
  // A full second of real time at scale 0, twice the delay, so a countdown on unscaled time would
  // have fired here.
  for (int i = 0; i < 50; ++i) scene.tick(0.02f);
  EXPECT_TRUE(ref) << "paused time does not count";
  scene.clock().setTimeScale(1);
  // The 25th unpaused tick brings the scaled time to 0.5 s and the destroy falls due.
  scene.tick(0.02f);
  EXPECT_FALSE(ref);
}

namespace {
// Writes its entity's name when it goes.
struct GoneLog : Behaviour {
  std::vector<std::string>* log = nullptr;
  void onDisable() override { log->push_back(entity().name()); }
};
}  // namespace

TEST(Destroy, DelayedDestroysGoEachInItsOwnFrameAndTogetherInTheOrderAsked) {
  Scene scene;
  std::vector<std::string> log;
  struct Timed {
    const char* name;
    float delay;
  };
  // Asked in this order; A, B and C come due within one frame, D and E each in a frame of its own.
  const Timed timed[] = {{"A", 0.5f}, {"D", 0.75f}, {"B", 0.45f}, {"E", 0.25f}, {"C", 0.41f}};
  for (const Timed& t : timed) {
    Entity& e = scene.create(t.name);
    e.add<GoneLog>().log = &log;
    scene.commit(e);
    scene.destroy(e.ref(), t.delay);
  }
  std::vector<std::vector<std::string>> byFrame;
  for (int frame = 0; frame < 4; ++frame) {
    // Cleared before each tick, so every entry of byFrame holds just the names that went in that
    // frame.
    log.clear();
    scene.tick(0.2f);  // ends at 0.2, 0.4, 0.6, 0.8 s
    byFrame.push_back(log);
  }
  using Names = std::vector<std::string>;
  // E, due at 0.25, goes in the frame ending at 0.4, and D, due at 0.75, in the one ending at 0.8.
  // By due time the third frame would read C, B, A; it must keep the order of the calls instead.
  EXPECT_EQ(byFrame, (std::vector<Names>{{}, {"E"}, {"A", "B", "C"}, {"D"}}));
}

TEST(Destroy, RemovingOneBehaviourKeepsTheEntity) {
  Scene scene;
  Entity& e = scene.create("e");
  auto& a = e.add<Counter>();
  e.add<Reaper>();
  Ref<Counter> aRef(a);
  scene.commit(e);
  // Passing a behaviour instead of an entity handle removes just that one. The same two steps
  // apply: hidden from get at once, freed by the tick.
  scene.destroy(a);
  EXPECT_EQ(e.get<Counter>(), nullptr) << "a behaviour on its way out is not found";
  scene.tick(0.016f);
  EXPECT_FALSE(aRef);
  EXPECT_TRUE(e.ref());
  EXPECT_NE(e.get<Reaper>(), nullptr);
}
