/*
 * Checks that world position, rotation and scale follow from local values and the parent chain,
 * through moves, re-parenting, joining the scene and destruction. The first tests use small
 * hand-worked poses and a tolerance. The middle part runs the same steps on two equal trees, one
 * read after each step and one only at the end, and demands identical results, so a stale kept
 * value shows up as a difference. The last tests cover a child read before its parent moves and a
 * child whose parent is destroyed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/scene.h"

using namespace engine;

namespace {
// The tolerance absorbs the rounding of sines and cosines in rotated poses.
void expectNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}
}  // namespace

TEST(Transform, ChildrenFollowTheirParentsPositionRotationAndScale) {
  Scene scene;
  Entity& parent = scene.create("p", {10, 0}, 90);
  Entity& child = scene.create("c", {10, 1}, 0, parent.ref());  // world position given
  expectNear(child.transform().position(), {10, 1});
  // The world offset is (0, 1); turned back by the parent's 90 degrees it becomes (1, 0).
  expectNear(child.transform().localPosition(), {1, 0});  // one unit along the parent's rotated x
  parent.transform().setPosition({0, 0});
  expectNear(child.transform().position(), {0, 1});
  parent.transform().setLocalScale({2, 2});
  // Scale applies before rotation: local (1, 0) doubles to (2, 0), and 90 degrees turns that into
  // (0, 2).
  expectNear(child.transform().position(), {0, 2});
  EXPECT_NEAR(child.transform().rotation(), 0, 1e-4f) << "created with a world rotation of 0";
  parent.transform().setRotation(180);
  // World rotation 0 under a parent at 90 was stored as -90 locally, so a parent at 180 gives 180
  // - 90 = 90.
  EXPECT_NEAR(child.transform().rotation(), 90, 1e-4f);
  expectNear(child.transform().up(), {-1, 0});
  expectNear(child.transform().position(), {-2, 0});
}

TEST(Transform, WorldLocalConversionsRoundTrip) {
  Scene scene;
  Entity& e = scene.create("e", {3, -2}, 37);
  // Unequal scales on a turned entity make the order matter: the inverse has to undo the rotation
  // before the scale, or the points do not come back.
  e.transform().setLocalScale({1.5f, 0.5f});
  for (Vec2 p : {Vec2{0, 0}, Vec2{1, 2}, Vec2{-4, 7.5f}})
    expectNear(e.transform().inverseTransformPoint(e.transform().transformPoint(p)), p);
}

TEST(Transform, ReparentingKeepsWorldPoseAndRefusesCycles) {
  Scene scene;
  Entity& a = scene.create("a", {5, 5}, 45);
  Entity& b = scene.create("b", {1, 1}, 10);
  ASSERT_TRUE(b.transform().setParent(a.ref()));
  expectNear(b.transform().position(), {1, 1});
  EXPECT_NEAR(b.transform().rotation(), 10, 1e-4f);
  // The refusal is reported by the return value, so callers that may form a cycle have to check
  // it.
  EXPECT_FALSE(a.transform().setParent(b.ref())) << "a would become its own ancestor";
  // An empty reference detaches to the root. The world pose is kept here as well, and the old
  // parent's child list must drop the entry.
  ASSERT_TRUE(b.transform().setParent({}));
  expectNear(b.transform().position(), {1, 1});
  EXPECT_TRUE(a.transform().children().empty());
}

// World values are kept between changes; these check that what is kept is always what the parent chain
// gives now. Each case runs its steps twice on the same small tree, once reading every world value after
// every step (so that values are kept along the way) and once reading only at the end, and both must agree
// to the last bit. The tree is still being built throughout unless a step commits it.
namespace {

// Three entities in a chain plus a separate root to move them to. Handles are kept instead of
// references because one case destroys the child, and its handle must then read as empty.
struct Tree {
  Scene scene;
  EntityRef grand, parent, child, other;
  Tree() {
    Entity& a = scene.create("grand", {3, 1}, 30);
    // Scaled before the next entity is created, because the world positions given below are turned
    // into local ones against the parent as it stands then.
    a.transform().setLocalScale({2, 0.5f});
    Entity& b = scene.create("parent", {4, 2}, 15, a.ref());
    Entity& c = scene.create("child", {5, -1}, -40, b.ref());
    Entity& d = scene.create("other", {-6, 2}, 70);
    d.transform().setLocalScale({0.5f, 3});
    grand = a.ref(), parent = b.ref(), child = c.ref(), other = d.ref();
  }
  Transform& t(EntityRef ref) { return ref->transform(); }
};

struct Pose {
  Vec2 position, scale, up, point;
  float rotation;
};

// Used for its result and also for its effect: calling these getters makes the transform work out
// and keep its world values.
Pose poseOf(const Transform& t) {
  return {t.position(), t.lossyScale(), t.up(), t.transformPoint({1.5f, -0.25f}), t.rotation()};
}

void expectSame(const Pose& a, const Pose& b, const char* who) {
  // Exact equality on purpose: both trees do the same arithmetic on the same local values, so even
  // a last-bit difference means that reading changed something.
  EXPECT_EQ(a.position.x, b.position.x) << who;
  EXPECT_EQ(a.position.y, b.position.y) << who;
  EXPECT_EQ(a.rotation, b.rotation) << who;
  EXPECT_EQ(a.scale.x, b.scale.x) << who;
  EXPECT_EQ(a.scale.y, b.scale.y) << who;
  EXPECT_EQ(a.up.x, b.up.x) << who;
  EXPECT_EQ(a.up.y, b.up.y) << who;
  EXPECT_EQ(a.point.x, b.point.x) << who;
  EXPECT_EQ(a.point.y, b.point.y) << who;
}

using TreeStep = void (*)(Tree&);

}  // namespace

TEST(Transform, KeptWorldValuesFollowEveryChangeOfTheChain) {
  struct Case {
    const char* name;
    // Plain function pointers, so a step can hold no state of its own and acts only on the tree
    // passed in; that lets one list drive both trees.
    std::vector<TreeStep> steps;
  };
  const Case cases[] = {
      {"the grandparent moves, turns and grows before anything joins",
       {[](Tree& t) {
          // Only the top of the chain changes, so parent and child need new world values although
          // neither was touched.
          t.t(t.grand).setPosition({-2, 7});
        },
        [](Tree& t) { t.t(t.grand).setRotation(-75); },
        [](Tree& t) {
          t.t(t.grand).setLocalScale({1, 3});
        }}},
      {"the parent is re-parented twice, keeping its place, then dropped to the root",
       {[](Tree& t) { t.t(t.parent).setParent(t.other); }, [](Tree& t) { t.t(t.other).setRotation(10); },
        [](Tree& t) { t.t(t.parent).setParent(t.grand); },
        [](Tree& t) {
          // Parent has been under other and is back under grand, so this move must reach it and
          // its child through the newest link.
          t.t(t.grand).setPosition({1, 1});
        },
        [](Tree& t) { t.t(t.parent).setParent({}, false); }}},
      {"the child is moved in world space under a turned, squashed chain",
       {[](Tree& t) {
          t.t(t.child).setPosition({9, 9});
        },
        [](Tree& t) { t.t(t.child).setRotation(200); }, [](Tree& t) { t.t(t.parent).setLocalRotation(33); },
        [](Tree& t) {
          // A world-space move after the parent has turned, so the child's new local position
          // depends on the parent's current rotation, not the one it had when last read.
          t.t(t.child).translate({-1, 0.5f});
        }}},
      {"the tree joins the scene, then its root moves",
       {[](Tree& t) { t.scene.commit(*t.grand.get()); },
        [](Tree& t) {
          // The same kind of move as in the first case, but now on entities that are live instead
          // of being built.
          t.t(t.grand).setPosition({0, -4});
        },
        [](Tree& t) { t.t(t.child).setParent(t.other, false); },
        [](Tree& t) {
          // Child moved under other in the step before, so this scale must reach it although its
          // former parent saw no change.
          t.t(t.other).setLocalScale({2, 2});
        }}},
      {"the child is destroyed before the tree joins the scene",
       {[](Tree& t) { t.scene.destroy(t.child); }, [](Tree& t) { t.scene.processDestroys(); },
        [](Tree& t) {
          // Parent's only child is gone by now, so the change has nothing left below it to mark.
          t.t(t.parent).setPosition({5, 5});
        }}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built alike, so any difference at the end comes from the reads made on only one of them.
    Tree reading, quiet;
    for (TreeStep step : c.steps) {
      step(reading);
      step(quiet);
      // The poses are thrown away; reading them is the point, as it leaves kept values for the
      // next step to make stale. The check skips a destroyed child.
      for (EntityRef e : {reading.grand, reading.parent, reading.child, reading.other})
        if (e) poseOf(e->transform());
    }
    const EntityRef readingAll[] = {reading.grand, reading.parent, reading.child, reading.other};
    const EntityRef quietAll[] = {quiet.grand, quiet.parent, quiet.child, quiet.other};
    for (size_t i = 0; i < 4; ++i) {
      // Both trees must agree on which entities still exist before their poses can be compared.
      ASSERT_EQ(static_cast<bool>(readingAll[i]), static_cast<bool>(quietAll[i]));
      if (readingAll[i])
        expectSame(poseOf(readingAll[i]->transform()), poseOf(quietAll[i]->transform()),
                   readingAll[i]->name().c_str());
    }
  }
}

TEST(Transform, AChildReadWhileBeingBuiltFollowsItsParentMovedBeforeJoining) {
  Scene scene;
  Entity& room = scene.create("room", {16, 0});
  Entity& piece = scene.create("piece", {18, 1}, 0, room.ref());
  ASSERT_TRUE(piece.isBuilding());
  expectNear(piece.transform().position(), {18, 1});
  expectNear(piece.transform().localPosition(), {2, 1});
  room.transform().setPosition({0, 32});
  // Local (2, 1) turned by 90 degrees is (-1, 2); added to the room's (0, 32) it gives (-1, 34).
  room.transform().setRotation(90);
  // Its place now, not the one worked out when it was read above.
  expectNear(piece.transform().position(), {-1, 34});
  EXPECT_NEAR(piece.transform().rotation(), 90, 1e-4f);
  // Joining the scene must not shift the piece: the same place is expected before and after.
  scene.commit(room);
  expectNear(piece.transform().position(), {-1, 34});
}

namespace {
// Takes an outsider in as its child while its own entity is going, and looks at where the outsider is.
class Adopter : public Behaviour {
 public:
  EntityRef outsider;
  void onDisable() override {
    if (Entity* o = outsider.get()) {
      o->transform().setParent(entity().ref());
      // The result is not needed; the read makes the outsider keep a world position worked out
      // from a parent about to vanish.
      o->transform().position();
    }
  }
};
}  // namespace

TEST(Transform, AChildOutlivingItsDestroyedParentStandsWhereItsOwnValuesPutIt) {
  Scene scene;
  Entity& parent = scene.create("parent", {10, 10}, 90);
  parent.transform().setLocalScale({2, 2});
  // Relative to the parent this is (0, -1): the offset (2, 0) turned back by 90 degrees is (0,
  // -2), then halved by the scale. That is where the outsider stands once the parent is gone, not
  // at (12, 10).
  Entity& outsider = scene.create("outsider", {12, 10});
  parent.add<Adopter>().outsider = outsider.ref();
  scene.commit(parent);
  scene.commit(outsider);
  scene.destroy(parent.ref());
  // Carries out the requested destroy without a tick; the outsider is adopted in the middle of it
  // and must survive.
  scene.processDestroys();
  ASSERT_TRUE(outsider.ref());
  EXPECT_FALSE(outsider.transform().parent());
  // Its values were relative to the parent that has gone; now they are its place.
  expectNear(outsider.transform().position(), outsider.transform().localPosition());
  EXPECT_NEAR(outsider.transform().rotation(), outsider.transform().localRotation(), 1e-4f);
  expectNear(outsider.transform().lossyScale(), outsider.transform().localScale());
  expectNear(outsider.transform().up(), rotated({0, 1}, outsider.transform().localRotation()));
  // No scale enters the expected value, so this relies on the outsider still having a local scale
  // of 1 after being adopted and released.
  expectNear(outsider.transform().transformPoint({1, 0}),
             outsider.transform().localPosition() + rotated({1, 0}, outsider.transform().localRotation()));
}
