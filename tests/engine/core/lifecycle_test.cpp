/*
 * Records the hooks a behaviour receives as text in a shared log and compares whole sequences, so
 * a missing, extra or misplaced call fails. Entities are built first and receive nothing until
 * they are committed or a tick picks them up; creation and enabling come at that point, starting
 * and frames in a tick. Clearing the log between phases leaves only the hooks caused by the next
 * action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

using namespace engine;

namespace {

// Writes every hook it receives into a shared journal.
struct Journal : Behaviour {
  Journal(std::vector<std::string>* journal, std::string who) : log(journal), name(std::move(who)) {}
  std::vector<std::string>* log = nullptr;
  std::string name;
  void note(const std::string& what) {
    if (log) log->push_back(name + ":" + what);
  }
  void onCreate() override { note("create"); }
  void onStart() override { note("start"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onFrame(float) override { note("frame"); }
  void onPhysicsStep(float) override { note("step"); }
};

Journal& addJournal(Entity& e, std::vector<std::string>& log, std::string name) {
  return e.add<Journal>(&log, std::move(name));
}

}  // namespace

TEST(Lifecycle, HooksRunInTheirOrderAcrossTheFirstFrames) {
  Scene scene;
  std::vector<std::string> log;
  Entity& e = scene.create("a");
  addJournal(e, log, "a");
  EXPECT_TRUE(log.empty()) << "nothing runs while the entity is still being built";
  // Create and enable run inside commit itself; start waits for the tick, where it comes before
  // the first step and frame.
  scene.commit(e);
  EXPECT_EQ(log, (std::vector<std::string>{"a:create", "a:enable"}));
  log.clear();
  scene.tick(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:step", "a:frame"}));
}

TEST(Lifecycle, UncommittedEntitiesJoinAtTheNextFrame) {
  Scene scene;
  std::vector<std::string> log;
  Entity& parent = scene.create("p");
  addJournal(parent, log, "p");
  Entity& child = scene.create("c", {}, 0, parent.ref());
  addJournal(child, log, "c");
  scene.tick(0.01f);  // shorter than a step: no physics
  // Each phase finishes for both entities before the next begins: create and enable go entity by
  // entity, parent first, then both starts, then both frames.
  EXPECT_EQ(log, (std::vector<std::string>{"p:create", "p:enable", "c:create", "c:enable", "p:start",
                                           "c:start", "p:frame", "c:frame"}));
}

TEST(Lifecycle, InactiveEntityIsCreatedOnlyWhenFirstActivated) {
  Scene scene;
  std::vector<std::string> log;
  Entity& e = scene.create("menu");
  e.setActive(false);
  addJournal(e, log, "m");
  scene.commit(e);
  scene.tick(0.02f);
  // Being committed while inactive does not count as creation, so even onCreate is held back until
  // setActive(true).
  EXPECT_TRUE(log.empty());
  e.setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"m:create", "m:enable"}));
  log.clear();
  e.setActive(false);
  e.setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"m:disable", "m:enable"})) << "onCreate only once";
}

TEST(Lifecycle, DeactivatingAParentStopsChildrenButKeepsTheirOwnFlag) {
  Scene scene;
  std::vector<std::string> log;
  Entity& parent = scene.create("p");
  Entity& on = scene.create("on", {}, 0, parent.ref());
  Entity& off = scene.create("off", {}, 0, parent.ref());
  off.setActive(false);
  addJournal(on, log, "on");
  addJournal(off, log, "off");
  // Committing the parent brings its children in too: "on" gets its disable hook below without a
  // commit of its own.
  scene.commit(parent);
  log.clear();
  parent.setActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"on:disable"}));
  EXPECT_TRUE(on.activeSelf());
  // activeSelf is the entity's own flag, while activeInHierarchy also depends on the parent.
  // Keeping them apart lets the parent's return restore "on" but not "off".
  EXPECT_FALSE(on.activeInHierarchy());
  log.clear();
  parent.setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"on:enable"})) << "a child switched off itself stays off";
}

TEST(Lifecycle, DisabledBehaviourGetsNoFrameAndStartsWhenEnabled) {
  Scene scene;
  std::vector<std::string> log;
  Entity& e = scene.create("e");
  auto& j = addJournal(e, log, "j");
  j.setEnabled(false);
  scene.commit(e);
  scene.tick(0.02f);
  // Unlike an inactive entity, a disabled behaviour on an active one is still created; only
  // enable, start, step and frame are held back.
  EXPECT_EQ(log, (std::vector<std::string>{"j:create"}));
  log.clear();
  j.setEnabled(true);
  scene.tick(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"j:enable", "j:start", "j:step", "j:frame"}));
}

TEST(Lifecycle, BehaviourAddedToALiveEntityStartsAtOnce) {
  Scene scene;
  std::vector<std::string> log;
  Entity& e = scene.create("e");
  scene.commit(e);
  addJournal(e, log, "late");
  // Since the entity is already live, add itself runs create and enable; start is not in the log
  // because no tick has followed.
  EXPECT_EQ(log, (std::vector<std::string>{"late:create", "late:enable"}));
}

namespace {
struct Quitter : Behaviour {
  int* quits = nullptr;
  // The counter is dereferenced unchecked, so quits must be set before the scene can quit.
  void onQuit() override { ++*quits; }
};
}  // namespace

TEST(Lifecycle, QuitReachesEveryLiveBehaviour) {
  Scene scene;
  int quits = 0;
  for (int i = 0; i < 3; ++i) {
    Entity& e = scene.create();
    e.add<Quitter>().quits = &quits;
    scene.commit(e);
  }
  scene.quit();
  EXPECT_EQ(quits, 3);
}
